#include "shell/TrayIcon.h"

#include "platform/Clock.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "reminders/DueBadge.h"

#include <QPainter>

#include <algorithm>

namespace quillmore {

TrayIcon::TrayIcon(Services services, QObject* parent)
    : QObject(parent), services_(services), busyTimer_(services.scheduler), clockTimer_(services.scheduler) {}

TrayIcon::~TrayIcon() = default;

const MarkImagePtr& TrayIcon::idleIcon() { return AppMark::menuBarImage(); }

const MarkImagePtr& TrayIcon::pausedIcon() {
    // A circle with the two bars of "pause", drawn like the mark as an 18-point template.
    static const MarkImagePtr image = std::make_shared<MarkImage>(
        QSizeF(18, 18),
        [](QPainter& painter) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 1.6));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(1.8, 1.8, 14.4, 14.4));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawRoundedRect(QRectF(6.3, 5.6, 1.9, 6.8), 0.9, 0.9);
            painter.drawRoundedRect(QRectF(9.8, 5.6, 1.9, 6.8), 0.9, 0.9);
            painter.restore();
        },
        true, "Quillmore (paused)");
    return image;
}

MarkImagePtr TrayIcon::restingIcon() const { return services_.settings.paused() ? pausedIcon() : idleIcon(); }

void TrayIcon::show() {
    // The recording dot is drawn into the icon by the button, and only while a meeting is recorded.
    button_ = std::make_unique<StatusButton>(services_.statusItem);
    // The icon's ink follows the appearance; the tray keeps what it was last handed.
    Theme::watchAppearance(this, [this] { button_->redraw(); });
}

void TrayIcon::showResting() {
    if (!busyTimer_.isActive()) showIcon(restingIcon());
}

void TrayIcon::showIcon(MarkImagePtr image) {
    lastIcon_ = image;
    if (!button_) return;
    if (!recordingSince_ || !image) {
        button_->setImage(image, false);
        return;
    }
    MarkImagePtr& holed = recordingIcons_[image];
    if (!holed) holed = AppMark::withRecordingHole(image);
    const double elapsed = recordingSince_->msecsTo(services_.clock.now()) / 1000.0;
    button_->setImage(AppMark::withRecordingTime(holed, AppMark::recordingTime(elapsed)), true);
}

void TrayIcon::setBusy(bool busy) {
    busyTimer_.stop();
    if (!busy) {
        showResting();
        return;
    }
    const std::vector<MarkImagePtr>& frames = Theme::reduceMotion() ? AppMark::stillFrames() : AppMark::hopFrames();
    busyFrame_ = 0;
    showIcon(frames.front());
    busyTimer_.start(busyFrameInterval, this, [this, &frames] {
        busyFrame_ = (busyFrame_ + 1) % int(frames.size());
        showIcon(frames[busyFrame_]);
    });
}

void TrayIcon::setCheckingBusy(bool busy) {
    const bool before = checkingBusy_ || cardRequests_ > 0;
    checkingBusy_ = busy;
    busyChanged(before);
}

void TrayIcon::cardRequest(bool started) {
    const bool before = checkingBusy_ || cardRequests_ > 0;
    cardRequests_ = std::max(0, cardRequests_ + (started ? 1 : -1));
    busyChanged(before);
}

void TrayIcon::busyChanged(bool before) {
    const bool after = checkingBusy_ || cardRequests_ > 0;
    if (before != after) setBusy(after);
}

void TrayIcon::setRecordingSince(std::optional<QDateTime> since) {
    if (since == recordingSince_) return;
    recordingSince_ = since;
    clockTimer_.stop();
    if (recordingSince_) clockTimer_.start(clockInterval, this, [this] { showIcon(lastIcon_); });
    // The icon's corner belongs to the recording while one runs.
    if (badge_ && badge_->hiddenForRecording != recordingSince_.has_value()) {
        badge_->hiddenForRecording = recordingSince_.has_value();
        badge_->update();
    }
    if (busyTimer_.isActive()) {
        setBusy(true);
        return;
    }
    showResting();
}

}  // namespace quillmore

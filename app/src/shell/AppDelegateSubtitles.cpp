// The delegate's side of live subtitles: the controller, made once with the sound tap, live
// recognition and, with a diarizer, speaker labels; a clicked phrase opens the explain card at
// the mouse; each start and each stop that hides the bar is stored under "liveSubtitles" and
// shown in the menu panel.
#include "shell/AppDelegate.h"

#include "core/Settings.h"
#include "meetings/MeetingStore.h"
#include "platform/InputMonitor.h"
#include "platform/LiveTranscriber.h"
#include "subtitles/SubtitleSpeakers.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace quillmore {
namespace {

qreal mainScreenHeight() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? SubtitleBarPlacement::kNoScreen.height() : qreal(screens.first()->geometry().height());
}

QList<SubtitleBarPlacement::Screen> screensUp() {
    const qreal height = mainScreenHeight();
    const auto up = [height](const QRect& r) { return QRectF(r.x(), height - r.y() - r.height(), r.width(), r.height()); };
    QList<SubtitleBarPlacement::Screen> out;
    for (QScreen* screen : QGuiApplication::screens()) out.append({up(screen->geometry()), up(screen->availableGeometry())});
    return out;
}

}  // namespace

SubtitlesController* AppDelegate::subtitles() {
    if (subtitles_) return subtitles_.get();
    if (!services_.audioCapture || !services_.liveTranscription || !services_.liveTranscription->isAvailable())
        return nullptr;
    subtitleSettings_ = std::make_unique<SubtitleSettings>(services_.settings);
    InputMonitor& input = services_.input;
    std::function<std::shared_ptr<SubtitleLabeller>()> labeller;
    if (services_.diarizer)
        labeller = [&clock = services_.clock, diarizer = services_.diarizer] {
            return std::make_shared<SubtitleSpeakers>(SubtitleSpeakers::Services{
                clock, MeetingStore::speechFolder(), [diarizer]() -> SubtitleSpeakers::Loaded { return diarizer(); }});
        };
    subtitles_ = std::make_unique<SubtitlesController>(SubtitlesServices{
        *subtitleSettings_, services_.clock, services_.scheduler, *services_.audioCapture, *services_.liveTranscription,
        services_.workspace, input, screensUp,
        [&input] {
            const QPoint at = input.pointerPosition();
            return QPointF(at.x(), mainScreenHeight() - at.y());
        },
        labeller, SubtitleSettings::canDebugSpeakers()});
    QPointer<AppDelegate> self(this);
    subtitles_->explain = [self](const QString& phrase, const QString& context, const QRectF& anchor) {
        if (!self) return;
        self->explainButton().hide();
        self->explainer().show(phrase, context, anchor);
    };
    subtitles_->onChange = [self](bool on) {
        if (!self) return;
        self->services_.settings.setValue("liveSubtitles", QJsonValue(on));
        self->panelModel_.setSubtitlesOn(on);
    };
    panelModel_.setSubtitlesOn(false);
    // The panel says "on" only while the bar can hear; the bar itself says why it cannot.
    connect(&subtitles_->model(), &SubtitlesModel::changed, this, [self] {
        if (!self) return;
        const SubtitlesModel& model = self->subtitles_->model();
        self->panelModel_.setSubtitlesFailed(model.isOn() && model.status().kind == SubtitlesModel::Status::Kind::failed);
    });
    return subtitles_.get();
}

void AppDelegate::restoreSubtitles() {
    const auto stored = services_.settings.value("liveSubtitles");
    if (!stored || !stored->isBool() || !stored->toBool()) return;
    if (SubtitlesController* controller = subtitles()) controller->start(SubtitleSource::all());
}

}  // namespace quillmore

/*
 * Shows how long a check has been running in a small window that keeps to a text field. start()
 * stores the detail, the source of the field's frame and the start time, ticks once so the panel
 * need not wait for the timer, and then ticks repeatedly until stop(). Each tick asks for the
 * frame again, rewrites the text, sizes and places the window by it and repaints. The spinner's
 * angle comes from the same start time as the seconds.
 */
#include "checking/ActivityPanelWindow.h"

#include "platform/Clock.h"
#include "preferences/Theme.h"
#include "ui/FloatingLayers.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowShape.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

// tick() measures the text with this font and paintEvent() draws with it; with two different fonts
// the width would not suit the label.
QFont activityFont() {
    QFont font = Theme::roundedFont(10, Theme::Weight::medium);
    font.setStyleHint(QFont::Monospace);
    return font;
}

}  // namespace

ActivityPanelWindow::ActivityPanelWindow(Services services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::BypassWindowManagerHint | Qt::WindowTransparentForInput),
      services_(std::move(services)),
      timer_(services_.scheduler) {
    // The panel sits by a field in use, so showing it must not activate it, and the pointer has to
    // pass through to what lies below.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowTitle("Quillmore activity");
    FloatingLayers::set(*this, FloatingLayer::badge);
    resize(150, kHeight);
    WindowShape::follow(*this);
}

QRectF ActivityPanelWindow::placement(const QRectF& field, qreal labelWidth, const std::optional<QRectF>& visible) {
    // The text is drawn in a box 28 narrower than the panel, so adding 32 leaves 4 to spare: a
    // label of 150.2 gives 151 + 32 = 183.
    const qreal width = std::clamp(std::ceil(labelWidth) + 32, 110.0, 260.0);
    // y-up: bottom() is the field's top edge. Over it, else inside it under that edge.
    const QRectF over(field.right() - width, field.bottom() + 4, width, kHeight);
    if (!visible) return over;
    // With the field's top edge at y 500, the first choice spans 504 to 524; moved by -28 it spans
    // 476 to 496, 4 under the edge.
    return WindowPlacement::fittedUp(over, over.translated(0, -28), *visible, 0);
}

QRectF ActivityPanelWindow::frame() const { return frame_; }

void ActivityPanelWindow::start(const QString& detail, std::function<std::optional<QRectF>()> fieldFrame) {
    detail_ = detail;
    fieldFrame_ = std::move(fieldFrame);
    started_ = services_.clock.steadyMs();
    tick();
    timer_.start(kTick, this, [this] { tick(); });
}

void ActivityPanelWindow::stop() {
    timer_.stop();
    hide();
}

void ActivityPanelWindow::tick() {
    const std::optional<QRectF> field = fieldFrame_();
    if (!field) {
        // The timer goes on while the panel is hidden, so a later tick brings it back once the
        // frame is known again.
        hide();
        return;
    }
    const double seconds = double(services_.clock.steadyMs() - started_) / 1000.0;
    text_ = QString::asprintf("AI checking %.1f s", seconds) + QString::fromUtf8(" \u00b7 ") + detail_;
    frame_ = placement(*field, QFontMetricsF(activityFont()).horizontalAdvance(text_),
                       services_.visibleFrameOf ? services_.visibleFrameOf(*field) : std::nullopt);
    // Qt wants the upper edge measured downwards: on a screen 1080 high, y 504 and height 20 give
    // 1080 - 504 - 20 = 556.
    setGeometry(QRectF(frame_.x(), services_.primaryScreenHeight() - frame_.y() - frame_.height(), frame_.width(),
                       frame_.height())
                    .toRect());
    show();
    FloatingLayers::raise(*this);
    update();
}

void ActivityPanelWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    QColor back = Theme::card.current();
    back.setAlphaF(WindowShape::opacity(0.92));
    painter.fillPath(shape, back);
    // The spinner: an arc turning with the clock.
    const qreal turn = std::fmod(double(services_.clock.steadyMs() - started_) / 1000.0, 1.0) * 360.0;
    painter.setPen(QPen(Theme::inkSoft.current(), 2, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree and positive ones run counterclockwise, so the minus
    // sign turns the arc clockwise. After 0.25 s the turn is 90 and the start angle -1440; the
    // three-quarter span stays the same.
    painter.drawArc(QRectF(7, 4, 12, 12), int(-turn * 16), 270 * 16);
    painter.setFont(activityFont());
    painter.drawText(QRectF(24, 3, width() - 28, 14), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

}  // namespace quillmore

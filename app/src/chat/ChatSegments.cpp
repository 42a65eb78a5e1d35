// The two segments on one capsule, the one that is on in butter.
#include "chat/ChatSegments.h"

#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "ui/Painting.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace quillmore {
namespace {

// Draws a two-way switch from two plain buttons, of which exactly one is built as on. A click
// changes nothing in the buttons; it only passes true or false to the `set` callback, and the
// highlight stays as constructed. The parent paints an ink capsule behind them, and each button
// fills its own rectangle over it.
class ChatSegment : public QAbstractButton {
public:
    ChatSegment(const QString& text, bool on) : on_(on) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(text);
        setCheckable(false);
    }
    bool isOn() const { return on_; }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(Theme::roundedFont(11, Theme::Weight::heavy));
        // Rounded up so that fractional text sizes aren't clipped; the 18 and 8 are the room
        // around the text, half on each side.
        return QSizeF(std::ceil(metrics.horizontalAdvance(text())) + 18, std::ceil(metrics.height()) + 8).toSize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), (on_ ? Theme::butter : Theme::card).current());
        p.setFont(Theme::roundedFont(11, Theme::Weight::heavy));
        p.setPen((on_ ? Theme::onButter : Theme::ink).current());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool on_;
};

}  // namespace

ChatSegments::ChatSegments(bool live, std::function<void(bool)> set, QWidget* parent)
    : QWidget(parent), isLive_(live), live_(new ChatSegment("Live", live)), end_(new ChatSegment("At the end", !live)) {
    setToolTip("When to show fixes and tips");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(live_);
    row->addWidget(end_);
    // Each connection keeps its own copy of `set`, which must not be empty, since calling an empty
    // std::function throws. Clicking the segment that is already on calls it too.
    connect(live_, &QAbstractButton::clicked, this, [set] { set(true); });
    connect(end_, &QAbstractButton::clicked, this, [set] { set(false); });
}

void ChatSegments::paintEvent(QPaintEvent*) {
    // The ink shows through the 2-point gaps: the border and the divider between the segments.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::ink.current());
    p.drawPath(PillShape{}.path(bounds));
}

}  // namespace quillmore

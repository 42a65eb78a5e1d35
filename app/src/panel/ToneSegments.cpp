// The tone selector's track, highlight and caption, and the switch's knob.
#include "panel/ToneSegments.h"

#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "ui/Painting.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillmore {
namespace {

using Painting::inside;
using Painting::mix;

// The corner radius is half the shorter side, so the short ends become full half circles: a 38 ×
// 22 rectangle gets a radius of 11.
QPainterPath capsule(const QRectF& rect) {
    QPainterPath path;
    const qreal r = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, r, r);
    return path;
}

// Both the row's layout and `highlight` use these two values. The layout casts them to int, so
// they must stay whole numbers: a fraction would be cut there but kept in `highlight`, and the
// highlight would drift off its segment.
constexpr qreal kPad = 2;
constexpr qreal kSegmentGap = 2;

// One tone's button. It paints nothing but its text, because the highlight behind it belongs to
// the parent track; being selected changes just the text colour.
class ToneSegment : public PressableButton {
public:
    ToneSegment(Tone tone, QWidget* parent) : PressableButton({0.94, 0}, parent), tone_(tone) {
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setText(toneName(tone));
    }
    void setSelected(bool selected) {
        selected_ = selected;
        update();
    }
    Tone tone() const { return tone_; }
    QSize sizeHint() const override {
        const QFontMetricsF m(Theme::roundedFont(12, Theme::Weight::heavy));
        // The text gets 8 points of extra width, and the height is at least 24 even where the font
        // is lower.
        return QSizeF(m.horizontalAdvance(text()) + 8, std::max<qreal>(24, m.height())).toSize();
    }

protected:
    void paintContent(QPainter& p, const QRectF& rect) override {
        p.setFont(Theme::roundedFont(12, Theme::Weight::heavy));
        p.setPen(selected_ ? Theme::onButter.current() : Theme::inkSoft.current());
        p.drawText(rect, Qt::AlignCenter, text());
    }

private:
    Tone tone_;
    bool selected_ = false;
};

}  // namespace

// The padded row of segments over the paper capsule, with the sliding highlight.
class ToneSegments::Track : public QWidget {
public:
    explicit Track(QWidget* parent) : QWidget(parent), position_(0, this) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(static_cast<int>(kPad), static_cast<int>(kPad), static_cast<int>(kPad),
                                static_cast<int>(kPad));
        row->setSpacing(static_cast<int>(kSegmentGap));
        for (Tone tone : allTones) {
            auto* segment = new ToneSegment(tone, this);
            segments.append(segment);
            row->addWidget(segment, 1);
        }
        // Each step of the spring repaints the whole track, since the highlight is painted here
        // and is not a widget that could be moved.
        position_.onChange = [this] { update(); };
    }
    // The text colours switch at once while the highlight slides. Without `animated`, or with
    // motion reduced, the highlight jumps to its place.
    void select(int index, bool animated) {
        for (int i = 0; i < segments.size(); ++i) static_cast<ToneSegment*>(segments[i])->setSelected(i == index);
        position_.animateTo(index, Motion::select(), !animated || Theme::reduceMotion());
    }
    QList<QAbstractButton*> segments;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF all = rect();
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::paper.current());
        p.drawPath(capsule(all));
        // The highlight slides between whole positions; in between it lies where the spring is.
        const QRectF first = highlight(all.size(), 0);
        // `highlight` takes whole indexes, so the distance between the first two segments serves
        // as the step for fractional positions. In a track 200 wide with three tones the step is
        // 66, and position 1.5 puts the left edge at 2 + 99 = 101. This needs at least two tones.
        const QRectF second = highlight(all.size(), 1);
        const QRectF shown = first.translated((second.left() - first.left()) * position_.value(), 0);
        p.setBrush(Theme::butter.current());
        p.drawPath(capsule(shown));
        p.setPen(QPen(Theme::ink.current(), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(capsule(inside(shown, 1.5)));
        // The track's outline is drawn last so that the highlight cannot cover it.
        p.drawPath(capsule(inside(all, 1.5)));
    }

private:
    AnimatedValue position_;
};

ToneSegments::ToneSegments(Settings& settings, QString app, QWidget* parent)
    : QWidget(parent), settings_(settings), app_(std::move(app)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    track_ = new Track(this);
    column->addWidget(track_);
    for (QAbstractButton* button : track_->segments) {
        const Tone tone = static_cast<ToneSegment*>(button)->tone();
        // A click writes the setting and leaves the highlight alone; it moves when the settings
        // announce "appTones" and `rebuild` runs. `app_` is read at the time of the click, so
        // `setApp` need not connect the buttons again.
        connect(button, &QAbstractButton::clicked, this, [this, tone] { settings_.setTone(tone, app_); });
    }

    auto* captionRow = new QWidget(this);
    captionRow->setFixedHeight(16);
    auto* row = new QHBoxLayout(captionRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    captionLabel_ = new QLabel(captionRow);
    captionLabel_->setTextFormat(Qt::PlainText);
    captionLabel_->setFont(Theme::roundedFont(11, Theme::Weight::bold));
    reset_ = new LinkAction("Reset", captionRow);
    reset_->setFocusPolicy(Qt::NoFocus);
    // Resetting takes the same way as choosing a segment, so the highlight, the caption and this
    // link's visibility all follow from the settings' announcement.
    connect(reset_, &QAbstractButton::clicked, this, [this] { settings_.setTone(defaultTone(app_), app_); });
    row->addWidget(captionLabel_);
    row->addWidget(reset_);
    row->addStretch();
    column->addWidget(captionRow);

    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "appTones") rebuild(true);
    });
    // The first fill needs the track, the caption label and the reset link, so it comes after all
    // of them are built. It does not animate, as there is no earlier position to slide from.
    rebuild(false);
}

// The early return lets a caller pass the same application at every refresh without cutting short
// a running slide. For another application the highlight jumps, since no tone was changed.
void ToneSegments::setApp(const QString& app) {
    if (app == app_) return;
    app_ = app;
    rebuild(false);
}

QString ToneSegments::tooltip(Tone tone, bool isDefault) {
    QString text;
    switch (tone) {
        case Tone::casual: text = "chat: slang, contractions and lowercase are fine"; break;
        case Tone::neutral: text = "everyday writing"; break;
        case Tone::formal: text = "client emails, documents: flags slang"; break;
    }
    return isDefault ? text + " (default here)" : text;
}

// Compares the tone in use with the application's default; the reset is offered just when they
// differ. With formal in use and neutral as default, the caption names neutral and offers the
// reset.
ToneSegments::Caption ToneSegments::caption(Tone current, Tone fallback) {
    if (current == fallback) return {toneName(fallback) + " is the default here.", false};
    return {"Default here is " + toneName(fallback) + ".", true};
}

// Must agree with the track's layout, which shares the width equally. With three segments in a
// width of 200, each is (200 − 4 − 4) / 3 = 64 wide; they start at 2, 68 and 134, and the last
// ends at 198, one padding before the edge.
QRectF ToneSegments::highlight(const QSizeF& size, int index) {
    const int n = static_cast<int>(allTones.size());
    const qreal w = (size.width() - 2 * kPad - kSegmentGap * (n - 1)) / n;
    return {kPad + index * (w + kSegmentGap), kPad, w, size.height() - 2 * kPad};
}

QList<QAbstractButton*> ToneSegments::segments() const { return track_->segments; }

// Brings everything shown in line with the settings. A stored tone that `toneFromRaw` does not
// recognise counts as neutral, for the highlight as well as the caption.
void ToneSegments::rebuild(bool animated) {
    current_ = toneFromRaw(settings_.tone(app_)).value_or(Tone::neutral);
    const Tone byDefault = defaultTone(app_);
    caption_ = caption(current_, byDefault);
    track_->select(static_cast<int>(allTones.indexOf(current_)), animated);
    for (QAbstractButton* button : track_->segments) {
        const Tone tone = static_cast<ToneSegment*>(button)->tone();
        button->setToolTip(tooltip(tone, tone == byDefault));
    }
    captionLabel_->setText(caption_.text);
    QPalette palette = captionLabel_->palette();
    palette.setColor(QPalette::WindowText, Theme::inkSoft.current());
    captionLabel_->setPalette(palette);
    reset_->setVisible(caption_.offersReset);
}

// --- StickerSwitch --------------------------------------------------------------------------

StickerSwitch::StickerSwitch(bool isOn, const QString& label, QWidget* parent)
    : PressableButton({0.92, 0}, parent), isOn_(isOn), position_(isOn ? 1 : 0, this) {
    setFixedSize(38, 22);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
    setChecked(isOn);
    setLabel(label);
    setAccessibleDescription(isOn ? "on" : "off");
    // `position_` already starts at the given state, so the first drawing shows the knob at rest.
    position_.onChange = [this] { update(); };
    // The lambda looks up `toggle` when clicked, so a handler assigned after construction is the
    // one called; connecting `toggle` itself would copy the empty default.
    connect(this, &QAbstractButton::clicked, this, [this] { toggle(); });
}

// The one place where the state changes after construction, because `nextCheckState` is overridden
// to do nothing on a click. `setChecked` does not emit `clicked`, so calling this from a handler
// does not call `toggle` again.
void StickerSwitch::setOn(bool isOn) {
    if (isOn == isOn_) return;
    isOn_ = isOn;
    setChecked(isOn);
    setAccessibleDescription(isOn ? "on" : "off");
    position_.animateTo(isOn ? 1 : 0, Motion::select(), Theme::reduceMotion());
}

void StickerSwitch::setLabel(const QString& label) {
    setToolTip(label);
    setAccessibleName(label);
}

// 11 is half the height, which leaves the 16-point knob 3 points from the edge at either end: it
// spans 3 to 19 when off and 19 to 35 when on.
qreal StickerSwitch::knobCentre(bool isOn) { return isOn ? 38 - 11 : 11; }

void StickerSwitch::paintContent(QPainter& p, const QRectF& rect) {
    const qreal t = position_.value();
    const QRectF track(rect.left(), rect.top(), 38, 22);
    p.setPen(Qt::NoPen);
    // The colour mix is held between 0 and 1, while the knob below follows the raw value and may
    // pass its end for a moment if the spring overshoots. At 0.5 the knob's centre is at 19.
    p.setBrush(mix(Theme::hairline.current(), Theme::mint.strong.current(), std::clamp<qreal>(t, 0, 1)));
    p.drawPath(capsule(track));
    const qreal centre = knobCentre(false) + (knobCentre(true) - knobCentre(false)) * t;
    const QRectF knob(track.left() + centre - 8, track.top() + 3, 16, 16);
    p.setBrush(Theme::card.current());
    p.setPen(QPen(Theme::ink.current(), 1.5));
    p.drawEllipse(inside(knob, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(capsule(inside(track, 1.5)));
}

}  // namespace quillmore

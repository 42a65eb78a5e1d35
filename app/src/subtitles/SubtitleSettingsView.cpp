/*
 * Builds and paints the panel where the user changes the subtitle settings, along with its chips
 * and capsule buttons. A click or a slider move only writes to SubtitleSettings; its signal then
 * brings the panel to refresh(), which sets the look of every chip from the stored choices. Writes
 * made elsewhere therefore show up in the same way. The controls draw themselves, and each one's
 * size hint must agree with the offsets its painting uses. Resetting the position and closing are
 * left to the callbacks given to the constructor.
 */
#include "subtitles/SubtitleSettingsView.h"

#include "preferences/Theme.h"
#include "subtitles/SubtitleSettings.h"
#include "ui/Painting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {
namespace {

const QColor kNearBlack = QColor::fromRgbF(0.1f, 0.1f, 0.1f);

QColor whiteAt(qreal alpha) { return Painting::withAlpha(Qt::white, alpha); }

// A corner radius of half the height makes the ends semicircles. The painter is left without a
// pen, so callers set one before drawing text.
void fillCapsule(QPainter& painter, const QRectF& rect, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
}

constexpr qreal kSymbolSize = 11;

}  // namespace

SubtitleBarButton::SubtitleBarButton(const QString& title, bool strong, QWidget* parent)
    : QAbstractButton(parent), strong_(strong) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SubtitleBarButton::setSymbols(const QString& leading, const QString& trailing) {
    leading_ = leading;
    trailing_ = trailing;
    // The symbols change the size hint, so the layout has to ask for it again; a change of
    // strength alters colours only and needs just a repaint.
    updateGeometry();
    update();
}

void SubtitleBarButton::setStrong(bool strong) {
    if (strong_ == strong) return;
    strong_ = strong;
    update();
}

QColor SubtitleBarButton::ink() const { return strong_ ? kNearBlack : QColor(Qt::white); }

// Each symbol takes 11 and each gap between neighbours 4, with 8 of padding at either end. Two
// symbols without a title give 22 + 4 + 16 = 42; a title with one symbol gives its text width + 11
// + 4 + 16.
QSize SubtitleBarButton::sizeHint() const {
    const QFontMetricsF metrics(Theme::roundedFont(12, Theme::Weight::semibold));
    qreal width = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    const int symbols = int(!leading_.isEmpty()) + int(!trailing_.isEmpty());
    width += symbols * kSymbolSize + (text().isEmpty() ? std::max(0, symbols - 1) : symbols) * 4;
    return QSize(int(std::ceil(width + 16)), int(std::ceil(std::max(metrics.height(), kSymbolSize) + 8)));
}

void SubtitleBarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal alpha = strong_ ? (isDown() ? 0.7 : 0.9) : (isDown() ? 0.3 : 0.15);
    fillCapsule(painter, QRectF(rect()), whiteAt(alpha));
    const QFont font = Theme::roundedFont(12, Theme::Weight::semibold);
    painter.setFont(font);
    painter.setPen(ink());
    // The left padding, half of the 16 in sizeHint(). Each part drawn moves x on by its own width
    // and a gap of 4, so an absent part takes no room.
    qreal x = 8;
    const qreal mid = height() / 2.0;
    const auto symbol = [&](const QString& name) {
        if (name.isEmpty()) return;
        const QPixmap icon = Theme::symbol(name, ink(), kSymbolSize, true, devicePixelRatioF());
        painter.drawPixmap(QPointF(x, mid - kSymbolSize / 2), icon);
        x += kSymbolSize + 4;
    };
    symbol(leading_);
    if (!text().isEmpty()) {
        const qreal w = QFontMetricsF(font).horizontalAdvance(text());
        // The extra unit of width is slack, so that rounding does not cut the end of the text.
        painter.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        x += w + 4;
    }
    symbol(trailing_);
}

BarChip::BarChip(const QString& title, bool check, QWidget* parent) : QAbstractButton(parent), check_(check) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

// A click does not change this state by itself: the click's handler writes the setting, and
// refresh() then calls here.
void BarChip::setOn(bool on) {
    on_ = on;
    update();
}

// The 18 is 9 on each side, matching the starting x in paintEvent(); a toggle adds 15 for its
// circle and the gap after it.
QSize BarChip::sizeHint() const {
    const QFontMetricsF metrics(Theme::roundedFont(12, Theme::Weight::bold));
    const qreal width = metrics.horizontalAdvance(text()) + (check_ ? kSymbolSize + 4 : 0);
    return QSize(int(std::ceil(width + 18)), int(std::ceil(metrics.height() + 8)));
}

void BarChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A chosen option turns almost white and so needs dark ink. A toggle that is on gets only a
    // 0.25 fill and keeps white ink, because its circle already shows the state.
    fillCapsule(painter, QRectF(rect()), whiteAt(on_ ? (check_ ? 0.25 : 0.9) : 0.12));
    const QColor ink = on_ && !check_ ? kNearBlack : QColor(Qt::white);
    qreal x = 9;
    if (check_) {
        const QPixmap icon =
            Theme::symbol(on_ ? "circle-check" : "circle", ink, kSymbolSize, true, devicePixelRatioF());
        painter.drawPixmap(QPointF(x, height() / 2.0 - kSymbolSize / 2), icon);
        x += kSymbolSize + 4;
    }
    painter.setFont(Theme::roundedFont(12, Theme::Weight::bold));
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

namespace {

QLabel* groupLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Theme::roundedFont(12, Theme::Weight::semibold));
    label->setStyleSheet("color: rgba(255, 255, 255, 70%); padding-right: 2px;");
    return label;
}

// The row is created without a parent and gets its owner when the caller adds it to another
// layout; the label belongs to `parent` from the start.
QHBoxLayout* group(QWidget* parent, const QString& title) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(groupLabel(title, parent));
    return row;
}

}  // namespace

SubtitleSettingsView::SubtitleSettingsView(SubtitleSettings& settings, bool offersSpeakerLabels,
                                           std::function<void()> resetPosition, std::function<void()> done,
                                           QWidget* parent)
    : QWidget(parent), settings_(settings) {
    // Lets what lies behind show through the fill and around the rounded corners that paintEvent()
    // draws.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(14, 11, 14, 11);
    stack->setSpacing(10);

    auto* first = new QHBoxLayout;
    first->setSpacing(22);
    auto* sizes = group(this, "Text size");
    for (const auto& [title, points] : {std::pair{"S", 18.0}, {"M", 22.0}, {"L", 28.0}, {"XL", 34.0}}) {
        auto* chip = new BarChip(title, false, this);
        // refresh() recognizes a size chip by this property and compares its value with the
        // setting; the line chips carry "lines" for the same purpose.
        chip->setProperty("points", points);
        connect(chip, &QAbstractButton::clicked, this, [this, p = points] { settings_.setTextSize(p); });
        sizes->addWidget(chip);
    }
    first->addLayout(sizes);
    auto* lines = group(this, "Lines");
    for (int n = 1; n <= 3; ++n) {
        auto* chip = new BarChip(QString::number(n), false, this);
        chip->setProperty("lines", n);
        connect(chip, &QAbstractButton::clicked, this, [this, n] { settings_.setLines(n); });
        lines->addWidget(chip);
    }
    first->addLayout(lines);
    auto* opacity = group(this, "Opacity");
    auto* icon = new QLabel(this);
    icon->setPixmap(Theme::symbol("circle-half-2", whiteAt(0.6), 12, false, devicePixelRatioF()));
    opacity->addWidget(icon);
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName("opacitySlider");
    slider->setRange(30, 100);
    slider->setFixedWidth(130);
    // Set before the signal is connected, so opening the panel writes nothing. A stored opacity of
    // 0.1 shows as 30 but stays 0.1 until the slider moves; 0.556 shows as 56.
    slider->setValue(int(std::lround(std::clamp(settings_.opacity(), 0.3, 1.0) * 100)));
    connect(slider, &QSlider::valueChanged, this, [this](int v) { settings_.setOpacity(v / 100.0); });
    opacity->addWidget(slider);
    first->addLayout(opacity);
    first->addStretch(1);
    stack->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(8);
    if (offersSpeakerLabels) {
        auto* labels = new BarChip("Label speakers", true, this);
        labels->setToolTip("Show who is talking: 🦊 Person 1, 🐼 Person 2…");
        // Flips the stored setting, not the chip's own state, so the two cannot drift apart.
        connect(labels, &QAbstractButton::clicked, this, [this] { settings_.setSpeakers(!settings_.speakers()); });
        second->addWidget(labels);
        if (settings_.debugOffered()) {
            auto* debug = new BarChip("Debug speakers", true, this);
            debug->setToolTip("Show why each line got its person: the matching rule, fingerprint distances, merges");
            connect(debug, &QAbstractButton::clicked, this,
                    [this] { settings_.setDebugSpeakers(!settings_.debugSpeakers()); });
            second->addWidget(debug);
        }
    }
    auto* quiet = new BarChip("Clear when quiet", true, this);
    quiet->setToolTip("Hide the lines after a few quiet seconds");
    connect(quiet, &QAbstractButton::clicked, this, [this] { settings_.setClearWhenQuiet(!settings_.clearWhenQuiet()); });
    second->addWidget(quiet);
    second->addStretch(1);
    second->addSpacing(8);
    auto* reset = new SubtitleBarButton("Move back to the bottom", false, this);
    connect(reset, &QAbstractButton::clicked, this, [resetPosition = std::move(resetPosition)] { resetPosition(); });
    second->addWidget(reset);
    auto* doneButton = new SubtitleBarButton("Done", true, this);
    connect(doneButton, &QAbstractButton::clicked, this, [done = std::move(done)] { done(); });
    second->addWidget(doneButton);
    stack->addLayout(second);

    // Also fires for the panel's own writes, which is how a clicked chip lights up. With the panel
    // as context, the connection ends when the panel is destroyed.
    connect(&settings_, &SubtitleSettings::written, this, [this] { refresh(); });
    // Gives the chips their first state, before anything has been written.
    refresh();
}

// The "Debug speakers" chip is not found while speaker labels are off, since refresh() hides it
// then.
BarChip* SubtitleSettingsView::chip(const QString& title) const {
    for (BarChip* chip : findChildren<BarChip*>())
        if (chip->text() == title && !chip->isHidden()) return chip;
    return nullptr;
}

// Choices are told apart by their property and toggles by their title, so a toggle renamed in the
// constructor must be renamed here too. Sizes must match exactly: 22 lights "M", while 20 lights
// none.
void SubtitleSettingsView::refresh() {
    for (BarChip* chip : findChildren<BarChip*>()) {
        if (chip->property("points").isValid())
            chip->setOn(settings_.textSize() == chip->property("points").toDouble());
        else if (chip->property("lines").isValid())
            chip->setOn(settings_.lines() == chip->property("lines").toInt());
        else if (chip->text() == "Label speakers")
            chip->setOn(settings_.speakers());
        else if (chip->text() == "Debug speakers") {
            chip->setOn(settings_.debugSpeakers());
            // Turning speaker labels off hides this chip but keeps its setting, which shows again
            // when labels return.
            chip->setVisible(settings_.speakers());
        } else if (chip->text() == "Clear when quiet")
            chip->setOn(settings_.clearWhenQuiet());
    }
}

// Paints only the dark rounded background; the child widgets draw themselves on top.
void SubtitleSettingsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, int(0.85 * 255)));
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
}

}  // namespace quillmore

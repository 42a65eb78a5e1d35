// The app's kit of controls, drawn with the theme's colours and the shared motion: a tag, an
// icon chip, the sticker button whose face sits on a solid offset shadow and sinks into it when
// pressed, a link-like action, a press-and-lift base for custom buttons, a progress bar, and the
// pill shape they share. Sizes are in points (device-independent pixels).
#pragma once

#include "preferences/Theme.h"
#include "ui/Motion.h"

#include <QAbstractButton>
#include <QPainterPath>
#include <QWidget>

#include <functional>
#include <limits>
#include <optional>

namespace quillmore {

// A rounded rectangle whose corner radius is half its shorter side, capped at `maxRadius`.
struct PillShape {
    qreal maxRadius = std::numeric_limits<qreal>::infinity();  // unbounded: a capsule
    qreal inset = 0;

    qreal radius(const QRectF& rect) const;
    QPainterPath path(const QRectF& rect) const;
    PillShape insetBy(qreal amount) const { return {maxRadius, inset + amount}; }
};

// A count in a tag keeps its width as it changes: its digits are of equal width.
class Tag : public QWidget {
    Q_OBJECT

public:
    Tag(QString text, DynamicColor fill, DynamicColor textColor, QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    // The same pill drawn into another view: its natural size, and the pill itself.
    static QSizeF naturalSize(const QString& text);
    static void paint(QPainter& painter, const QRectF& rect, const QString& text, const QColor& fill,
                      const QColor& textColor);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    DynamicColor fill_;
    DynamicColor textColor_;
};

class IconChip : public QWidget {
    Q_OBJECT

public:
    IconChip(QString symbol, DynamicColor fill, qreal size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString symbol_;
    DynamicColor fill_;
    qreal size_;
};

struct StickerButtonStyle {
    bool primary = false;
    bool compact = false;
    bool wraps = false;
    std::optional<DynamicColor> fill;
};

// What a sticker button draws in one state.
struct StickerLook {
    qreal fontSize = 15;
    Theme::Weight fontWeight = Theme::Weight::bold;
    DynamicColor labelColor = Theme::ink;
    qreal horizontalPadding = 20;
    qreal verticalPadding = 0;
    qreal minHeight = 40;
    qreal maxRadius = std::numeric_limits<qreal>::infinity();
    qreal depth = 0;
    qreal faceOffset = 0;  // down is positive
    DynamicColor faceColor = Theme::card;
    qreal scale = 1;
    qreal opacity = 1;

    static StickerLook of(const StickerButtonStyle& style, bool pressed, bool enabled, bool hovering, bool reduceMotion);
};

class StickerButton : public QAbstractButton {
    Q_OBJECT

public:
    StickerButton(const QString& text, StickerButtonStyle style, QWidget* parent = nullptr);
    const StickerButtonStyle& buttonStyle() const { return style_; }
    // A symbol drawn before the label (alone, when the label is empty), in the label's colour.
    void setSymbol(const QString& symbol);
    const QString& symbol() const { return symbol_; }
    bool isHovering() const { return hovering_; }
    // The look of the current state (the face offset and scale animate towards it).
    StickerLook look() const;
    // The face offset and scale drawn at this moment.
    qreal shownFaceOffset() const { return offset_.value(); }
    qreal shownScale() const { return scale_.value(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return style_.wraps; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void changeEvent(QEvent*) override;

private:
    QRectF faceRect() const;
    QSizeF labelSize(qreal width) const;
    void setHovering(bool hovering);
    void follow(bool pressChanged);

    // The width the symbol and its gap take before the label.
    qreal symbolRoom() const;

    StickerButtonStyle style_;
    QString symbol_;
    bool hovering_ = false;
    bool shownPressed_ = false;
    AnimatedValue offset_;
    AnimatedValue scale_;
};

// A sticker button, filled when `primary`, that runs `action` when clicked.
StickerButton* actionButton(const QString& text, bool primary, std::function<void()> action);

class LinkAction : public QAbstractButton {
    Q_OBJECT

public:
    explicit LinkAction(const QString& text, QWidget* parent = nullptr);
    bool isHovering() const { return hovering_; }
    // Fraction of the label's width the underline covers.
    qreal underline() const { return underline_.value(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    bool hovering_ = false;
    AnimatedValue underline_;
    AnimatedValue scale_;
};

struct PressableStyle {
    qreal pressedScale = 0.96;
    qreal lift = 2;
};

// Base of custom buttons that keep their own look: subclasses paint their content; the base
// scales it while pressed, lifts it while hovered and dims it while pressed.
class PressableButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PressableButton(PressableStyle style, QWidget* parent = nullptr);
    bool isHovering() const { return hovering_; }
    bool isRaised() const;
    qreal shownScale() const { return scale_.value(); }
    qreal shownLift() const { return lift_.value(); }

protected:
    virtual void paintContent(QPainter& painter, const QRectF& rect) = 0;
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void follow(bool pressChanged);

    PressableStyle style_;
    bool hovering_ = false;
    bool shownPressed_ = false;
    AnimatedValue scale_;
    AnimatedValue lift_;
};

// A change of the value moves the bar there linearly over one second (at once with reduce-motion).
class StickerProgress : public QWidget {
    Q_OBJECT

public:
    StickerProgress(qreal value, DynamicColor fill, QWidget* parent = nullptr);
    void setValue(qreal value);
    qreal value() const { return value_; }
    // The value drawn at this moment.
    qreal shownValue() const { return shown_.value(); }
    // The width of the filled part in a bar `width` wide.
    static qreal fillWidth(qreal value, qreal width);
    QSize sizeHint() const override { return {160, 14}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal value_;
    AnimatedValue shown_;
    DynamicColor fill_;
};

}  // namespace quillmore

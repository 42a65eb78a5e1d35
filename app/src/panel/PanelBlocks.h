// The menu panel's own small views, in the sticker look: the panel surface, the section card, the
// status dot that can pulse, a shortcut drawn as a key cap, the round icon button and the tile of
// a selection action. Sizes are in points; outlines lie inside their shape's edge.
#pragma once

#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "ui/Motion.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace quillmore {

// The panel's outer surface: a rounded rectangle of `radius` filled with the paper colour,
// outlined in ink, on a hard shadow 4 points down, which the surface's bottom padding holds.
class PanelSurface : public QWidget {
    Q_OBJECT

public:
    explicit PanelSurface(qreal radius, QWidget* parent = nullptr);
    // The surface's shape without the shadow.
    QRectF shapeRect() const;
    // Draws the surface only this high (with its shadow) from the top, while the card's size
    // animates; none draws it over the whole widget.
    void setDrawnHeight(std::optional<qreal> height);
    static constexpr qreal kShadow = 4;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal radius_;
    std::optional<qreal> drawnHeight_;
};

// The rounded card framing one section: 12 points of padding on the card colour, a faint outline.
class SectionCard : public QWidget {
    Q_OBJECT

public:
    explicit SectionCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// An 8-point dot outlined in ink. While pulsing (and motion is not reduced) a ring grows out of
// it every 1.4 seconds and fades; the ring spills over the dot's frame onto its parent.
class StatusDot : public QWidget {
    Q_OBJECT

public:
    explicit StatusDot(QWidget* parent);
    // Fades to the new colour over the hover time.
    void setColor(const DynamicColor& color);
    void setPulsing(bool pulsing);
    bool isPulsing() const { return pulsing_; }
    // Whether the ring is drawn now (pulsing, with motion).
    bool showsRing() const;

    struct Ring {
        qreal scale;    // 1 to 2.3 times the dot
        qreal opacity;  // 0.55 down to 0
    };
    // The ring at a moment, in seconds since 1 January 2001 UTC, so that every dot pulses together.
    static Ring ring(double seconds);
    static constexpr double kPeriod = 1.4;

protected:
    void paintEvent(QPaintEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    class Halo;
    QColor shownColor() const;
    void followRing();

    DynamicColor color_ = Theme::pink.strong;
    DynamicColor previous_ = Theme::pink.strong;
    AnimatedValue blend_;
    bool pulsing_ = false;
    QPointer<QWidget> halo_;
    QTimer frames_;
};

// A one-line text that, given less room than it needs, ends in an ellipsis instead of being cut
// off mid-letter. `text()` stays the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent);
    QSize minimumSizeHint() const override;
    // The text as drawn in the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A shortcut's text drawn as a key cap.
class KeyCap : public QWidget {
    Q_OBJECT

public:
    explicit KeyCap(QString keys, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The cap's size and its drawing, for views that paint one inside themselves.
    static QSizeF size(const QString& keys);
    static void paint(QPainter& painter, const QPointF& topLeft, const QString& keys);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString keys_;
};

// A 26-point round button showing a symbol, filled with `hoverFill` while the pointer is over it.
class IconCircleButton : public PressableButton {
    Q_OBJECT

public:
    IconCircleButton(QString symbol, const QString& help, DynamicColor hoverFill, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol);
    void setHelp(const QString& help);
    QString symbol() const { return symbol_; }
    QSize sizeHint() const override { return {26, 26}; }

protected:
    void paintContent(QPainter& painter, const QRectF& rect) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QString symbol_;
    DynamicColor hoverFill_;
    AnimatedValue hover_;
};

// The tile of a selection action: an icon chip and the shortcut's key cap over the title.
class QuickAction : public PressableButton {
    Q_OBJECT

public:
    QuickAction(QString title, QString symbol, Hue hue, QWidget* parent = nullptr);
    const QString& title() const { return title_; }
    // None shows no key cap.
    void setKeys(const std::optional<QString>& keys);
    const std::optional<QString>& keys() const { return keys_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The title's font size in a tile `width` wide: 13 points, shrunk down to 85 % when it does
    // not fit; below that it is truncated.
    static qreal titleSize(const QString& title, qreal width);
    // Where the icon chip and the key cap sit in a tile drawn in `rect`; none without keys.
    QRectF chipFrame(const QRectF& rect) const;
    std::optional<QRectF> keyCapFrame(const QRectF& rect) const;

protected:
    void paintContent(QPainter& painter, const QRectF& rect) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QString title_;
    QString symbol_;
    Hue hue_;
    std::optional<QString> keys_;
    AnimatedValue hover_;
};

}  // namespace quillmore

// The shared motion of the app: the animation curves its views use, an animated value that runs
// on them, the fade-slide-pop of floating panels (PanelMotion) and the fade of the app's own
// windows (StickerWindow). Panels, windows and the row transition honour reduce-motion.
#pragma once

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QObject>
#include <QPointer>
#include <QTransform>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCloseEvent;

namespace quillmore {

// A damped spring from 0 to 1 (mass, stiffness, damping), as the views' spring animations use.
struct Spring {
    qreal mass = 1;
    qreal stiffness = 100;
    qreal damping = 10;

    // The spring that settles in `response` seconds with the given damping fraction.
    static Spring fromResponse(qreal response, qreal dampingFraction);
    // Position at `t` seconds (0 at the start, 1 at rest).
    qreal value(qreal t) const;
    // Seconds until the motion stays within a thousandth of its end.
    qreal settlingDuration() const;
};

// How one animation runs: along a spring, or a timing curve over a duration.
struct Curve {
    std::optional<Spring> spring;
    QEasingCurve easing{QEasingCurve::Linear};
    qreal duration = 0;  // seconds; a spring's is its settling duration

    static Curve ofSpring(Spring spring);
    static Curve timed(QEasingCurve easing, qreal seconds);
    qreal seconds() const;
    // Progress at `fraction` (0..1) of the duration.
    qreal progress(qreal fraction) const;
};

// How list rows appear and go.
struct RowTransition {
    bool plainOpacity = false;   // reduce-motion: an opacity change only
    qreal insertDelay = 0;       // seconds
    Curve insert;
    Curve remove;
};

namespace Motion {

Curve rows();    // spring, response 0.3 s, damping fraction 0.86
Curve resize();  // curve (0.35, 0) (0.2, 1), 0.34 s
Curve press();   // spring, response 0.22 s, damping fraction 0.55
Curve hover();   // ease-out, 0.15 s
Curve select();  // spring, response 0.3 s, damping fraction 0.72
// The panels' curve: control points (0.2, 0.9) and (0.3, 1.0).
QEasingCurve easeOut();
QEasingCurve easeIn();
// Worked out each time: plain opacity with reduce-motion, else opacity in after 0.12 s over
// 0.2 s (ease-out) and out over 0.08 s (ease-in).
RowTransition row();
// Seconds since 1 January 2001 UTC, now: the clock the pulsing marks are timed on.
double pulseClock();

}  // namespace Motion

// A number that moves to its targets along a curve; `onChange` runs at every step.
class AnimatedValue : public QObject {
    Q_OBJECT

public:
    explicit AnimatedValue(qreal value, QObject* parent = nullptr);
    qreal value() const { return value_; }
    qreal target() const { return target_; }
    // Moves to `target` along `curve`; with `immediate` it jumps there.
    void animateTo(qreal target, const Curve& curve, bool immediate = false);
    std::function<void()> onChange;

private:
    QVariantAnimation animation_;
    qreal value_;
    qreal from_ = 0;
    qreal target_;
    Curve curve_;
};

// Draws its widget scaled about the widget's centre: the pop and shrink of panel content.
class ScaleEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit ScaleEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}
    qreal scale() const { return scale_; }
    void setScale(qreal scale);

protected:
    void draw(QPainter* painter) override;

private:
    qreal scale_ = 1;
};

class PanelMotion : public QObject {
    Q_OBJECT

public:
    explicit PanelMotion(QObject* parent = nullptr) : QObject(parent) {}

    qint64 generation() const { return generation_; }
    bool isHiding() const { return isHiding_; }
    // Panels leave their frame alone while this holds.
    bool isPresenting() const { return isPresenting_; }

    // Fades the panel in, sliding 6 points from above or below, popping its content when asked.
    void present(QWidget* window, bool fromAbove, bool pop);
    // Fades the panel out while its content shrinks a little, then hides it.
    void dismiss(QWidget* window);

    // The panel's content: the window's single child widget (the content pops and shrinks).
    static QWidget* content(QWidget* window);
    // A spring from `fromScale` to full size (stiffness 320, damping 24); nothing with
    // reduce-motion. Replaces a running shrink.
    static void pop(QWidget* view, qreal fromScale);
    // From the scale shown now to `toScale` over `seconds`, held there until removed; nothing with
    // reduce-motion. Replaces a running pop.
    static void shrink(QWidget* view, qreal toScale, qreal seconds);
    // Removes a pop or shrink, leaving the content at full size.
    static void removeScale(QWidget* view);
    // The scale shown now (1 without a pop or shrink).
    static qreal scaleOf(QWidget* view);
    // Scaling by `scale` about the centre of `bounds`.
    static QTransform centered(qreal scale, const QRectF& bounds);

    static constexpr int kPresentMs = 220;
    static constexpr int kDismissMs = 120;
    static constexpr int kSlide = 6;

private:
    qint64 generation_ = 0;
    bool isHiding_ = false;
    bool isPresenting_ = false;
};

// The app's own windows (practice, progress, settings and the others): they fade in rising
// 14 points, and fade out before they close.
class StickerWindow : public QWidget {
    Q_OBJECT

public:
    explicit StickerWindow(QWidget* parent = nullptr);
    // A titled window of a fixed size holding `content`, centred on the screen, with a close
    // button and, when `minimisable`, a minimise button; never a maximise button.
    static std::unique_ptr<StickerWindow> make(const QString& title, QSize size, bool minimisable, QWidget* content);
    bool isClosing() const { return closing_; }
    // On screen: visible (minimised counts) and not on its way off.
    bool isOnScreen() const { return isVisible() && !closing_; }
    // Shows, raises and activates the window with its motion; a window caught closing fades back.
    void present();
    // Runs once the window has closed (after its fade), however it was closed.
    std::function<void()> onClosed;

    static constexpr int kOpenMs = 280;
    static constexpr int kCloseMs = 160;
    static constexpr int kRise = 14;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool closing_ = false;
    bool closeNow_ = false;
    // The app is quitting: it closes every window first, and one that waits for its fade would
    // stop the quit.
    bool quitting_ = false;
};

}  // namespace quillmore

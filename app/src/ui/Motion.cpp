// Springs and timing curves, the animated value, and the panel and window motion.
#include "ui/Motion.h"

#include "base/Log.h"
#include "preferences/Theme.h"
#include "ui/FloatingLayers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {

// --- Curves ---------------------------------------------------------------------------------

Spring Spring::fromResponse(qreal response, qreal dampingFraction) {
    // With mass 1 the stiffness is the square of the angular frequency, so `response` is the
    // period the spring would have undamped. Response 0.3 and fraction 0.86 give omega about 20.9,
    // stiffness about 439 and damping about 36.
    const qreal omega = 2 * M_PI / response;
    return {1, omega * omega, 2 * dampingFraction * omega};
}

qreal Spring::value(qreal t) const {
    if (t <= 0) return 0;
    const qreal omega = std::sqrt(stiffness / mass);
    // The damping ratio picks the formula: below 1 the spring overshoots and swings back, from 1
    // up it approaches without crossing. Stiffness 320 and damping 24 give about 0.67, which peaks
    // roughly 6% past the end.
    const qreal zeta = damping / (2 * std::sqrt(stiffness * mass));
    if (zeta < 1) {
        const qreal omegaD = omega * std::sqrt(1 - zeta * zeta);
        return 1 - std::exp(-zeta * omega * t) * (std::cos(omegaD * t) + zeta * omega / omegaD * std::sin(omegaD * t));
    }
    // Critical damping needs its own form, since either neighbouring formula would divide by zero
    // at exactly 1.
    if (zeta == 1) return 1 - std::exp(-omega * t) * (1 + omega * t);
    const qreal root = std::sqrt(zeta * zeta - 1);
    const qreal r1 = -omega * (zeta - root);
    const qreal r2 = -omega * (zeta + root);
    return 1 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

// Samples the curve every 1/600 s up to 10 s and keeps the last time it lay outside the band.
// Stopping at the first sample inside would be too early, as an overshooting spring passes through
// the band and leaves it again.
qreal Spring::settlingDuration() const {
    constexpr qreal step = 1.0 / 600;
    qreal lastOutside = 0;
    for (qreal t = step; t < 10; t += step)
        if (std::abs(value(t) - 1) > 0.001) lastOutside = t;
    return lastOutside + step;
}

Curve Curve::ofSpring(Spring spring) {
    Curve c;
    c.spring = spring;
    c.duration = spring.settlingDuration();
    return c;
}

Curve Curve::timed(QEasingCurve easing, qreal seconds) {
    Curve c;
    c.easing = std::move(easing);
    c.duration = seconds;
    return c;
}

qreal Curve::seconds() const { return duration; }

qreal Curve::progress(qreal fraction) const {
    fraction = std::clamp<qreal>(fraction, 0, 1);
    // At its settling time a spring is still up to a thousandth off, so the end is set to exactly
    // 1. Before that, the result may exceed 1.
    if (spring) return fraction >= 1 ? 1 : spring->value(fraction * duration);
    return easing.valueForProgress(fraction);
}

namespace {

QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

}  // namespace

namespace Motion {

Curve rows() { return Curve::ofSpring(Spring::fromResponse(0.3, 0.86)); }
Curve resize() { return Curve::timed(bezier({0.35, 0}, {0.2, 1}), 0.34); }
Curve press() { return Curve::ofSpring(Spring::fromResponse(0.22, 0.55)); }
Curve hover() { return Curve::timed(bezier({0, 0}, {0.58, 1}), 0.15); }
Curve select() { return Curve::ofSpring(Spring::fromResponse(0.3, 0.72)); }
QEasingCurve easeOut() { return bezier({0.2, 0.9}, {0.3, 1.0}); }
QEasingCurve easeIn() { return bezier({0.42, 0}, {1, 1}); }

RowTransition row() {
    RowTransition t;
    // Returns with both curves at their default zero duration, leaving `plainOpacity` to tell the
    // caller what to do.
    if (Theme::reduceMotion()) {
        t.plainOpacity = true;
        return t;
    }
    // Longer than the 0.08 s removal, so when both begin together the old row has gone before the
    // new one starts to show.
    t.insertDelay = 0.12;
    t.insert = Curve::timed(bezier({0, 0}, {0.58, 1}), 0.2);
    t.remove = Curve::timed(easeIn(), 0.08);
    return t;
}

double pulseClock() {
    // Seconds from 1970 to 1 January 2001 UTC.
    constexpr double kReferenceDate = 978307200;
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - kReferenceDate;
}

}  // namespace Motion

// --- AnimatedValue --------------------------------------------------------------------------

AnimatedValue::AnimatedValue(qreal value, QObject* parent) : QObject(parent), value_(value), target_(value) {
    // The animation supplies just the elapsed fraction from 0 to 1; the handler bends it through
    // `curve_`, which lets a spring carry the value past its target.
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        value_ = from_ + (target_ - from_) * curve_.progress(v.toReal());
        if (onChange) onChange();
    });
}

// Starts from the value shown now, so a change of target midway does not jump: at 40 on the way to
// 100, a new target of 10 runs from 40 down to 10. The speed is not carried over.
void AnimatedValue::animateTo(qreal target, const Curve& curve, bool immediate) {
    // Stopped before the target changes, because the handler computes from `target_` and would mix
    // the new target with the old start.
    animation_.stop();
    target_ = target;
    if (immediate || curve.seconds() <= 0) {
        value_ = target;
        if (onChange) onChange();
        return;
    }
    // Start and curve are in place before start(), which can run the handler at once.
    from_ = value_;
    curve_ = curve;
    // A positive duration under half a millisecond would round to 0, so it is held at 1 ms.
    animation_.setDuration(qMax(1, qRound(curve.seconds() * 1000)));
    animation_.start();
}

// --- Scale of panel content -----------------------------------------------------------------

void ScaleEffect::setScale(qreal scale) {
    scale_ = scale;
    update();
}

void ScaleEffect::draw(QPainter* painter) {
    // At full size the widget is painted directly, without the detour through a pixmap and its
    // smoothing.
    if (qFuzzyCompare(scale_, 1.0)) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Combined with the painter's existing transform rather than replacing it, so the view keeps
    // its place in the window.
    painter->setTransform(PanelMotion::centered(scale_, sourceBoundingRect(Qt::LogicalCoordinates)), true);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

namespace {

const char* const kScaleAnimation = "quillmore.pop";

// A widget holds one graphics effect and owns it, so installing this one destroys an effect of
// another kind. Without `create` this is a plain lookup that may return null.
ScaleEffect* scaleEffect(QWidget* view, bool create) {
    if (auto* effect = qobject_cast<ScaleEffect*>(view->graphicsEffect())) return effect;
    if (!create) return nullptr;
    auto* effect = new ScaleEffect;
    view->setGraphicsEffect(effect);
    return effect;
}

// Starts the one scale animation of `view`, replacing any other.
void runScale(QWidget* view, qreal from, qreal to, const Curve& curve, bool removeAtEnd) {
    ScaleEffect* effect = scaleEffect(view, true);
    // Deleting a running animation does not emit finished(), so a replaced pop cannot remove the
    // effect that its successor is using.
    delete effect->findChild<QVariantAnimation*>(kScaleAnimation);
    auto* animation = new QVariantAnimation(effect);
    animation->setObjectName(kScaleAnimation);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(qMax(1, qRound(curve.seconds() * 1000)));
    // Set at once, so the view is not painted at its old scale before the first step.
    effect->setScale(from);
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect, [effect, from, to, curve](const QVariant& v) {
        effect->setScale(from + (to - from) * curve.progress(v.toReal()));
    });
    // A pop ends at full size and drops its effect; a shrink keeps it, because removing it would
    // snap the content back while the panel is still visible.
    if (removeAtEnd) {
        QPointer<QWidget> target(view);
        QObject::connect(animation, &QVariantAnimation::finished, view, [target] {
            if (target) PanelMotion::removeScale(target);
        });
    }
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

QTransform PanelMotion::centered(qreal scale, const QRectF& bounds) {
    const QPointF c = bounds.center();
    // Qt applies the leftmost factor first: centre to origin, scale, then back. For bounds 100
    // wide at scale 0.96, x 0 lands on 2 and x 100 on 98.
    return QTransform::fromTranslate(-c.x(), -c.y()) * QTransform::fromScale(scale, scale) *
           QTransform::fromTranslate(c.x(), c.y());
}

void PanelMotion::pop(QWidget* view, qreal fromScale) {
    if (!view || Theme::reduceMotion()) return;
    runScale(view, fromScale, 1.0, Curve::ofSpring({1, 320, 24}), true);
}

void PanelMotion::shrink(QWidget* view, qreal toScale, qreal seconds) {
    if (!view || Theme::reduceMotion()) return;
    // The current scale is read before runScale() replaces the animation, so shrinking during a
    // pop continues from the size on screen.
    runScale(view, scaleOf(view), toScale, Curve::timed(Motion::easeIn(), seconds), false);
}

void PanelMotion::removeScale(QWidget* view) {
    // Clearing the effect deletes it together with the scale animation it owns.
    if (view && scaleEffect(view, false)) view->setGraphicsEffect(nullptr);
}

qreal PanelMotion::scaleOf(QWidget* view) {
    ScaleEffect* effect = view ? scaleEffect(view, false) : nullptr;
    return effect ? effect->scale() : 1.0;
}

QWidget* PanelMotion::content(QWidget* window) {
    const auto children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // With no child or several there is no single body to scale, and the null result makes pop(),
    // shrink() and removeScale() do nothing.
    return children.size() == 1 ? children.first() : nullptr;
}

// --- Panels ---------------------------------------------------------------------------------

namespace {

const char* const kWindowAnimation = "quillmore.window";

// Runs the one window animation of `window` (owned by `owner`), stopping an earlier one.
QParallelAnimationGroup* windowAnimation(QObject* owner, QWidget* window, int ms, const QEasingCurve& easing,
                                         qreal opacity, std::optional<QPoint> moveTo) {
    // An animation stopped before its end does not emit finished(), so the earlier run's
    // completion handler is not triggered here.
    if (auto* running = owner->findChild<QParallelAnimationGroup*>(kWindowAnimation)) {
        running->stop();
        delete running;
    }
    auto* group = new QParallelAnimationGroup(owner);
    group->setObjectName(kWindowAnimation);
    // No start value is set, so the fade begins at the opacity the window has when the group
    // starts: a dismissal caught at 0.4 fades back from 0.4.
    auto* fade = new QPropertyAnimation(window, "windowOpacity", group);
    fade->setDuration(ms);
    fade->setEasingCurve(easing);
    fade->setEndValue(opacity);
    if (moveTo) {
        auto* slide = new QPropertyAnimation(window, "pos", group);
        slide->setDuration(ms);
        slide->setEasingCurve(easing);
        slide->setEndValue(*moveTo);
    }
    // Returned unstarted, so the caller can connect to finished() first.
    return group;
}

}  // namespace

void PanelMotion::present(QWidget* window, bool fromAbove, bool popContent) {
    // The new number makes a pending dismissal's finish handler return without hiding the window.
    ++generation_;
    const bool wasHiding = isHiding_;
    isHiding_ = false;
    if (window->isVisible() && !wasHiding) {
        FloatingLayers::raise(*window);
        return;
    }
    const bool reduce = Theme::reduceMotion();
    // The caller must have placed the window at its final position already, since the slide ends
    // here. A window caught hiding is at rest too, because dismiss() first runs an unfinished
    // slide to its end.
    const QPoint rest = window->pos();
    // Made transparent before show(), so it does not flash at full opacity; one caught hiding
    // keeps its partial opacity.
    if (!wasHiding) window->setWindowOpacity(0);
    // Screen y grows downwards: from above starts higher, so smaller.
    const int offset = reduce ? 0 : (fromAbove ? -kSlide : kSlide);
    // From above, a rest position of y 100 starts at 94 and slides down to 100.
    window->move(rest.x(), rest.y() + offset);
    window->show();
    FloatingLayers::raise(*window);
    QWidget* body = content(window);
    // A panel caught hiding does not pop again; its shrink is removed, so the content is at full
    // size while it fades back.
    if (popContent && !wasHiding)
        pop(body, 0.96);
    else
        removeScale(body);

    const qint64 n = generation_;
    isPresenting_ = !reduce;
    auto* group = windowAnimation(this, window, kPresentMs, Motion::easeOut(), 1.0,
                                  offset != 0 ? std::optional<QPoint>(rest) : std::nullopt);
    connect(group, &QAbstractAnimation::finished, this, [this, n] {
        if (generation_ == n) isPresenting_ = false;
    });
    group->start();
}

void PanelMotion::dismiss(QWidget* window) {
    // A repeated call while hiding returns here, so the fade is not restarted.
    if (!window->isVisible() || isHiding_) return;
    // A slide still running ends where it was going.
    if (auto* running = findChild<QParallelAnimationGroup*>(kWindowAnimation)) running->setCurrentTime(running->duration());
    ++generation_;
    isHiding_ = true;
    isPresenting_ = false;
    const qint64 n = generation_;
    QPointer<QWidget> target(window);
    auto* group = windowAnimation(this, window, kDismissMs, Motion::easeIn(), 0.0, std::nullopt);
    shrink(content(window), 0.98, kDismissMs / 1000.0);
    connect(group, &QAbstractAnimation::finished, this, [this, n, target] {
        // Stops if the window was destroyed, or if a newer present() or dismiss() has taken over.
        if (!target || generation_ != n) return;
        isHiding_ = false;
        // Hidden before scale and opacity are restored, so neither reset shows on screen.
        target->hide();
        removeScale(content(target));
        target->setWindowOpacity(1);
    });
    group->start();
}

// --- The app's own windows -------------------------------------------------------------------

StickerWindow::StickerWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Watches the application object, where the quit event arrives, to know of a quit before close
    // events reach the window.
    QCoreApplication::instance()->installEventFilter(this);
}

std::unique_ptr<StickerWindow> StickerWindow::make(const QString& title, QSize size, bool minimisable,
                                                  QWidget* content) {
    auto window = std::make_unique<StickerWindow>();
    // CustomizeWindowHint drops the default title-bar controls, so just the ones named here are
    // requested.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (minimisable) flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(title);
    window->setAccessibleName(title);
    window->setFixedSize(size);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes `content` a child of the window, which then deletes it.
    layout->addWidget(content);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    return window;
}

bool StickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) quitting_ = true;
    // The event is only observed; returning true would swallow the quit.
    return false;
}

void StickerWindow::present() {
    const bool wasClosing = closing_;
    // Clearing the flag makes the finish handler of the fade-out return instead of closing the
    // window.
    closing_ = false;
    if (wasClosing) Log::info("window \"" + windowTitle() + "\": shown again while closing");
    if (isVisible() && !wasClosing) {
        show();
        raise();
        activateWindow();
        return;
    }
    const QPoint rest = pos();
    int offset = 0;
    // A window caught closing keeps its present opacity and place and just fades back; otherwise
    // it starts transparent, 14 points below its rest position unless motion is reduced.
    if (!wasClosing) {
        setWindowOpacity(0);
        offset = Theme::reduceMotion() ? 0 : kRise;
        move(rest.x(), rest.y() + offset);
    }
    show();
    raise();
    activateWindow();
    windowAnimation(this, this, kOpenMs, Motion::easeOut(), 1.0,
                    offset != 0 ? std::optional<QPoint>(rest) : std::nullopt)
        ->start();
}

// The close asked and the close done are logged: a window left open after a close shows in the
// log which side lost it.
void StickerWindow::closeEvent(QCloseEvent* event) {
    const QString name = "window \"" + windowTitle() + "\": ";
    // A visible window normally closes in two passes: the first close event is refused and starts
    // the fade, and the end of the fade calls close() again with `closeNow_` set, which arrives
    // here. A quit skips the fade.
    if (closeNow_ || quitting_) {
        closeNow_ = false;
        closing_ = false;
        event->accept();
        Log::info(name + "closed");
        if (onClosed) onClosed();
        return;
    }
    // Refused while the fade runs, so a second click on the close button neither restarts it nor
    // cuts it short.
    if (closing_) {
        Log::info(name + "close asked while closing");
        event->ignore();
        return;
    }
    // A hidden window has nothing to fade, so it closes in one pass.
    if (!isVisible()) {
        event->accept();
        Log::info(name + "close asked while hidden: closed");
        if (onClosed) onClosed();
        return;
    }
    Log::info(name + "close asked: fading out");
    closing_ = true;
    // Refusing the event keeps the window on screen for the fade.
    event->ignore();
    auto* group = windowAnimation(this, this, kCloseMs, Motion::easeIn(), 0.0, std::nullopt);
    connect(group, &QAbstractAnimation::finished, this, [this] {
        // present() cleared the flag in the meantime, so the window stays open.
        if (!closing_) return;
        closing_ = false;
        // Set before close(), which delivers the close event before it returns; without it the
        // event would start another fade.
        closeNow_ = true;
        close();
        // Restored after the close, so the faded window does not reappear for a moment.
        setWindowOpacity(1);
    });
    group->start();
}

}  // namespace quillmore

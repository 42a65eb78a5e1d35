// The panel window's placement, showing, hiding and the watches that close it.
#include "panel/MenuPanelController.h"

#include "panel/MenuPanelView.h"
#include "platform/Clock.h"
#include "platform/InputMonitor.h"
#include "preferences/Theme.h"
#include "ui/FloatingLayers.h"
#include "ui/WindowShape.h"

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWindow>

namespace quillmore {

MenuPanelController::MenuPanelController(MenuPanelModel& model, Settings& settings, Clock& clock, InputMonitor& input,
                                         Updater* updater, ModelDownload* download, QObject* parent)
    : QObject(parent), model_(model), clock_(clock), input_(input) {
    // Never activated, never given the keyboard, above other windows and left alone by the
    // window manager, like a menu: the user keeps typing where they were.
    panel_ = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                                    Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint);
    panel_->setAttribute(Qt::WA_ShowWithoutActivating);
    panel_->setAttribute(Qt::WA_TranslucentBackground);
    // Qt shows tool tips only in the active window, and this one is never activated.
    panel_->setAttribute(Qt::WA_AlwaysShowToolTips);
    panel_->setFocusPolicy(Qt::NoFocus);
    panel_->setWindowTitle("Quillmore");
    FloatingLayers::set(*panel_, FloatingLayer::card);
    panel_->resize(MenuPanelRules::kWindowWidth, 120);
    content_ = new QWidget(panel_.get());
    view_ = new MenuPanelView(model_, settings, clock_, updater, download, content_);
    view_->installEventFilter(this);
    WindowShape::follow(*panel_, {.compositedMask = [this] { return cardMask(); }});
    layOutCard();
}

MenuPanelController::~MenuPanelController() { removeWatches(); }

QRect MenuPanelController::cardFrame() const {
    return QRect(panel_->mapToGlobal(view_->mapTo(panel_.get(), QPoint(0, 0))), view_->size());
}

void MenuPanelController::show(const PanelAnchor& anchor) {
    anchor_ = anchor;
    // What the clock and the settings say may have moved while it was closed, with the model as it was.
    if (!panel_->isVisible() || motion_.isHiding()) {
        view_->refresh();
        view_->scrollToTop();
    }
    place();
    motion_.present(panel_.get(), below_, false);
    if (!monitors_.empty() || watchingApp_) return;
    installWatches();
}

void MenuPanelController::hide() {
    if (!panel_->isVisible() || motion_.isHiding()) return;
    motion_.dismiss(panel_.get());
    removeWatches();
    model_.setShowPauseOptions(false);
    onClose();
}

void MenuPanelController::place() {
    if (!anchor_) return;
    QScreen* screen = QGuiApplication::screenAt(anchor_->rect.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const MenuPanelRules::Placement placement =
        MenuPanelRules::placement(anchor_->rect, screen ? std::optional(screen->availableGeometry()) : std::nullopt);
    below_ = placement.below;
    if (!motion_.isPresenting() && panel_->geometry() != placement.frame) panel_->setGeometry(placement.frame);
    // The card fits the window, which reaches from the tray icon to the far edge of the work area.
    view_->setHeightLimit(placement.frame.height() - MenuPanelRules::kMargin);
    layOutCard();
}

// The card hangs from the window's top, or stands on its bottom margin; only the card takes
// presses and is drawn, so the rest of the tall window lets everything through. When a section
// comes or goes while the panel is open, the card's height follows over the resize curve; the
// content keeps its full height and what lies below the moving edge is cut off.
void MenuPanelController::layOutCard() {
    layoutQueued_ = false;
    // Qt activates a hidden widget's layout at no request, and a layout not activated posts no
    // request for the next change: activated here, every later change of the view reaches the
    // card, shown or hidden.
    view_->layout()->activate();
    view_->fitBody();
    content_->setGeometry(panel_->rect());
    const int target = view_->fittingHeight();
    const QList<bool> key = view_->layoutKey();
    const bool animating = resize_ && resize_->state() == QAbstractAnimation::Running;
    const int current = animating ? resize_->currentValue().toInt() : shownHeight_;
    if (target != (animating ? resize_->endValue().toInt() : shownHeight_)) {
        const bool animate = panel_->isVisible() && !motion_.isHiding() && !Theme::reduceMotion() &&
                             key != keyAtHeight_ && shownHeight_ > 0;
        keyAtHeight_ = key;
        if (resize_) resize_->stop();
        delete resize_;
        if (animate) {
            const Curve curve = Motion::resize();
            resize_ = new QVariantAnimation(this);
            resize_->setStartValue(current);
            resize_->setEndValue(target);
            resize_->setDuration(qRound(curve.seconds() * 1000));
            resize_->setEasingCurve(curve.easing);
            connect(resize_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { applyCardHeight(v.toInt()); });
            connect(resize_, &QVariantAnimation::finished, this, [this] { applyCardHeight(view_->fittingHeight()); });
            resize_->start(QAbstractAnimation::DeleteWhenStopped);
            applyCardHeight(current);
            return;
        }
        applyCardHeight(target);
        return;
    }
    applyCardHeight(animating ? current : target);
}

std::optional<std::pair<int, int>> MenuPanelController::resizing() const {
    if (!resize_ || resize_->state() != QAbstractAnimation::Running) return std::nullopt;
    return std::pair(resize_->startValue().toInt(), resize_->endValue().toInt());
}

void MenuPanelController::applyCardHeight(int shown) {
    shownHeight_ = shown;
    const int target = view_->fittingHeight();
    view_->setFixedHeight(std::max(shown, target));
    const bool settled = shown >= target && !(resize_ && resize_->state() == QAbstractAnimation::Running);
    view_->setDrawnHeight(settled ? std::nullopt : std::optional<qreal>(shown));
    const int y = below_ ? 0 : std::max(0, panel_->height() - MenuPanelRules::kMargin - shown);
    view_->move(MenuPanelRules::kMargin, y);
    if (WindowShape::composited()) panel_->setMask(cardMask());
}

QRegion MenuPanelController::cardMask() const {
    const QRectF shape = QRectF(QPointF(view_->x(), view_->y()), QSizeF(view_->width(), shownHeight_))
                             .adjusted(0, 0, 0, -PanelSurface::kShadow);
    const auto roundedRegion = [](const QRectF& rect) {
        QPainterPath path;
        path.addRoundedRect(rect, 22, 22);
        return QRegion(path.toFillPolygon().toPolygon());
    };
    // The card and its hard shadow below it.
    return roundedRegion(shape) | roundedRegion(shape.translated(0, PanelSurface::kShadow));
}

bool MenuPanelController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::LayoutRequest && !layoutQueued_) {
        layoutQueued_ = true;
        QMetaObject::invokeMethod(this, [this] {
            if (layoutQueued_) layOutCard();
        }, Qt::QueuedConnection);
    }
    // The app's own presses: a press in another window of the app closes the panel.
    if (watchingApp_ && event->type() == QEvent::MouseButtonPress && qobject_cast<QWindow*>(watched)) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const bool onTrayIcon = anchor_ && anchor_->isTrayIcon && anchor_->rect.contains(press->globalPosition().toPoint());
        if (watched != panel_->windowHandle() && !onTrayIcon) hide();
    }
    return false;
}

bool MenuPanelController::pressClosesPanel(const QPoint& at, const QRect& card, const std::optional<QRect>& trayIcon,
                                           bool onAnotherOwnWindow) {
    return !card.contains(at) && !(trayIcon && trayIcon->contains(at)) && !onAnotherOwnWindow;
}

void MenuPanelController::closeForPressAt(const QPoint& at) {
    QWindow* under = QGuiApplication::topLevelAt(at);
    const bool onAnotherOwnWindow = under && under != panel_->windowHandle();
    const std::optional<QRect> trayIcon = anchor_ && anchor_->isTrayIcon ? std::optional(anchor_->rect) : std::nullopt;
    if (!pressClosesPanel(at, cardFrame(), trayIcon, onAnotherOwnWindow)) return;
    if (!panel_->isVisible() || motion_.isHiding()) return;
    closingPress_ = ClosingPress{clock_.steadyMs(), at};
    hide();
}

bool MenuPanelController::justClosedByPressAt(const QPoint& pointer) const {
    if (!closingPress_) return false;
    const QPoint moved = pointer - closingPress_->at;
    return clock_.steadyMs() - closingPress_->steadyMs <= kClickWindowMs && moved.manhattanLength() <= kClickSlop;
}

void MenuPanelController::installWatches() {
    QPointer<MenuPanelController> self(this);
    if (auto token = input_.addMouseDownMonitor([self](const QPoint& at) {
            if (self) self->closeForPressAt(at);
        }))
        monitors_.push_back(*token);
    if (auto token = input_.addKeyDownMonitor([self](const KeyPress& press) {
            if (self && press.key == Qt::Key_Escape) self->hide();
        }))
        monitors_.push_back(*token);
    qApp->installEventFilter(this);
    watchingApp_ = true;
}

void MenuPanelController::removeWatches() {
    for (quint64 token : monitors_) input_.remove(token);
    monitors_.clear();
    if (watchingApp_ && qApp) qApp->removeEventFilter(this);
    watchingApp_ = false;
}

}  // namespace quillmore

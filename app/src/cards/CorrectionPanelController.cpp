/*
 * Puts a CorrectionView in a fresh CardPanel for each check, places it by the anchor and presents
 * it. The panel registers with the shared OpenCard when it opens and signs off when it closes, by
 * hide or by its own buttons. window_ owns the latest panel even after it is closed, and the
 * button handlers hold guarded pointers because they can outlive both panel and controller.
 */
#include "cards/CorrectionPanelController.h"

#include "cards/CorrectionView.h"
#include "ui/WindowPlacement.h"
#include "widgets/CardPanel.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace quillmore {

CorrectionPanelController::CorrectionPanelController(Pasteboard& pasteboard, OpenCard& openCard, QObject* parent)
    : QObject(parent), pasteboard_(pasteboard), openCard_(openCard), motion_(this) {}

CorrectionPanelController::~CorrectionPanelController() = default;

QRect CorrectionPanelController::placement(const QRect& anchor, const QSize& size, const QRect& workArea) {
    // Top plus height is used because QRect::bottom() lies one pixel higher. An anchor at y 300,
    // 20 high, with a panel 200 high gives y 320 below and y 100 above.
    const QRectF below(QPointF(anchor.left(), anchor.top() + anchor.height()), size);
    const QRectF above(QPointF(anchor.left(), anchor.top() - size.height()), size);
    return WindowPlacement::fitted(below, above, workArea, kMargin).toRect();
}

void CorrectionPanelController::show(const QString& original, const QString& corrected, const QList<Issue>& issues,
                                     const QRect& anchor, const std::optional<QString>& notice,
                                     const std::optional<QString>& rulesOnly,
                                     std::function<void(const QString&)> onReplace) {
    openCard_.opens(this, [this] { hide(); });
    if (window_) window_->hide();
    auto window = std::make_unique<CardPanel>();
    window->setWindowTitle(kTitle);
    window->setAccessibleName(kTitle);
    QPointer<QWidget> shown(window.get());
    QPointer<CorrectionPanelController> self(this);
    auto replace = [self, shown, onReplace](const QString& text) {
        // The callback runs first and may destroy the panel or this controller, so both pointers
        // are tested after it.
        onReplace(text);
        if (self && shown) self->dismiss(shown);
    };
    auto close = [self, shown] {
        if (self && shown) self->dismiss(shown);
    };
    auto* view =
        new CorrectionView(original, corrected, issues, notice, rulesOnly, pasteboard_, replace, close, window.get());
    view->adjustSize();
    const QSize size = view->size();
    window->setContent(view);
    // screenAt gives null for a point on no screen, such as a selection scrolled out of view.
    const QScreen* screen = QGuiApplication::screenAt(anchor.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    window->setGeometry(screen ? placement(anchor, size, screen->availableGeometry())
                               : QRect(QPoint(anchor.left(), anchor.top() + anchor.height()), size));
    // The old panel may be the one whose button is being handled: it goes once that returns.
    if (window_) window_.release()->deleteLater();
    // The old panel was released just above; otherwise this assignment would delete it at once.
    window_ = std::move(window);
    motion_.present(window_.get(), true, true);
}

void CorrectionPanelController::hide() {
    openCard_.closed(this);
    if (window_) window_->hide();
}

void CorrectionPanelController::dismiss(QWidget* shown) {
    openCard_.closed(this);
    motion_.dismiss(shown);
}

}  // namespace quillmore

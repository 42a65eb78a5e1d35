// The practice window and when its sessions start.
#include "practice/PracticeWindowController.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace quillmore {

PracticeWindowController::PracticeWindowController(EngineClient& engine, Settings& settings, QObject* parent)
    : QObject(parent), model_(engine, settings) {}

PracticeWindowController::~PracticeWindowController() = default;

void PracticeWindowController::show(const std::optional<QString>& skill) {
    const bool sameSkill = skill == model_.skill;
    model_.skill = skill;
    if (!window_) makeWindow();
    // A minimised window is still on screen; a closing one is on its way off.
    const bool onScreen = window_->isVisible() && !window_->isClosing();
    const PracticeModel::Phase phase = model_.phase();
    if (!sameSkill || !onScreen || phase == PracticeModel::Phase::done || phase == PracticeModel::Phase::empty)
        model_.start();
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->present();
}

void PracticeWindowController::makeWindow() {
    // Titled and closable, without minimise or maximise; its size is fixed.
    window_ = std::make_unique<StickerWindow>();
    window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window_->setWindowTitle("Practice");
    window_->setAccessibleName("Practice");
    window_->setFixedSize(PracticeView::kWidth, PracticeView::kHeight);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<StickerWindow> window(window_.get());
    view_ = new PracticeView(model_, [window] {
        if (window) window->close();
    });
    layout->addWidget(view_);
    window_->onClosed = [this] { windowWillClose(); };
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window_->move(area.center() - QPoint(PracticeView::kWidth / 2, PracticeView::kHeight / 2));
    }
}

void PracticeWindowController::windowWillClose() {
    if (onClose) onClose();
}

}  // namespace quillmore

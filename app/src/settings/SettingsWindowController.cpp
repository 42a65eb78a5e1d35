// Making the window once, and each showing.
#include "settings/SettingsWindowController.h"

#include "settings/SettingsView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace quillmore {

// Builds the settings window at its first showing and reuses it for later ones; the constructor
// makes no widget. Control runs one way through show(): the pane goes into the model, the window
// and its view are built around that model if missing, the model reloads, then the window is
// presented. services_ is declared before model_, which reads the settings from it after the move.
SettingsWindowController::SettingsWindowController(EngineClient& engine, SettingsServices services,
                                                   std::function<void()> showSetup, QObject* parent)
    : QObject(parent), services_(std::move(services)), model_(engine, services_.settings) {
    model_.showSetup = std::move(showSetup);
}

SettingsWindowController::~SettingsWindowController() = default;

void SettingsWindowController::show(std::optional<SettingsPane> pane) {
    if (pane) model_.setPane(*pane);
    if (!window_) {
        window_ = std::make_unique<StickerWindow>();
        // Titled, closable and minimisable; its size is fixed.
        window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
        window_->setWindowTitle(kTitle);
        window_->setAccessibleName(kTitle);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The window is the view's parent and deletes it, so view_ stays valid as long as window_
        // does.
        view_ = new SettingsView(model_, services_, window_.get());
        layout->addWidget(view_);
        window_->setFixedSize(SettingsView::kWidth, SettingsView::kHeight);
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, Theme::paper.current());
        window_->setPalette(palette);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Placed when the window is made, so later showings do not move it. On a free area of
            // 1920 × 1040 at the origin the corner lands at (560, 210).
            QRect frame(QPoint(), window_->size());
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
    }
    model_.reload();
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->present();
}

}  // namespace quillmore

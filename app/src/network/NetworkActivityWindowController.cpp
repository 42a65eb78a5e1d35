// The window is centred only when it is made; shown again, it keeps its place, size and content.
#include "network/NetworkActivityWindowController.h"

#include "preferences/Theme.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace quillmore {

// Builds the window and its page at the first show() and keeps both, while the model exists from
// the start on the same services. show() starts the sampling and brings the window forward; the
// event filter on that window stops it again at a close. The page refers to model_, so the order
// of the members matters: window_ is declared after model_ and therefore goes first, taking the
// page with it.
NetworkActivityWindowController::NetworkActivityWindowController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)),
      model_(services_.sampler, services_.log, services_.clock, services_.scheduler, services_.service) {}

NetworkActivityWindowController::~NetworkActivityWindowController() = default;

void NetworkActivityWindowController::show() {
    if (!window_) {
        window_ = std::make_unique<StickerWindow>();
        // Titled, closable, minimisable and resizable.
        window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowMaximizeButtonHint);
        window_->setWindowTitle(kTitle);
        window_->setAccessibleName(kTitle);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The window owns the page as its child, so view_ is a plain pointer that must not be
        // deleted here.
        view_ = new NetworkActivityView({model_, services_.log, services_.pasteboard, services_.scheduler,
                                         services_.clock, services_.reveal, services_.modelState, services_.uses},
                                        true, window_.get());
        layout->addWidget(view_);
        window_->setMinimumSize(kMinimumSize);
        window_->resize(kSize);
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, Theme::paper.current());
        window_->setPalette(palette);
        // Without a screen the system places the window. On an available area of 1440 by 900
        // starting at 0, 0 the corner lands at 390, 90.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), kSize);
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
        window_->installEventFilter(this);
    }
    model_.start();
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->present();
}

bool NetworkActivityWindowController::eventFilter(QObject* watched, QEvent* event) {
    // Sampling stops as the window starts to close, not after its fade.
    if (watched == window_.get() && event->type() == QEvent::Close) model_.stop();
    // The base returns false, so the close goes on to the window itself.
    return QObject::eventFilter(watched, event);
}

}  // namespace quillmore

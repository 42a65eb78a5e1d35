#include "cards/CorrectionPanelController.h"

#include "cards/CorrectionView.h"
#include "core/Theme.h"

#include <QPainter>

namespace quillmore {
namespace {

// Titled, so the user can drag it and close it, but never focused: a paste from it must reach
// the application that holds the selection.
class CorrectionWindow : public QWidget {
public:
    CorrectionWindow()
        : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowTitle(CorrectionPanelController::kTitle);
        resize(420, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::paper.current());
    }
};

}  // namespace

CorrectionPanelController::CorrectionPanelController(Pasteboard& pasteboard, QObject* parent)
    : QObject(parent), pasteboard_(pasteboard), motion_(this) {}

CorrectionPanelController::~CorrectionPanelController() = default;

void CorrectionPanelController::show(const QString& original, const QString& corrected, const QList<Issue>& issues,
                                     const QPoint& near, const std::optional<QString>& notice,
                                     std::function<void(const QString&)> onReplace) {
    if (window_) window_->hide();
    auto window = std::make_unique<CorrectionWindow>();
    QPointer<QWidget> shown(window.get());
    QPointer<CorrectionPanelController> self(this);
    auto replace = [self, shown, onReplace](const QString& text) {
        onReplace(text);
        if (self && shown) self->motion_.dismiss(shown);
    };
    auto close = [self, shown] {
        if (self && shown) self->motion_.dismiss(shown);
    };
    auto* view = new CorrectionView(original, corrected, issues, notice, pasteboard_, replace, close, window.get());
    view->adjustSize();
    window->resize(view->size());
    window->move(near);
    // The old panel may be the one whose button is being handled: it goes once that returns.
    if (window_) window_.release()->deleteLater();
    window_ = std::move(window);
    motion_.present(window_.get(), true, true);
}

}  // namespace quillmore

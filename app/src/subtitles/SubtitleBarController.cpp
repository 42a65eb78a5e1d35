// Both panels are the cards' floating window; the bar's is shaped to its drawn bar whether or
// not a compositing manager runs. Every move of the bar is stored without the shift that the
// settings panel made, so the stored origin is always where the user left the bar.
#include "subtitles/SubtitleBarController.h"

#include "subtitles/SubtitleBarView.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/SubtitleSettingsView.h"
#include "subtitles/SubtitlesModel.h"
#include "ui/FloatingLayers.h"
#include "widgets/CardPanel.h"

#include <QEvent>

#include <cmath>

namespace quillmore {
namespace {

using namespace SubtitleBarPlacement;

// Runs `moved` after every move of the window it watches.
class MoveWatcher final : public QObject {
public:
    // A child of the window it watches, so it is deleted with the window and needs no removal.
    MoveWatcher(QWidget& window, std::function<void()> moved) : QObject(&window), moved_(std::move(moved)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move) moved_();
        // Watching must not swallow the move: the window still has to get it.
        return false;
    }

private:
    std::function<void()> moved_;
};

}  // namespace

SubtitleBarController::SubtitleBarController(SubtitlesModel& model, SubtitleSettings& settings, InputMonitor& input,
                                             std::function<QList<Screen>()> screens, bool offersSpeakerLabels)
    : model_(model),
      settings_(settings),
      input_(input),
      screens_(std::move(screens)),
      offersSpeakerLabels_(offersSpeakerLabels) {}

// Closing takes back the mouse monitor, whose callback holds `this`, and undoes the shift while
// the panel and the references are still usable.
SubtitleBarController::~SubtitleBarController() { closeSettings(); }

QWidget& SubtitleBarController::panel() {
    if (panel_) return *panel_;
    WindowShape::Shaping shaping;
    // Both functions look view_ up when they run, because the view is made only after the panel
    // that receives them.
    shaping.compositedMask = [this] { return QRegion(view_->drawnRect()); };
    shaping.drawsWithin = [this] { return QRegion(view_->drawnRect()); };
    auto* panel = new CardPanel(nullptr, std::move(shaping));
    panel->setObjectName("subtitleBar");
    FloatingLayers::set(*panel, FloatingLayer::bar);
    panel_.reset(panel);
    view_ = new SubtitleBarView(model_, settings_, false);
    panel->setContent(view_);
    panel->setFixedSize(int(kWidth), int(kHeight));
    // A new drawn height is a new input region.
    QObject::connect(&model_, &SubtitlesModel::changed, panel, [panel] { panel->update(); });
    // From here on a move of the panel, by a drag in the view or by moveTo(), ends in moved() and
    // is stored.
    new MoveWatcher(*panel, [this] { moved(); });
    return *panel_;
}

SubtitleBarView& SubtitleBarController::view() {
    panel();
    return *view_;
}

qreal SubtitleBarController::flipHeight() const {
    // Both directions of the conversion use the first screen's height, so they must see the same
    // screen list to undo each other.
    const auto screens = screens_();
    return screens.isEmpty() ? kNoScreen.height() : screens.first().frame.height();
}

QRectF SubtitleBarController::frameUp(const QWidget& window) const {
    // On a screen 1080 high, a window 440 high at y 600 gets the y-up origin 1080 - 600 - 440 =
    // 40; moveWindow() turns 40 back into 600.
    const QRect g = window.frameGeometry();
    return QRectF(g.x(), flipHeight() - g.y() - g.height(), g.width(), g.height());
}

void SubtitleBarController::moveWindow(QWidget& window, QPointF originUp) {
    window.move(int(std::lround(originUp.x())), int(std::lround(flipHeight() - originUp.y() - window.height())));
}

// The smallest y of a y-up rectangle is its lower edge, so topLeft() is the bottom-left corner
// here.
QPointF SubtitleBarController::origin() const { return panel_ ? frameUp(*panel_).topLeft() : QPointF(); }

void SubtitleBarController::moveTo(QPointF originUp) { moveWindow(panel(), originUp); }

void SubtitleBarController::moved() {
    if (!panel_) return;
    const QPointF at = origin();
    settings_.setBarOrigin(originText({at.x(), at.y() - barShift_}));
}

// Without a mouse source the point is (0, 0), and screenAt() falls back to the first screen if no
// frame holds it.
void SubtitleBarController::place() { place(mouse ? mouse() : QPointF()); }

void SubtitleBarController::place(QPointF mouseUp) {
    const auto screen = screenAt(screens_(), mouseUp);
    moveTo(SubtitleBarPlacement::place(settings_.barOrigin(), screen ? screen->visible : kNoScreen));
}

void SubtitleBarController::resetPosition() {
    // First, because closing moves the bar back and that move is stored: done after the next line,
    // it would bring a stored place back. It also zeroes barShift_, so the default place is not
    // stored with a shift taken off.
    closeSettings();
    settings_.setBarOrigin(std::nullopt);
    const auto screens = screens_();
    // The bar stays on the screen it mostly covers; without a panel or a match the first screen is
    // used.
    auto screen = panel_ ? screenOf(screens, frameUp(*panel_)) : std::nullopt;
    if (!screen && !screens.isEmpty()) screen = screens.first();
    moveTo(defaultOrigin(screen ? screen->visible : kNoScreen));
}

void SubtitleBarController::openSettings() {
    QWidget& bar = panel();
    auto settingsPanel = std::make_unique<CardPanel>();
    settingsPanel->setObjectName("subtitleSettings");
    settingsView_ = new SubtitleSettingsView(
        settings_, offersSpeakerLabels_, [this] { resetPosition(); }, [this] { closeSettings(); });
    const int h = int(std::ceil(qreal(settingsView_->sizeHint().height())));
    settingsPanel->setContent(settingsView_);
    settingsPanel->setFixedSize(int(kWidth), h);

    const auto screens = screens_();
    const QRectF barFrame = frameUp(bar);
    const auto screen = screenOf(screens, barFrame);
    // Without a screen the bar's own frame bounds the settings panel.
    const QRectF visible = screen ? screen->visible : barFrame;
    const qreal barY = origin().y();
    const SettingsMove move = SubtitleBarPlacement::openSettings(barY, model_.barHeight(), h, visible);
    // Set before the bar moves, since moved() subtracts it. With the bar at 40, captions 120 high,
    // settings 300 high and room above, the settings go to 168, the bar to 168 - 8 - 440 = -280
    // and the shift is -320, so the stored y is still -280 + 320 = 40.
    barShift_ = move.shift;
    // While this is set the view draws the captions against the panel's top edge, which the new
    // origin counts on.
    model_.setSettingsOpen(true);
    moveTo({barFrame.x(), move.barY});
    moveWindow(*settingsPanel, {barFrame.x(), move.settingsY});
    settingsPanel->show();
    settingsPanel->raise();
    settingsPanel_ = std::move(settingsPanel);
    // Only presses over other applications' windows reach this monitor.
    clickMonitor_ = input_.addMouseMonitor([this](const MouseEvent& event) {
        if (event.kind == MouseEvent::Kind::leftDown || event.kind == MouseEvent::Kind::rightDown) closeSettings();
    });
}

void SubtitleBarController::closeSettings() {
    // Done even without a settings panel, so that no callback into this object stays registered.
    if (clickMonitor_) input_.remove(*clickMonitor_);
    clickMonitor_.reset();
    if (!settingsPanel_) return;
    settingsPanel_->hide();
    // Its Done button may be what closes it.
    settingsPanel_.release()->deleteLater();
    settingsView_ = nullptr;
    model_.setSettingsOpen(false);
    // Zeroed before the move back, so that moved() stores the restored origin as it is.
    // Subtracting the shift from the present origin, not returning to a remembered one, keeps a
    // drag made while the settings were open.
    const qreal shift = std::exchange(barShift_, 0);
    moveTo({origin().x(), origin().y() - shift});
}

void SubtitleBarController::show() {
    panel().show();
    FloatingLayers::raise(panel());
}

void SubtitleBarController::hide() {
    // Hiding does not make a panel that was never used.
    if (panel_) panel_->hide();
}

bool SubtitleBarController::isVisible() const { return panel_ && panel_->isVisible(); }

}  // namespace quillmore

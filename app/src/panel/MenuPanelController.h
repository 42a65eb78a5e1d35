// The menu panel's window: a frameless, never-focused, always-on-top card hung under the tray icon
// (over it, from a tray at the bottom of the screen; at the pointer where the tray does not say
// where its icon is). It shows and hides with the panel motion and closes when a mouse button is
// pressed anywhere but on the card or the tray icon, or when Escape is pressed.
#pragma once

#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelRules.h"
#include "ui/Motion.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QVariantAnimation>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillmore {

class Clock;
class InputMonitor;
class MenuPanelView;
class Settings;
class ModelDownload;
class Updater;

// What the panel hangs from.
struct PanelAnchor {
    QRect rect;               // screen coordinates
    bool isTrayIcon = false;  // the tray icon's own frame, rather than the pointer
};

class MenuPanelController : public QObject {
    Q_OBJECT

public:
    MenuPanelController(MenuPanelModel& model, Settings& settings, Clock& clock, InputMonitor& input,
                        Updater* updater = nullptr, ModelDownload* download = nullptr, QObject* parent = nullptr);
    ~MenuPanelController() override;

    // Places the panel at the anchor, shows it and starts watching for presses elsewhere.
    void show(const PanelAnchor& anchor);
    // Hides the panel; nothing while it is hidden or already hiding.
    void hide();

    QWidget* panel() const { return panel_.get(); }
    PanelMotion& motion() { return motion_; }
    MenuPanelView& view() const { return *view_; }
    // The card's frame on screen.
    QRect cardFrame() const;
    // The height the card is drawn at: its content's, or on the way there while its size animates.
    int shownCardHeight() const { return shownHeight_; }
    // The heights the card is animating between; none while it is not.
    std::optional<std::pair<int, int>> resizing() const;
    // The watches installed now (events of the desktop and of the app).
    int watchCount() const { return static_cast<int>(monitors_.size()) + (watchingApp_ ? 1 : 0); }

    // Whether a tray click at this pointer position is the press that has just closed the panel.
    // A tray that does not say where its icon is cannot keep that press from the desktop-wide
    // watch, which then closes the panel before the tray reports the click.
    bool justClosedByPressAt(const QPoint& pointer) const;

    // Whether a press seen by the desktop-wide watch closes the panel: not on the card, not on
    // the tray icon, and not on another window of the app (the app's own watch sees those).
    static bool pressClosesPanel(const QPoint& at, const QRect& card, const std::optional<QRect>& trayIcon,
                                 bool onAnotherOwnWindow);

    // Called at the end of every hide.
    std::function<void()> onClose = [] {};

    static constexpr qint64 kClickWindowMs = 1000;
    static constexpr int kClickSlop = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void layOutCard();
    void applyCardHeight(int shown);
    // Where the card and its shadow stand in the window: the only part that takes presses.
    QRegion cardMask() const;
    void installWatches();
    void removeWatches();
    void closeForPressAt(const QPoint& at);

    MenuPanelModel& model_;
    Clock& clock_;
    InputMonitor& input_;
    std::unique_ptr<QWidget> panel_;
    QWidget* content_ = nullptr;
    MenuPanelView* view_ = nullptr;
    PanelMotion motion_;
    std::optional<PanelAnchor> anchor_;
    bool below_ = true;
    std::vector<quint64> monitors_;
    bool watchingApp_ = false;
    bool layoutQueued_ = false;
    int shownHeight_ = 0;
    // The sections' conditions when the card last changed its height.
    QList<bool> keyAtHeight_;
    QPointer<QVariantAnimation> resize_;
    struct ClosingPress {
        qint64 steadyMs;
        QPoint at;
    };
    std::optional<ClosingPress> closingPress_;
};

}  // namespace quillmore

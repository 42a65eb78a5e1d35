// The five global shortcuts: grabs the store's bindings on the desktop, grabs them again
// whenever the bindings or the recorder's state change (nothing while the recorder listens),
// reports the bindings the desktop refused to the store, and hands each press to its owner.
// One instance for the life of the process. Main thread only.
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace quillmore {

class GlobalHotkeys;
class HotkeyStore;

class Hotkeys : public QObject {
    Q_OBJECT

public:
    // The raw value is also the grab's id; 0, 5 and above 6 name no action.
    enum class Action : quint32 {
        checkSelection = 3,
        rewriteSelection = 4,
        explainSelection = 6,
        showAtCaret = 1,
        acceptAtCaret = 2,
    };
    // Every loop over the actions runs in this order.
    static constexpr std::array<Action, 5> kActions = {Action::checkSelection, Action::rewriteSelection,
                                                       Action::explainSelection, Action::showAtCaret,
                                                       Action::acceptAtCaret};
    static QString caseName(Action action);
    static std::optional<Action> action(quint32 rawValue);

    Hotkeys(HotkeyStore& store, GlobalHotkeys& desktop, QObject* parent = nullptr);

    // Set by the coordinator; called on the main thread, after the press has been handled. It
    // returns what the press started, or why it started nothing: every press is logged with it,
    // so that a key that does nothing can be told from a key never received.
    std::function<QString(Action)> handler;

    // Grabs the bindings now and follows the store from then on; once.
    void registerShortcuts();

private:
    void apply();
    void pressed(quint32 id);

    HotkeyStore& store_;
    GlobalHotkeys& desktop_;
    bool registered_ = false;
};

}  // namespace quillmore

// The bindings of the five global shortcuts, kept in the settings under "hotkey.<action>":
// the defaults (control and option with G, R, E, Space and Return), moving a shortcut from the
// action that had it, reset, the labels the app shows, and the actions the desktop refused.
// Observers hear of every change by the signals. The app's one store is the delegate's. Main
// thread only.
#pragma once

#include "shortcuts/Hotkeys.h"
#include "shortcuts/Shortcut.h"

#include <QObject>

#include <map>
#include <optional>
#include <set>

namespace quillmore {

class Settings;

class HotkeyStore : public QObject {
    Q_OBJECT

public:
    using Bindings = std::map<Hotkeys::Action, Shortcut>;

    // Reads every action's binding from `defaults`: absent, the default; a stored shortcut that
    // decodes and is allowed, that one; anything else, off. Nothing is rewritten.
    explicit HotkeyStore(Settings& defaults, QObject* parent = nullptr);

    static QString storageKey(Hotkeys::Action action);
    static Shortcut defaultShortcut(Hotkeys::Action action);

    // What the keyboard layout prints on a key, for the labels; none until the desktop's is set.
    void setLayoutLookup(Shortcut::LayoutLookup lookup) { layout_ = std::move(lookup); }
    const Shortcut::LayoutLookup& layoutLookup() const { return layout_; }

    const Bindings& shortcuts() const { return shortcuts_; }
    std::optional<Shortcut> shortcut(Hotkeys::Action action) const;
    // The modifier symbols and key name (⌃⌥G); none when the action is off.
    std::optional<QString> label(Hotkeys::Action action) const;
    // The same as this desktop writes it (Ctrl+Alt+G), for what the app shows.
    std::optional<QString> shownLabel(Hotkeys::Action action) const;
    // The first other action, in case order, bound to `shortcut`.
    std::optional<Hotkeys::Action> owner(const Shortcut& shortcut, Hotkeys::Action except) const;
    // Binds `shortcut` to `action` (none: off); an action that had it loses it for good.
    void set(const std::optional<Shortcut>& shortcut, Hotkeys::Action action);
    void resetAll();
    bool isDefault() const;

    // Set by the shortcut recorder while it listens.
    bool recording() const { return recording_; }
    void setRecording(bool recording);
    // The actions the desktop refused at the last grab made while not recording; written by
    // Hotkeys only.
    const std::set<Hotkeys::Action>& unavailable() const { return unavailable_; }
    void setUnavailable(const std::set<Hotkeys::Action>& actions);

signals:
    void shortcutsChanged();
    void recordingChanged();
    void unavailableChanged();

private:
    static std::optional<Shortcut> load(const QJsonValue& stored);
    void save(const std::optional<Shortcut>& shortcut, Hotkeys::Action action);

    Settings& defaults_;
    Shortcut::LayoutLookup layout_;
    Bindings shortcuts_;
    bool recording_ = false;
    std::set<Hotkeys::Action> unavailable_;
};

}  // namespace quillmore

// Loading, saving and moving the bindings.
#include "shortcuts/HotkeyStore.h"

#include "preferences/Settings.h"

namespace quillmore {
namespace {

// Keeps one in-memory map of bindings in step with the settings. The constructor fills the map
// from storage or the defaults; afterwards every edit writes the settings first, then replaces the
// map and emits a signal last, so a listener that reads the store back finds the finished state.
// An action missing from the map is off, and the labels, the owner search and the default check
// all read the map through the same lookup.
constexpr quint32 kDefaultModifiers = Shortcut::kControl | Shortcut::kOption;
// Stored for an action switched off on purpose. It is not an object, so load turns it into no
// binding, while an absent entry means the default.
const QString kOff = "off";

}  // namespace

HotkeyStore::HotkeyStore(Settings& defaults, QObject* parent) : QObject(parent), defaults_(defaults) {
    for (Hotkeys::Action a : Hotkeys::kActions) {
        const auto stored = defaults_.hotkey(storageKey(a));
        // An entry that exists but fails to load leaves the action off instead of falling back to
        // its default.
        const auto shortcut = stored ? load(*stored) : defaultShortcut(a);
        if (shortcut) shortcuts_[a] = *shortcut;
    }
}

QString HotkeyStore::storageKey(Hotkeys::Action action) { return "hotkey." + Hotkeys::caseName(action); }

Shortcut HotkeyStore::defaultShortcut(Hotkeys::Action action) {
    switch (action) {
        // The numbers are key position codes as in Shortcut.cpp's tables: 5 is G there, 15 is R
        // and 49 is Space.
        case Hotkeys::Action::checkSelection: return {5, kDefaultModifiers};
        case Hotkeys::Action::rewriteSelection: return {15, kDefaultModifiers};
        case Hotkeys::Action::explainSelection: return {14, kDefaultModifiers};
        case Hotkeys::Action::showAtCaret: return {49, kDefaultModifiers};
        case Hotkeys::Action::acceptAtCaret: return {36, kDefaultModifiers};
    }
    // Reached only by a value outside the enumeration. Key code 0 without modifiers would not pass
    // Shortcut::problem.
    return {};
}

std::optional<Shortcut> HotkeyStore::load(const QJsonValue& stored) {
    const auto shortcut = Shortcut::fromJson(stored);
    if (!shortcut || shortcut->problem()) return std::nullopt;
    // No keyboard event sets other bits, and the desktop could not grab them: such a binding
    // would look like another one without being equal to it.
    if (shortcut->modifiers & ~Shortcut::kKnownModifiers) return std::nullopt;
    return shortcut;
}

std::optional<Shortcut> HotkeyStore::shortcut(Hotkeys::Action action) const {
    const auto found = shortcuts_.find(action);
    if (found == shortcuts_.end()) return std::nullopt;
    return found->second;
}

std::optional<QString> HotkeyStore::label(Hotkeys::Action action) const {
    const auto s = shortcut(action);
    if (!s) return std::nullopt;
    return Shortcut::modifierSymbols(s->modifiers) + Shortcut::keyName(s->keyCode, layout_);
}

std::optional<QString> HotkeyStore::shownLabel(Hotkeys::Action action) const {
    const auto s = shortcut(action);
    if (!s) return std::nullopt;
    return Shortcut::shownLabel(s->modifiers, Shortcut::keyName(s->keyCode, layout_));
}

std::optional<Hotkeys::Action> HotkeyStore::owner(const Shortcut& shortcut, Hotkeys::Action except) const {
    // An action that is off yields no value and so never equals the shortcut.
    for (Hotkeys::Action a : Hotkeys::kActions)
        if (a != except && this->shortcut(a) == shortcut) return a;
    return std::nullopt;
}

void HotkeyStore::set(const std::optional<Shortcut>& shortcut, Hotkeys::Action action) {
    Bindings copy = shortcuts_;
    if (shortcut)
        if (const auto other = owner(*shortcut, action)) {
            // The other action is stored as off, not cleared; cleared, it would come back with its
            // default at the next start and share the keys again.
            copy.erase(*other);
            defaults_.setHotkey(storageKey(*other), QJsonValue(kOff));
        }
    if (shortcut)
        copy[action] = *shortcut;
    else
        copy.erase(action);
    save(shortcut, action);
    shortcuts_ = std::move(copy);
    emit shortcutsChanged();
}

// A binding equal to the default is stored as no entry, so only real departures from the defaults
// take up settings.
void HotkeyStore::save(const std::optional<Shortcut>& shortcut, Hotkeys::Action action) {
    if (!shortcut)
        defaults_.setHotkey(storageKey(action), QJsonValue(kOff));
    else if (*shortcut == defaultShortcut(action))
        defaults_.setHotkey(storageKey(action), std::nullopt);
    else
        defaults_.setHotkey(storageKey(action), shortcut->toJson());
}

void HotkeyStore::resetAll() {
    for (Hotkeys::Action a : Hotkeys::kActions) defaults_.setHotkey(storageKey(a), std::nullopt);
    Bindings all;
    for (Hotkeys::Action a : Hotkeys::kActions) all[a] = defaultShortcut(a);
    // One replacement and one signal for the whole reset, so the listeners act once and not once
    // per action.
    shortcuts_ = std::move(all);
    emit shortcutsChanged();
}

bool HotkeyStore::isDefault() const {
    // An action that is off differs from its default too, so switching one off makes this false.
    for (Hotkeys::Action a : Hotkeys::kActions)
        if (shortcut(a) != defaultShortcut(a)) return false;
    return true;
}

void HotkeyStore::setRecording(bool recording) {
    // Hotkeys grabs everything anew on this signal, so an unchanged state must not emit it.
    if (recording_ == recording) return;
    recording_ = recording;
    emit recordingChanged();
}

void HotkeyStore::setUnavailable(const std::set<Hotkeys::Action>& actions) {
    if (unavailable_ == actions) return;
    unavailable_ = actions;
    emit unavailableChanged();
}

}  // namespace quillmore

// Grabbing the bindings and turning presses into actions.
#include "shortcuts/Hotkeys.h"

#include "base/Log.h"
#include "platform/GlobalHotkeys.h"
#include "shortcuts/HotkeyStore.h"

#include <QPointer>
#include <QTimer>

namespace quillmore {

// Keeps the desktop's grabs equal to the store's bindings and routes presses back. Registration
// hooks up the press callback and the store's signals, then applies the bindings; each later
// signal drops all grabs and makes them again. A press comes back as the raw value its grab was
// made with, is turned into an action and is handled on a later turn of the event loop.
QString Hotkeys::caseName(Action action) {
    switch (action) {
        // The names become part of the settings keys, so changing one would cut users off from
        // their stored binding.
        case Action::checkSelection: return "checkSelection";
        case Action::rewriteSelection: return "rewriteSelection";
        case Action::explainSelection: return "explainSelection";
        case Action::showAtCaret: return "showAtCaret";
        case Action::acceptAtCaret: return "acceptAtCaret";
    }
    return {};
}

std::optional<Hotkeys::Action> Hotkeys::action(quint32 rawValue) {
    for (Action a : kActions)
        if (static_cast<quint32>(a) == rawValue) return a;
    return std::nullopt;
}

Hotkeys::Hotkeys(HotkeyStore& store, GlobalHotkeys& desktop, QObject* parent)
    : QObject(parent), store_(store), desktop_(desktop) {}

void Hotkeys::registerShortcuts() {
    if (registered_) return;
    registered_ = true;
    // The desktop object keeps this callback and may outlive this one; the guarded pointer makes a
    // late press do nothing.
    desktop_.onPress = [self = QPointer<Hotkeys>(this)](quint32 id) {
        if (self) self->pressed(id);
    };
    connect(&store_, &HotkeyStore::shortcutsChanged, this, &Hotkeys::apply);
    connect(&store_, &HotkeyStore::recordingChanged, this, &Hotkeys::apply);
    apply();
}

void Hotkeys::apply() {
    // Released before the recording check, so that starting to record frees the keys. Grabs are
    // not compared with the old ones; all are made afresh.
    desktop_.ungrabAll();
    // The recorder must receive every combination, the app's own too.
    const bool recording = store_.recording();
    // Returns before the report, so the refusals of the last real attempt stay in the store while
    // the recorder listens.
    if (recording) return;
    std::set<Action> failed;
    for (Action a : kActions) {
        const auto shortcut = store_.shortcut(a);
        if (!shortcut) continue;
        const int status = desktop_.grab(static_cast<quint32>(a), shortcut->keyCode, shortcut->modifiers);
        if (status == GlobalHotkeys::kGrabbed) continue;
        Log::info(QString("hotkey %1 %2 registration failed: %3")
                      .arg(caseName(a), Shortcut::modifierSymbols(shortcut->modifiers) +
                                            Shortcut::keyName(shortcut->keyCode, store_.layoutLookup()))
                      .arg(status));
        // A refusal does not stop the loop; the remaining actions are still tried.
        failed.insert(a);
    }
    // Reported even when empty, which clears earlier refusals.
    store_.setUnavailable(failed);
}

void Hotkeys::pressed(quint32 id) {
    const auto a = action(id);
    if (!a) return;
    // The owner never runs inside the desktop's event handling.
    QTimer::singleShot(0, this, [this, a = *a] {
        // The binding may have changed since the press was queued, hence the fallback text for an
        // action now off.
        const QString outcome = handler ? handler(a) : QString("nothing handles it");
        Log::info(QString("hotkey %1 %2: %3").arg(caseName(a), store_.shownLabel(a).value_or("(unbound)"), outcome));
    });
}

}  // namespace quillmore

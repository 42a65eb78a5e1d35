// The acceptance rules, and the translation of Qt's keys into the app's key codes (the positions
// of a US keyboard that the stored bindings and the desktop's grabs use).
#include "settings/ShortcutRecorder.h"

#include "platform/Beep.h"
#include "shortcuts/HotkeyStore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <iterator>
#include <utility>

namespace quillmore {
namespace {

// Turns raw key events into a stored global shortcut for one action. start() puts a filter on the
// whole application; eventFilter() keeps the held modifiers current and passes key presses to
// handle(), which translates them through this table, then stores, clears, cancels or refuses.
// Stored keys go through assign(), which uses taken_ to undo the last taking when its keys are
// given back. The store's change signal leads to dropUntrueNote(), so the note and taken_ follow
// changes made elsewhere too. stop() returns the recorder to idle but leaves the note.
const struct {
    int qtKey;
    quint32 keyCode;
} kKeys[] = {
    {Qt::Key_A, 0}, {Qt::Key_B, 11}, {Qt::Key_C, 8}, {Qt::Key_D, 2}, {Qt::Key_E, 14}, {Qt::Key_F, 3},
    {Qt::Key_G, 5}, {Qt::Key_H, 4}, {Qt::Key_I, 34}, {Qt::Key_J, 38}, {Qt::Key_K, 40}, {Qt::Key_L, 37},
    {Qt::Key_M, 46}, {Qt::Key_N, 45}, {Qt::Key_O, 31}, {Qt::Key_P, 35}, {Qt::Key_Q, 12}, {Qt::Key_R, 15},
    {Qt::Key_S, 1}, {Qt::Key_T, 17}, {Qt::Key_U, 32}, {Qt::Key_V, 9}, {Qt::Key_W, 13}, {Qt::Key_X, 7},
    {Qt::Key_Y, 16}, {Qt::Key_Z, 6}, {Qt::Key_0, 29}, {Qt::Key_1, 18}, {Qt::Key_2, 19}, {Qt::Key_3, 20},
    {Qt::Key_4, 21}, {Qt::Key_5, 23}, {Qt::Key_6, 22}, {Qt::Key_7, 26}, {Qt::Key_8, 28}, {Qt::Key_9, 25},
    {Qt::Key_Minus, 27}, {Qt::Key_Equal, 24}, {Qt::Key_BracketLeft, 33}, {Qt::Key_BracketRight, 30},
    {Qt::Key_Semicolon, 41}, {Qt::Key_Apostrophe, 39}, {Qt::Key_Comma, 43}, {Qt::Key_Period, 47},
    {Qt::Key_Slash, 44}, {Qt::Key_Backslash, 42}, {Qt::Key_QuoteLeft, 50},
    // With Shift held the desktop names the shifted character; it is the same key.
    {Qt::Key_Exclam, 18}, {Qt::Key_At, 19}, {Qt::Key_NumberSign, 20}, {Qt::Key_Dollar, 21},
    {Qt::Key_Percent, 23}, {Qt::Key_AsciiCircum, 22}, {Qt::Key_Ampersand, 26}, {Qt::Key_Asterisk, 28},
    {Qt::Key_ParenLeft, 25}, {Qt::Key_ParenRight, 29}, {Qt::Key_Underscore, 27}, {Qt::Key_Plus, 24},
    {Qt::Key_BraceLeft, 33}, {Qt::Key_BraceRight, 30}, {Qt::Key_Colon, 41}, {Qt::Key_QuoteDbl, 39},
    {Qt::Key_Less, 43}, {Qt::Key_Greater, 47}, {Qt::Key_Question, 44}, {Qt::Key_Bar, 42},
    {Qt::Key_AsciiTilde, 50}, {Qt::Key_Backtab, 48},
    {Qt::Key_Space, 49}, {Qt::Key_Return, 36}, {Qt::Key_Enter, 76}, {Qt::Key_Tab, 48},
    {Qt::Key_Backspace, 51}, {Qt::Key_Delete, 117}, {Qt::Key_Escape, 53}, {Qt::Key_Left, 123},
    {Qt::Key_Right, 124}, {Qt::Key_Up, 126}, {Qt::Key_Down, 125}, {Qt::Key_Home, 115}, {Qt::Key_End, 119},
    {Qt::Key_PageUp, 116}, {Qt::Key_PageDown, 121}, {Qt::Key_Help, 114},
    {Qt::Key_F1, 122}, {Qt::Key_F2, 120}, {Qt::Key_F3, 99}, {Qt::Key_F4, 118}, {Qt::Key_F5, 96},
    {Qt::Key_F6, 97}, {Qt::Key_F7, 98}, {Qt::Key_F8, 100}, {Qt::Key_F9, 101}, {Qt::Key_F10, 109},
    {Qt::Key_F11, 103}, {Qt::Key_F12, 111}, {Qt::Key_F13, 105}, {Qt::Key_F14, 107}, {Qt::Key_F15, 113},
    {Qt::Key_F16, 106}, {Qt::Key_F17, 64}, {Qt::Key_F18, 79}, {Qt::Key_F19, 80}, {Qt::Key_F20, 90},
};

// The bit a modifier key itself sets; 0 for any other key.
quint32 modifierKeyBit(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Control: return Shortcut::kControl;
        case Qt::Key_Alt: return Shortcut::kOption;
        case Qt::Key_Shift: return Shortcut::kShift;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R: return Shortcut::kCommand;
        default: return 0;
    }
}

// Codes from the table's second column, so they are compared after keyCode() has translated the Qt
// key.
constexpr quint32 kBackspace = 51;
constexpr quint32 kForwardDelete = 117;
constexpr quint32 kEscape = 53;

}  // namespace

QString ShortcutRecorder::title(Hotkeys::Action action) {
    switch (action) {
        case Hotkeys::Action::checkSelection: return "Check";
        case Hotkeys::Action::rewriteSelection: return "Rewrite";
        case Hotkeys::Action::explainSelection: return "Explain";
        case Hotkeys::Action::showAtCaret: return "Show fix";
        case Hotkeys::Action::acceptAtCaret: return "Accept fix";
    }
    return {};
}

QString ShortcutRecorder::caption(Hotkeys::Action action) {
    switch (action) {
        case Hotkeys::Action::checkSelection: return "Check the selected text, even where nothing is underlined";
        case Hotkeys::Action::rewriteSelection: return "Rewrite it: natural, formal, friendly or shorter";
        case Hotkeys::Action::explainSelection: return "Explain a word or sentence; press again to translate";
        case Hotkeys::Action::showAtCaret: return "Show the fix at the caret";
        case Hotkeys::Action::acceptAtCaret: return "Accept the first fix at the caret";
    }
    return {};
}

ShortcutRecorder::ShortcutRecorder(HotkeyStore& store, Beep& beep, QObject* parent)
    : QObject(parent), store_(store), beep_(beep) {
    // Also runs for the recorder's own changes to the store, in the middle of assign() and
    // handle(), which order their steps around it.
    connect(&store_, &HotkeyStore::shortcutsChanged, this, &ShortcutRecorder::dropUntrueNote);
}

ShortcutRecorder::~ShortcutRecorder() { stop(); }

std::optional<quint32> ShortcutRecorder::keyCode(int qtKey) {
    // Several Qt keys may share a code, such as Key_1 and Key_Exclam with 18, so the table answers
    // from Qt key to code; the reverse has no single answer.
    for (const auto& row : kKeys)
        if (row.qtKey == qtKey) return row.keyCode;
    return std::nullopt;
}

quint32 ShortcutRecorder::modifierBits(Qt::KeyboardModifiers modifiers) {
    quint32 bits = 0;
    if (modifiers & Qt::ControlModifier) bits |= Shortcut::kControl;
    if (modifiers & Qt::AltModifier) bits |= Shortcut::kOption;
    if (modifiers & Qt::ShiftModifier) bits |= Shortcut::kShift;
    if (modifiers & Qt::MetaModifier) bits |= Shortcut::kCommand;
    return bits;
}

bool ShortcutRecorder::accepts(const Shortcut& shortcut) {
    if (shortcut.problem()) return false;
    // Tested before the Ctrl rule, so Ctrl with a function key is taken if problem() finds nothing
    // against it.
    if (Shortcut::isFunctionKey(shortcut.keyCode)) return true;
    // Shift is masked out first: Ctrl+Shift+C leaves kControl and is refused, Ctrl+Alt+C leaves
    // kControl and kOption and passes. A bare key leaves 0 and passes this line too, so refusing
    // one is up to problem() above.
    return (shortcut.modifiers & ~Shortcut::kShift) != Shortcut::kControl;
}

void ShortcutRecorder::start(Hotkeys::Action action) {
    // A recording still running for another action is ended first, so its filter, focus connection
    // and held modifiers do not carry over.
    stop();
    action_ = action;
    note_.reset();
    store_.setRecording(true);
    QCoreApplication::instance()->installEventFilter(this);
    // Another window taking the focus, or the app losing it, ends the recording.
    resign_ = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { stop(); });
    emit changed();
}

void ShortcutRecorder::stop() {
    // Read before the reset below, so changed() is emitted just when a recording really ended;
    // start() and the destructor also call this while idle.
    const bool recording = action_.has_value();
    // The application object may already be gone when the destructor calls this.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    disconnect(resign_);
    // Cleared before the store is told, so whoever refreshes on the store's signal finds the
    // recorder idle.
    action_.reset();
    held_ = 0;
    liveModifiers_.clear();
    if (store_.recording()) store_.setRecording(false);
    if (recording) emit changed();
}

void ShortcutRecorder::setNote(std::optional<Note> note) {
    note_ = std::move(note);
    emit changed();
}

void ShortcutRecorder::assign(const Shortcut& shortcut, Hotkeys::Action action) {
    // Say Check had Ctrl+Alt+C and took Ctrl+Alt+R from Rewrite. Giving Ctrl+Alt+R back to Rewrite
    // passes these tests, so Check gets Ctrl+Alt+C again. Other keys, another action, or a Check
    // rebound in the meantime make it an ordinary set.
    const bool undoes = taken_ && taken_->from == action && taken_->keys == shortcut &&
                        store_.shortcut(taken_->by) == taken_->keys;
    if (!undoes) {
        store_.set(shortcut, action);
        return;
    }
    // Emptied before the store changes: the change signal runs dropUntrueNote(), which could
    // otherwise reset taken_ while its values are still needed here.
    const Taking taking = *std::exchange(taken_, std::nullopt);
    store_.set(shortcut, action);
    if (taking.before && !store_.owner(*taking.before, taking.by)) store_.set(taking.before, taking.by);
    // Needed when the taker had no keys before: it has none again, so dropUntrueNote() would keep
    // the note about the taking.
    if (note_ && note_->action == taking.by && !note_->warning) setNote(std::nullopt);
}

void ShortcutRecorder::dropUntrueNote() {
    // Settled first, because the test of the note below relies on taken_.
    if (taken_ && store_.shortcut(taken_->by) != taken_->keys) taken_.reset();
    if (!note_ || note_->warning) return;
    // A plain note makes one of two claims. One about taken keys holds while taken_ stands; one
    // saying "Off" holds while its action has no keys. Warnings claim nothing about the stored
    // bindings and were let through above.
    const bool holds = taken_ && taken_->by == note_->action ? true : !store_.shortcut(note_->action).has_value();
    if (!holds) setNote(std::nullopt);
}

void ShortcutRecorder::setLiveModifiers(quint32 bits) {
    held_ = bits;
    const QString shown = bits ? Shortcut::shownLabel(bits, QString()) : QString();
    // A change that leaves the same text causes no refresh.
    if (shown == liveModifiers_) return;
    liveModifiers_ = shown;
    emit changed();
}

bool ShortcutRecorder::eventFilter(QObject*, QEvent* event) {
    if (!action_) return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // No shortcut of the window fires while keys are recorded.
            event->accept();
            return true;
        case QEvent::KeyPress: return handle(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            const quint32 bit = modifierKeyBit(key->key());
            if (!bit) return false;
            // The state before the release still includes the released key: letting go of Alt in
            // Ctrl+Alt arrives as Ctrl+Alt, and masking Alt leaves Ctrl.
            setLiveModifiers(modifierBits(key->modifiers()) & ~bit);
            return true;
        }
        default: return false;
    }
}

bool ShortcutRecorder::handle(QKeyEvent* event) {
    // The state an X11 key event carries is the one before it: a modifier's own bit is added here.
    if (const quint32 bit = modifierKeyBit(event->key())) {
        setLiveModifiers(modifierBits(event->modifiers()) | bit);
        return true;
    }
    // Swallowed, or a refused key held down would beep at each repeat.
    if (event->isAutoRepeat()) return true;
    const Hotkeys::Action action = *action_;
    const quint32 modifiers = modifierBits(event->modifiers());
    const auto code = keyCode(event->key());
    if (modifiers == 0 && code && (*code == kBackspace || *code == kForwardDelete)) {
        store_.set(std::nullopt, action);
        setNote(Note{action, "Off. Use the Quillmore menu instead.", false});
        stop();
        return true;
    }
    // A key without a code compares unequal here. Escape with a modifier goes on as a candidate,
    // as Backspace and Delete do above.
    if (modifiers == 0 && code == kEscape) {
        stop();
        return true;
    }
    // Without a code this holds 0, which is also the A key's, so !code has to be tested before
    // accepts().
    const Shortcut shortcut{code.value_or(0), modifiers};
    if (!code || !accepts(shortcut)) {
        beep_.beep();
        // A key the table lacks gets the beep alone: the note advises on modifiers, which would
        // not help there.
        if (code)
            setNote(Note{action,
                         "Hold Ctrl+Alt, Alt or Super+Shift with the key, so typing and Ctrl+C keep working. F-keys "
                         "work alone.",
                         true});
        return true;
    }
    // The owner, the earlier keys and givesBack are read before assign(), which changes the store
    // and may empty taken_.
    const auto owner = store_.owner(shortcut, action);
    const std::optional<Shortcut> before = store_.shortcut(action);
    const bool givesBack = taken_ && taken_->by == owner && taken_->from == action && taken_->keys == shortcut;
    assign(shortcut, action);
    if (owner && !givesBack) {
        // Written after assign(), which needs the previous taking to recognise an undo.
        taken_ = Taking{action, shortcut, before, *owner};
        setNote(Note{action,
                     store_.shownLabel(action).value_or(QString()) + " was " + title(*owner) +
                         "'s, which now has none.",
                     false});
    } else {
        // After an undo the other action may have its earlier keys again, so a note that it has
        // none would be untrue.
        setNote(std::nullopt);
    }
    stop();
    return true;
}

}  // namespace quillmore

// Records a new combination for one global shortcut: while it records, the global shortcuts are
// let go (so the combination reaches the app), every key press and modifier change the app gets
// is taken by it, and the held modifiers are shown as they change. An accepted combination is
// stored (taking it from the action that had it), Backspace or Delete turns the action off,
// Escape cancels, anything else beeps with a warning and recording goes on. Any window losing
// the focus ends the recording. Main thread only.
#pragma once

#include "shortcuts/Hotkeys.h"
#include "shortcuts/Shortcut.h"

#include <QObject>

#include <optional>

class QKeyEvent;

namespace quillmore {

class Beep;
class HotkeyStore;

class ShortcutRecorder : public QObject {
    Q_OBJECT

public:
    struct Note {
        Hotkeys::Action action;
        QString text;
        bool warning = false;
        bool operator==(const Note&) const = default;
    };

    ShortcutRecorder(HotkeyStore& store, Beep& beep, QObject* parent = nullptr);
    ~ShortcutRecorder() override;

    std::optional<Hotkeys::Action> action() const { return action_; }
    // The modifiers held while recording, as this desktop writes them ("Ctrl+Alt+"); empty for none.
    const QString& liveModifiers() const { return liveModifiers_; }
    const std::optional<Note>& note() const { return note_; }

    void start(Hotkeys::Action action);
    // Ends recording; harmless while idle. The note stays while what it says holds.
    void stop();
    // Gives the action these keys, as a recording or a row's reset does. Keys given back to the
    // action the last recording took them from undo that taking: the action that took them has
    // its keys of before again (unless another action holds them now).
    void assign(const Shortcut& shortcut, Hotkeys::Action action);

    // The row of an action: its title ("Check") and what the shortcut does.
    static QString title(Hotkeys::Action action);
    static QString caption(Hotkeys::Action action);

    // The app's key code of a key as Qt names it; none for a key a shortcut cannot use.
    static std::optional<quint32> keyCode(int qtKey);
    // The modifier bits of Qt's modifier flags (control, Alt as option, Shift, Super as command).
    static quint32 modifierBits(Qt::KeyboardModifiers modifiers);
    // Whether the recorder takes a combination: what the store allows, and on this desktop not
    // Ctrl or Ctrl+Shift without Alt or Super, which are the editing keys of every text field.
    static bool accepts(const Shortcut& shortcut);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the event is taken.
    bool handle(QKeyEvent* event);
    void setNote(std::optional<Note> note);
    // Drops a note that the store's shortcuts no longer bear out.
    void dropUntrueNote();
    void setLiveModifiers(quint32 bits);

    HotkeyStore& store_;
    Beep& beep_;
    std::optional<Hotkeys::Action> action_;
    QString liveModifiers_;
    std::optional<Note> note_;
    // The last recording that took its keys from another action, while the taker still holds them.
    struct Taking {
        Hotkeys::Action by;
        Shortcut keys;
        std::optional<Shortcut> before;
        Hotkeys::Action from;
    };
    std::optional<Taking> taken_;
    // The modifiers held now: X11 reports a modifier key's own bit only after its press.
    quint32 held_ = 0;
    QMetaObject::Connection resign_;
};

}  // namespace quillmore

// Key combinations that reach the app whichever application has the keyboard. Keys and
// modifiers are the app's portable codes (the shortcut store's numbering); the backend maps
// them to the desktop's keys: control is Ctrl, option is Alt, command is Super.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

class GlobalHotkeys {
public:
    // Modifier bits of a combination.
    static constexpr quint32 kCommand = 0x100;
    static constexpr quint32 kShift = 0x200;
    static constexpr quint32 kOption = 0x800;
    static constexpr quint32 kControl = 0x1000;

    // Statuses of grab() besides the desktop's own error numbers (BadAccess, 10, when another
    // client holds the combination).
    static constexpr int kGrabbed = 0;
    static constexpr int kNoSuchKey = -1;   // the key code names no key of this keyboard
    static constexpr int kNoDesktop = -2;   // no display to grab on

    virtual ~GlobalHotkeys() = default;

    // Called on the main thread with the id of a grabbed combination that was pressed.
    std::function<void(quint32 id)> onPress = [](quint32) {};

    // Grabs the combination under `id`, whatever the state of Num Lock and Caps Lock; kGrabbed,
    // else why not (nothing of it stays grabbed then).
    virtual int grab(quint32 id, quint32 keyCode, quint32 modifiers) = 0;
    // Releases every combination this object grabbed.
    virtual void ungrabAll() = 0;
    // What the user's keyboard layout prints on the key (its Latin layout when several are
    // set up), none when it prints nothing.
    virtual std::optional<QString> layoutCharacter(quint32 keyCode) = 0;
};

}  // namespace quillmore

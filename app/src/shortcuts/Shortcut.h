// One key combination of a global shortcut: the key code and the modifier bits as the stored
// bindings number them, whether it can be a global shortcut at all, and its labels (⌃⌥G, and
// Ctrl+Alt+G as the app shows it).
#pragma once

#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

struct Shortcut {
    static constexpr quint32 kCommand = 0x100;
    static constexpr quint32 kShift = 0x200;
    static constexpr quint32 kOption = 0x800;
    static constexpr quint32 kControl = 0x1000;
    static constexpr quint32 kKnownModifiers = kCommand | kShift | kOption | kControl;

    // Why a combination cannot be a global shortcut; callers treat both alike.
    enum class Problem { modifierOnly, needsModifier };

    // What the keyboard layout prints on a key, none when nothing; see keyName.
    using LayoutLookup = std::function<std::optional<QString>(quint32 keyCode)>;

    quint32 keyCode = 0;
    quint32 modifiers = 0;

    bool operator==(const Shortcut&) const = default;

    std::optional<Problem> problem() const;

    // The stored form: {"keyCode": …, "modifiers": …}.
    QJsonValue toJson() const;
    // None unless `value` is an object whose "keyCode" and "modifiers" are both unsigned 32-bit
    // integers.
    static std::optional<Shortcut> fromJson(const QJsonValue& value);

    // "⌃", "⌥", "⇧", "⌘" for the bits set, in that order.
    static QString modifierSymbols(quint32 modifiers);
    // The key's display name: the named keys and F1–F20, then (on the main thread only) what
    // `layout` says the user's layout prints on it, then the US key, else "Key <code>".
    static QString keyName(quint32 keyCode, const LayoutLookup& layout = {});
    // A shortcut as Linux desktops write it ("Ctrl+Alt+G", "Ctrl+Alt+Return"), from its modifier
    // bits and its key's name; option is the Alt key and command the Super (Windows) key.
    static QString shownLabel(quint32 modifiers, const QString& keyName);
    // Whether the key is one of F1 to F20, which make a shortcut without a modifier.
    static bool isFunctionKey(quint32 keyCode);
};

}  // namespace quillmore

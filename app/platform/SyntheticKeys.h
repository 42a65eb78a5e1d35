// Key presses posted to the desktop as if typed, so that the application in front copies, pastes
// or deletes. Keys and flags are the app's own portable codes; the backend maps them to the
// desktop's keys (the command flag is Control here).
#pragma once

#include <QtGlobal>

namespace quillmore {

class SyntheticKeys {
public:
    static constexpr quint16 kKeyC = 8;
    static constexpr quint16 kKeyV = 9;
    static constexpr quint16 kKeyDelete = 51;  // deletes backwards (the selection, when there is one)
    static constexpr quint64 kCommandFlag = 0x100000;

    virtual ~SyntheticKeys() = default;
    // One key down and up with exactly these modifiers held; keys the backend cannot post are
    // skipped without a report.
    virtual void press(quint16 keyCode, quint64 flags) = 0;
};

}  // namespace quillmore

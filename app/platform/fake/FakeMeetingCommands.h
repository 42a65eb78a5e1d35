// A meeting-command channel a test sends commands through.
#pragma once

#include "platform/MeetingCommands.h"

namespace quillmore {

class FakeMeetingCommands final : public MeetingCommands {
public:
    bool opens = true;
    bool listening = false;

    bool listen() override {
        listening = opens;
        return opens;
    }
    // What the sender would hear: accepted or refused.
    bool send(const QString& command) { return listening && onCommand && onCommand(command); }
};

}  // namespace quillmore

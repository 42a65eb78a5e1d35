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
    // What the sender would hear: none when the command was taken, else the refusal.
    std::optional<QString> send(const QString& command) {
        if (!listening || !onCommand) return QString("no one listens");
        return onCommand(command);
    }
};

}  // namespace quillmore

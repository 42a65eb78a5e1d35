// The commands about meetings that other programs may send the app, and the check each one passes
// before anything is done: a command is one of the listed words, compared exactly, or "process:"
// followed by the path of a meeting folder, which must be a folder directly inside the meetings
// folder once its links are resolved.
#pragma once

#include <QString>

#include <optional>

namespace quillmore {

struct MeetingCommand {
    enum class Action { start, stop, open, sleep, lock, process };

    Action action;
    QString folder;  // for process: the meeting folder, links resolved

    // The accepted command, or none for any other text.
    static std::optional<MeetingCommand> parse(const QString& text, const QString& meetingsFolder);
    bool operator==(const MeetingCommand&) const = default;
};

}  // namespace quillmore

// Commands about meetings that other programs of the same user send the app (start, stop, open,
// process a meeting folder). The channel only carries the text; the app decides what it accepts.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

class MeetingCommands {
public:
    virtual ~MeetingCommands() = default;
    // Opens the channel; false when it cannot be opened (no session bus, or another app holds it).
    virtual bool listen() = 0;

    // One command as sent; answers none when it was taken, else why it was refused. On the main
    // thread.
    std::function<std::optional<QString>(const QString& command)> onCommand;
};

}  // namespace quillmore

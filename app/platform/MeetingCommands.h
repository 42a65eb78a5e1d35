// Commands about meetings that other programs of the same user send the app (start, stop, open,
// process a meeting folder). The channel only carries the text; the app decides what it accepts.
#pragma once

#include <QString>

#include <functional>

namespace quillmore {

class MeetingCommands {
public:
    virtual ~MeetingCommands() = default;
    // Opens the channel; false when it cannot be opened (no session bus, or another app holds it).
    virtual bool listen() = 0;

    // One command as sent; answers whether it was accepted. On the main thread.
    std::function<bool(const QString& command)> onCommand;
};

}  // namespace quillmore

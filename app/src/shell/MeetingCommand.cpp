// The folder of "process:" is resolved before it is compared, so neither "..", nor a link, nor a
// relative path can point the command at a folder elsewhere.
#include "shell/MeetingCommand.h"

#include "meetings/MeetingStore.h"

namespace quillmore {
namespace {

const struct {
    const char* text;
    MeetingCommand::Action action;
} kWords[] = {
    {"start", MeetingCommand::Action::start}, {"stop", MeetingCommand::Action::stop},
    {"open", MeetingCommand::Action::open},   {"sleep", MeetingCommand::Action::sleep},
    {"lock", MeetingCommand::Action::lock},
};

const QString kProcess = QStringLiteral("process:");

}  // namespace

std::optional<MeetingCommand> MeetingCommand::parse(const QString& text, const QString& meetingsFolder) {
    for (const auto& word : kWords)
        if (text == QLatin1String(word.text)) return MeetingCommand{word.action, {}};
    if (!text.startsWith(kProcess)) return std::nullopt;
    const auto resolved = MeetingStore::directChild(text.mid(kProcess.size()), meetingsFolder);
    if (!resolved) return std::nullopt;
    return MeetingCommand{Action::process, *resolved};
}

}  // namespace quillmore

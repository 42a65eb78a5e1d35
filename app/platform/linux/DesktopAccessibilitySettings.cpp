// Finding and starting the desktop's accessibility settings.
#include "platform/linux/DesktopAccessibilitySettings.h"

#include <QProcess>
#include <QStandardPaths>

namespace quillmore {

const QList<SettingsCommand>& DesktopAccessibilitySettings::candidates() {
    // Built once on the first call; the list order is the order of preference in command().
    static const QList<SettingsCommand> commands = {
        {"gnome-control-center", {"universal-access"}},
        {"systemsettings", {"kcm_access"}},
        {"xfce4-accessibility-settings", {}},
    };
    return commands;
}

// An empty function selects the default, so callers can substitute either one alone.
DesktopAccessibilitySettings::DesktopAccessibilitySettings(std::function<QString(const QString&)> find,
                                                           std::function<bool(const QString&, const QStringList&)> start)
    : find_(find ? std::move(find) : [](const QString& name) { return QStandardPaths::findExecutable(name); }),
      start_(start ? std::move(start)
                   : [](const QString& program, const QStringList& arguments) {
                         return QProcess::startDetached(program, arguments);
                     }) {}

// The result carries the path that find_ returned, not the bare name: with only KDE's program
// present it might be "/usr/bin/systemsettings" with "kcm_access".
std::optional<SettingsCommand> DesktopAccessibilitySettings::command() {
    for (const SettingsCommand& candidate : candidates())
        if (const QString path = find_(candidate.program); !path.isEmpty()) return SettingsCommand{path, candidate.arguments};
    return std::nullopt;
}

bool DesktopAccessibilitySettings::open() {
    // Searched anew on each call. False means that nothing was found or that the start failed;
    // start_ is not called without a command.
    const auto found = command();
    return found && start_(found->program, found->arguments);
}

}  // namespace quillmore

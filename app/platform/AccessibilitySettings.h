// The desktop's own settings page for accessibility, where the user can switch assistive
// technologies on: the first of the known settings programs that is installed.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmore {

// A program and its arguments, run without a shell.
struct SettingsCommand {
    QString program;
    QStringList arguments;
    bool operator==(const SettingsCommand&) const = default;
};

class AccessibilitySettings {
public:
    virtual ~AccessibilitySettings() = default;
    // The command that opens the page; none when no settings program is installed.
    virtual std::optional<SettingsCommand> command() = 0;
    // Starts it; false when there is none or it could not be started.
    virtual bool open() = 0;
};

}  // namespace quillmore

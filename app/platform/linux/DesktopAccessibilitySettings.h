// The accessibility page of GNOME's, KDE's or Xfce's settings, whichever is installed first in
// that order, started as a program of its own.
#pragma once

#include "platform/AccessibilitySettings.h"

#include <functional>

namespace quillmore {

class DesktopAccessibilitySettings final : public AccessibilitySettings {
public:
    // The known settings commands, in the order they are tried.
    static const QList<SettingsCommand>& candidates();
    // `find` gives a program's full path, empty when it is not installed (the search path's
    // lookup by default); `start` runs it detached.
    explicit DesktopAccessibilitySettings(
        std::function<QString(const QString&)> find = {},
        std::function<bool(const QString&, const QStringList&)> start = {});

    std::optional<SettingsCommand> command() override;
    bool open() override;

private:
    std::function<QString(const QString&)> find_;
    std::function<bool(const QString&, const QStringList&)> start_;
};

}  // namespace quillmore

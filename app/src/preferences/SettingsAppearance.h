// The app's own look preferences (its dark-appearance and reduce-motion settings) as an
// Appearance, for the desktop's preferences to fall back on.
#pragma once

#include "platform/Appearance.h"

#include <QObject>

namespace quillmore {

class Settings;

class SettingsAppearance final : public QObject, public Appearance {
    Q_OBJECT

public:
    explicit SettingsAppearance(Settings& settings, QObject* parent = nullptr);

    ColorScheme colorScheme() override;
    // The app's settings know nothing of the desktop's.
    ColorScheme desktopColorScheme() override { return ColorScheme::noPreference; }
    bool reduceMotion() override;

private:
    Settings& settings_;
};

}  // namespace quillmore

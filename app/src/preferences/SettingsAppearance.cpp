// The settings' two look preferences, announced when either changes.
#include "preferences/SettingsAppearance.h"

#include "preferences/Settings.h"

namespace quillmore {

// Both look answers are read from Settings at each call, with no copy kept here, and its changed
// signal is passed on through onChange for these two keys only, provided a callback is set.
SettingsAppearance::SettingsAppearance(Settings& settings, QObject* parent) : QObject(parent), settings_(settings) {
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if ((key == "darkAppearance" || key == "reduceMotion") && onChange) onChange();
    });
}

ColorScheme SettingsAppearance::colorScheme() {
    return settings_.darkAppearance() ? ColorScheme::dark : ColorScheme::light;
}

bool SettingsAppearance::reduceMotion() { return settings_.reduceMotion(); }

}  // namespace quillmore

// The eight panes of the settings window: their order, the raw values stored under
// "settingsPane", what the rail and the header show for each, and the rail's three groups.
#pragma once

#include "preferences/Theme.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace quillmore {

enum class SettingsPane { you, checking, words, practice, voice, model, privacy, general };

namespace SettingsPanes {

struct Info {
    SettingsPane pane;
    const char* raw;
    QString title;    // the rail row and the header
    QString caption;  // the header's line under the title
    const char* icon;
    Hue hue;
};

struct Group {
    QString title;
    QList<SettingsPane> panes;
};

// In declaration order.
const std::array<Info, 8>& all();
const Info& info(SettingsPane pane);
// The pane of a stored value; none for any text that is not exactly one of the raw values.
std::optional<SettingsPane> fromRaw(const QString& raw);
// The rail's groups, in rail order; every pane is in exactly one.
const QList<Group>& groups();

}  // namespace SettingsPanes
}  // namespace quillmore

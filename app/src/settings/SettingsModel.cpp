// Restoring the pane and the two requests of each showing.
#include "settings/SettingsModel.h"

#include "engine/EngineClient.h"
#include "preferences/Settings.h"

#include <QPointer>

namespace quillmore {

// Turns the stored raw value into the pane shown and engine answers into values, each set before
// its signal goes out, so a slot that reads the model back finds the new state.
SettingsModel::SettingsModel(EngineClient& engine, Settings& settings, QObject* parent)
    : QObject(parent), engine_(engine), settings_(settings),
      pane_(SettingsPanes::fromRaw(settings.settingsPane()).value_or(SettingsPane::you)) {}

void SettingsModel::setPane(SettingsPane pane) {
    const bool changed = pane != pane_;
    pane_ = pane;
    settings_.setSettingsPane(QString::fromLatin1(SettingsPanes::info(pane).raw));
    if (changed) emit paneChanged();
}

void SettingsModel::reload() {
    // Guards both callbacks: the pointer turns null when the model is destroyed, so an answer
    // arriving after that is dropped.
    QPointer<SettingsModel> self(this);
    engine_.status([self](EngineStatus status) {
        if (!self) return;
        self->llmStatus_ = status.llm;
        emit self->llmStatusChanged();
    });
    engine_.profile([self](std::optional<Profile> profile) {
        if (!self) return;
        QStringList apps;
        if (profile)
            for (const AppCount& entry : profile->apps) apps << entry.app;
        // Without a profile this assigns an empty list, which clears names from an earlier answer.
        self->recentApps_ = apps;
        emit self->recentAppsChanged();
    });
}

}  // namespace quillmore

// The Checking pane's four switches: AI checks, English only, the activity spinner and the
// explain button on selected text, whose caption names the explain shortcut while it has one.
// The AI checks' caption says, while the language model is not ready, that they wait for it.
// Each writes its setting at once; checking follows the settings on its own.
#pragma once

#include "engine/ModelState.h"
#include "widgets/SettingsSection.h"

#include <optional>

namespace quillmore {

class HotkeyStore;

class CheckingSection : public SettingsSection {
    Q_OBJECT

public:
    CheckingSection(Settings& settings, HotkeyStore& hotkeys, ModelState& model, QWidget* parent = nullptr);

    // The first switch's caption in a state of the model.
    static QString aiChecksCaption(const ModelState::View& model);

    // The fourth switch's caption for the explain shortcut's label, none while it is off.
    static QString explainButtonCaption(const std::optional<QString>& shortcut);

    QCheckBox* toggle(int index) const { return toggles_.at(index); }
    SettingsLabel* label(int index) const { return labels_.at(index); }

private:
    QList<QCheckBox*> toggles_;
    QList<SettingsLabel*> labels_;
};

}  // namespace quillmore

// The General pane's "Updates" section: whether the app checks for updates by itself, and a
// check the user starts. Both are off in a build that names no update feed.
#pragma once

#include "widgets/SettingsSection.h"

namespace quillmore {

class SettingsLabel;
class StickerButton;
class Updater;

class UpdateSettingsSection : public SettingsSection {
    Q_OBJECT

public:
    explicit UpdateSettingsSection(Updater& updater, QWidget* parent = nullptr);
    QCheckBox* toggle() const { return toggle_; }
    SettingsLabel* toggleLabel() const { return label_; }
    StickerButton* checkButton() const { return check_; }

private:
    void refresh();

    Updater& updater_;
    SettingsLabel* label_;
    QCheckBox* toggle_;
    StickerButton* check_;
};

}  // namespace quillmore

// The card of the application in front: its icon and name with the switch that turns checking
// off and on for it (or the tag of one never read), the tone segments, the note on a field that
// is read only in part, the issues found in the field with the way to review them, and the line
// that says it is not checked.
#pragma once

#include "panel/PanelBlocks.h"

#include <optional>

class QVBoxLayout;

namespace quillmore {

class ElidingLabel;
class LinkAction;
class MenuPanelModel;
class SectionKit;
class Settings;
class StickerSwitch;
class ToneSegments;

class AppSection : public SectionCard {
public:
    AppSection(MenuPanelModel& model, Settings& settings, SectionKit& kit, QWidget* parent);
    // The access note names the check-selection shortcut, if there is one.
    void refresh(const std::optional<QString>& checkSelectionKeys);

private:
    void buildAppRow(QVBoxLayout* column);
    void buildCheckedBlock(QVBoxLayout* column);
    void refreshAccessRow(const std::optional<QString>& checkSelectionKeys);
    void refreshIssuesRow();

    MenuPanelModel& model_;
    Settings& settings_;
    SectionKit& kit_;
    QLabel* appIcon_ = nullptr;
    ElidingLabel* appName_ = nullptr;
    QWidget* neverRead_ = nullptr;
    StickerSwitch* appSwitch_ = nullptr;
    QLabel* deniedText_ = nullptr;
    QWidget* checkedBlock_ = nullptr;
    ToneSegments* tones_ = nullptr;
    QWidget* accessRow_ = nullptr;
    QLabel* accessIcon_ = nullptr;
    QLabel* accessText_ = nullptr;
    QWidget* issuesRow_ = nullptr;
    QLabel* issuesIcon_ = nullptr;
    QLabel* issuesText_ = nullptr;
    LinkAction* reviewLink_ = nullptr;
    QLabel* notChecked_ = nullptr;
};

}  // namespace quillmore

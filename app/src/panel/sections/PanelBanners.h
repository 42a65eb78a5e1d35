// The banners at the top of the card's body: the one that asks for something (Accessibility, the
// engine that could not start, checking paused) with its action, and the notes on the learner's
// data and the settings (this session's is not kept; the history was reset; what became of an
// unreadable settings file), each shown for as long as it holds, beside any other banner, with
// nothing to press.
#pragma once

#include "panel/MenuPanelRules.h"
#include "panel/sections/SectionParts.h"

#include <optional>

namespace quillmore {

class BannerIcon;
class Clock;
class LinkAction;
class MenuPanelModel;
class Settings;

class PanelBanner : public OutlinedPlate {
public:
    PanelBanner(MenuPanelModel& model, Settings& settings, Clock& clock, SectionKit& kit, QWidget* parent);
    void refresh();

private:
    MenuPanelModel& model_;
    Settings& settings_;
    Clock& clock_;
    SectionKit& kit_;
    BannerIcon* icon_ = nullptr;
    QLabel* text_ = nullptr;
    LinkAction* action_ = nullptr;
    // The banner last shown, whose colours and action stay while it fades out.
    MenuPanelRules::Banner shown_ = MenuPanelRules::Banner::none;
};

class PanelNote : public OutlinedPlate {
public:
    PanelNote(const char* name, const char* textName, SectionKit& kit, QWidget* parent);
    // Shows the note with this text, or hides it.
    void refresh(const std::optional<QString>& text);

private:
    SectionKit& kit_;
    QLabel* text_ = nullptr;
};

}  // namespace quillmore

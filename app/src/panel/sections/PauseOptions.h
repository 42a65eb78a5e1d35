// The pause options the pause button folds out: checking paused everywhere for an hour, until
// tomorrow morning, or until the user resumes it.
#pragma once

#include <QWidget>

namespace quillmore {

class Clock;
class MenuPanelModel;
class SectionKit;
class Settings;

class PauseOptions : public QWidget {
public:
    PauseOptions(MenuPanelModel& model, Settings& settings, Clock& clock, SectionKit& kit, QWidget* parent);
    // Shown while the model asks for them and checking is not paused.
    void refresh();

private:
    MenuPanelModel& model_;
    Settings& settings_;
    Clock& clock_;
    SectionKit& kit_;
};

}  // namespace quillmore

// The card's header: the app's mark, its name and version, the status line with its dot, and the
// round buttons that pause or resume checking, open the settings and quit.
#pragma once

#include "panel/MenuPanelRules.h"

#include <QWidget>

namespace quillmore {

class ElidingLabel;
class IconCircleButton;
class MenuPanelModel;
class SectionKit;
class Settings;
class StatusDot;

class PanelHeader : public QWidget {
public:
    PanelHeader(MenuPanelModel& model, Settings& settings, SectionKit& kit, QWidget* parent);
    // What the status line reads from.
    MenuPanelRules::StatusInputs statusInputs() const;
    void refresh();

private:
    static QWidget* buildTitleRow(QWidget* parent, SectionKit& kit);
    QWidget* buildStatusRow(QWidget* parent, SectionKit& kit);
    // Pause or resume, settings, quit.
    QWidget* buildButtons();

    MenuPanelModel& model_;
    Settings& settings_;
    StatusDot* statusDot_ = nullptr;
    ElidingLabel* statusLine_ = nullptr;
    QWidget* statusRow_ = nullptr;
    IconCircleButton* pauseButton_ = nullptr;
};

}  // namespace quillmore

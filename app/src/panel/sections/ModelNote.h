// Under the selection tiles while the AI model is not ready: which of them need it, and the way
// to set it up.
#pragma once

#include <QWidget>

namespace quillmore {

class MenuPanelModel;
class SectionKit;

class ModelNote : public QWidget {
public:
    ModelNote(MenuPanelModel& model, SectionKit& kit, QWidget* parent);
    void refresh();

private:
    MenuPanelModel& model_;
};

}  // namespace quillmore

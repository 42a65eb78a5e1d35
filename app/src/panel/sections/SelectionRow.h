// The row of tiles that work on the text selected in any app: Check, Rewrite and Explain, each
// with its shortcut's key cap. Without the AI model, the tiles that need it lead to its setup.
#pragma once

#include <QList>
#include <QWidget>

#include <array>
#include <optional>

namespace quillmore {

class MenuPanelModel;
class QuickAction;

class SelectionRow : public QWidget {
public:
    SelectionRow(MenuPanelModel& model, QWidget* parent);
    // The key caps of Check, Rewrite and Explain; none shows no cap.
    void refresh(const std::array<std::optional<QString>, 3>& keys);

private:
    MenuPanelModel& model_;
    QList<QuickAction*> tiles_;
};

}  // namespace quillmore

// The card's footer: the link to the learner's progress and the key caps of the caret's
// shortcuts, which stand beside the link, or on a line of their own when their labels are too
// long for one line (Linux names them "Ctrl+Alt+Return", not "⌃⌥↩").
#pragma once

#include <QWidget>

#include <optional>
#include <utility>

class QHBoxLayout;

namespace quillmore {

class MenuPanelModel;
class SectionKit;

class PanelFooter : public QWidget {
public:
    PanelFooter(MenuPanelModel& model, SectionKit& kit, QWidget* parent);
    // The labels of the shortcuts that show and accept the fix at the caret; none shows no cap.
    // The caps are made again only when a label changed.
    void refresh(const std::optional<QString>& showAtCaret, const std::optional<QString>& acceptAtCaret);

private:
    SectionKit& kit_;
    QWidget* keys_ = nullptr;
    QWidget* lead_ = nullptr;
    QHBoxLayout* firstLine_ = nullptr;
    QHBoxLayout* secondLine_ = nullptr;
    std::optional<std::pair<std::optional<QString>, std::optional<QString>>> shown_;
};

}  // namespace quillmore

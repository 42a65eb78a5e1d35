// The selection of the focused element of the front application, read through the
// accessibility helpers, for the explain button and the explain card.
#pragma once

#include "cards/ExplainButtonController.h"
#include "checking/AX.h"

namespace quillmore {

class Workspace;

class FocusedFieldSelection final : public FieldSelection {
public:
    FocusedFieldSelection(AX& ax, Workspace& workspace) : ax_(ax), workspace_(workspace) {}

    std::optional<QString> selectedText() override;
    Geometry geometry() override;
    QString context() override;
    // The selection with its sentence and its bounds, for the explain card.
    std::optional<ExplainSelection> explainSelection();

private:
    std::optional<AccessibleElement> focused();

    AX& ax_;
    Workspace& workspace_;
};

}  // namespace quillmore

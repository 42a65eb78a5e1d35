// The selection of the focused element of the front application, read through the
// accessibility helpers, for the explain button and the explain card; the element is the one the
// selection reader takes, so that a GTK field that reports no focus while a hot key is held is
// still read, with its bounds.
#pragma once

#include "cards/ExplainButtonController.h"
#include "fields/AX.h"
#include "fields/SelectionReader.h"

namespace quillmore {

class Workspace;

class FocusedFieldSelection final : public FieldSelection {
public:
    FocusedFieldSelection(AX& ax, Workspace& workspace, SelectionReader& reader)
        : ax_(ax), workspace_(workspace), reader_(reader) {}

    std::optional<QString> selectedText() override;
    Geometry geometry() override;
    QString context() override;
    // The selection with its sentence and its bounds, for the explain card.
    std::optional<ExplainSelection> explainSelection();

private:
    std::optional<AccessibleElement> focused();

    AX& ax_;
    Workspace& workspace_;
    SelectionReader& reader_;
};

}  // namespace quillmore

/*
 * Builds one row with a wrapping text and a set-up link. The row starts hidden, and refresh()
 * shows or hides it from the model's readiness alone.
 */
#include "panel/sections/ModelNote.h"

#include "panel/MenuPanelModel.h"
#include "panel/sections/SectionParts.h"
#include "ui/Controls.h"

namespace quillmore {

ModelNote::ModelNote(MenuPanelModel& model, SectionKit& kit, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("modelNote");
    auto* row = SectionParts::hbox(this, 6);
    row->setContentsMargins(2, 0, SectionParts::kPadding + 2, 0);
    auto* text = kit.label(this, 11, SectionParts::semibold, Theme::inkSoft);
    text->setObjectName("modelNoteText");
    text->setText("Rewrite and Explain need the AI model");
    text->setWordWrap(true);
    row->addWidget(text, 1);
    // The link keeps its natural size at the top, so it stays beside the text's first line when
    // the text wraps.
    auto* setUp = SectionParts::link(this, ModelState::kSetUp, {}, [this] { model_.setUpModel(); });
    setUp->setObjectName("modelNoteSetUp");
    row->addWidget(setUp, 0, Qt::AlignTop);
    hide();
}

void ModelNote::refresh() { setVisible(!model_.aiModel().ready()); }

}  // namespace quillmore

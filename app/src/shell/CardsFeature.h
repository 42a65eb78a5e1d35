// The explain card, its button, read-aloud and the rewrite card, each made on first use: they
// read the front application's selection through the checking coordinator's accessibility helpers
// (the explain card falls back on the coordinator's selection reading, copy included), and the
// cards' requests count towards the icon's busy state.
#pragma once

#include "cards/ExplainButtonController.h"
#include "cards/ExplainController.h"
#include "cards/FocusedFieldSelection.h"
#include "cards/RewriteController.h"
#include "cards/Speaker.h"
#include "shell/FeatureServices.h"

#include <memory>

namespace quillmore {

class CardsFeature {
public:
    explicit CardsFeature(FeatureServices services);
    ~CardsFeature();

    ExplainController& explainer();
    ExplainButtonController& explainButton();
    Speaker& speaker();
    FocusedFieldSelection& fieldSelection();
    // The rewrite hot key and the panel's tile call start().
    RewriteController& rewriter();

private:
    FeatureServices services_;
    std::unique_ptr<FocusedFieldSelection> fieldSelection_;
    std::unique_ptr<ExplainController> explainer_;
    std::unique_ptr<ExplainButtonController> explainButton_;
    std::unique_ptr<Speaker> speaker_;
    std::unique_ptr<RewriteController> rewriter_;
};

}  // namespace quillmore

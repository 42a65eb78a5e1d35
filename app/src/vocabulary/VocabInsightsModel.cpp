/*
 * Requests the profile asynchronously, stores whatever comes back, an empty answer included, and
 * only then announces the change to listeners.
 */
#include "vocabulary/VocabInsightsModel.h"

#include "engine/EngineClient.h"

#include <QPointer>

namespace quillmore {

void VocabInsightsModel::reload(EngineClient& engine) {
    QPointer<VocabInsightsModel> self(this);
    engine.vocabProfile([self](std::optional<VocabProfile> profile) {
        // The model may be destroyed before the answer arrives.
        if (!self) return;
        self->profile_ = std::move(profile);
        emit self->changed();
    });
}

}  // namespace quillmore

// The learner's vocabulary profile as the engine sums it up (vocab_profile): none before the
// first answer and after one that failed or did not decode. Main thread.
#pragma once

#include "engine/Models.h"

#include <QObject>

#include <optional>

namespace quillmore {

class EngineClient;

class VocabInsightsModel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<VocabProfile>& profile() const { return profile_; }
    // Asks for the profile again; its answer replaces the one shown.
    void reload(EngineClient& engine);

signals:
    void changed();

private:
    std::optional<VocabProfile> profile_;
};

}  // namespace quillmore

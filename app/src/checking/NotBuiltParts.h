// What the app puts in the place of checking parts that this build does not have yet: no
// language recognizer (every text is unsure, so English-only filters nothing) and no access
// hint. Each goes once its part is built.
#pragma once

#include "checking/CheckingParts.h"

namespace quillmore {

class LanguageRecognizerNotBuilt final : public LanguageGate {
public:
    Verdict verdict(const QString&) override { return {}; }
};

class AccessHintNotBuilt final : public AccessHint {
public:
    void offer(TextAccess, const QString&, const QString&, const std::optional<QRectF>&) override {}
};

}  // namespace quillmore

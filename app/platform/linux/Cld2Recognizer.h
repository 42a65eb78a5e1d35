// The language recognizer on CLD2 (Compact Language Detector 2). It has no state, so one is as
// good as another.
#pragma once

#include "platform/LanguageRecognizer.h"

namespace quillmore {

class Cld2Recognizer final : public LanguageRecognizer {
public:
    std::optional<QString> dominantLanguage(const QString& text) override;
    QList<LanguageHypothesis> hypotheses(const QString& text, int count) override;
};

}  // namespace quillmore

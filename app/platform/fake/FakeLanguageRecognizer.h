// A recognizer with scripted answers per text, counting what reaches it.
#pragma once

#include "platform/LanguageRecognizer.h"

#include <QHash>

namespace quillmore {

class FakeLanguageRecognizer final : public LanguageRecognizer {
public:
    // By text as the recognizer receives it; unknown texts give none and no hypotheses.
    QHash<QString, QString> dominant;
    QHash<QString, QList<LanguageHypothesis>> hypothesesOf;
    QStringList asked;

    std::optional<QString> dominantLanguage(const QString& text) override {
        asked << text;
        if (auto it = dominant.constFind(text); it != dominant.cend()) return *it;
        return std::nullopt;
    }
    QList<LanguageHypothesis> hypotheses(const QString& text, int count) override {
        asked << text;
        return hypothesesOf.value(text).mid(0, count);
    }
};

}  // namespace quillmore

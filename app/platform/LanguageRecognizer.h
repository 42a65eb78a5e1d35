// Which natural language a text is written in: the dominant language and the most probable
// languages with their probabilities. Identifiers are the recognizer's codes ("en", "fr", "ru").
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillmore {

struct LanguageHypothesis {
    QString language;
    double probability = 0;  // 0 to 1
    bool operator==(const LanguageHypothesis&) const = default;
};

class LanguageRecognizer {
public:
    virtual ~LanguageRecognizer() = default;
    // The language most of the text is in; none when it names none.
    virtual std::optional<QString> dominantLanguage(const QString& text) = 0;
    // At most `count` languages, the most probable first; empty when it can place none.
    virtual QList<LanguageHypothesis> hypotheses(const QString& text, int count) = 0;
};

}  // namespace quillmore

// The app's one language test of a text: English, another language (with its confidence), or
// unsure. Noise (web addresses, e-mail tokens, back-quoted code, @names and #tags, :emoji:) is
// blanked first; mostly non-Latin text is always another language; mostly Latin text needs 15
// letters before the recognizer is asked. Verdicts of the last 500 texts are kept, first in
// first out. Main thread only.
#pragma once

#include "checking/CheckingParts.h"

#include <QHash>
#include <QQueue>

namespace quillmore {

class LanguageRecognizer;

class CachedLanguageGate final : public LanguageGate {
public:
    static constexpr int kCacheSize = 500;

    explicit CachedLanguageGate(LanguageRecognizer& recognizer) : recognizer_(recognizer) {}

    // From the cache when it holds the text; a new verdict of another language is logged.
    Verdict verdict(const QString& text) override;
    // No cache, no log.
    Verdict detect(const QString& text) const;
    // The text with each noise match replaced by one space.
    static QString withoutNoise(const QString& text);

private:
    LanguageRecognizer& recognizer_;
    QHash<QString, Verdict> cache_;
    QQueue<QString> cacheOrder_;
};

}  // namespace quillmore

/*
 * Judges the language of a text by script first and by the recognizer second. verdict answers from
 * the cache or calls detect, which blanks noise, counts letters on either side of U+024F and
 * returns early when those counts decide. The hash and the queue must hold the same texts, so they
 * change together.
 */
#include "checking/LanguageGate.h"

#include "base/Log.h"
#include "platform/LanguageRecognizer.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillmore {
namespace {

// Letters as the platform's letter set has them: the letter and mark categories.
bool isLetter(char32_t scalar) { return QChar::isLetter(scalar) || QChar::isMark(scalar); }

}  // namespace

// One letter or mark from U+0250 up is enough, and noise is not blanked here, so a Greek letter
// inside a web address counts.
bool LanguageGate::hasNonLatinLetters(const QString& text) {
    // Composed first, so that a decomposed accent does not count as a letter of its own.
    for (char32_t scalar : text.normalized(QString::NormalizationForm_C).toUcs4())
        if (scalar >= 0x250 && isLetter(scalar)) return true;
    return false;
}

QString CachedLanguageGate::withoutNoise(const QString& text) {
    static const QRegularExpression noise = [] {
        // With Unicode properties \w also matches non-ASCII letters, so a Cyrillic #tag goes
        // whole.
        QRegularExpression pattern(R"(https?://\S+|www\.\S+|\S+@\S+\.\w+|`[^`]*`|[@#]\w+|:\w+:)",
                                   QRegularExpression::UseUnicodePropertiesOption);
        if (!pattern.isValid()) qFatal("the noise pattern does not compile");
        return pattern;
    }();
    QString cleaned = text;
    return cleaned.replace(noise, " ");
}

LanguageGate::Verdict CachedLanguageGate::detect(const QString& text) const {
    const QString cleaned = withoutNoise(text).normalized(QString::NormalizationForm_C);
    qint64 latin = 0, nonLatin = 0;
    for (char32_t scalar : cleaned.toUcs4()) {
        if (!isLetter(scalar)) continue;
        ++(scalar <= 0x24F ? latin : nonLatin);
    }
    const qint64 letters = latin + nonLatin;
    if (letters == 0) return {};
    // Tested before the length limit, so even a two-letter text in another script gets a verdict.
    // The share must exceed 60%: 7 of 10 letters pass, 6 do not.
    if (double(nonLatin) > 0.6 * double(letters))
        return {Kind::other, recognizer_.dominantLanguage(cleaned).value_or("non-latin"), 1.0};
    if (letters <= 14) return {};
    const QList<LanguageHypothesis> hypotheses = recognizer_.hypotheses(cleaned, 3);
    const auto english = std::find_if(hypotheses.begin(), hypotheses.end(),
                                      [](const LanguageHypothesis& h) { return h.language == "en"; });
    if (english != hypotheses.end() && english->probability >= 0.5) return {Kind::english, {}, 0};
    // A modest chance of English outweighs a stronger rival: German at 0.8 with English at 0.15
    // stays unsure.
    if (english != hypotheses.end() && english->probability >= 0.15) return {};
    if (hypotheses.isEmpty()) return {};
    // The first of equally probable languages.
    const auto best = std::max_element(hypotheses.begin(), hypotheses.end(),
                                       [](const auto& a, const auto& b) { return a.probability < b.probability; });
    // English on top of a spread of weak guesses is no sign of another language.
    if (best->language == "en") return {};
    return {Kind::other, best->language, best->probability};
}

LanguageGate::Verdict CachedLanguageGate::verdict(const QString& text) {
    if (auto it = cache_.constFind(text); it != cache_.cend()) return *it;
    const Verdict found = detect(text);
    if (found.kind == Kind::other)
        Log::info(QString("skipping non-English text (%1 %2): %3 chars")
                      .arg(found.language, QString::asprintf("%.2f", found.confidence))
                      .arg(text.size()));
    cache_.insert(text, found);
    cacheOrder_.enqueue(text);
    // Only a miss enqueues, so each text is queued once; the 501st pushes out the oldest, however
    // recently that was looked up.
    if (cacheOrder_.size() > kCacheSize) cache_.remove(cacheOrder_.dequeue());
    return found;
}

}  // namespace quillmore

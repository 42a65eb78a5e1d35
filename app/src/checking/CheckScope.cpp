// Letters are Unicode scalars of the letter categories.
#include "checking/CheckScope.h"

#include "fields/Chunks.h"

#include <algorithm>

namespace quillmore {
namespace CheckScope {

qint64 letterCount(const QString& text) {
    const QList<uint> scalars = text.toUcs4();
    return std::count_if(scalars.begin(), scalars.end(), [](uint s) { return QChar::isLetter(s); });
}

// The cheap counts run first, so the gate is asked only about longer text and only with English
// only on. "Extraordinary results" has 20 letters but two words, so it is turned down.
bool worthChecking(const QString& text, bool englishOnly, LanguageGate& gate) {
    if (letterCount(text) < 8) return false;
    if (text.split(' ', Qt::SkipEmptyParts).size() <= 2) return false;
    return !englishOnly || gate.verdict(text).kind != LanguageGate::Kind::other;
}

QList<Issue> englishOnly(const QList<Issue>& issues, const QString& text, bool englishOnly, LanguageGate& gate) {
    if (!englishOnly || issues.isEmpty()) return issues;
    QList<TextRange> foreign;
    // Each chunk is judged once here, before the loop over the issues, instead of once per issue.
    for (const Chunk& chunk : Chunks::of(text))
        if (gate.verdict(chunk.text).kind == LanguageGate::Kind::other) foreign << chunk.range;
    QList<Issue> kept;
    for (const Issue& issue : issues) {
        const bool inForeign = std::any_of(foreign.begin(), foreign.end(), [&](const TextRange& r) {
            // The end is exclusive: an issue starting exactly at r.end() belongs to what follows
            // and is not dropped for this chunk.
            return r.location <= issue.start && issue.start < r.end();
        });
        if (inForeign) continue;
        if (issue.kind == "spelling" && LanguageGate::hasNonLatinLetters(issue.original)) continue;
        kept << issue;
    }
    return kept;
}

void sortIssues(QList<Issue>& issues) {
    // With equal starts the shorter issue comes first: 3 to 5 precedes 3 to 9.
    std::stable_sort(issues.begin(), issues.end(), [](const Issue& a, const Issue& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
}

}  // namespace CheckScope
}  // namespace quillmore

// The small texts made from a field's text and its issues: the words around a range within its
// sentence, the context recorded with a fix (read from the sentence with its other mistakes
// corrected) and the text with fixes applied.
#include "checking/Coordinator.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>
#include <numeric>

namespace quillmore {
namespace {

// Writes corrections into a text and cuts out the words around a range. practiceContext picks the
// other issues that can be corrected together, has apply write them, moves the issue's start by
// the length they added or removed and hands the result to sentenceContext. sentenceOf joins the
// two sides around the issue's words again. Offsets count QChars from the start of the text, and a
// line break ends a context even in the middle of a sentence.
bool isLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

}  // namespace

// Writes from the end of the text to its start, so that offsets still to be used stay valid when a
// replacement has another length. limit is the start of the last one written: with issues at 10–14
// and 12–16 the second is written, then the first is skipped because 14 > 12, while one at 8–12
// would still fit.
QString Coordinator::apply(const QList<Issue>& issues, const QString& text, QList<bool>* written) {
    QString out = text;
    QList<qsizetype> order(issues.size());
    std::iota(order.begin(), order.end(), 0);
    // Indexes are sorted instead of the issues, so that written answers in the caller's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return issues[a].start > issues[b].start; });
    if (written) *written = QList<bool>(issues.size(), false);
    qint64 limit = std::numeric_limits<qint64>::max();
    for (const qsizetype index : order) {
        const Issue& issue = issues[index];
        if (issue.suggestions.isEmpty() || issue.end > limit) continue;
        if (issue.end > out.size() || issue.start < 0 || issue.start > issue.end) continue;
        out.replace(issue.start, issue.end - issue.start, issue.suggestions.first());
        limit = issue.start;
        if (written) (*written)[index] = true;
    }
    return out;
}

// Looks for the sentence only within kContextReach of the range. If no single sentence holds the
// whole range, the ends of that window stand. With sentences at 0–30 and 30–60 and a range at
// 40–45, the context starts at 30, or at 0 when previous is set. A range outside the text gives an
// empty context.
FeedbackContext Coordinator::sentenceContext(const QString& text, TextRange range, bool previous) {
    if (range.location < 0 || range.length < 0 || range.end() > text.size()) return {};
    const qint64 from = std::max<qint64>(0, range.location - kContextReach);
    const qint64 to = std::min<qint64>(range.end() + kContextReach, text.size());
    const QString window = text.mid(from, to - from);

    qint64 beforeStart = from;
    qint64 afterEnd = to;
    QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, window);
    qint64 start = 0;
    std::optional<qint64> earlier;
    for (qint64 end = sentences.toNextBoundary(); end > 0; end = sentences.toNextBoundary()) {
        if (from + start <= range.location && from + end >= range.end()) {
            beforeStart = from + ((previous && earlier) ? *earlier : start);
            afterEnd = from + end;
            break;
        }
        earlier = start;
        start = end;
    }

    QString before = text.mid(beforeStart, range.location - beforeStart);
    QString after = text.mid(range.end(), afterEnd - range.end());
    // The break nearest to the range counts on either side, so a previous sentence on another line
    // is cut off again.
    for (qsizetype i = before.size() - 1; i >= 0; --i)
        if (isLineBreak(before[i])) {
            before = before.mid(i + 1);
            break;
        }
    for (qsizetype i = 0; i < after.size(); ++i)
        if (isLineBreak(after[i])) {
            after = after.left(i);
            break;
        }
    // Only the outer ends are trimmed. Spaces next to the range stay, or joining the parts in
    // sentenceOf would run words together.
    qsizetype lead = 0;
    while (lead < before.size() && before[lead].isSpace()) ++lead;
    qsizetype trail = after.size();
    while (trail > 0 && after[trail - 1].isSpace()) --trail;
    return {before.mid(lead), after.left(trail)};
}

FeedbackContext Coordinator::practiceContext(const Issue& issue, const QString& text, const QList<Issue>& others) {
    const bool previous = issue.category == "connector" || issue.category == "tense_drift";
    QList<Issue> ordered = others;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Issue& a, const Issue& b) { return a.start < b.start; });
    QList<Issue> chosen;
    for (const Issue& other : ordered) {
        if (other == issue || other.overlaps(issue) || other.suggestions.isEmpty() || other.kind == "logic") continue;
        // apply would skip an overlapping issue while the shift below would still count it, so
        // overlaps are removed first; the one starting earlier stays.
        if (std::any_of(chosen.begin(), chosen.end(), [&](const Issue& c) { return c.overlaps(other); })) continue;
        chosen << other;
    }
    const QString corrected = apply(chosen, text);
    qint64 shifted = issue.start;
    // For an issue at 20, a correction of 3–6 to five characters adds 2, so its words are looked
    // for at 22.
    for (const Issue& c : chosen)
        if (c.end <= issue.start) shifted += c.suggestions.first().size() - (c.end - c.start);
    const qint64 length = issue.end - issue.start;
    // If the words are not at the computed place, the uncorrected text with the issue's own
    // offsets serves instead.
    if (shifted >= 0 && shifted + length <= corrected.size() && corrected.mid(shifted, length) == issue.original)
        return sentenceContext(corrected, {shifted, length}, previous);
    return sentenceContext(text, {issue.start, length}, previous);
}

// Gives nothing when the offsets no longer hold the issue's words, so that an outdated issue does
// not yield a sentence about other words.
std::optional<QString> Coordinator::sentenceOf(const Issue& issue) const {
    const qint64 length = issue.end - issue.start;
    if (issue.start < 0 || length < 0 || issue.end > field_.text.size() || field_.text.mid(issue.start, length) != issue.original)
        return std::nullopt;
    const FeedbackContext around = sentenceContext(field_.text, {issue.start, length}, false);
    return around.before + issue.original + around.after;
}

}  // namespace quillmore

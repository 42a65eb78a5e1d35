/*
 * Builds keys for issues, writes their first suggestions into a text and cuts out the sentence
 * around a range. practiceContext combines the last two: it applies the other issues' fixes, works
 * out where its own words moved to and asks for the sentence there. Positions count UTF-16 units,
 * so a cut must not fall inside a surrogate pair.
 */
#include "checking/IssueText.h"

#include "fields/AX.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>
#include <numeric>

namespace quillmore::IssueText {
namespace {

// How far each way the words around a range are looked for.
constexpr qint64 kContextReach = 200;

}  // namespace

QString sessionKey(const Issue& issue) {
    // Case counts here and the first suggestion is part of the key, unlike in ignoreKey. Without
    // suggestions that part is empty.
    return issue.original + "|" + issue.category + "|" + issue.suggestions.value(0);
}

QString ignoreKey(const Issue& issue) { return issue.category + "|" + issue.original.toLower(); }

QList<Issue> soundIssues(const QList<Issue>& issues, const QString& text) {
    // For a pair at units 3 and 4, an issue that starts or ends at 4 is dropped, while 3 and 5 are
    // fine.
    const auto splitsPair = [&](qint64 at) {
        return at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
    };
    QList<Issue> sound;
    for (const Issue& issue : issues)
        if (issue.start >= 0 && issue.start <= issue.end && issue.end <= text.size() && !splitsPair(issue.start) &&
            !splitsPair(issue.end))
            sound << issue;
    return sound;
}

// Writes from the end of the text backwards, so a replacement never moves the positions still to
// be written. The limit is the start of the last fix written: of issues at 2-5 and 4-8, the second
// is written and the first skipped, since 5 is past 4. The flags in `written` follow the order of
// `issues`, not the order of writing.
QString apply(const QList<Issue>& issues, const QString& text, QList<bool>* written) {
    QString out = text;
    QList<qsizetype> order(issues.size());
    std::iota(order.begin(), order.end(), 0);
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

FeedbackContext sentenceContext(const QString& text, TextRange range, bool previous) {
    if (range.location < 0 || range.length < 0 || range.end() > text.size()) return {};
    qint64 from = std::max<qint64>(0, range.location - kContextReach);
    qint64 to = std::min<qint64>(range.end() + kContextReach, text.size());
    // A window edge inside a surrogate pair would leave half a character, which the engine refuses.
    if (from > 0 && text[from].isLowSurrogate() && text[from - 1].isHighSurrogate()) ++from;
    if (to < text.size() && text[to].isLowSurrogate() && text[to - 1].isHighSurrogate()) --to;
    const QString window = text.mid(from, to - from);

    qint64 beforeStart = from;
    qint64 afterEnd = to;
    QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, window);
    qint64 start = 0;
    std::optional<qint64> earlier;
    for (qint64 end = sentences.toNextBoundary(); end > 0; end = sentences.toNextBoundary()) {
        // A range that spans two sentences fits none of them. The whole window then stays, cut
        // only at line breaks.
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
    // Searched backwards to find the break nearest the words, so the context stays on their line
    // even if the sentence began earlier.
    for (qsizetype i = before.size() - 1; i >= 0; --i)
        if (AX::isLineBreak(before[i].unicode())) {
            before = before.mid(i + 1);
            break;
        }
    for (qsizetype i = 0; i < after.size(); ++i)
        if (AX::isLineBreak(after[i].unicode())) {
            after = after.left(i);
            break;
        }
    // Only the outer ends are trimmed. The spaces next to the words stay, so before, words and
    // after still join up.
    qsizetype lead = 0;
    while (lead < before.size() && before[lead].isSpace()) ++lead;
    qsizetype trail = after.size();
    while (trail > 0 && after[trail - 1].isSpace()) --trail;
    return {before.mid(lead), after.left(trail)};
}

FeedbackContext practiceContext(const Issue& issue, const QString& text, const QList<Issue>& others) {
    const bool previous = issue.category == "connector" || issue.category == "tense_drift";
    QList<Issue> ordered = others;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Issue& a, const Issue& b) { return a.start < b.start; });
    QList<Issue> chosen;
    for (const Issue& other : ordered) {
        if (other == issue || other.overlaps(issue) || other.suggestions.isEmpty() || other.kind == "logic") continue;
        // Of overlapping fixes the earliest is kept. apply would keep the later one, and the shift
        // below counts each chosen fix as written.
        if (std::any_of(chosen.begin(), chosen.end(), [&](const Issue& c) { return c.overlaps(other); })) continue;
        chosen << other;
    }
    const QString corrected = apply(chosen, text);
    qint64 shifted = issue.start;
    // A fix before the issue that turns 3 units into 5 moves an issue at 20 to 22.
    for (const Issue& c : chosen)
        if (c.end <= issue.start) shifted += c.suggestions.first().size() - (c.end - c.start);
    const qint64 length = issue.end - issue.start;
    // If the words aren't at the computed place, the context comes from the uncorrected text,
    // where the issue's own positions hold.
    if (shifted >= 0 && shifted + length <= corrected.size() && corrected.mid(shifted, length) == issue.original)
        return sentenceContext(corrected, {shifted, length}, previous);
    return sentenceContext(text, {issue.start, length}, previous);
}

}  // namespace quillmore::IssueText

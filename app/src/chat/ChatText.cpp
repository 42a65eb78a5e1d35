// The two styled forms of an answer.
#include "chat/ChatText.h"

#include "chat/WordDiff.h"

#include <algorithm>

namespace quillmore::ChatText {
namespace {

// Whether an offset falls between the two halves of a surrogate pair.
bool splitsPair(const QString& text, qint64 at) {
    // The two bounds are tested first, so at() is not reached for an offset at the start or the
    // end of the text.
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate();
}

void plain(StyledText& out, const QString& text) {
    // Keeps empty runs out, which would otherwise arise when a span starts at the cursor or ends
    // with the text.
    if (!text.isEmpty()) out.add({text});
}

}  // namespace

StyledText beads(const QString& text, const QList<Issue>& issues) {
    QList<Issue> sorted = issues;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Issue& a, const Issue& b) { return a.start < b.start; });
    StyledText out;
    qint64 cursor = 0;
    for (const Issue& issue : sorted) {
        // cursor is the end of the last marked span. With has marked at 2 to 5, a span from 3 to 7
        // is skipped and one starting at 5 is taken.
        if (issue.start < cursor || issue.end <= issue.start || issue.end > text.size()) continue;
        if (splitsPair(text, issue.start) || splitsPair(text, issue.end)) continue;
        // The gap before a span is added unmarked, so the runs joined together always give back
        // the whole text.
        plain(out, text.mid(cursor, issue.start - cursor));
        TextRun marked{text.mid(issue.start, issue.end - issue.start)};
        marked.dotted = Theme::hueForKind(issue.kind).strong;
        out.add(marked);
        cursor = issue.end;
    }
    plain(out, text.mid(cursor));
    return out;
}

StyledText diff(const QString& answer, const QString& better) {
    StyledText out;
    const QList<WordDiff::Piece> pieces = WordDiff::pieces(answer, better);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // The space is a run of its own, so it is neither struck through nor coloured.
        if (i > 0) out.add({" "});
        TextRun run{pieces[i].text};
        switch (pieces[i].op) {
            case WordDiff::Op::same:
                // An unchanged piece keeps the defaults of TextRun.
                break;
            case WordDiff::Op::removed:
                run.color = Theme::pink.strong;
                run.struck = true;
                break;
            case WordDiff::Op::added:
                run.color = Theme::mint.strong;
                run.weight = Theme::Weight::bold;
                break;
        }
        out.add(run);
    }
    return out;
}

}  // namespace quillmore::ChatText

// Paragraphs end at a line feed, a carriage return (with its line feed), U+0085 or U+2029;
// sentences come from the Unicode sentence rules.
#include "fields/Chunks.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace quillmore::Chunks {
namespace {

bool endsParagraph(QChar c) {
    const char16_t u = c.unicode();
    return u == '\n' || u == '\r' || u == 0x0085 || u == 0x2029;
}

// Empty text counts as blank too, so two breaks in a row give no chunk between them.
bool isBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == ' ' || c == '\t'; });
}

// Sentence ends within [from, to) of `text`, as absolute offsets.
QList<qint64> sentenceEnds(const QString& text, qint64 from, qint64 to) {
    const QString paragraph = text.mid(from, to - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, paragraph);
    QList<qint64> ends;
    // The finder sees only the paragraph, so `from` is added back. It returns -1 when no boundary
    // is left, which ends the loop.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) ends << from + at;
    // The last end must be `to`, or the paragraph's tail would be in no chunk.
    if (ends.isEmpty() || ends.last() != to) ends << to;
    return ends;
}

}  // namespace

QList<Chunk> of(const QString& text) {
    QList<Chunk> chunks;
    const auto add = [&](qint64 from, qint64 to) { chunks.append({{from, to - from}, text.mid(from, to - from)}); };
    qint64 start = 0;
    while (start <= text.size()) {
        qint64 end = start;
        while (end < text.size() && !endsParagraph(text[end])) ++end;
        const QString paragraph = text.mid(start, end - start);
        if (!isBlank(paragraph)) {
            if (paragraph.size() <= kLongParagraph) {
                add(start, end);
            } else {
                qint64 chunkStart = start;
                qint64 chunkEnd = start;
                for (qint64 sentenceEnd : sentenceEnds(text, start, end)) {
                    // With sentence ends at 400, 650, 900 and 1300, the chunk 0 to 650 closes at
                    // 900, and 650 to 1300 is added after the loop. The second test prevents an
                    // empty chunk when the first sentence alone passes the target.
                    if (sentenceEnd - chunkStart > kTarget && chunkStart < chunkEnd) {
                        add(chunkStart, chunkEnd);
                        chunkStart = chunkEnd;
                    }
                    chunkEnd = sentenceEnd;
                }
                if (chunkEnd > chunkStart) add(chunkStart, chunkEnd);
            }
        }
        if (end >= text.size()) break;
        // A carriage return and its line feed are skipped together, as one break.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return chunks;
}

void sortForCaret(QList<Chunk>& chunks, qint64 caret) {
    const auto holds = [caret](const Chunk& c) { return c.range.location <= caret && caret <= c.range.end(); };
    std::stable_sort(chunks.begin(), chunks.end(), [&](const Chunk& a, const Chunk& b) {
        // Two chunks of one paragraph can meet at the caret; both hold it then, and text order
        // decides between them.
        if (holds(a) != holds(b)) return holds(a);
        return a.range.location < b.range.location;
    });
}

}  // namespace quillmore::Chunks

/*
 * Folds each pill to its mention while copying the text between pills unchanged, and records a
 * span for each so that edits can be mapped back.
 */
#include "cards/FieldText.h"

#include "cards/IcuRegex.h"

namespace quillmore {

namespace {

// A mention, two line feeds, one line of further text, a line feed, U+FEFF and maybe a line feed.
const IcuRegex& pillPattern() {
    static const IcuRegex pattern(QString::fromUtf16(u"(@[^\n@\uFEFF]+)\n\n[^\n]*\n\uFEFF\n?"));
    return pattern;
}

}  // namespace

FieldText::FieldText(const QString& rawText) : raw(rawText) {
    qsizetype cursor = 0;
    for (const IcuRegex::Match& match : pillPattern().matches(raw)) {
        text += raw.mid(cursor, match.start - cursor);
        const qsizetype mentionStart = text.size();
        const TextRange mention = match.groups.value(1);
        text += raw.mid(mention.location, mention.length);
        spans.append(Span{{mentionStart, mention.length}, {match.start, match.end - match.start}});
        cursor = match.end;
    }
    text += raw.mid(cursor);
}

std::optional<QList<RewriteDiff::Edit>> FieldText::rawEdits(const QList<RewriteDiff::Edit>& edits) const {
    QList<RewriteDiff::Edit> out;
    out.reserve(edits.size());
    for (const RewriteDiff::Edit& edit : edits) {
        qint64 shift = 0;
        for (const Span& span : spans) {
            // Each pill that ends at or before the edit adds the length folding removed. With a
            // mention at 3 of length 4 whose pill is 15 units long, an edit at 8 moves by 11 to
            // 19. An insertion right before a mention is not shifted and does not count as
            // touching it.
            if (edit.range.location >= span.text.end()) shift += span.raw.length - span.text.length;
            else if (span.text.location < edit.range.end()) return std::nullopt;
        }
        out.append({{edit.range.location + shift, edit.range.length}, edit.replacement});
    }
    return out;
}

}  // namespace quillmore

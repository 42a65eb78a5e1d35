// The pieces of a field's text that the model checks one at a time: each paragraph that holds
// more than white space, a paragraph longer than 1,200 UTF-16 units cut at sentence ends into
// chunks that close before they pass 700 units (a longer sentence is a chunk of its own).
#pragma once

#include "platform/Accessibility.h"

#include <QList>
#include <QString>

namespace quillmore {

struct Chunk {
    TextRange range;  // within the whole text
    QString text;
    bool operator==(const Chunk&) const = default;
};

namespace Chunks {

inline constexpr qint64 kLongParagraph = 1200;
inline constexpr qint64 kTarget = 700;

QList<Chunk> of(const QString& text);
// The chunks that hold the caret (their end included) first, then the others, each group in
// text order.
void sortForCaret(QList<Chunk>& chunks, qint64 caret);

}  // namespace Chunks
}  // namespace quillmore

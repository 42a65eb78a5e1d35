/*
 * Counts grapheme clusters by counting the boundaries Qt finds after the start of the text.
 */
#include "base/Graphemes.h"

#include <QTextBoundaryFinder>

namespace quillmore {

qsizetype graphemeCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0) ++count;
    return count;
}

}  // namespace quillmore

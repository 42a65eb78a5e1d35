// The word-level difference between a selected text and its rewrite: the fine-grained edits the
// write-back applies to the field one by one, and the styled runs the rewrite card shows, with new
// words highlighted and removed words struck through on request. Pure functions over texts;
// positions are UTF-16 units.
#pragma once

#include "platform/Accessibility.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

namespace quillmore {

namespace RewriteDiff {

// One change of a text: `replacement` in place of `range` (length 0: an insertion; an empty
// replacement: a deletion).
struct Edit {
    TextRange range;
    QString replacement;
    bool operator==(const Edit&) const = default;
};

// A piece of the card's styled text.
struct Run {
    QString text;
    QTextCharFormat format;
};

// Runs of white space, runs of word characters (letters, numbers, @ # _ ' ’ -) and single
// other characters; characters are grapheme clusters classed by their first scalar.
QStringList fineTokens(const QString& text);
// Alternating runs of white space and of everything else.
QStringList tokens(const QString& text);

// The edits that turn `from` into `to`, in ascending order, not overlapping, ranges in `from`.
// Two changed stretches with one white-space token between them become one edit.
QList<Edit> edits(const QString& from, const QString& to);
// `to` with its new words on `added`; with `showRemoved`, the removed words struck through in
// the soft ink before the new word that follows them (trailing ones at the end).
QList<Run> attributed(const QString& from, const QString& to, bool showRemoved, const QColor& added);

// The user-perceived characters of a text.
qsizetype graphemeCount(const QString& text);

}  // namespace RewriteDiff

}  // namespace quillmore

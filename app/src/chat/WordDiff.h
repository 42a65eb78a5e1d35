// The learner's answer against the coach's stronger version, word by word: the stronger version
// read as runs of words kept, dropped and brought in, aligned by the longest common run of words
// compared without case and without punctuation at their ends.
#pragma once

#include <QList>
#include <QString>

namespace quillmore::WordDiff {

enum class Op { same, removed, added };

struct Piece {
    QString text;  // one or more words joined by single spaces
    Op op = Op::same;
    bool operator==(const Piece&) const = default;
};

// In reading order; no two neighbours share an op. A word that matches only once case or end
// punctuation is set aside comes once, in its new form, as added.
QList<Piece> pieces(const QString& from, const QString& to);

// The words of a text: split at every white space, empty pieces dropped.
QStringList words(const QString& text);

}  // namespace quillmore::WordDiff

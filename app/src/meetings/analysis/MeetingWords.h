// A transcript's lines normalised once for the notes step: each line's words, the two-line window
// a quote may run over, the whole transcript's words; words are numbers, so that finding a quote
// and counting the longest common subsequence compare no texts.
#pragma once

#include "meetings/MeetingTranscript.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillmore {

class MeetingWords {
public:
    struct Line {
        qint64 id = 0;
        QList<int> words;        // of the normalised text
        QList<int> windowWords;  // of this line and the next
    };

    explicit MeetingWords(const MeetingTranscript& transcript);

    const QList<Line>& lines() const { return lines_; }
    // The normalised words of every line, joined.
    const QString& allText() const { return allText_; }

    // The numbers of the words of a normalised text; a word the transcript lacks is -1.
    QList<int> idsOf(const QString& normalised) const;
    // The numbers of `words`, numbering new ones.
    QList<int> idsOf(const QStringList& words);

    // The length of the longest common subsequence of `a` and `b`.
    static qsizetype commonInOrder(const QList<int>& a, const QList<int>& b);
    // Whether `run` stands word for word in `words` (as the normalised text contains the quote's).
    static bool holds(const QList<int>& words, const QList<int>& run);
    // `text` without the blanks (spaces, tabs and other space separators, not line breaks) at its ends.
    static QString trimBlanks(const QString& text);

private:
    QHash<QString, int> numbers_;
    QList<Line> lines_;
    QString allText_;
};

}  // namespace quillmore

/*
 * Splits each transcript line into normalised words and gives each distinct word a number, so that
 * later comparisons work on lists of integers. The constructor fills the numbering; after that,
 * the const lookup translates other texts with it and adds nothing to it.
 */
#include "meetings/analysis/MeetingWords.h"

#include "meetings/analysis/MeetingAnalyzer.h"

#include <algorithm>
#include <vector>

namespace quillmore {

namespace {

// The outer spaces let a search for " word " also find the first and the last word.
QString spaced(const QStringList& words) { return ' ' + words.join(' ') + ' '; }

// A tab is a control character to Unicode, not a space separator, so it is named separately.
bool blank(QChar c) { return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space; }

}  // namespace

MeetingWords::MeetingWords(const MeetingTranscript& transcript) {
    QList<QStringList> words;
    for (const MeetingTranscript::Line& line : transcript.lines)
        words.append(MeetingAnalyzer::norm(line.text).split(' ', Qt::SkipEmptyParts));
    QStringList all;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The last line has no successor, so its window is the line alone.
        const QStringList window = i + 1 < words.size() ? words[i] + words[i + 1] : words[i];
        lines_.append({transcript.lines[i].id, idsOf(words[i]), idsOf(window)});
        all += words[i];
    }
    allText_ = spaced(all);
}

QList<int> MeetingWords::idsOf(const QString& normalised) const {
    QList<int> out;
    for (const QString& word : normalised.split(' ', Qt::SkipEmptyParts)) out.append(numbers_.value(word, -1));
    return out;
}

QList<int> MeetingWords::idsOf(const QStringList& words) {
    QList<int> out;
    out.reserve(words.size());
    for (const QString& word : words) {
        auto found = numbers_.find(word);
        // The size before the insertion is the next free number, so numbers run from 0 without
        // gaps.
        if (found == numbers_.end()) found = numbers_.insert(word, int(numbers_.size()));
        out.append(*found);
    }
    return out;
}

qsizetype MeetingWords::commonInOrder(const QList<int>& a, const QList<int>& b) {
    if (a.isEmpty() || b.isEmpty()) return 0;
    const qsizetype m = b.size();
    // Two rows of counts, kept between calls: the near pass counts one window after another.
    thread_local std::vector<qsizetype> rows;
    // Each row holds the best counts for the words of `a` read so far against each prefix of `b`.
    // For a = 1 2 3 and b = 1 3 the rows are 0 1 1, 0 1 1 and 0 1 2, which gives 2.
    rows.assign(2 * (m + 1), 0);
    qsizetype* previous = rows.data();
    qsizetype* fresh = previous + m + 1;
    const int* second = b.constData();
    for (int word : a) {
        fresh[0] = 0;
        for (qsizetype j = 0; j < m; ++j)
            fresh[j + 1] = word == second[j] ? previous[j] + 1 : std::max(previous[j + 1], fresh[j]);
        std::swap(previous, fresh);
    }
    // The swap after each word leaves the newest row in `previous`.
    return previous[m];
}

bool MeetingWords::holds(const QList<int>& words, const QList<int>& run) {
    if (run.contains(-1)) return false;  // a word the transcript never has
    // An empty run is found at the start of any non-empty list, but not in an empty one.
    return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

QString MeetingWords::trimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && blank(text[from])) ++from;
    while (to > from && blank(text[to - 1])) --to;
    return text.mid(from, to - from);
}

}  // namespace quillmore

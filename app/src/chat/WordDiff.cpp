// The word diff of an answer and its stronger version.
#include "chat/WordDiff.h"

#include <utility>
#include <vector>

namespace quillmore::WordDiff {
namespace {

// Splits both texts at white space, gives each word a key, and fills a table of longest common run
// lengths from the ends of the texts backwards. A forward walk through that table then emits the
// words in order, and push() joins neighbours with the same op into one piece. Keys decide which
// words match; the words as written decide whether a match counts as unchanged.
bool isPunctuation(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Punctuation_Connector:
        case QChar::Punctuation_Dash:
        case QChar::Punctuation_Open:
        case QChar::Punctuation_Close:
        case QChar::Punctuation_InitialQuote:
        case QChar::Punctuation_FinalQuote:
        case QChar::Punctuation_Other:
            return true;
        default:
            return false;
    }
}

// The word in lower case with the punctuation at both its ends removed; inner marks stay.
QString key(const QString& word) {
    // Whole code points are tested, so a mark that takes two UTF-16 units is not split. "(Don't,"
    // becomes "don't". A word made of punctuation alone gets an empty key and matches any other
    // such word.
    const QList<uint> scalars = word.toLower().toUcs4();
    qsizetype first = 0;
    qsizetype last = scalars.size();
    while (first < last && isPunctuation(scalars[first])) ++first;
    while (last > first && isPunctuation(scalars[last - 1])) --last;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(scalars.constData()) + first, last - first);
}

void push(QList<Piece>& out, const QString& word, Op op) {
    if (!out.isEmpty() && out.last().op == op) {
        out.last().text += ' ' + word;
        return;
    }
    out.append({word, op});
}

}  // namespace

QStringList words(const QString& text) {
    QStringList out;
    QString word;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isSpace(c)) {
            // The exchange hands over the finished word and leaves an empty one to build on, so a
            // run of spaces adds nothing.
            if (!word.isEmpty()) out.append(std::exchange(word, QString()));
            continue;
        }
        word += QString::fromUcs4(&c, 1);
    }
    if (!word.isEmpty()) out.append(word);
    return out;
}

QList<Piece> pieces(const QString& from, const QString& to) {
    const QStringList a = words(from);
    const QStringList b = words(to);
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    QStringList keyA;
    QStringList keyB;
    for (const QString& w : a) keyA.append(key(w));
    for (const QString& w : b) keyB.append(key(w));

    // L[i][j]: the longest common run of keys of a[i..] and b[j..], one row of m + 1 per i.
    std::vector<qint32> table(static_cast<size_t>((n + 1) * (m + 1)), 0);
    // The extra last row and column stay zero and stand for a text that has run out, so the loops
    // can read i + 1 and j + 1 untested. Memory grows with the product of the word counts: 500
    // words against 500 take about 1 MB.
    const auto at = [&](qsizetype i, qsizetype j) -> qint32& { return table[static_cast<size_t>(i * (m + 1) + j)]; };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = keyA[i] == keyB[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));

    QList<Piece> out;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && keyA[i] == keyB[j]) {
            push(out, b[j], a[i] == b[j] ? Op::same : Op::added);
            ++i;
            ++j;
        } else if (i < n && (j == m || at(i, j + 1) < at(i + 1, j))) {
            push(out, a[i], Op::removed);
            ++i;
        } else {
            // Equal table values also end here, so in a replacement the new word comes before the
            // old: "red car" to "red bus" gives same "red", added "bus", removed "car".
            push(out, b[j], Op::added);
            ++j;
        }
    }
    return out;
}

}  // namespace quillmore::WordDiff

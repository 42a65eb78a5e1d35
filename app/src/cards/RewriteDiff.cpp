/*
 * Compares two texts token by token, either as edits to apply to the old one or as formatted runs
 * to display. Both edits() and attributed() cut the texts at grapheme clusters, bring the tokens
 * to NFC and pass them to difference(), then walk the tokens with the flags it returns. edits()
 * works on fine tokens that include spaces and punctuation, while attributed() compares whole
 * words only. Positions are QString's UTF-16 units in the text as given, not in its normalised
 * form.
 */
#include "cards/RewriteDiff.h"

#include "preferences/Theme.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

namespace quillmore::RewriteDiff {

namespace {

// Decides where fineTokens() cuts: neighbours of class space or word stay together, while each
// cluster of class other is a token of its own.
enum class CharClass { space, word, other };

// Calls `each(start, end)` for every grapheme cluster of `text`.
template <typename Each>
void forGraphemes(const QString& text, Each each) {
    if (text.isEmpty()) return;
    // Kept for each thread because a break iterator holds its text and position. For the same
    // reason `each` must not call forGraphemes() again: the inner walk would move the outer one's
    // iterator.
    thread_local std::unique_ptr<icu::BreakIterator> clusters = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    // If ICU could not make the iterator, each UTF-16 unit is reported as a cluster; the pieces
    // still cover the whole text.
    if (!clusters) {
        for (qsizetype i = 0; i < text.size(); ++i) each(i, i + 1);
        return;
    }
    // The alias borrows the text's buffer without copying it, so the iterator's text is valid only
    // during this call and is set anew before each walk.
    const icu::UnicodeString alias(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    clusters->setText(alias);
    int32_t start = clusters->first();
    for (int32_t end = clusters->next(); end != icu::BreakIterator::DONE; start = end, end = clusters->next())
        each(qsizetype(start), qsizetype(end));
}

// `at` must lie inside the text. A surrogate without its partner is returned as its own value.
char32_t firstScalar(const QString& text, qsizetype at) {
    const QChar high = text[at];
    if (high.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(high, text[at + 1]);
    return high.unicode();
}

bool isWhite(char32_t c) { return u_hasBinaryProperty(UChar32(c), UCHAR_WHITE_SPACE); }

CharClass classOf(char32_t c) {
    if (isWhite(c)) return CharClass::space;
    if (u_hasBinaryProperty(UChar32(c), UCHAR_ALPHABETIC) ||
        u_getIntPropertyValue(UChar32(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE)
        return CharClass::word;
    switch (c) {
        // These marks count as part of a word, so "don't", "well-known" and "#tag" are each a
        // single token and are replaced whole.
        case U'@': case U'#': case U'_': case U'\'': case U'\u2019': case U'-': return CharClass::word;
        default: return CharClass::other;
    }
}

bool startsWhite(const QString& token) { return !token.isEmpty() && isWhite(firstScalar(token, 0)); }

// What Myers' algorithm found: the removed tokens of a and the inserted ones of b.
struct Script {
    // One flag for each token of a here, and of b below. Tokens without a flag are the matched
    // ones, and they pair up in order.
    std::vector<bool> removed;
    std::vector<bool> inserted;
};

// Myers' greedy shortest edit script over tokens already in a comparable form (NFC).
Script difference(const QStringList& a, const QStringList& b) {
    const int n = int(a.size()), m = int(b.size());
    Script script{std::vector<bool>(size_t(n), false), std::vector<bool>(size_t(m), false)};
    const int most = n + m;
    if (most == 0) return script;
    // Diagonals run from -most to most and each pass looks one further on both sides. With most =
    // 4 the offset is 5 and the 11 slots hold -5 to 5.
    const int offset = most + 1;
    std::vector<int> v(size_t(2 * most + 3), 0);
    // Each kept copy holds V over the diagonals -(d+1)..(d+1) as it was before pass d.
    std::vector<std::vector<int>> trace;
    int finalD = -1;
    for (int d = 0; d <= most && finalD < 0; ++d) {
        trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
        for (int k = -d; k <= d; k += 2) {
            // Takes the neighbour that got further: from k + 1 by inserting a token of b, x
            // unchanged, or from k - 1 by removing one of a, x plus 1. Pass 0 reads the zero
            // stored for diagonal 1, which starts it at the origin.
            int x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                        ? v[size_t(offset + k + 1)]
                        : v[size_t(offset + k - 1)] + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) ++x, ++y;
            v[size_t(offset + k)] = x;
            if (x >= n && y >= m) {
                finalD = d;
                break;
            }
        }
    }
    // Walks back from the end to collect the flags. It stops before pass 0, which holds matches
    // only.
    int x = n, y = m;
    for (int d = finalD; d >= 1; --d) {
        const std::vector<int>& kept = trace[size_t(d)];
        const auto at = [&](int k) { return kept[size_t(k + d + 1)]; };
        const int k = x - y;
        // Must make the same choice as the forward pass, from the same values, or the path would
        // leave the one that was found.
        const int previous = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const int px = at(previous), py = px - previous;
        while (x > px && y > py) --x, --y;
        // With the matches undone one step remains: a changed y means a token of b was inserted,
        // otherwise a token of a was removed.
        if (y != py) script.inserted[size_t(py)] = true;
        else script.removed[size_t(px)] = true;
        x = px;
        y = py;
    }
    return script;
}

// An accented letter written as one code point or as two compares equal. The list keeps its order
// and length, so flags found on it apply to the original tokens.
QStringList comparable(const QStringList& tokens) {
    QStringList out;
    out.reserve(tokens.size());
    for (const QString& token : tokens) out << token.normalized(QString::NormalizationForm_C);
    return out;
}

}  // namespace

qsizetype graphemeCount(const QString& text) {
    qsizetype count = 0;
    forGraphemes(text, [&](qsizetype, qsizetype) { ++count; });
    return count;
}

// "Hi, there" gives "Hi", ",", " " and "there". The tokens joined again are exactly the text,
// which edits() needs for its positions.
QStringList fineTokens(const QString& text) {
    QStringList out;
    qsizetype start = 0;
    std::optional<CharClass> previous;
    forGraphemes(text, [&](qsizetype from, qsizetype) {
        const CharClass kind = classOf(firstScalar(text, from));
        // `previous` is set whenever from > start holds, since the first cluster begins at start.
        if (from > start && (kind != *previous || kind == CharClass::other)) {
            out << text.mid(start, from - start);
            start = from;
        }
        previous = kind;
    });
    if (start < text.size()) out << text.mid(start);
    return out;
}

// Splits at white space alone, so punctuation stays with its word: "Hi, there" gives "Hi,", " "
// and "there".
QStringList tokens(const QString& text) {
    QStringList out;
    qsizetype start = 0;
    std::optional<bool> previous;
    forGraphemes(text, [&](qsizetype from, qsizetype) {
        const bool white = isWhite(firstScalar(text, from));
        if (from > start && white != *previous) {
            out << text.mid(start, from - start);
            start = from;
        }
        previous = white;
    });
    if (start < text.size()) out << text.mid(start);
    return out;
}

// The edits come in ascending order, don't overlap, and have their ranges in `from`. From "a cat
// sat" to "a dog ran" gives one edit, at 2 with length 7 and replacement "dog ran", because the
// space between the two changes is taken in.
QList<Edit> edits(const QString& from, const QString& to) {
    const QStringList a = fineTokens(from), b = fineTokens(to);
    const Script script = difference(comparable(a), comparable(b));
    const qsizetype na = a.size(), nb = b.size();
    // The bounds are checked here because the joining step below looks one token ahead.
    const auto removed = [&](qsizetype i) { return i < na && script.removed[size_t(i)]; };
    const auto inserted = [&](qsizetype j) { return j < nb && script.inserted[size_t(j)]; };
    QList<Edit> out;
    qsizetype i = 0, j = 0, pos = 0;
    while (i < na || j < nb) {
        // Two tokens without flags are a matched pair, so both sides step on. pos grows by the
        // length in `from`, which can differ from that in `to` when only the normalisation
        // matched.
        if (!removed(i) && !inserted(j)) {
            pos += a[i].size();
            ++i, ++j;
            continue;
        }
        const qsizetype start = pos;
        QString replacement;
        for (;;) {
            while (removed(i)) pos += a[i++].size();
            if (inserted(j)) {
                replacement += b[j++];
                continue;
            }
            // One white-space token between two changes joins them into one edit.
            if (i < na && startsWhite(a[i]) && (removed(i + 1) || inserted(j + 1))) {
                pos += a[i++].size();
                // The range now covers this matched space, so the replacement has to bring it
                // back.
                replacement += b[j++];
                continue;
            }
            break;
        }
        out << Edit{{start, pos - start}, replacement};
    }
    return out;
}

// White space is left out of the comparison and taken from the new text, so a change in spacing
// alone is not highlighted. "big red car" to "red car" gives a struck "big", a plain space, then
// the new text unmarked.
QList<Run> attributed(const QString& from, const QString& to, bool showRemoved, const QColor& added) {
    QStringList oldWords;
    for (const QString& token : tokens(from))
        if (!startsWhite(token)) oldWords << token;
    const QStringList newTokens = tokens(to);
    QStringList newWords;
    for (const QString& token : newTokens)
        if (!startsWhite(token)) newWords << token;
    const Script script = difference(comparable(oldWords), comparable(newWords));

    QTextCharFormat plain;
    QTextCharFormat highlighted;
    highlighted.setBackground(added);
    QTextCharFormat struck;
    struck.setForeground(Theme::inkSoft.current());
    struck.setFontStrikeOut(true);

    QList<Run> out;
    const qsizetype oldCount = oldWords.size();
    qsizetype i = 0, j = 0;
    for (const QString& token : newTokens) {
        if (startsWhite(token)) {
            out << Run{token, plain};
            continue;
        }
        // Removed words go before the new word that follows them. i moves past them even when they
        // are not shown; otherwise it would no longer point at the old word matching the next
        // unflagged one.
        for (; i < oldCount && script.removed[size_t(i)]; ++i)
            if (showRemoved) out << Run{oldWords[i], struck} << Run{" ", plain};
        if (script.inserted[size_t(j)]) {
            out << Run{token, highlighted};
        } else {
            out << Run{token, plain};
            ++i;
        }
        ++j;
    }
    // Words removed after the last new word are left for this loop. From "one two" to "one" it
    // adds a plain space and a struck "two"; the space is added only when the last run doesn't
    // already end in white space.
    for (; i < oldCount && script.removed[size_t(i)]; ++i) {
        if (!showRemoved) continue;
        if (!out.isEmpty() && !startsWhite(out.last().text.right(1))) out << Run{" ", plain};
        out << Run{oldWords[i], struck};
    }
    return out;
}

}  // namespace quillmore::RewriteDiff

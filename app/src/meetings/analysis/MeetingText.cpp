/*
 * Passes the app's UTF-16 strings to ICU and brings the results back as Qt strings. Counting and
 * cutting by user-perceived characters first try a shortcut for text in which each unit is a
 * character of its own, and build an ICU break iterator only for the rest. A Pattern compiles its
 * expression once, in the constructor, and each search makes its own matcher from it, so searches
 * share nothing but the compiled form. ICU counts offsets in UTF-16 units as Qt does, so they pass
 * between the two unconverted.
 */
#include "meetings/analysis/MeetingText.h"

#include <unicode/brkiter.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <QtGlobal>

namespace quillmore::MeetingText {

namespace {

// This constructor makes a read-only alias of the text's buffer and copies nothing, so `text` must
// outlive the result and stay unchanged meanwhile.
icu::UnicodeString unicode(const QString& text) {
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString qt(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Text where every unit stands alone: no surrogates, no combining marks, no CR (of CR LF).
bool simple(const QString& text) {
    // Combining marks start at U+0300 and surrogates lie above it, so one comparison rules out
    // both: "é" as the single U+00E9 passes, "e" followed by U+0301 does not. CR is refused
    // because CR LF counts as one cluster.
    for (QChar c : text)
        if (c.unicode() >= 0x300 || c == u'\r') return false;
    return true;
}

// The offset after the first `count` grapheme clusters (the whole length when there are fewer).
qsizetype clusterEnd(const QString& text, qsizetype count) {
    if (simple(text)) return std::min(count, text.size());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> clusters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return std::min(count, text.size());
    const icu::UnicodeString u = unicode(text);
    // The iterator reads from `u` rather than from a copy, so `u` has to live as long as the
    // iterating does.
    clusters->setText(u);
    int32_t at = clusters->first();
    for (qsizetype taken = 0; taken < count; ++taken) {
        // Each step gives the offset where a cluster ends: for "e", U+0301, "a" and a count of 1
        // the result is 2. At DONE the last boundary stands, which is the text's length.
        const int32_t next = clusters->next();
        if (next == icu::BreakIterator::DONE) break;
        at = next;
    }
    return at;
}

}  // namespace

bool isLetter(char32_t c) { return (U_GET_GC_MASK(UChar32(c)) & U_GC_L_MASK) != 0; }
bool isNumber(char32_t c) { return (U_GET_GC_MASK(UChar32(c)) & U_GC_N_MASK) != 0; }
bool isMark(char32_t c) { return (U_GET_GC_MASK(UChar32(c)) & U_GC_M_MASK) != 0; }

QString lower(const QString& text) {
    // An owned copy, unlike unicode() above, because the mapping changes the string in place. The
    // root locale keeps the result independent of the user's language.
    icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    return qt(u.toLower(icu::Locale::getRoot()));
}

QString upper(const QString& text) {
    icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    return qt(u.toUpper(icu::Locale::getRoot()));
}

qsizetype characters(const QString& text) {
    if (simple(text)) return text.size();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> clusters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return text.size();
    const icu::UnicodeString u = unicode(text);
    clusters->setText(u);
    qsizetype count = 0;
    clusters->first();
    while (clusters->next() != icu::BreakIterator::DONE) ++count;
    return count;
}

QString upperFirst(const QString& text) {
    // Cutting after the whole cluster keeps a letter and its marks together. The upper-case form
    // may be longer than what it replaces: "ßa" becomes "SSa".
    const qsizetype first = clusterEnd(text, 1);
    return upper(text.left(first)) + text.mid(first);
}

struct Pattern::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

Pattern::Pattern(const QString& expression, bool ignoreCase) : compiled_(std::make_unique<Compiled>()) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    icu::UnicodeString source(reinterpret_cast<const UChar*>(expression.utf16()), int32_t(expression.size()));
    compiled_->pattern.reset(icu::RegexPattern::compile(source, ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, where, status));
    // The expressions are the app's own constants: one that does not compile is a fault here.
    Q_ASSERT(U_SUCCESS(status));
    // With the assertion compiled out, a null pattern marks the failure: firstMatch() then finds
    // nothing and replaceFirst() returns its text unchanged.
    if (U_FAILURE(status)) compiled_->pattern.reset();
}

Pattern::~Pattern() = default;

bool Pattern::foundIn(const QString& text) const { return firstMatch(text).has_value(); }

std::optional<Pattern::Match> Pattern::firstMatch(const QString& text) const {
    if (!compiled_->pattern) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // The matcher keeps a reference to its input, so the string needs a name here; a temporary
    // would be gone before find() runs.
    const icu::UnicodeString u = unicode(text);
    std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(u, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) return std::nullopt;
    Match match;
    match.whole = qt(matcher->group(status));
    // A group that took no part starts at -1, as in a(b)?c matched against "ac", and `group` is
    // then left empty.
    if (matcher->groupCount() >= 1 && matcher->start(1, status) >= 0) match.group = qt(matcher->group(1, status));
    return match;
}

QString Pattern::replaceFirst(const QString& text, const QString& with) const {
    if (!compiled_->pattern) return text;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString u = unicode(text);
    std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(u, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) return text;
    const int32_t start = matcher->start(status);
    const int32_t end = matcher->end(status);
    if (U_FAILURE(status)) return text;
    // Joining the pieces by hand keeps a "$1" in `with` as plain text, where ICU's own replacement
    // would read it as a group.
    return text.left(start) + with + text.mid(end);
}

}  // namespace quillmore::MeetingText

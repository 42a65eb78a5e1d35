/*
 * Compiles a pattern with ICU and turns its matcher's results into UTF-16 positions. Both public
 * searches go through find(), which returns an empty list when the pattern did not compile or ICU
 * reports an error at the start.
 */
#include "cards/IcuRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace quillmore {

namespace {

// Wraps the string's UTF-16 buffer without copying it, so the QString must stay alive and
// unchanged while the result is in use.
icu::UnicodeString alias(const QString& text) {
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

}  // namespace

IcuRegex::IcuRegex(const QString& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    pattern_.reset(icu::RegexPattern::compile(alias(pattern), 0, where, status));
    if (U_FAILURE(status)) pattern_.reset();
}

IcuRegex::~IcuRegex() = default;

QList<IcuRegex::Match> IcuRegex::matches(const QString& text) const { return find(text, true); }

std::optional<IcuRegex::Match> IcuRegex::firstMatch(const QString& text) const {
    const QList<Match> found = find(text, false);
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

QList<IcuRegex::Match> IcuRegex::find(const QString& text, bool all) const {
    QList<Match> out;
    if (!pattern_) return out;
    const icu::UnicodeString input = alias(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(input, status));
    if (U_FAILURE(status)) return out;
    while (matcher->find(status) && U_SUCCESS(status)) {
        Match match;
        match.start = matcher->start(status);
        match.end = matcher->end(status);
        for (int32_t group = 0; group <= matcher->groupCount(); ++group) {
            // ICU gives -1 for a group that took no part: (a)|(b) on "b" yields (-1, 0) for group
            // 1 and (0, 1) for group 2.
            const int32_t from = matcher->start(group, status);
            if (from < 0) match.groups.append(TextRange{-1, 0});
            else match.groups.append(TextRange{from, matcher->end(group, status) - from});
        }
        out.append(match);
        if (!all) break;
    }
    return out;
}

}  // namespace quillmore

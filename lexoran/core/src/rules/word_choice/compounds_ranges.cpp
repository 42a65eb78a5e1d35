// Spacing, hyphens and dashes in compounds and ranges.
#include "rules/word_choice/compounds_ranges.h"

#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// Covers the en dash as well, although the pattern of kNumericRangeEnDash takes just a hyphen or
// an em dash between its numbers. A neighbour such as the "1–" in "1–2-3" therefore still marks a
// chain.
bool is_dash(const Token& token) {
    return token.kind.is_punctuation_kind(Punctuation::Hyphen) || token.kind.is_punctuation_kind(Punctuation::EnDash) ||
           token.kind.is_punctuation_kind(Punctuation::EmDash);
}

// The bounds shut out the space, the control characters and DEL, and the three letter and digit
// ranges are then taken away. The apostrophe is left in, so next_word cuts "wasn't" down to
// "wasn".
bool is_ascii_punctuation(char32_t c) {
    return c > U' ' && c < 0x7f && !(c >= U'a' && c <= U'z') && !(c >= U'A' && c <= U'Z') && !(c >= U'0' && c <= U'9');
}

// These are the code points with the Unicode White_Space property, so next_word also steps over a
// no-break space (0xa0) or an ideographic one (0x3000).
bool is_space(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == U'\v' || c == 0x85 ||
           c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f ||
           c == 0x205f || c == 0x3000;
}

// The word in the source right after `from`, past any white space, up to the next white space
// or ASCII punctuation.
std::u32string_view next_word(std::u32string_view source, std::size_t from) {
    while (from < source.size() && is_space(source[from])) ++from;
    // If nothing but white space follows, `from` has reached the size of the source here and the
    // result is an empty view. A caller must pass a `from` no larger than that size, because
    // substr throws beyond it.
    std::size_t end = from;
    while (end < source.size() && !is_space(source[end]) && !is_ascii_punctuation(source[end])) ++end;
    return source.substr(from, end - from);
}

}  // namespace

// The noun at the end is what makes the pair an adjective. In "left hand side" token 1 is the gap
// between "left" and "hand"; the hyphen replaces that gap alone, so both words keep their case.
const RuleRow kLeftRightHand{
    .name = "LeftRightHand",
    .pattern = seq(word_set({"left", "right"}), ws, "hand", ws, noun),
    .span = token(1),
    .suggestions = {replace_exactly("-")},
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "Use a hyphen in `left-hand` or `right-hand` when modifying a noun.",
    .description = "Ensures `left hand` and `right hand` are hyphenated when used as adjectives before a noun, such as "
                   "in `left-hand side` or `right-hand corner`.",
    .examples = {{"Look at the left hand side.", "Look at the left-hand side."}},
    .allows = {"He raised his right hand."},
};

// The second pattern is a veto on the same place in the text: in "like wise men" the five tokens
// end in a noun, so "wise" belongs to "men" and the match is dropped.
const RuleRow kLikewise{
    .name = "Likewise",
    .pattern = all_of(words("like wise"), unless(any_token, ws, any_token, ws, noun)),
    .suggestions = {replace("likewise")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Did you mean the closed compound `likewise`?",
    .description = "Looks for incorrect spacing inside the closed compound `likewise`.",
    .examples = {{"Like wise, I agree.", "Likewise, I agree."}},
    .allows = {"They seemed like wise men."},
};

// The verb has to be there for a match, but the span stops at token 2, so the replacement covers
// "no body" and leaves the verb as it was. In accept, m[2] is "body".
const RuleRow kNobody{
    .name = "Nobody",
    .pattern = seq(words("no body"), ws, verb),
    .reads_context = true,
    .accept = [](const Match& m) {
        // "no body was found": a body that is absent, not nobody.
        std::u32string_view next = next_word(m.source, m[2].span.end);
        // A form of "be" right after "body" points to the literal reading, whatever stands before
        // the phrase, so this test needs no context.
        if (eq_any_ignore_ascii_case_str(next, {"is", "be", "was", "were", "been", "being"})) return false;
        // "there was no body found", "with no body left": the object of a verb or preposition.
        return !m.preceded_by_word([](const Token& t, std::u32string_view) {
            return t.kind.is_verb() || t.kind.is_preposition();
        });
    },
    .span = tokens(0, 2),
    .suggestions = {replace("nobody")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Did you mean the closed compound `nobody`?",
    .description = "Looks for incorrect spacing inside the closed compound `nobody`.",
    .examples = {{"No body came to the party.", "Nobody came to the party."}},
    .allows = {"No body was found."},
};

// The pattern sees just number, dash, number, which also occurs inside phone numbers, dates and
// identifiers. The accept step looks at the tokens on both sides to rule those out. Token 1, the
// dash, is the part replaced, so the numbers stay untouched.
const RuleRow kNumericRangeEnDash{
    .name = "NumericRangeEnDash",
    .pattern = seq(number,
                   token_where([](const Token& t, std::u32string_view) {
                       return t.kind.is_punctuation_kind(Punctuation::Hyphen) ||
                              t.kind.is_punctuation_kind(Punctuation::EmDash);
                   }),
                   number),
    .reads_context = true,
    .accept = [](const Match& m) {
        // With no context there are no neighbours to inspect, and the pattern alone decides.
        if (!m.context) return true;
        // Part of a longer chain ("1-2-3", "2024-05-06") or an identifier ("CVE-2024-1234").
        Tokens before = m.context->before;
        Tokens after = m.context->after;
        std::size_t n = before.size();
        // Rejects the tail of a chain: for "2-3" in "1-2-3" the tokens before end in "1" and "-".
        // Testing n first matters, since n - 2 is unsigned and would wrap around on a shorter
        // list.
        if (n >= 2 && before[n - 2].kind.is_number() && is_dash(before[n - 1])) return false;
        // Rejects the head of a chain: for "1-2" in "1-2-3" the tokens after begin with "-" and
        // "3". Both tests are needed, as the match may start at either end.
        if (after.size() >= 2 && is_dash(after[0]) && after[1].kind.is_number()) return false;
        // Here the token before the dash is a word and not a number, so the chain tests above let
        // it through.
        if (n >= 2 && before[n - 1].kind.is_punctuation_kind(Punctuation::Hyphen) && before[n - 2].kind.is_word() &&
            eq_str(before[n - 2].get_ch(m.source), "cve")) {
            return false;
        }
        return true;
    },
    .span = token(1),
    .suggestions = {replace_exactly("–")},
    .kind = LintKind::Formatting,
    .priority = 63,
    .message = "Use an en dash (–) in ranges of numbers. Ignore this if it is math.",
    .description = "Replaces hyphens and em dashes with en dashes in isolated numeric ranges such as `12–14`.",
    .examples = {{"Read pages 12-14.", "Read pages 12–14."}},
    .allows = {"Call 1-2-3 now."},
};

const RuleRow kOffLimits{
    .name = "OffLimits",
    .pattern = seq("off", ws_or_hyphen, "limit"),
    .reads_context = true,
    .make = [](const Match& m) -> std::optional<Lint> {
        // "turn off limit switches": "off" belongs to the verb.
        if (m.preceded_by_word(context_predicates::off_limits_preceder)) return std::nullopt;
        // Works on a copy of the matched word, so its own capitals carry over to the plural.
        std::u32string plural(m.text(m.size() - 1));
        // The case of the last letter picks the case of the new one: "limit" becomes "limits" and
        // "LIMIT" becomes "LIMITS". The emptiness test has to come first, because back() needs a
        // character.
        plural.push_back(!plural.empty() && plural.back() == U'T' ? U'S' : U's');
        // Just the last token is replaced, so the writer's joint survives: "off limit" turns into
        // "off limits" and "off-limit" into "off-limits".
        return m.lint(last_token, {Suggestion::replace_with(std::move(plural))});
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom always uses the plural form.",
    .description = "Corrects `off-limit` to `off-limits`.",
    .examples = {{"The room is off-limit.", "The room is off-limits."}},
    .allows = {"Turn off limit switches first."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> compounds_ranges_rules() {
    // Being a local static, the array is built on the first call and lives until the program ends,
    // which keeps the returned span valid. A row defined above gets into this span by being listed
    // here.
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kLeftRightHand),
        chunk("word_choice", word_choice::kLikewise),
        chunk("word_choice", word_choice::kNobody),
        chunk("word_choice", word_choice::kNumericRangeEnDash),
        chunk("word_choice", word_choice::kOffLimits),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

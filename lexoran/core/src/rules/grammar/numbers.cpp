// Number rules: the rows, their hooks and the spelled-out words.
#include "rules/grammar/numbers.h"

#include <array>
#include <cmath>
#include <limits>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::numbers {

using namespace kit;

namespace {

// A power of two, so a double holds it exactly. The largest 64-bit integer is one less and has no
// exact double, which is why the limit is compared with this value.
constexpr double kTwoTo64 = 18446744073709551616.0;
// The gap between 1.0 and the next double. It serves below as the largest fraction that still
// counts as none.
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The value as an unsigned integer, saturated: a value of 2^64 or more (or a NaN) would make the
// conversion undefined.
std::uint64_t saturated_u64(double value) {
    // Written as a negated comparison so that NaN, for which each ordered comparison is false,
    // ends up here together with zero and the negative values.
    if (!(value > 0)) return 0;
    if (value >= kTwoTo64) return std::numeric_limits<std::uint64_t>::max();
    // Drops the fraction, so 3.9 would give 3; the callers in this code are meant for whole values
    // and test for that beforehand.
    return static_cast<std::uint64_t>(value);
}

// ---- CorrectNumberSuffix.

bool is_ordinal_number(const Token& t, std::u32string_view) {
    const Number* n = t.kind.as_number();
    return n && n->suffix;
}

// Takes the whole number and returns the English ordinal ending. 11, 12 and 13 are settled before
// the last digit is looked at: 111 leaves 11 and gets "th", while 21 leaves 21 and gets "st" from
// its last digit 1.
const char* expected_suffix(std::uint64_t n) {
    const std::uint64_t last_two = n % 100;
    if (last_two >= 11 && last_two <= 13) return "th";
    switch (n % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

std::optional<Lint> correct_number_suffix_lint(const Match& m) {
    if (m.size() != 1) return std::nullopt;
    const Number* n = m[0].kind.as_number();
    if (!n || !n->suffix) return std::nullopt;
    const double value = n->value;
    // Refuses negative values, NaN, values above 2^64 and those with a fraction. Exactly 2^64 is
    // let in and saturates to a number ending in 15 instead of 16; both take "th", so the result
    // is the same.
    if (!(value >= 0 && value <= kTwoTo64) || value - std::floor(value) > kEpsilon) return std::nullopt;
    const char* expected = expected_suffix(saturated_u64(value));
    if (std::string_view(suffix_text(*n->suffix)) == expected) return std::nullopt;
    const Span span = m[0].span;
    // The suffix is taken to be the last two characters of the token, so a shorter token has no
    // room for one, and the subtraction below would reach past its start.
    if (span.len() < 2) return std::nullopt;
    // Filled in by hand because the span covers just part of a token, while m.lint works on whole
    // tokens. For "11st" it marks "st" and offers "th"; the digits stay as they were typed.
    Lint lint;
    lint.span = Span(span.end - 2, span.end);
    lint.lint_kind = m.row.kind;
    // The suffixes are plain ASCII literals, so decoding them as UTF-8 succeeds and the result can
    // be dereferenced.
    lint.suggestions.push_back(Suggestion::replace_with(*common::utf8::decode(expected)));
    lint.message = std::string(m.row.message);
    lint.priority = m.row.priority;
    return lint;
}

// ---- SpelledNumbers.

bool is_small_whole_number(const Token& t, std::u32string_view) {
    const Number* n = t.kind.as_number();
    // "4th" carries a suffix and is left to the ordinal rule.
    if (!n || n->suffix) return false;
    // Accepts 0 up to but not including 10 without a fraction: 5 and 3.0 pass, 2.5 and 10 do not.
    return n->value >= 0 && n->value < 10.0 && std::fabs(n->value - std::floor(n->value)) < kEpsilon;
}

std::optional<Lint> spelled_numbers_lint(const Match& m) {
    if (m.size() != 1) return std::nullopt;
    const Number* n = m[0].kind.as_number();
    if (!n) return std::nullopt;
    // The pattern lets through 0 to 9, well inside the range that spell_out_number covers; the
    // check for an empty result still guards the dereference below. 3.0 becomes 3 and then
    // "three".
    auto words = spell_out_number(saturated_u64(n->value));
    if (!words) return std::nullopt;
    return m.lint(whole, {Suggestion::replace_with(*common::utf8::decode(*words))});
}

// ---- PluralDecades.

bool reads_any(const Token& t, std::u32string_view source, std::initializer_list<std::string_view> words) {
    return t.kind.is_word() && eq_any_ignore_ascii_case_str(t.get_ch(source), words);
}
bool is_hyphen(const Token& t) { return t.kind.is_punctuation_kind(Punctuation::Hyphen); }
bool is_plus(const Token& t) { return t.kind.is_punctuation_kind(Punctuation::Plus); }
bool is_preposition(const Token& t) {
    const DictWordMetadata* m = t.kind.metadata();
    return m && m->preposition;
}
bool is_possessive_determiner(const Token& t) {
    const DictWordMetadata* m = t.kind.metadata();
    return m && m->is_possessive_determiner();
}

// The tokens around the match: before(1) is the nearest one to the left.
struct Around {
    Tokens before_tokens;
    Tokens after_tokens;
    // `i` counts from 1, and 0 is not a valid argument here or in after(). With three tokens to
    // the left, before(1) is index 2, before(3) is index 0 and before(4) is null, so callers can
    // ask for any distance and test the pointer.
    const Token* before(std::size_t i) const {
        return i <= before_tokens.size() ? &before_tokens[before_tokens.size() - i] : nullptr;
    }
    const Token* after(std::size_t i) const { return i <= after_tokens.size() ? &after_tokens[i - 1] : nullptr; }
};

// Kept at namespace scope so that the array behind the list lives as long as the program and can
// be handed to reads_any from both decade functions.
const std::initializer_list<std::string_view> kEarlyMidLate = {"early", "mid", "late"};

// Without a suggestion the lint still marks the match and shows the message, but offers no
// replacement; that is the form for an unsure case.
std::optional<Lint> decade_lint(const Match& m, std::optional<std::u32string> suggestion, std::string_view message) {
    std::vector<Suggestion> suggestions;
    if (suggestion) suggestions.push_back(Suggestion::replace_with(std::move(*suggestion)));
    auto lint = m.lint(whole, std::move(suggestions));
    if (lint) lint->message = std::string(message);
    return lint;
}

bool followed_by_style(const Around& a, std::u32string_view source) {
    const Token* a1 = a.after(1);
    const Token* a2 = a.after(2);
    // Accepts "80's style" and "80's-style".
    return a1 && a2 && (a1->kind.is_whitespace() || is_hyphen(*a1)) && reads_any(*a2, source, {"style"});
}

// A four-digit year with "'s" may be a proper possessive, as in "1980's best film", so it is
// reported just where the surrounding words point to the decade; otherwise the result is empty.
std::optional<Lint> four_digit_decade(const Match& m, const Around& a, std::u32string_view digits,
                                      std::u32string_view s) {
    const Token* b1 = a.before(1);
    const Token* b2 = a.before(2);
    const bool has_previous = b1 && b2 && (b1->kind.is_whitespace() || is_hyphen(*b1)) && b2->kind.is_word();
    auto lint = [&] {
        return decade_lint(m, std::u32string(digits) + std::u32string(s),
                           "Plural decades do not use an apostrophe before the `s`");
    };
    // Must come before the hyphen test below: "mid-1980's" is a decade and gets "1980s", while
    // other hyphenated words in front end the search.
    if (has_previous && reads_any(*b2, m.source, kEarlyMidLate)) return lint();
    // "pre-1980's": a prefix, not a sentence about the decade.
    if (has_previous && is_hyphen(*b1)) return std::nullopt;
    if (followed_by_style(a, m.source)) return lint();
    const Token* b3 = a.before(3);
    const Token* b4 = a.before(4);
    // The pattern "in the 1980's", read from right to left: a space, "the", a space and a
    // preposition. The hyphen case has already returned, but the whitespace test states the
    // condition in full.
    if (has_previous && b1->kind.is_whitespace() && reads_any(*b2, m.source, {"the"}) && b3 && b4 &&
        b3->kind.is_whitespace() && is_preposition(*b4)) {
        return lint();
    }
    return std::nullopt;
}

std::optional<Lint> two_digit_decade(const Match& m, const Around& a, std::u32string_view digits,
                                     std::u32string_view s) {
    // Decade gives "'80s", Age gives "80s", Unsure gives a lint without a replacement, and None
    // gives no lint. Two digits can mean years or an age, so the words around them choose between
    // these.
    enum class Outcome { Decade, Age, Unsure, None };
    const Token* b1 = a.before(1);
    const Token* b2 = a.before(2);
    const Token* b3 = a.before(3);
    const Token* b4 = a.before(4);
    auto early_mid_late = [&] {
        // "his late 20's" speaks of an age because a possessive determiner stands before "late";
        // "the late 80's" has none and is a decade.
        return b3 && b3->kind.is_whitespace() && b4 && is_possessive_determiner(*b4) ? Outcome::Age : Outcome::Decade;
    };
    // The fallback when the words before decide nothing: "style" after the match means a decade,
    // anything else stays unsure.
    auto look_after = [&] { return followed_by_style(a, m.source) ? Outcome::Decade : Outcome::Unsure; };
    Outcome outcome = Outcome::None;
    // The tests run from the nearest token outwards, and the first that fits wins. "in the 80's"
    // is tried first and gives a decade, "her 20's" gives an age, and "Windows 10's" is a product
    // name with a possessive, so that exception is limited to the digits "10".
    if (b1 && b1->kind.is_whitespace() && b2) {
        if (b2->kind.is_word()) {
            if (reads_any(*b2, m.source, {"the"}) && b3 && b3->kind.is_whitespace() && b4 && is_preposition(*b4)) {
                outcome = Outcome::Decade;
            } else if (is_possessive_determiner(*b2)) {
                outcome = Outcome::Age;
            } else if (eq_str(digits, "10") && reads_any(*b2, m.source, {"windows", "xcode", "android"})) {
                outcome = Outcome::None;
            } else if (reads_any(*b2, m.source, kEarlyMidLate)) {
                outcome = early_mid_late();
            } else {
                outcome = look_after();
            }
        } else {
            outcome = look_after();
        }
    } else if (b1 && is_hyphen(*b1)) {
        // The hyphenated form of the test above: "mid-80's" is judged like "mid 80's".
        outcome = b2 && reads_any(*b2, m.source, kEarlyMidLate) ? early_mid_late() : look_after();
    } else if (b1 && is_plus(*b1)) {
        // "c++20's": the name of a language standard.
        const bool language = eq_str(digits, "20") && b2 && is_plus(*b2) && b3 && reads_any(*b3, m.source, {"c"});
        outcome = language ? Outcome::None : look_after();
    } else {
        outcome = look_after();
    }
    constexpr std::string_view kMessage =
        "To refer to a decade the apostrophe must be before the decade. To refer to an age range, use no apostrophe.";
    switch (outcome) {
        // Moves the apostrophe to the front: "from the 80's" is a decade after a preposition and
        // "the", so "80's" becomes "'80s". The Age case just drops it.
        case Outcome::Decade: return decade_lint(m, U"'" + std::u32string(digits) + std::u32string(s), kMessage);
        case Outcome::Age: return decade_lint(m, std::u32string(digits) + std::u32string(s), kMessage);
        case Outcome::Unsure: return decade_lint(m, std::nullopt, kMessage);
        case Outcome::None: break;
    }
    return std::nullopt;
}

std::optional<Lint> plural_decades_lint(const Match& m) {
    if (m.size() != 3) return std::nullopt;
    std::u32string_view digits = m.text(0);
    std::u32string_view s = m.text(2);
    // Works on the digits as written, not on the value. "80" and "1980" go on; "1985" does not end
    // in 0, and "100" has the wrong length. The length test comes first, so back() is not called
    // on empty text.
    if ((digits.size() != 2 && digits.size() != 4) || digits.back() != U'0') return std::nullopt;
    Around around;
    // Without context both spans stay empty and each lookup returns null. A two-digit match then
    // ends as unsure, and a four-digit one gives no lint.
    if (m.context) around = {m.context->before, m.context->after};
    return digits.size() == 4 ? four_digit_decade(m, around, digits, s) : two_digit_decade(m, around, digits, s);
}

// ---- MostNumber.

std::optional<Lint> most_number_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    std::u32string_view noun = m.text(2);
    static constexpr std::array<std::u32string_view, 3> kForAmount = {U"largest", U"greatest", U"maximum"};
    static constexpr std::array<std::u32string_view, 3> kForNumber = {U"highest", U"largest", U"maximum"};
    // The order of the candidates is the order of the suggestions, and it differs by noun:
    // "highest number" comes first for "number", "largest amount" for "amount".
    const auto& candidates = noun == U"amount" ? kForAmount : kForNumber;
    // The replaced range includes the noun, so the noun is added back after each candidate. The
    // whole range also serves as the model for the letter case of the new text.
    std::u32string_view replaced = m.text(tokens(0, 2));
    std::vector<Suggestion> suggestions;
    for (std::u32string_view candidate : candidates) {
        suggestions.push_back(
            Suggestion::replace_with_match_case(std::u32string(candidate) + U" " + std::u32string(noun), replaced));
    }
    auto lint = m.lint(tokens(0, 2), std::move(suggestions));
    if (lint) lint->message = "`Most` is not standard before `" + common::utf8::encode(noun) + "`.";
    return lint;
}

}  // namespace

// Splits the number into a round head and a rest and spells both by calling itself. 342 gives 300
// and 42, and 42 gives 40 and 2, so the result is "three hundred forty-two". Values above 999 have
// no spelling here and return empty.
std::optional<std::string> spell_out_number(std::uint64_t n) {
    static constexpr const char* kSmall[] = {"zero",    "one",     "two",       "three",    "four",
                                             "five",    "six",     "seven",     "eight",    "nine",
                                             "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
                                             "twenty"};
    // Indexed by the tens digit. The first entries are there to keep the index in step, as the
    // numbers up to 20 have been answered from kSmall before this table is read.
    static constexpr const char* kTens[] = {"", "ten", "twenty", "thirty", "forty", "fifty", "sixty", "seventy",
                                            "eighty", "ninety"};
    if (n > 999) return std::nullopt;
    if (n <= 20) return kSmall[n];
    // Has to come before the split: for 300 the head would be 300 again and the call would not
    // end. The same holds for the round tens on the next line.
    if (n % 100 == 0) return *spell_out_number(n / 100) + " hundred";
    if (n <= 100 && n % 10 == 0) return kTens[n / 10];
    const std::uint64_t place = n < 100 ? 10 : 100;
    const std::uint64_t head = (n / place) * place;
    // Both parts are below 1000, so the dereferences hold, and the rest is not zero because round
    // numbers have returned above. Tens and ones are joined by a hyphen, hundreds and the rest by
    // a space.
    return *spell_out_number(head) + (n < 100 ? "-" : " ") + *spell_out_number(n - head);
}

// The pattern takes in each number with a suffix, right or wrong; the hook compares it with the
// expected one, so "3rd" and "111th" pass through without a lint.
const RuleRow kCorrectNumberSuffix{
    .name = "CorrectNumberSuffix",
    .scope = Scope::Document,
    .pattern = token_where(is_ordinal_number),
    .make = correct_number_suffix_lint,
    .kind = LintKind::Miscellaneous,
    .priority = 127,
    .message = "This number needs a different suffix to sound right.",
    .description = "When making quick edits, it is common for authors to change the value of a number without "
                   "changing its suffix. This rule looks for these cases, for example: `2st`.",
    .examples = {
        {"She came 2st in the race.", "She came 2nd in the race."},
        {"It is the 11st time.", "It is the 11th time."},
    },
    .allows = {"She came 3rd, and he came 111th."},
};

const RuleRow kSpelledNumbers{
    .name = "SpelledNumbers",
    .scope = Scope::Document,
    .pattern = token_where(is_small_whole_number),
    .make = spelled_numbers_lint,
    .kind = LintKind::Readability,
    .priority = 63,
    .message = "Try to spell out numbers less than ten.",
    .description = "Most style guides recommend that you spell out numbers less than ten.",
    .examples = {{"I have 5 cats, 0 dogs and 3.0 birds.", "I have five cats, zero dogs and three birds."}},
    .allows = {"I have 2.5 cats, 10 dogs and a 4th bird."},
};

// `reads_context` is needed because the hook judges a match by up to four tokens before it and two
// after. The row has no message of its own, since decade_lint sets one for both lengths.
const RuleRow kPluralDecades{
    .name = "PluralDecades",
    .scope = Scope::Sentence,
    .pattern = seq(cardinal_number, apostrophe, "s"),
    .reads_context = true,
    .make = plural_decades_lint,
    .kind = LintKind::Usage,
    .priority = 127,
    .description = "Flags plural decades erroneously using an apostrophe before the `s`",
    .examples = {
        {"Music was different in the 1980's.", "Music was different in the 1980s."},
        {"He loved music from the 80's style.", "He loved music from the '80s style."},
    },
    .allows = {"Music was different in the 1980s.", "Windows 10's settings changed."},
};

// The second part skips "most", the space, the noun and one more token, and requires "of" in fifth
// place. It limits the rule to "most number of votes" and the like; the hook still replaces just
// the first three tokens.
const RuleRow kMostNumber{
    .name = "MostNumber",
    .pattern = all_of(seq("most", ws, word_set({"amount", "number"})),
                      seq(any_token, any_token, any_token, any_token, "of")),
    .make = most_number_lint,
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .description = "Corrects `most number` and `most amount`",
    .examples = {
        {"She got the most number of votes.", "She got the highest number of votes."},
    },
    .allows = {"She got the highest number of votes."},
};

}  // namespace lexoran_core::linting::numbers

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> numbers_rules() {
    // A static array, as the returned span refers to its elements after the call has ended.
    static const Rule rules[] = {
        plain("numbers", numbers::kCorrectNumberSuffix),
        chunk("numbers", numbers::kMostNumber),
        plain("numbers", numbers::kSpelledNumbers),
        plain("numbers", numbers::kPluralDecades),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

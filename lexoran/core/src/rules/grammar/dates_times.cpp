// Date and time rules: the rows and their hooks.
#include "rules/grammar/dates_times.h"

#include <limits>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_ext.h"
#include "text/char_string.h"
#include "text/expr/phrase_exprs.h"
#include "text/patterns/implies_quantity.h"
#include "text/patterns/nominal_phrase.h"
#include "text/token_string_ext.h"

namespace lexoran_core::linting::dates_times {

using namespace kit;

namespace {

using common::utf8::encode;

// Finds lowercase month names, abbreviated time units and faulty wordings about days, durations
// and "all time", and proposes corrections. A rule row holds a token pattern and its texts; rows
// that need to inspect the match, build a replacement or stay silent name a hook through `.make`,
// and the others state their span and suggestion directly. A hook gets the matched tokens and, for
// some rows, the context around them, and returns no lint when the wording turns out to be
// acceptable. The hooks index tokens by position, whitespace included, so a change to a pattern
// must be checked against the offsets in its hook. The function at the end collects the rows for
// registration.
std::u32string join_text(Tokens tokens, std::u32string_view source) {
    return std::u32string(get_ch(tokens, source).value_or(std::u32string_view()));
}

// ---- Months.

constexpr std::string_view kMonthNames[] = {"january", "february", "march",     "april",   "may",      "june",
                                            "july",    "august",   "september", "october", "november", "december"};

const Pattern kAmbiguousMonths = shared(word_set({"march", "may", "august"}));

// The value truncated to 32 bits, saturated so that no value makes the conversion undefined.
std::uint32_t saturated_u32(double value) {
    // Written as a negation so that NaN, which fails every comparison, returns 0 along with zero
    // and the negatives.
    if (!(value > 0)) return 0;
    if (value >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

// The number that turns an ambiguous word into a month: a day from 1 to 31 or a year from 1500 to
// 2500, both ends included. "may 5" and "may 2024" pass, "may 40" does not. The fraction is cut
// off first, so 31.5 counts as 31 and 0.5 as 0.
bool is_day_or_year(const Token& t, std::u32string_view) {
    const Number* n = t.kind.as_number();
    if (!n) return false;
    const std::uint32_t v = saturated_u32(n->value);
    return (v >= 1 && v <= 31) || (v >= 1500 && v <= 2500);
}

// The match may be the month alone, a word before it ("in may") or a number after it ("may 2024"),
// so the loop searches for the month token instead of relying on a fixed index. The first month
// found decides the result.
std::optional<Lint> months_lint(const Match& m) {
    for (std::size_t i = 0; i < m.size(); ++i) {
        std::u32string_view text = m.text(i);
        if (!m[i].kind.is_word() || !eq_any_ignore_ascii_case_str(text, kMonthNames)) continue;
        // A month that already starts with a capital ends the whole match without a lint, so a
        // corrected text is not reported again.
        if (case_of(text.front()) == Case::Upper) return std::nullopt;
        // "listed in may be arbitrary", "next may have": the modal before its verb, not the month.
        if (m.followed_by_word([](const Token& t, std::u32string_view source) {
                return t.kind.is_verb_lemma() || eq_any_ignore_ascii_case_str(t.get_ch(source), {"not"});
            })) {
            return std::nullopt;
        }
        // Only the first letter changes, by the ASCII distance of 32: 'm' (109) becomes 'M' (77).
        // The suggestion is a plain replacement, because one that copied the case of the written
        // word would bring the lowercase letter back.
        std::u32string capital(text);
        if (capital[0] >= U'a' && capital[0] <= U'z') capital[0] -= 32;
        return m.lint(token(static_cast<int>(i)), {Suggestion::replace_with(std::move(capital))});
    }
    return std::nullopt;
}

// ---- ExpandTimeShorthands.

struct Shorthand {
    // `text` is the written shorthand. The hook takes `singular` or `plural` when the quantity
    // before it settles the number, and `undetermined` when it does not; that last form follows
    // the shorthand's own ending, "hour" for "hr" and "hours" for "hrs".
    std::u32string_view text;
    std::u32string_view singular;
    std::u32string_view plural;
    std::u32string_view undetermined;
};

constexpr Shorthand kTimeShorthands[] = {
    {U"hr", U"hour", U"hours", U"hour"},
    {U"hrs", U"hour", U"hours", U"hours"},
    {U"min", U"minute", U"minutes", U"minute"},
    {U"mins", U"minute", U"minutes", U"minutes"},
    {U"sec", U"second", U"seconds", U"second"},
    {U"secs", U"second", U"seconds", U"seconds"},
    {U"ms", U"millisecond", U"milliseconds", U"millisecond"},
    {U"msec", U"millisecond", U"milliseconds", U"millisecond"},
    {U"msecs", U"millisecond", U"milliseconds", U"milliseconds"},
};

// Must list the same words as the table above: a word found only here would match the pattern but
// get no lint, and a row found only there would never be reached.
const Pattern kTimeShorthandWords = shared(word_set({"hr", "hrs", "min", "mins", "sec", "secs", "ms", "msec", "msecs"}));

std::optional<Lint> expand_time_shorthands_lint(const Match& m) {
    if (m.size() < 2) return std::nullopt;
    // Three outcomes: true, false, or empty when the first token does not tell whether it means
    // one or several.
    const auto plural = patterns::ImpliesQuantity::implies_plurality(m[0], m.source);
    std::u32string_view written = m.text(m.size() - 1);
    for (const Shorthand& row : kTimeShorthands) {
        // An exact comparison, so a spelling with capitals such as "Hrs" finds no row and gives no
        // lint.
        if (row.text != written) continue;
        std::u32string_view full = !plural ? row.undetermined : *plural ? row.plural : row.singular;
        // Only the last token is replaced. With two tokens the shorthand directly follows the
        // quantity, so the replacement brings its own space: "3" and "hrs" become "3 hours". With
        // a separator between them, that token stays in the text and no space is added.
        std::u32string replacement = m.size() == 2 ? U" " : U"";
        replacement += full;
        auto lint = m.lint(last_token, {Suggestion::replace_with(std::move(replacement))});
        if (lint) lint->message = "Did you mean `" + encode(full) + "`?";
        return lint;
    }
    return std::nullopt;
}

// ---- DayAndAge.

std::optional<Lint> day_and_age_lint(const Match& m) {
    // The pattern gives seven tokens, with the words at 0, 2, 4 and 6 and whitespace between them.
    // The indexes used below depend on this.
    if (m.size() < 7) return std::nullopt;
    // Set only when the word before the match is a preposition, "is" or "it". Any other word
    // leaves it null, the same as a match with nothing before it.
    const Token* preceding = nullptr;
    if (m.context && m.context->before.size() >= 2 && m.context->before.back().kind.is_whitespace()) {
        const Token& word = m.context->before[m.context->before.size() - 2];
        const DictWordMetadata* meta = word.kind.metadata();
        if ((meta && meta->preposition) || eq_any_ignore_ascii_case_str(word.get_ch(m.source), {"is", "it"})) {
            preceding = &word;
        }
    }
    const bool correct = m.is(0, "this") && m.is(2, "day") && m.is(4, "and") && m.is(6, "age");
    // Builds the lint by hand because the span may start at the word before the match, outside the
    // matched tokens. Kind, message and priority still come from the row.
    auto lint_over = [&](Span span, std::string_view replacement) {
        Lint lint;
        lint.span = span;
        lint.lint_kind = m.row.kind;
        lint.suggestions.push_back(Suggestion::replace_with_match_case_str(replacement, span.get_content(m.source)));
        lint.message = std::string(m.row.message);
        lint.priority = m.row.priority;
        return lint;
    };
    const Span match(m[0].span.start, m[m.size() - 1].span.end);
    // Nothing before the match can serve as the idiom's "in", so the replacement supplies it.
    // "since" counts here too: it stays in the text and the phrase goes after it.
    if (!preceding || eq_str(preceding->get_ch(m.source), "since")) return lint_over(match, "in this day and age");
    // The four words are already right, so only the word before them matters. "in" and "for" are
    // accepted; another one is replaced alone, as in "of this day and age", which becomes "in this
    // day and age".
    if (correct) {
        if (eq_any_ignore_ascii_case_str(preceding->get_ch(m.source), {"in", "for"})) return std::nullopt;
        return lint_over(preceding->span, "in");
    }
    // The span takes in the preceding word, since the replacement starts with "in" itself. For "in
    // these days and ages" a span over the match alone would leave "in in this day and age".
    return lint_over(Span(preceding->span.start, match.end), "in this day and age");
}

// ---- SinceDuration.

// "FOR", "For" or "for" after the first two characters of the model; a one-character model
// counts as having a space second.
std::u32string cased_like(std::u32string_view model, std::u32string_view word) {
    // The second letter matters only when the first is a capital: "SINCE" gives "FOR", "Since"
    // gives "For", and "sINCE" gives "for".
    const bool first = !model.empty() && case_of(model[0]) == Case::Upper;
    const bool second = model.size() >= 2 && case_of(model[1]) == Case::Upper;
    std::u32string out(word);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if ((i == 0 && first) || (first && second)) {
            if (out[i] >= U'a' && out[i] <= U'z') out[i] -= 32;
        }
    }
    return out;
}

std::optional<Lint> since_duration_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    std::u32string_view last = m.text(m.size() - 1);
    // The pattern takes in a trailing "ago" or "old" so that it can be seen here; "since three
    // years ago" is already a point in time and is left alone.
    if (eq_any_ignore_ascii_case_str(last, {"ago", "old"})) return std::nullopt;
    // Starts at the whitespace after "since", so "for" is joined without adding a space: "for" + "
    // three years". The second suggestion keeps the whole match and appends the missing word,
    // "since three years ago", with its case taken from the last matched word.
    const std::u32string rest = join_text(m.tokens.subspan(1), m.source);
    const std::u32string all = join_text(m.tokens, m.source);
    return m.lint(whole, {Suggestion::replace_with(cased_like(m.text(0), U"for") + rest),
                          Suggestion::replace_with(all + U" " + cased_like(last, U"ago"))});
}

// ---- FewUnitsOfTimeAgo, InTimeFromNow, HyphenateNumberDay, BestOfAllTime.

std::optional<Lint> in_time_from_now_lint(const Match& m) {
    // Keeps the subtraction below from wrapping around, as the size is unsigned.
    if (m.size() < 4) return std::nullopt;
    std::u32string_view matched = m.text(whole);
    // Dropping two tokens removes "in" and its space; dropping the last four removes the space,
    // "from", the space and "now". "in two days from now" has nine tokens, giving "two days from
    // now" and, from the first five, "in two days". An adverb such as "about" survives in both.
    const std::u32string without_in = join_text(m.tokens.subspan(2), m.source);
    const std::u32string without_from_now = join_text(m.tokens.first(m.size() - 4), m.source);
    return m.lint(whole, {Suggestion::replace_with_match_case(without_in, matched),
                          Suggestion::replace_with_match_case(without_from_now, matched)});
}

std::optional<Lint> hyphenate_number_day_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    const Number* n = m[0].kind.as_number();
    if (!n) return std::nullopt;
    // Token 1 is the whitespace between the number and "day". The row's "-" replaces just that,
    // turning "4 day" into "4-day". The hook exists for the message, which quotes the number
    // found.
    auto lint = m.lint(token(1));
    if (lint) lint->message = "Use a hyphen in `" + n->to_string() + "-day` when forming an adjectival compound.";
    return lint;
}

bool is_noun_or_oov(const Token& t, std::u32string_view) { return t.kind.is_noun() || t.kind.is_oov(); }
// The exact complement of the test above, so the repetition in the BestOfAllTime pattern stops at
// the first noun or unknown word, which the next step then takes.
bool is_neither_noun_nor_oov(const Token& t, std::u32string_view source) { return !is_noun_or_oov(t, source); }

std::optional<Lint> best_of_all_time_lint(const Match& m) {
    if (m.size() == 0) return std::nullopt;
    std::u32string_view times = m.text(m.size() - 1);
    if (times.empty()) return std::nullopt;
    // The pattern ends in "times", so cutting the last character gives "time" with the written
    // case kept: "TIMES" becomes "TIME".
    return m.lint(last_token, {Suggestion::replace_with(std::u32string(times.substr(0, times.size() - 1)))});
}

}  // namespace

// Nine names match on their own; the ambiguous three need a neighbour that points to a month. The
// context is requested because the hook looks at the word after the match to tell the verb "may"
// from the month.
const RuleRow kMonths{
    .name = "Months",
    .pattern = any_of(word_set({"january", "february", "april", "june", "july", "september", "october", "november",
                                "december"}),
                      seq(word_set({"every", "by", "during", "in", "last", "next", "of", "until"}), ws,
                          kAmbiguousMonths),
                      seq(kAmbiguousMonths, ws, token_where(is_day_or_year))),
    .reads_context = true,
    .make = months_lint,
    .kind = LintKind::Miscellaneous,
    .priority = 126,
    .message = "Months should be written with a capital letter.",
    .description = "Detects months written with a lowercase first letter.",
    .examples = {
        {"We met in may 2024.", "We met in May 2024."},
        {"It opens in june.", "It opens in June."},
    },
    .allows = {"We met in May 2024.", "I may go on 5 May.", "The order they are listed in may be arbitrary."},
};

// The shorthand may follow the quantity directly or after whitespace or a hyphen. The hook tells
// these apart by the token count. There is no `.message`, as the hook writes one with the full
// word.
const RuleRow kExpandTimeShorthands{
    .name = "ExpandTimeShorthands",
    .pattern = seq(expr_of([] { return patterns::ImpliesQuantity(); }),
                   longest_of(kTimeShorthandWords, seq(ws_or_hyphen, kTimeShorthandWords))),
    .make = expand_time_shorthands_lint,
    .kind = LintKind::WordChoice,
    .priority = 31,
    .description = "Expands time-related abbreviations (`hr`, `hrs`, `min`, `mins`, `sec`, `secs`, `ms`, `msec`, "
                   "`msecs`) to their full forms (`hour`, `hours`, `minute`, `minutes`, `second`, `seconds`, "
                   "`millisecond`, `milliseconds`).",
    .examples = {
        {"It takes 3 hrs.", "It takes 3 hours."},
        {"Wait 5 min.", "Wait 5 minutes."},
    },
    .allows = {"It takes 3 hours."},
};

// Matches the correct "this day and age" as well, because whether it is right depends on the word
// before it, which the hook reads from the context.
const RuleRow kDayAndAge{
    .name = "DayAndAge",
    .pattern = seq(word_set({"this", "these"}), ws, word_set({"day", "days"}), ws,
                   word_set({"and", "in", "an", "on", "of"}), ws, word_set({"age", "ages"})),
    .reads_context = true,
    .make = day_and_age_lint,
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct idiom is `in this day and age`.",
    .description = "Fixes wrong variants of the idiom `in this day and age`.",
    .examples = {
        {"People still write letters in these days and ages.", "People still write letters in this day and age."},
    },
    .allows = {"People still write letters in this day and age."},
};

const RuleRow kSinceDuration{
    .name = "SinceDuration",
    .pattern = seq("since", ws, expr_of([] { return expr::DurationExpr(); }), opt(ws, word_set({"ago", "old"}))),
    .make = since_duration_lint,
    .kind = LintKind::Miscellaneous,
    .priority = 50,
    .message = "For a duration, use 'for' instead of 'since'. Or for a point in time, add 'ago' at the end.",
    .description = "Detects the use of 'since' with a duration instead of a point in time.",
    .examples = {
        {"I have lived here since three years.", "I have lived here for three years."},
    },
    .allows = {"I have lived here for three years.", "I have lived here since three years ago."},
};

// Requires a word other than "a" before "few", so "a few days ago" is passed over, as is a "few"
// with no word before it. That word is part of the match but not of the span: only "few" is
// replaced.
const RuleRow kFewUnitsOfTimeAgo{
    .name = "FewUnitsOfTimeAgo",
    .pattern = seq(word_except({"a"}), ws, "few", ws, expr_of([] { return expr::TimeUnitExpr(false); }), ws, "ago"),
    .span = the_only_token("few"),
    .suggestions = {replace("a few")},
    .kind = LintKind::Miscellaneous,
    .priority = 127,
    .message = "In this construction you need to use `a few` instead of just `few`.",
    .description = "Corrects some expressions using `few` where `a few` is correct.",
    .examples = {
        {"I came few days ago.", "I came a few days ago."},
    },
    .allows = {"I came a few days ago."},
};

const RuleRow kInTimeFromNow{
    .name = "InTimeFromNow",
    .pattern = seq("in", ws,
                   opt(word_set({"about", "almost", "approximately", "around", "circa", "exactly", "just", "maybe",
                                 "nearly", "only", "perhaps", "precisely", "probably", "roughly"}),
                       ws),
                   expr_of([] { return expr::DurationExpr(); }), ws, "from", ws, "now"),
    .make = in_time_from_now_lint,
    .kind = LintKind::Redundancy,
    .priority = 127,
    .message = "Avoid redundancy by using either `in [period of time]` or `[period of time] from now`, but not both "
               "together.",
    .description = "Checks for redundant use of `in` before [period of time] together with `from now` after it.",
    .examples = {
        {"We leave in two days from now.", "We leave two days from now."},
    },
    .allows = {"We leave in two days.", "We leave two days from now."},
};

const RuleRow kHyphenateNumberDay{
    .name = "HyphenateNumberDay",
    .pattern = seq(number, ws, "day",
                   longest_of(seq(ws, expr_of([] { return patterns::NominalPhrase(); })),
                              seq(hyphen, &TokenKind::is_adjective, ws, expr_of([] { return patterns::NominalPhrase(); })))),
    .make = hyphenate_number_day_lint,
    .suggestions = {replace_exactly("-")},
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .description = "Ensures a hyphen is used in `X-day` when it is part of a compound adjective, such as `4-day work "
                   "week`.",
    .examples = {{"We have a 4 day work week.", "We have a 4-day work week."}},
};

// No whitespace step stands between the superlative and the noun, because whitespace is neither a
// noun nor an unknown word and the first repetition consumes it. In "best film of all times" it
// takes the space, then "film" is the required noun.
const RuleRow kBestOfAllTime{
    .name = "BestOfAllTime",
    .scope = Scope::Sentence,
    .pattern = seq(any_of(superlative_adjective, seq("most", ws, positive_adjective),
                          word_set({"favorite", "favourite", "top"})),
                   zero_or_more(token_where(is_neither_noun_nor_oov)), token_where(is_noun_or_oov),
                   zero_or_more(ws, token_where(is_noun_or_oov)), ws, words("of all times")),
    .make = best_of_all_time_lint,
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "This expression uses singular `time`",
    .description = "Checks for nonstandard `of all times` in superlatives instead of singular `time`",
    .examples = {
        {"It is the best film of all times.", "It is the best film of all time."},
    },
    .allows = {"It is the best film of all time."},
};

// Needs no hook: the last matched token is "times" in both wordings, and the fixed replacement
// fits either.
const RuleRow kMostOfTheTimes{
    .name = "MostOfTheTimes",
    .pattern = seq(any_of(words("a lot"), "most"), ws, words("of the times")),
    .span = last_token,
    .suggestions = {replace("time")},
    .kind = LintKind::Usage,
    .priority = 32,
    .message = "Singular `time` is usually the correct form in this context.",
    .description = "Corrects `a lot of the times` and `most of the times` to use singular `time`.",
    .examples = {
        {"I stay home most of the times.", "I stay home most of the time."},
    },
    .allows = {"I stay home most of the time."},
};

}  // namespace lexoran_core::linting::dates_times

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> dates_times_rules() {
    // Static because the returned span only points at the array, which has to outlive the call.
    // The row that sets its own scope is registered through `plain`, and those that leave the
    // scope unset go through `chunk`.
    static const Rule rules[] = {
        chunk("numbers", dates_times::kDayAndAge),
        chunk("numbers", dates_times::kExpandTimeShorthands),
        chunk("numbers", dates_times::kFewUnitsOfTimeAgo),
        chunk("numbers", dates_times::kHyphenateNumberDay),
        chunk("numbers", dates_times::kInTimeFromNow),
        chunk("numbers", dates_times::kMonths),
        chunk("numbers", dates_times::kMostOfTheTimes),
        chunk("numbers", dates_times::kSinceDuration),
        plain("numbers", dates_times::kBestOfAllTime),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

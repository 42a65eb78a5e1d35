// Unit, currency and shorthand rules.
#include "rules/grammar/units_shorthands.h"

#include "common/utf8.h"
#include "linting/remove_overlaps.h"
#include "rules/families.h"
#include "text/currency.h"
#include "text/patterns/implies_quantity.h"
#include "text/token_string_ext.h"

namespace lexoran_core::linting {

using namespace kit;

namespace {

using common::utf8::encode;

// Returns null for a token that isn't a currency sign, so callers use it both as a test and to
// reach the currency. The pointer refers into the token.
const Punctuation* currency_sign(const Token& t) {
    const Punctuation* p = t.kind.as_punctuation();
    return p && p->kind() == Punctuation::Kind::Currency ? p : nullptr;
}

// ---- ExpandMemoryShorthands.

struct StorageUnit {
    // The spelling as written after the number, compared with letter case.
    std::u32string_view text;
    std::u32string_view singular;
    std::u32string_view plural;
};

// This table and kStorageUnitWords must be kept in step: a unit missing from the word set is never
// matched, and one missing here is matched but yields no lint. Case decides, so "kB" is found and
// "KB" is not.
constexpr StorageUnit kStorageUnits[] = {
    {U"B", U"byte", U"bytes"},           {U"kB", U"kilobyte", U"kilobytes"},
    {U"MB", U"megabyte", U"megabytes"},  {U"GB", U"gigabyte", U"gigabytes"},
    {U"TB", U"terabyte", U"terabytes"},  {U"PB", U"petabyte", U"petabytes"},
    {U"EB", U"exabyte", U"exabytes"},    {U"ZB", U"zettabyte", U"zettabytes"},
    {U"YB", U"yottabyte", U"yottabytes"}, {U"RB", U"ronnabyte", U"ronnabytes"},
    {U"QB", U"quettabyte", U"quettabytes"}, {U"KiB", U"kibibyte", U"kibibytes"},
    {U"MiB", U"mebibyte", U"mebibytes"}, {U"GiB", U"gibibyte", U"gibibytes"},
    {U"TiB", U"tebibyte", U"tebibytes"}, {U"PiB", U"pebibyte", U"pebibytes"},
    {U"EiB", U"exbibyte", U"exbibytes"}, {U"ZiB", U"zebibyte", U"zebibytes"},
    {U"YiB", U"yobibyte", U"yobibytes"}, {U"RiB", U"robibyte", U"robibytes"},
    {U"QiB", U"quebibyte", U"quebibytes"},
};

// Only a unit run into its number: "5 GB" and "a 5-GB disk" are standard.
const Pattern kStorageUnitWords = shared(word_set({"B", "kB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB", "RB", "QB",
                                                   "KiB", "MiB", "GiB", "TiB", "PiB", "EiB", "ZiB", "YiB", "RiB",
                                                   "QiB"}));

std::optional<Lint> expand_memory_shorthands_lint(const Match& m) {
    // The pattern has no whitespace between its parts, so a full match is exactly the number and
    // the unit.
    if (m.size() != 2) return std::nullopt;
    std::u32string_view written = m.text(m.size() - 1);
    // Only the single letter can be a grade, so a following plus or hyphen stops the lint for "B"
    // but not for "GB". Without context this check is passed over.
    if (written == U"B" || written == U"b") {
        // "a B+": a grade.
        if (m.context && !m.context->after.empty() &&
            (m.context->after[0].kind.is_punctuation_kind(Punctuation::Plus) ||
             m.context->after[0].kind.is_punctuation_kind(Punctuation::Hyphen))) {
            return std::nullopt;
        }
    }
    // When the number's plurality can't be told, the singular is used. "1TB" gives "terabyte" and
    // "5GB" gives "gigabytes".
    const bool plural = patterns::ImpliesQuantity::implies_plurality(m[0], m.source).value_or(false);
    for (const StorageUnit& unit : kStorageUnits) {
        if (unit.text != written) continue;
        std::u32string_view full = plural ? unit.plural : unit.singular;
        // Only the unit token is replaced, so the replacement brings the missing space itself: "5"
        // followed by " gigabytes". The message below quotes the word without it.
        auto lint = m.lint(last_token, {Suggestion::replace_with(U" " + std::u32string(full))});
        if (lint) lint->message = "Did you mean `" + encode(full) + "`?";
        return lint;
    }
    return std::nullopt;
}

// ---- FootInchMinuteSecondSymbols.

bool is_degree(const Token& t) { return t.kind.is_punctuation_kind(Punctuation::Degree); }

// Rewrites everything from the opening mark to the closing one and leaves the first number alone.
// The closing mark tells the two cases apart: an apostrophe or single quote means degrees and
// minutes, anything else the pattern allows means a prime pair.
std::optional<Lint> prime_symbols_lint(const Match& m) {
    if (m.size() < 4) return std::nullopt;
    const Token& closing = m[m.size() - 1];
    const bool degrees = closing.kind.is_apostrophe() || closing.kind.is_open_single();
    // Token 0 is the first number, so the search for the opening mark starts at 1 and skips
    // optional whitespace, as in "5 ' 10\"".
    std::size_t opening = 1;
    while (opening < m.size() && m[opening].kind.is_whitespace()) ++opening;
    if (opening >= m.size() - 1) return std::nullopt;
    const Token& open = m[opening];
    if (degrees && !is_degree(open)) return std::nullopt;
    // A pair that already has both proper marks matches the pattern too and is dropped here. If
    // just one of them is right, the lint goes on and rewrites both.
    if (!degrees && open.kind.is_single_prime() && closing.kind.is_double_prime()) return std::nullopt;
    // Takes the tokens strictly between the marks. With the four tokens of "5’10”", opening is 1,
    // so the subspan starts at 2 and holds 4 - 1 - 2 = 1 token, "10". A space after the opening
    // mark is part of this range and is kept.
    std::u32string middle(get_ch(m.tokens.subspan(opening + 1, m.size() - opening - 2), m.source).value_or(U""));
    std::u32string replacement = degrees ? U"°" + middle + U"′" : U"′" + middle + U"″";
    // The lint is put together by hand because its message and replacement depend on the case
    // found; kind and priority must therefore be copied from the row.
    Lint lint;
    lint.span = Span(open.span.start, closing.span.end);
    lint.lint_kind = m.row.kind;
    lint.suggestions.push_back(Suggestion::replace_with(std::move(replacement)));
    lint.message = degrees ? "For minutes, use the correct prime symbol (′) rather than an apostrophe or single quote."
                           : "For feet and inches or minutes and seconds, use the correct prime and double prime "
                             "symbols (′ and ″) rather than apostrophes or quotes.";
    lint.priority = m.row.priority;
    return lint;
}

}  // namespace

namespace units_shorthands {

// Tries sign then number, then number then sign. For "5" and "$" the first attempt finds no sign,
// and the second takes the sign from the second token and the number from the first.
std::optional<Lint> generate_lint_for_tokens(const Token& first, const Token& second, std::u32string_view source) {
    const Punctuation* sign = currency_sign(first);
    const Number* number = second.kind.as_number();
    // Both pointers are set anew when either is missing, so a sign and a number can't end up
    // coming from the same side.
    if (!sign || !number) {
        sign = currency_sign(second);
        number = first.kind.as_number();
    }
    if (!sign || !number) return std::nullopt;
    // The span runs from the start of one token to the end of the other, so a space between them
    // is included and vanishes with the fix: "5 $" becomes "$5".
    const Span span(first.span.start, second.span.end);
    const std::u32string correct = common::utf8::decode_lossy(format_amount(sign->currency_value(), *number));
    // Correctness is judged by comparing the whole written text with the formatted amount, not by
    // the order of the tokens. "$5" equals its formatted form and is left alone.
    if (span.get_content(source) == correct) return std::nullopt;
    Lint lint;
    lint.span = span;
    lint.lint_kind = LintKind::Formatting;
    lint.suggestions.push_back(Suggestion::replace_with(correct));
    lint.message = "The position of the currency symbol matters.";
    lint.priority = 63;
    return lint;
}

// The number and unit must touch for the pattern to match. reads_context is set because the lint
// looks at the token after the unit; the message is filled in there as well, since it names the
// full word.
const RuleRow kExpandMemoryShorthands{
    .name = "ExpandMemoryShorthands",
    .pattern = seq(number, kStorageUnitWords),
    .reads_context = true,
    .make = expand_memory_shorthands_lint,
    .kind = LintKind::WordChoice,
    .priority = 31,
    .description = "Expands memory-related abbreviations (`B`, `kB`, `MB`, `GB`, `TB`, `PB`, `KiB`, `MiB`, `GiB`, "
                   "`TiB`, `PiB`, etc.) to their full forms (`byte`, `kilobyte`, `megabyte`, `gigabyte`, "
                   "`terabyte`, `petabyte`, `kibibyte`, `mebibyte`, `gibibyte`, `tebibyte`, `pebibyte`, etc.).",
    .examples = {
        {"The file is 5GB.", "The file is 5 gigabytes."},
        {"The disk holds 1TB.", "The disk holds 1 terabyte."},
    },
    .allows = {"The file is 5 GB, on a 5-GB disk.", "She got a B+ and a B in maths."},
};

// Both branches need a second number and a closing mark, so "5' tall" doesn't match. The degree
// branch ends in an apostrophe or an open single quote, so "45°30′" with its proper prime never
// reaches prime_symbols_lint. The feet branch does admit proper marks, and the function sorts
// those out.
const RuleRow kFootInchMinuteSecondSymbols{
    .name = "FootInchMinuteSecondSymbols",
    .pattern = seq(cardinal_number, opt_ws,
                   any_of(seq(kind_any({&TokenKind::is_apostrophe, &TokenKind::is_open_single,
                                        &TokenKind::is_single_prime}),
                              opt_ws, cardinal_number, opt_ws,
                              kind_either(&TokenKind::is_quote, &TokenKind::is_double_prime)),
                          seq(expr_of([] { return expr::SequenceExpr().then_degree(); }), opt_ws, cardinal_number,
                              opt_ws, kind_either(&TokenKind::is_apostrophe, &TokenKind::is_open_single)))),
    .make = prime_symbols_lint,
    .kind = LintKind::Formatting,
    .priority = 127,
    .description = "Corrects the use of typewriter-style apostrophes and quotes for measurements to Unicode prime and "
                   "double prime symbols.",
    .examples = {{"He is 5’10” tall.", "He is 5′10″ tall."}},
    .allows = {"He is 5′ 10″ tall, at 45°30′ north, 5' tall or 5'."},
};

// exact() respects letter case, which keeps the name "PPL" out; a case-blind word match would
// rewrite it.
const RuleRow kExpandPeople{
    .name = "ExpandPeople",
    .pattern = exact("ppl"),
    .suggestions = {replace("people")},
    .kind = LintKind::Style,
    .priority = 127,
    .message = "Use `people` instead of `ppl`.",
    .description = "Expands the abbreviation `ppl` to the full word `people` for clarity.",
    .examples = {
        {"Many ppl came.", "Many people came."},
    },
    .allows = {"Many people came, and PPL is a name."},
};

}  // namespace units_shorthands

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kCurrencyPlacementExamples[] = {
    {"It costs 5$.", "It costs $5."},
    {"It costs 5 $.", "It costs $5."},
};
constexpr std::string_view kCurrencyPlacementAllows[] = {"It costs $5."};

OwnSentences CurrencyPlacement::own_sentences() const {
    return {kCurrencyPlacementExamples, kCurrencyPlacementAllows};
}

// Makes two passes over each chunk, first for a sign and number that touch, then for a pair with
// whitespace between. Both hand their pairs to generate_lint_for_tokens, which ignores pairs of
// other tokens.
std::vector<Lint> CurrencyPlacement::lint(const Document& document) {
    std::vector<Lint> out;
    std::u32string_view source = document.source();
    for (Tokens chunk : document.iter_chunks()) {
        // The bound is written as i + 1 < size because size - 1 would wrap around on an empty
        // chunk.
        for (std::size_t i = 0; i + 1 < chunk.size(); ++i) {
            if (auto lint = units_shorthands::generate_lint_for_tokens(chunk[i], chunk[i + 1], source)) {
                out.push_back(std::move(*lint));
            }
        }
        // "5 $": a space between the two, unless the token before is a sign itself ("€5 $").
        for (std::size_t i = 0; i + 3 < chunk.size(); ++i) {
            // The window is four tokens: a guard, then the pair with its space. In "It costs 5 $."
            // the guard is the space before "5", so the pair is checked. In "€5 $" the guard is
            // "€", the number already belongs to it, and the window is skipped.
            if (!chunk[i + 2].kind.is_whitespace() || currency_sign(chunk[i])) continue;
            if (auto lint = units_shorthands::generate_lint_for_tokens(chunk[i + 1], chunk[i + 3], source)) {
                out.push_back(std::move(*lint));
            }
        }
    }
    // Neighbouring pairs can share a token: "5$ 5" is reported for "5$" in the first pass and for
    // "$ 5" in the second, and both claim the sign. Overlapping fixes couldn't both be applied, so
    // they are thinned out at the end, once both passes have added theirs.
    remove_overlaps(out);
    return out;
}

}  // namespace lexoran_core::linting

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> units_shorthands_rules() {
    static const Rule rules[] = {
        plain("numbers", "CurrencyPlacement", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<CurrencyPlacement>();
        }),
        chunk("numbers", units_shorthands::kExpandMemoryShorthands),
        chunk("numbers", units_shorthands::kExpandPeople),
        chunk("numbers", units_shorthands::kFootInchMinuteSecondSymbols),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

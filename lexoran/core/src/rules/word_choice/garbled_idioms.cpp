// Garbled idioms and collocations.
#include "rules/word_choice/garbled_idioms.h"

#include <string>

#include "common/utf8.h"
#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

struct WordReplacement {
    std::string_view word;
    std::string_view replacement;
};

// The verb "pale" in the tense of the form of "be" it replaces.
constexpr WordReplacement kPaleForms[] = {
    {"am", "pale"}, {"are", "pale"}, {"be", "pale"},    {"been", "paled"},
    {"being", "paling"}, {"is", "pales"}, {"was", "paled"}, {"were", "paled"},
};

constexpr WordReplacement kPiqueForms[] = {
    {"peak", "pique"},     {"peek", "pique"},     {"peaked", "piqued"},
    {"peeked", "piqued"}, {"peaking", "piquing"}, {"peeking", "piquing"},
};

template <std::size_t N>
std::optional<std::string_view> replacement_of(const WordReplacement (&table)[N], std::u32string_view word) {
    for (const WordReplacement& row : table) {
        if (eq_str(word, row.word)) return row.replacement;
    }
    return std::nullopt;
}

}  // namespace

const RuleRow kOnTheFence{
    .name = "OnTheFence",
    .pattern = seq(any_of(word_set({"i'm", "we're", "you're", "he's", "she's", "they're"}),
                          seq("i", ws, word_set({"am", "was"})),
                          seq(word_set({"we", "you", "they"}), ws, word_set({"are", "were"})),
                          seq(word_set({"he", "she", "anybody", "anyone"}), ws, word_set({"is", "was"}))),
                   opt(ws, word_set({"also", "still"})), ws, words("on a fence"),
                   any_of(anchor_end, seq(ws, any_of(preposition, anchor_end)))),
    .make = [](const Match& m) -> std::optional<Lint> {
        auto fence = m.only_token_index("fence");
        if (!fence || *fence < 2) return std::nullopt;
        return m.lint(token(static_cast<int>(*fence) - 2));
    },
    .suggestions = {replace("the")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "If this is the idiom meaning `undecided`, it should be `on the fence`.",
    .description = "Corrects `on a fence` to `on the fence`.",
    .examples = {{"I am still on a fence.", "I am still on the fence."}},
    .allows = {"I am on a fence post today."},
};

const RuleRow kPaleByComparison{
    .name = "PaleByComparison",
    .pattern = seq(be, ws, "pale", ws, word_set({"by", "in"}), ws, "comparison"),
    .make = [](const Match& m) -> std::optional<Lint> {
        auto verb = replacement_of(kPaleForms, m.text(0));
        if (!verb) return std::nullopt;
        return m.lint(tokens(0, 2), {replace(*verb)});
    },
    .kind = LintKind::Eggcorn,
    .priority = 127,
    .message = "In this idiom, the word `pale` is correctly a verb, not an adjective.",
    .description = "Corrects `is pale in comparison` to `pales in comparison`.",
    .examples = {{"Her work is pale in comparison.", "Her work pales in comparison."}},
    .allows = {"Her work pales in comparison."},
};

namespace {

// "more passionate than", "as passionate as ever", "passionate like her mother": comparisons,
// not the preposition of the idiom.
bool compares(const Match& m) { return m.size() == 3 && eq_any_ignore_ascii_case_str(m.text(2), {"as", "than", "like"}); }

}  // namespace

const RuleRow kPassionateAbout{
    .name = "PassionateAbout",
    .pattern = longest_of(but_not(seq("passionate", ws, preposition), seq(any_token, any_token, "about")),
                          but_not(seq(preposition, ws, "which", ws, subject_pronoun, ws, be, ws, "passionate",
                                      opt(ws, preposition)),
                                  "about")),
    .reads_context = true,
    .make = [](const Match& m) -> std::optional<Lint> {
        switch (m.size()) {
            case 3:
                if (compares(m)) return std::nullopt;
                return m.lint(token(2), {replace("about")});
            case 9:
                return m.lint(token(0), {replace("about")});
            case 11: {
                if (m.is(0, "of") && m.is(10, "about") &&
                    m.preceded_by_word(context_predicates::passionate_about_preceder)) {
                    return std::nullopt;
                }
                // The moved words keep their own letters; only the "about" put in takes the
                // case of the word it stands for.
                Suggestion front = Suggestion::replace_with_match_case_str("about", m.text(0));
                Suggestion back = Suggestion::replace_with_match_case_str("about", m.text(10));
                std::u32string moved = front.chars() + std::u32string(m.text(tokens(1, 8)));
                std::u32string dropped = std::u32string(m.text(tokens(2, 9))) + back.chars();
                return m.lint(whole, std::vector<Suggestion>{Suggestion::replace_with(std::move(moved)),
                                                             Suggestion::replace_with(std::move(dropped))});
            }
            default:
                return std::nullopt;
        }
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Use `about` instead of `of` with `passionate`",
    .description = "Corrects `passionate of` to `passionate about`.",
    .examples = {{"I am passionate for music.", "I am passionate about music."}},
    .allows = {"I am passionate about music.", "She is more passionate than ever.",
               "This is all of which I am passionate about."},
};

const RuleRow kPayForPrice{
    .name = "PayForPrice",
    .pattern = seq(word_set({"pay", "paid", "pays", "paying"}), ws, "for", ws, opt(determiner, ws),
                   but_not(word_set({"bill", "bills", "check", "checks", "cheque", "cheques", "charge", "charges",
                                     "cost", "costs", "fee", "fees", "price", "prices"}),
                           any_of(seq("check", ws_or_hyphen, word_set({"in", "out"})),
                                  seq("price", ws_or_hyphen, "increase")))),
    .span = tokens(2, 3),
    .suggestions = {remove()},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "You `pay for` things or services, but just `pay prices/fees`, etc with no preposition.",
    .description = "Corrects extraneous `for` when used of charges, fees, prices, etc.",
    .examples = {{"We paid for the price.", "We paid the price."}},
    .allows = {"We paid for the price increase.", "You pay for check-in."},
};

const RuleRow kPiqueInterest{
    .name = "PiqueInterest",
    .pattern = seq(word_set({"peak", "peaked", "peek", "peeked", "peeking", "peaking"}), ws,
                   kind_either(&TokenKind::is_non_plural_nominal, &TokenKind::is_possessive_determiner), ws,
                   "interest"),
    .make = [](const Match& m) -> std::optional<Lint> {
        auto verb = replacement_of(kPiqueForms, m.text(0));
        if (!verb) return std::nullopt;
        auto lint = m.lint(token(0), {replace(*verb)});
        if (lint) {
            lint->message = "Did you mean `" + std::string(*verb) + "` instead of `" +
                            common::utf8::encode(to_lower(m.text(0)).view()) + "`?";
        }
        return lint;
    },
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Did you mean `{}` instead of `{}`?",
    .description = "Detects incorrect usage of `peak` or `peek` when the intended word is `pique`, as in the phrase "
                   "`you've peaked my interest`.",
    .examples = {{"You've peaked my interest.", "You've piqued my interest."}},
    .allows = {"You've piqued my interest."},
};

const RuleRow kRiseTheRanks{
    .name = "RiseTheRanks",
    .pattern = seq(word_set({"rise", "risen", "rising", "rose", "rised"}), ws, "the", ws, "ranks"),
    .span = token(0),
    .suggestions = {insert_after(" through"), insert_after(" from")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Use either the modern standard 'rise through the ranks' or the traditional 'rise from the ranks'. "
               "'Rise the ranks' is nonstandard.",
    .description = "Corrects the nonstandard phrase `rise the ranks` to the standard `rise through the ranks` or "
                   "`rise from the ranks`",
    .examples = {{"She rose the ranks quickly.", "She rose through the ranks quickly."}},
    .allows = {"She rose through the ranks quickly."},
};

const RuleRow kRunIntoProblemsOrTrouble{
    .name = "RunIntoProblemsOrTrouble",
    .pattern = seq(word_set({"run", "ran", "running", "runs"}), ws, "into", ws,
                   any_of(word_set({"problem", "troubles"}), words("a trouble"), words("further troubles"))),
    .reads_context = true,
    .make = [](const Match& m) -> std::optional<Lint> {
        if (m.size() == 5 && m.is(4, "problem")) {
            // "problem after problem", "problem areas": not the bare noun.
            if (m.followed_by_word([](const Token& t, std::u32string_view s) {
                    return t.kind.is_noun() || eq_str(t.get_ch(s), "after");
                })) {
                return std::nullopt;
            }
            auto lint = m.lint(token(4), {replace("problems"), replace("a problem")});
            if (lint) lint->message = "The noun `problem` is countable. Use the plural `problems` or add the article `a`.";
            return lint;
        }
        if (m.size() == 7 && m.is(4, "a")) {
            auto lint = m.lint(tokens(4, 6), {replace("trouble")});
            if (lint) lint->message = "The noun `trouble` is uncountable. Drop the article `a`.";
            return lint;
        }
        if (m.size() == 5 || m.size() == 7) return m.lint(last_token, {replace("trouble")});
        return std::nullopt;
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The idiom is `run into trouble`. Use the singular form.",
    .description = "Corrects `running into` `problems` or `trouble` with wrong article, singular, or plural forms.",
    .examples = {{"We ran into troubles.", "We ran into trouble."}},
    .allows = {"We ran into trouble."},
};

const RuleRow kSomewhatSomething{
    .name = "SomewhatSomething",
    .pattern = words("somewhat of a"),
    .span = token(0),
    .suggestions = {replace("something")},
    .kind = LintKind::Style,
    .priority = 63,
    .message = "Consider using `something of a` in more formal writing.",
    .description = "Flags the phrase `somewhat of a` in favor of `something of a`, which can be considered more "
                   "traditional.",
    .examples = {{"Somewhat of a surprise.", "Something of a surprise."}},
    .allows = {"It was something of a surprise."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> garbled_idioms_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kOnTheFence),
        chunk("word_choice", word_choice::kPaleByComparison),
        chunk("word_choice", word_choice::kPassionateAbout),
        chunk("word_choice", word_choice::kPayForPrice),
        chunk("word_choice", word_choice::kPiqueInterest),
        chunk("word_choice", word_choice::kRiseTheRanks),
        chunk("word_choice", word_choice::kRunIntoProblemsOrTrouble),
        chunk("word_choice", word_choice::kSomewhatSomething),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

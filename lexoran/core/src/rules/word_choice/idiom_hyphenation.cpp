// Idioms, set phrases and hyphenation.
#include "rules/word_choice/idiom_hyphenation.h"

#include <string>

#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_ext.h"
#include "text/char_string.h"
#include "text/patterns/nominal_phrase.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

const Pattern kSoonToBeTail = shared(any_of(
    seq(number, hyphen, nominal, opt(hyphen, kind_any({&TokenKind::is_adjective})), ws, nominal),
    seq(kind_any({&TokenKind::is_word_like}), hyphen, nominal),
    seq(opt(one_or_more_adverbs, ws), expr_of([] { return patterns::NominalPhrase(); }))));

bool is_hyphen(const Token& token) { return token.kind.is_punctuation_kind(Punctuation::Hyphen); }

const Pattern kTheBaby = shared(seq(words("the baby"), ws));
const Pattern kAway = shared(seq("away", ws));

bool is_upper(char32_t c) { return case_of(c) == Case::Upper; }
bool is_lower(char32_t c) { return case_of(c) == Case::Lower; }

// The lower-case ASCII letter in the case of `like`: a capital when `like` is one.
char32_t in_case_of(char32_t letter, char32_t like) { return is_upper(like) ? letter - 32 : letter; }

}  // namespace

const RuleRow kSoonToBe{
    .name = "SoonToBe",
    .pattern = rows<TokenRange>({
        {seq(determiner, ws, "soon", ws, "to", ws, "be", ws, kSoonToBeTail), tokens(2, 6)},
        {seq("soon", ws, "to", ws, "be", ws, kSoonToBeTail), tokens(0, 4)},
    }),
    .accept = [](const Match& m) {
        const TokenRange* range = m.row_value<TokenRange>();
        if (!range) return false;
        auto at = range->within(m.size());
        if (!at) return false;
        // "is soon to be the largest city": a predicate, not a modifier.
        if (at->end + 1 < m.size() && m[at->end + 1].kind.is_determiner()) return false;
        for (std::size_t i = at->end; i < m.size(); ++i) {
            const TokenKind& kind = m[i].kind;
            if (kind.is_whitespace() || is_hyphen(m[i])) continue;
            if (kind.is_punctuation()) return false;
            if (!kind.is_word()) continue;
            if ((kind.is_noun() || kind.is_pronoun()) && !kind.is_preposition()) return true;
        }
        return false;
    },
    .span = row_range,
    .suggestions = {replace("soon-to-be")},
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "Use hyphens when `soon to be` modifies a noun.",
    .description = "Hyphenates `soon-to-be` when it appears before a noun.",
    .examples = {{"I met his soon to be wife.", "I met his soon-to-be wife."}},
    .allows = {"It is soon to be the largest city."},
};

const RuleRow kSuchShame{
    .name = "SuchShame",
    .pattern = seq(word_set({"is", "it's", "its", "that's", "thats", "was"}), ws, words("such shame")),
    .reads_context = true,
    .accept = [](const Match& m) {
        if (m.size() <= 3) return false;
        // "there is such shame in it": shame as a mass noun.
        return !(eq_any_ignore_ascii_case_str(m.text(0), {"is", "was"}) &&
                 m.preceded_by_word(context_predicates::such_shame_preceder));
    },
    .make = [](const Match& m) -> std::optional<Lint> {
        std::u32string_view such = m.text(2);
        std::u32string article(1, such.size() > 2 ? in_case_of(U'a', such[2]) : U'a');
        article += m.text(3);
        return m.lint(token(3), std::vector<Suggestion>{Suggestion::insert_after(std::move(article))});
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This expression requires `a shame`.",
    .description = "Corrects `such shame` to `such a shame`.",
    .examples = {{"It's such shame.", "It's such a shame."}},
    .allows = {"There is such shame in it."},
};

const RuleRow kTakePrideIn{
    .name = "TakePrideIn",
    .pattern = but_not(seq(word_set({"take", "taken", "takes", "taking", "took"}), ws, words("pride of")),
                       seq(any_token, any_token, any_token, any_token, any_token, ws, "place")),
    .span = last_token,
    .suggestions = {replace("in")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom uses the preposition `in` rather than `of`.",
    .description = "Corrects `take pride of` to `take pride in`.",
    .examples = {{"She takes pride of her work.", "She takes pride in her work."}},
    .allows = {"The cup took pride of place."},
};

const RuleRow kTheLastDays{
    .name = "TheLastDays",
    .pattern = but_not(seq(preposition, ws, "the", ws, "last", ws,
                           word_set({"seconds", "minutes", "hours", "days", "weeks", "months", "years", "decades"})),
                       seq(any_token, any_token, any_token, any_token, any_token, any_token, any_token, ws, "of")),
    .span = token(4),
    .suggestions = {insert_after(" few")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "To speak about recent time use `the last few` rather than just `the last`.",
    .description = "Corrects `in the last days` to `in the last few days` and related errors.",
    .examples = {{"It rained in the last days.", "It rained in the last few days."}},
    .allows = {"It fell in the last days of the empire."},
};

const RuleRow kThrowBabyWithBathwater{
    .name = "ThrowBabyWithBathwater",
    .pattern = seq(word_set({"throw", "threw", "thrown", "throwing", "throws", "through"}), ws,
                   any_of(seq(kTheBaby, kAway), seq(kAway, kTheBaby), kTheBaby), words("with the"), ws,
                   any_of("bathwater", words("bath water"))),
    .make = [](const Match& m) -> std::optional<Lint> {
        for (std::size_t at : {std::size_t{2}, std::size_t{6}}) {
            if (at < m.size() && m.is(at, "away")) {
                auto lint = m.lint(token(static_cast<int>(at)), {replace("out")});
                if (lint) {
                    lint->lint_kind = LintKind::Nonstandard;
                    lint->message = "This idiom uses `throw out` rather than `throw away`.";
                }
                return lint;
            }
        }
        std::u32string_view baby = m.text(tokens(2, 4));
        std::u32string before = U"out " + std::u32string(baby);
        std::u32string after = std::u32string(baby) + U" out";
        return m.lint(tokens(2, 4), std::vector<Suggestion>{Suggestion::replace_with_match_case(std::move(before), baby),
                                                             Suggestion::replace_with_match_case(std::move(after), baby)});
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom requires `throw out` rathern than just `throw`.",
    .description = "Corrects wrong or nonstandard variants of the idiom 'to throw the baby out with the bathwater'",
    .examples = {{"Don't throw the baby away with the bathwater.", "Don't throw the baby out with the bathwater."}},
    .allows = {"Don't throw the baby out with the bathwater."},
};

const RuleRow kViceVersa{
    .name = "ViceVersa",
    .pattern = seq(word_set({"vice", "vise"}), hyphen, opt("a", hyphen), "versa"),
    .make = [](const Match& m) -> std::optional<Lint> {
        std::u32string_view text = m.text(whole);
        bool upper = false;
        bool lower = false;
        char32_t first_letter = 0;
        for (char32_t c : text) {
            if (!is_alphabetic(c)) continue;
            if (!first_letter) first_letter = c;
            upper = upper || is_upper(c);
            lower = lower || is_lower(c);
        }
        std::u32string_view style = U"vice versa";
        if (upper && !lower) {
            style = U"VICE VERSA";
        } else if (upper && lower && is_upper(first_letter)) {
            style = U"Vice versa";
        }
        return m.lint(whole, std::vector<Suggestion>{Suggestion::replace_with(std::u32string(style))});
    },
    .kind = LintKind::Punctuation,
    .priority = 60,
    .message = "The expression \"vice versa\" is spelled without hyphens.",
    .description = "Recommends writing ‘vice versa’ without hyphens.",
    .examples = {{"It works vice-versa.", "It works vice versa."}},
    .allows = {"It works vice versa."},
};

namespace {

bool ends_in(std::u32string_view word, char32_t lower) { return !word.empty() && (word.back() | 0x20) == lower; }

// The letters in the case of the word's last letter.
std::u32string suffix_like(std::u32string_view word, std::u32string_view letters) {
    std::u32string out;
    for (char32_t c : letters) out.push_back(in_case_of(c, word.back()));
    return out;
}

}  // namespace

const RuleRow kWithOpenArms{
    .name = "WithOpenArms",
    .pattern = seq(any_of(be, word_set({"get", "gets", "getting", "got", "gotten"})), ws,
                   word_set({"greet", "greeted", "welcome", "welcomed"}), ws, "with", ws, word_set({"open", "opened"}),
                   ws, word_set({"arm", "arms"})),
    .accept = [](const Match& m) {
        std::size_t n = m.size();
        return !(eq_any_ignore_ascii_case_str(m.text(2), {"greeted", "welcomed"}) && m.is(6, "open") &&
                 m.is(n - 1, "arms"));
    },
    .make = [](const Match& m) -> std::optional<Lint> {
        std::size_t n = m.size();
        std::u32string_view greet = m.text(2);
        std::u32string_view open = m.text(6);
        std::u32string_view arm = m.text(n - 1);
        const bool past = ends_in(greet, U'd');
        std::u32string out(greet);
        if (!past) out += suffix_like(greet, (greet[0] | 0x20) == U'g' ? U"ed" : U"d");
        out += m.text(tokens(3, 5));
        out += ends_in(open, U'd') ? open.substr(0, open.size() - 2) : open;
        out += m.text(n - 2);
        out += arm;
        if (!ends_in(arm, U's')) out += suffix_like(arm, U"s");
        auto lint = m.lint(tokens(2, -1), std::vector<Suggestion>{Suggestion::replace_with(std::move(out))});
        if (lint && !past) {
            lint->message = "The idiom `with open arms` requires the passive mood, so the verb must be in the past tense.";
        }
        return lint;
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct form of the idiom is `with open arms`.",
    .description = "Corrects wrong variants of the idiom `welcome/greet with open arms`.",
    .examples = {{"She was welcome with open arms.", "She was welcomed with open arms."}},
    .allows = {"She was welcomed with open arms."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> idiom_hyphenation_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kSoonToBe),
        chunk("word_choice", word_choice::kSuchShame),
        chunk("word_choice", word_choice::kTakePrideIn),
        chunk("word_choice", word_choice::kTheLastDays),
        chunk("word_choice", word_choice::kThrowBabyWithBathwater),
        chunk("word_choice", word_choice::kViceVersa),
        chunk("word_choice", word_choice::kWithOpenArms),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

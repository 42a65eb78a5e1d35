// Confused words.
#include "rules/word_choice/confusables.h"

#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// Both branches of kRegimenRegiment use this pattern. It has to stay above that row, since objects
// at namespace scope in one source file are initialized from top to bottom.
const Pattern kRegiment = shared(word_set({"regiment", "regiments"}));

// A verb that can carry a bare infinitive after it: an auxiliary, or a form of "do".
bool is_auxiliary(const Token& token, std::u32string_view source) {
    // The word must be known as a verb before the list is consulted, so an entry such as "won't"
    // counts only if its token also carries the verb class.
    if (!token.kind.is_word() || !token.kind.is_verb()) return false;
    return token.kind.is_auxiliary_verb() ||
           eq_any_ignore_ascii_case_str(normalized(token.get_ch(source)).view(),
                                        {"do", "did", "does", "won't", "don't", "didn't", "doesn't"});
}

const Pattern kAuxiliary = token_where(is_auxiliary);

// The index of the only matched token that is one of the words; none for none or several.
template <std::size_t N>
std::optional<std::size_t> only_of(const Match& m, const std::string_view (&words)[N]) {
    // Asking for a single hit lets a rule find its word without knowing which branch of the
    // pattern matched. With two hits there is no telling which one is wrong, and the callers then
    // give no lint.
    return find_the_only_token_index_matching(m.tokens, m.source, [&](const Token& t, std::u32string_view s) {
        return eq_any_ignore_ascii_case_str(t.get_ch(s), std::span<const std::string_view>(words));
    });
}

// Keep these words in step with kRegiment: a form added to the pattern but not here would match
// and then be dropped by only_of.
constexpr std::string_view kRegiments[] = {"regiment", "regiments"};
constexpr std::string_view kRogueOrRouge[] = {"rogue", "rouge"};

}  // namespace

// The evidence may stand on either side: a medical word before, as in "dose regiment", or "with
// hepatitis" after. "Infantry regiment" has neither and does not match.
const RuleRow kRegimenRegiment{
    .name = "RegimenRegiment",
    .pattern = any_of(seq(word_set({"antibiotic", "antiphlogistic", "chemo", "chemotherapeutic", "chemotherapy",
                                    "conditioning", "dosage", "dose", "dosing", "drug", "metastatic", "patient's",
                                    "patients", "therapeutic", "treating", "treatment"}),
                          ws, kRegiment),
                      seq(kRegiment, ws, "with", ws, word_set({"autologous", "hepatitis"}))),
    .make = [](const Match& m) -> std::optional<Lint> {
        // The index depends on the branch: 2 in "dose regiment", 0 in "regiment with hepatitis".
        auto at = only_of(m, kRegiments);
        if (!at) return std::nullopt;
        std::u32string word(m.text(*at));
        // The t goes; a final s, in its own case, takes its place.
        char32_t last = word.back();
        // "regiment" loses its last letter and becomes "regimen".
        if (last == U't' || last == U'T') {
            word.pop_back();
        } else if (last == U's' || last == U'S') {
            // In "regiments", nine letters long, this erases the one at index 7, the t, and gives
            // "regimens". "REGIMENTS" gives "REGIMENS" in the same way, because the s is kept
            // rather than written anew.
            word.erase(word.size() - 2, 1);
        } else {
            return std::nullopt;
        }
        return m.lint(token(static_cast<int>(*at)), {Suggestion::replace_with(std::move(word))});
    },
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Did you mean `regimen` (a routine)? A `regiment` is a military unit.",
    .description = "Corrects mistaken use of `regiment` (military unit) when `regimen` (routine) was intended.",
    .examples = {{"She is on a chemotherapy regiment.", "She is on a chemotherapy regimen."}},
    .allows = {"He joined an infantry regiment."},
};

// The number beside each pattern is the index of "response" in it. Nominal, gap, auxiliary and gap
// fill 0 to 3, so the word is at 4; an adverb and its gap push it to 6. A change to a pattern must
// change its number too.
const RuleRow kRespond{
    .name = "Respond",
    .pattern = rows<int>({
        {seq(nominal, ws, kAuxiliary, ws, "response"), 4},
        {seq(nominal, ws, kAuxiliary, ws, adverb, ws, "response"), 6},
    }),
    .make = [](const Match& m) -> std::optional<Lint> {
        // Reads the index that belongs to the row that matched. A missing value or one past the
        // end of the match yields no lint instead of a bad token access.
        const int* at = m.row_value<int>();
        if (!at || static_cast<std::size_t>(*at) >= m.size()) return std::nullopt;
        return m.lint(token(*at));
    },
    .suggestions = {replace("respond")},
    .kind = LintKind::WordChoice,
    .priority = 40,
    .message = "Use the verb `respond` here.",
    .description = "Flags uses of the noun `response` where the verb `respond` is needed after an auxiliary.",
    .examples = {{"We will response soon.", "We will respond soon."}},
    .allows = {"Their response was quick."},
};

// Each wrong spelling is tied to neighbours that call for the other one: "lip rogue" needs
// "rouge", "went rouge" needs "rogue". "Rouge lipstick" passes because "lipstick" is paired with
// "rogue" alone. The last branch takes "rouge-like" with its hyphen.
const RuleRow kRogueRouge{
    .name = "RogueRouge",
    .pattern = any_of(seq(word_set({"baton", "cheek", "khmer", "lip", "moulin"}), ws, "rogue"),
                      seq(word_set({"go", "goes", "going", "gone", "went"}), ws, "rouge"),
                      seq("rogue", ws, word_set({"lipstick"})),
                      seq("rouge", ws,
                          word_set({"like", "likes", "nation", "nations", "one", "squadron", "trader", "traders",
                                    "wave", "waves", "who"})),
                      seq("rouge", opt_hyphen, word_set({"like", "likes"}))),
    .make = [](const Match& m) -> std::optional<Lint> {
        auto at = only_of(m, kRogueOrRouge);
        if (!at) return std::nullopt;
        std::u32string word(m.text(*at));
        // The two words differ just in the order of their third and fourth letters, so one swap
        // corrects both: r-o-g-u-e becomes r-o-u-g-e and back. The indexes are in range because
        // only_of has matched one of these five-letter words.
        std::swap(word[2], word[3]);
        return m.lint(token(static_cast<int>(*at)), {Suggestion::replace_with(std::move(word))});
    },
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Are you confusing `rouge` (color/makeup) with `rogue` (untrustworthy person)?",
    .description = "Detects mixing up `rogue` and `rouge`.",
    .examples = {{"We drove to Baton Rogue.", "We drove to Baton Rouge."}},
    .allows = {"She wore rouge lipstick."},
};

// An adverb moves "safe" from token 2 ("should safe your") to token 4 ("should really safe your"),
// so the span looks the word up instead of counting. The final condition drops "could safe to
// say", where "safe" may well be the right word.
const RuleRow kSafeToSave{
    .name = "SafeToSave",
    .pattern = longest_of(seq(modal, ws, upos({UPOS::ADV}), ws, "safe", ws, unless("to")),
                          seq(modal, ws, "safe", ws, unless("to"))),
    .span = the_only_token("safe"),
    .suggestions = {replace_exactly("save")},
    .kind = LintKind::WordChoice,
    .priority = 57,
    .message = "The word `safe` is an adjective. Did you mean the verb `save`?",
    .description = "Detects `safe` (adjective) when `save` (verb) is intended after modal verbs like `could` or "
                   "`should`.",
    .examples = {{"You should safe your work.", "You should save your work."}},
    .allows = {"It could safe to say."},
};

// Token 2 is "save" whether the match opens with a form of "be" or with "it", since both take one
// token. The verb after "to" is matched so that the message can name it.
const RuleRow kSaveToSafe{
    .name = "SaveToSafe",
    .pattern = seq(any_of(be, "it"), ws, "save", ws, "to", ws, verb),
    .make = [](const Match& m) -> std::optional<Lint> {
        if (m.size() < 5) return std::nullopt;
        auto lint = m.lint(token(2));
        // Replaces the row's message, whose {} is a placeholder, with one naming the verb: "is
        // save to assume" gives "Did you mean `safe to assume`?". The verb is lowercased for the
        // message alone, and a missing lint is passed on as it is.
        if (lint) lint->message = "Did you mean `safe to " + common::utf8::encode(to_lower(m.text(m.size() - 1)).view()) + "`?";
        return lint;
    },
    .suggestions = {replace_exactly("safe")},
    .kind = LintKind::WordChoice,
    .priority = 57,
    .message = "Did you mean `safe to {}`?",
    .description = "Corrects `save to <verb>` to `safe to <verb>` after a form of `be`.",
    .examples = {{"It is save to assume that.", "It is safe to assume that."}},
    .allows = {"It is safe to assume that."},
};

// The progressive verb shows that the final s stands for "is": "somethings happening" is a clause,
// not a plural. An adverb may come between, but the pronoun stays token 0.
const RuleRow kSomethingIs{
    .name = "SomethingIs",
    .pattern = seq(word_set({"somethings", "anythings", "everythings", "nothings"}), ws, opt(one_or_more_adverbs, ws),
                   verb_progressive_form),
    .make = [](const Match& m) -> std::optional<Lint> {
        std::u32string_view word = m.text(0);
        if (word.empty()) return std::nullopt;
        // Drops the final s, so "somethings" gives the stem "something" for both suggestions, the
        // contraction first. An empty word has been turned away already, as size() - 1 would wrap
        // around on it.
        std::u32string stem(word.substr(0, word.size() - 1));
        // The original word serves as the model for the capitals, so "Somethings" leads to
        // "Something's" and "Something is".
        return m.lint(token(0), std::vector<Suggestion>{Suggestion::replace_with_match_case(stem + U"'s", word),
                                                        Suggestion::replace_with_match_case(stem + U" is", word)});
    },
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Prefer the contraction or full `is` rather than pluralizing this pronoun.",
    .description = "Flags forms like `somethings` before progressive verbs and suggests using `something's` or "
                   "`something is`.",
    .examples = {{"Somethings happening here.", "Something's happening here."}},
    .allows = {"Something's happening here."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> confusables_rules() {
    // Built once, on the first call; the span handed out points into this array, so it must remain
    // static.
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kRegimenRegiment),
        chunk("word_choice", word_choice::kRespond),
        chunk("word_choice", word_choice::kRogueRouge),
        chunk("word_choice", word_choice::kSafeToSave),
        chunk("word_choice", word_choice::kSaveToSafe),
        chunk("word_choice", word_choice::kSomethingIs),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

// They're, their, there; were, where.
#include "rules/grammar/theyre_there.h"

#include <algorithm>

#include "linting/merged_rule.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::theyre_there {

using namespace kit;

namespace {

// The word is compared after normalized() has folded its apostrophe, so the plain and the
// typographic spelling both pass here. is_typographic_theyre below narrows this to the typographic
// one.
bool is_theyre(const Token& t, std::u32string_view source) {
    return t.kind.is_word() && eq_str(normalized(t.get_ch(source)).view(), "they're");
}

// Tells the typographic spelling from the plain one by whether normalized() had to build a new
// string: is_owned() holds only if folding changed something. Without that test, "they're" with a
// plain apostrophe would match too, and the row built on this would cover both spellings.
bool is_typographic_theyre(const Token& t, std::u32string_view source) {
    auto folded = normalized(t.get_ch(source));
    return t.kind.is_word() && folded.is_owned() && eq_str(folded.view(), "they're");
}

// Letter case counts: "they’re Garden" is not "their garden".
bool is_likely_their_possession(const Token& t, std::u32string_view source) {
    // The lookup is an exact comparison with the normalized word, so an entry must be lowercase
    // and spelled the way normalized() leaves it.
    static constexpr std::u32string_view kWords[] = {
        U"new",      U"dog",      U"team",     U"past",     U"pawn",      U"maps",      U"coats",
        U"house",    U"needs",    U"answer",   U"backup",   U"garden",    U"ladder",    U"return",
        U"server",   U"ability",  U"hearing",  U"mittens",  U"evidence",  U"laughter",  U"patience",
        U"problems", U"proposal", U"sketches", U"apartment", U"backpacks", U"understanding"};
    if (!t.kind.is_word()) return false;
    auto text = normalized(t.get_ch(source));
    return std::ranges::find(kWords, text.view()) != std::end(kWords);
}

// Only the last token is replaced, so "over" is evidence and stays as written. This row has no
// name or examples of its own: it runs inside theyre_confusions(), which supplies them.
const RuleRow kOverTheyreToThere{
    .pattern = seq("over", ws, token_where(is_theyre)),
    .span = last_token,
    .suggestions = {replace("there")},
    .kind = LintKind::Grammar,
    .priority = 31,
    .message = "Did you mean `there`?",
};

// The span is token 0 alone; the noun two tokens on only shows that a possessive was meant.
// "they’re garden" becomes "their garden", while the same words with a plain apostrophe are left
// to other rules.
const RuleRow kTypographicTheyreToTheir{
    .pattern = seq(token_where(is_typographic_theyre), ws, token_where(is_likely_their_possession)),
    .span = token(0),
    .suggestions = {replace("their")},
    .kind = LintKind::Grammar,
    .priority = 31,
    .message = "Did you mean `their`?",
};

bool is_noun_or_pronoun(const Token& t, std::u32string_view) { return t.kind.is_noun() || t.kind.is_pronoun(); }

// "the people there own houses": "there" after a noun is the place.
bool there_own_accepts(const Match& m) { return !(m.is(0, "there") && m.preceded_by_word(is_noun_or_pronoun)); }

// A word without dictionary metadata counts as no verb. The test reads the single pos_tag, not the
// kinds a word could have, so a noun that can also be a verb passes only where it is tagged as
// one.
bool is_tagged_verb(const Token& t, std::u32string_view) {
    const DictWordMetadata* meta = t.kind.metadata();
    return meta && meta->pos_tag == UPOS::VERB;
}

// "their’s" keeps its typographic apostrophe in "there’s".
std::optional<Lint> theres_lint(const Match& m) {
    std::u32string fixed = U"there's";
    if (m.text(0).find(U'’') != std::u32string_view::npos) fixed = U"there’s";
    // The matched text serves as the model for letter case: "Their's a problem" gives "There's a
    // problem". The determiner after it lies outside the span.
    return m.lint(token(0), {Suggestion::replace_with_match_case(std::move(fixed), m.text(0))});
}

// The words before the match, last first, whitespace passed over.
std::vector<const Token*> words_before(const Match& m, std::size_t count) {
    // The pointers refer to tokens of the match's context and must not outlive it. The result may
    // be shorter than count, or empty when there is no context, so callers check its size before
    // indexing.
    std::vector<const Token*> out;
    if (!m.context) return out;
    Tokens before = m.context->before;
    // i stays one past the token being read, which lets the unsigned index count down to the start
    // without wrapping.
    for (std::size_t i = before.size(); i > 0 && out.size() < count; --i) {
        if (before[i - 1].kind.is_whitespace()) continue;
        if (!before[i - 1].kind.is_word()) break;
        out.push_back(&before[i - 1]);
    }
    return out;
}

// Null stands for "no such word" and gives false, so verb_takes_were_clause can pass on a missing
// neighbour unchecked.
bool is_subject(const Token* t) { return t && t->kind.is_personal_pronoun() && t->kind.is_subject_pronoun(); }

// A noun phrase that a relative clause without "who" or "that" can follow: "the books I read".
bool heads_noun_phrase(const Token* t) {
    return t && (t->kind.is_nominal() || t->kind.is_determiner() || t->kind.is_quantifier());
}

// The verb before "were" is the main verb whose object "where" opens ("People know were he
// lives"), not the verb of a clause that "were" ends: "Those who left were the first", "the
// books I read were the best". A past form also ends a shortened clause ("the files created
// were the same"), so it counts only after its own subject pronoun ("I wondered were he was").
bool verb_takes_were_clause(const Match& m) {
    // Token 0 is the verb only in the pattern branch without "where"; were_where_lint calls this
    // after ruling the other branches out.
    const Token& verb = m[0];
    std::u32string_view source = m.source;
    auto before = words_before(m, 2);
    const Token* previous = before.empty() ? nullptr : before[0];
    const Token* earlier = before.size() < 2 ? nullptr : before[1];
    auto is_word = [&](const Token* t, std::string_view word) { return t && eq_str(t->get_ch(source), word); };
    if (is_word(previous, "who") || is_word(previous, "that") || is_word(previous, "which")) return false;
    if (is_subject(previous) && heads_noun_phrase(earlier)) return false;
    // A lemma or a third person form passes with whatever stands before it, as in "People know
    // were he lives". Other forms need the subject pronoun: "created" in "the files created were
    // the same" follows "files" and is turned down.
    const bool present = verb.kind.is_verb_lemma() || verb.kind.is_verb_third_person_singular_present_form();
    return present || is_subject(previous);
}

std::optional<Lint> were_where_lint(const Match& m) {
    // The position is searched for because it differs by branch: "where" is token 2 in "We where
    // late" but token 0 in "Where you late".
    auto index_of = [&](std::string_view word) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < m.size(); ++i) {
            if (m[i].kind.is_word() && m.is(i, word)) return i;
        }
        return std::nullopt;
    };
    auto where = index_of("where");
    auto were = index_of("were");
    // No "where" means the verb branch matched, and the fix runs from "were" to "where". The rest
    // of the function handles the opposite fix.
    if (!where) {
        if (!were || !verb_takes_were_clause(m)) return std::nullopt;
        return m.lint(token(static_cast<int>(*were)), {replace("where")});
    }
    // Without context the start of the sentence can't be confirmed, so nothing is reported.
    if (!m.context) return std::nullopt;
    Tokens before = m.context->before;
    // The match must open its sentence, though a single whitespace token may come first, as after
    // the previous sentence. "We where late" is reported; "the town we where late" is not, since
    // "where" may be right there.
    if (!before.empty() && !(before.size() == 1 && before[0].kind.is_whitespace())) return std::nullopt;
    auto lint = m.lint(token(static_cast<int>(*where)), {replace("were")});
    // The row's own message asks about `where`, the other direction, so it has to be replaced
    // here.
    if (lint) lint->message = "It looks like this is a typo, did you mean `were`?";
    return lint;
}

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kTheyreConfusionsExamples[] = {{"over they're", "over there"}};
constexpr std::string_view kTheyreConfusionsAllows[] = {"They're late."};

// Joins the two unnamed rows into one linter. As those rows carry no sentences, the description
// and the test sentences are handed to MergedRule here, and the name is given at registration.
std::unique_ptr<Linter> theyre_confusions() {
    return std::make_unique<MergedRule>(
        "Detects apostrophe and locative edge cases that are awkward to model with standard contraction checks.",
        sub_rules(kOverTheyreToThere, kTypographicTheyreToTheir),
        OwnSentences{kTheyreConfusionsExamples, kTheyreConfusionsAllows});
}

// The word after "their's" is needed as evidence but not changed. The word list adds words that
// the determiner and quantifier kinds need not cover.
const RuleRow kTheres{
    .name = "Theres",
    .pattern = seq(word_set({"their's"}), ws,
                   kind_any_or_words({&TokenKind::is_determiner, &TokenKind::is_quantifier},
                                     WordList({"no", "enough", "every", "day"}))),
    .make = theres_lint,
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Use `there's`—the contraction of “there is”—for this construction.",
    .description = "Replaces the mistaken possessive `their's` before a determiner with the contraction `there's`.",
    .examples = {{"Their's a problem", "There's a problem"}},
    .allows = {"There's a problem."},
};

// reads_context is needed because there_own_accepts looks at the word before the match. In "They
// made there own luck" that word is "made", so the lint stands; after "people" it is dropped. Only
// "there" is excused this way, not "they're" or "theyre".
const RuleRow kThereOwn{
    .name = "ThereOwn",
    .pattern = seq(word_set({"there", "they're", "theyre"}), ws, "own"),
    .reads_context = true,
    .accept = there_own_accepts,
    .span = token(0),
    .suggestions = {replace("their")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Did you mean the possessive `their`?",
    .description = "Corrects `there own`, `they're own`, and `theyre own` to `their own`.",
    .examples = {{"They made there own luck", "They made their own luck"}},
    .allows = {"the people there own houses"},
};

// The first three branches contain "where" and lead to "were"; the last, a verb before "were",
// leads to "where". After "you" a verb, auxiliary or adjective must follow, a condition "they" and
// "we" don't have. Sentence scope matters because were_where_lint takes an empty context before
// the match to mean the start of the sentence.
const RuleRow kWereWhere{
    .name = "WereWhere",
    .scope = Scope::Sentence,
    .pattern = any_of(seq(word_set({"they", "we"}), ws, "where"),
                      seq("you", ws, "where", ws, upos({UPOS::VERB, UPOS::AUX, UPOS::ADJ})),
                      seq("where", ws, "you", ws, upos({UPOS::VERB, UPOS::AUX, UPOS::ADJ})),
                      seq(token_where(is_tagged_verb), ws, "were", ws, upos({UPOS::PRON, UPOS::DET, UPOS::PROPN}))),
    .reads_context = true,
    .make = were_where_lint,
    .kind = LintKind::Typo,
    .priority = 127,
    .message = "It looks like this is a typo, did you mean `where`?",
    .description = "Detects mixing up `were` and `where`.",
    .examples = {{"We where late.", "We were late."}, {"You where late.", "You were late."}},
    .allows = {"Those who left were the first."},
};

}  // namespace lexoran_core::linting::theyre_there

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> theyre_there_rules() {
    // The array is static because the returned span points into it; a plain local array would be
    // gone by the time the caller reads it. kWereWhere is registered with plain, not chunk, in
    // line with its sentence scope.
    static const Rule rules[] = {
        chunk("pronouns", theyre_there::kThereOwn),
        chunk("pronouns", theyre_there::kTheres),
        plain("pronouns", "TheyreConfusions", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return theyre_there::theyre_confusions();
        }),
        plain("pronouns", theyre_there::kWereWhere),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

// Be and the progressive.
#include "rules/grammar/be_progressive.h"

#include "rules/families.h"
#include "text/case.h"
#include "text/char_string.h"

namespace lexoran_core::linting::be_progressive {

using namespace kit;

namespace {

// "I have swimming lessons": the -ing word describes a noun that follows.
bool progressive_before_noun(const Match& m) {
    // A following word that can also be an adverb or a preposition does not count as a noun, so it
    // does not hold the finding back.
    return m.followed_by_word([](const Token& t, std::u32string_view) {
        return t.kind.is_noun() && !t.kind.is_adverb() && !t.kind.is_preposition();
    });
}

std::optional<Lint> progressive_needs_be_lint(const Match& m) {
    if (progressive_before_noun(m)) return std::nullopt;
    std::optional<std::size_t> first;
    std::optional<std::size_t> have;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (!m[i].kind.is_word()) continue;
        if (!first) first = i;
        if (!have && m.is(i, "have")) have = i;
    }
    if (!first) return std::nullopt;
    // A contraction has no "have" of its own, so the span shrinks to the first word.
    const TokenRange span = tokens(static_cast<int>(*first), static_cast<int>(have.value_or(*first)));
    std::u32string_view text = m.text(span);
    auto starts = [&](std::string_view prefix) { return starts_with_ignore_ascii_case_str(text, prefix); };
    std::string_view contraction = "I'm";
    // Testing the prefix covers every spelling the pattern lets through: "we have", "we've" and
    // "weve" all begin with "we".
    if (text.size() < 2 || starts("i")) {
        contraction = "I'm";
    } else if (starts("we")) {
        contraction = "We're";
    } else if (text.size() >= 3 && starts("you")) {
        contraction = "You're";
    } else if (text.size() == 3) {
        contraction = "I'm";
    } else if (starts("they")) {
        contraction = "They're";
    }
    // The replacement takes its case from the text, so "We're" comes out as "we're" for "we've".
    // The space in " been" is needed because it goes in directly after the span.
    return m.lint(span, {Suggestion::replace_with_match_case_str(contraction, text),
                         Suggestion::insert_after(U" been")});
}

bool upper_first(std::u32string_view text) { return !text.empty() && case_of(text.front()) == Case::Upper; }

// The characters before and after the last apostrophe; none without one.
std::optional<std::pair<std::u32string_view, std::u32string_view>> split_at_apostrophe(std::u32string_view text) {
    // Straight and curly apostrophes both split: "it’s" gives "it" and "s". Both parts are views
    // into the given text, and the second is empty when the apostrophe comes last.
    std::size_t at = text.find_last_of(U"'’");
    if (at == std::u32string_view::npos) return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + 1)};
}

// Accepts a word ending in 's, 'm or 're unless it reads as a possessive. "let" is left out
// because its 's is not a form of be. A word without dictionary data passes, and
// `single_be_accepts` then looks at its capital letter.
bool looks_like_be_contraction(const Token& t, std::u32string_view source) {
    if (!t.kind.is_word()) return false;
    std::u32string_view text = t.get_ch(source);
    auto parts = split_at_apostrophe(text);
    if (!parts || parts->first.empty() || eq_str(parts->first, "let")) return false;
    if (!eq_any_ignore_ascii_case_str(parts->second, {"s", "m", "re"})) return false;
    const DictWordMetadata* m = t.kind.metadata();
    if (!m) return true;
    if ((m->is_possessive_noun() || m->is_possessive_determiner()) && m->is_proper_noun()) return false;
    return !(upper_first(text) && m->is_noun() && !m->is_pronoun());
}

// One shared flag is enough. A word without metadata, verb data or a recorded verb form has none
// of the forms.
bool has_form(const Token& t, VerbFormFlags forms) {
    const DictWordMetadata* m = t.kind.metadata();
    return m && m->verb && m->verb->verb_form && m->verb->verb_form->intersects(forms);
}

// Runs after the pattern has matched and turns down pairs that are good English; each test below
// can only reject. The first and last tokens are the two verb forms, with the space between them.
bool single_be_accepts(const Match& m) {
    if (m.size() < 2) return false;
    const Token& first = m[0];
    const Token& last = m[m.size() - 1];
    std::u32string_view text = m.text(0);
    if (const DictWordMetadata* meta = first.kind.metadata()) {
        const bool possessive = meta->is_possessive_noun() || meta->is_possessive_determiner();
        if (possessive && (meta->is_proper_noun() || upper_first(text))) return false;
    }
    // A participle on either side makes a normal verb phrase, as in "is being".
    const VerbFormFlags participles = VerbFormFlags::PAST_PARTICIPLE | VerbFormFlags::PROGRESSIVE;
    if (has_form(first, participles) || has_form(last, participles)) return false;
    if (upper_first(text)) {
        auto parts = split_at_apostrophe(text);
        const DictWordMetadata* meta = first.kind.metadata();
        // A capitalised contraction must have a pronoun or "there" before its apostrophe: "It's
        // is" goes on, while a name unknown to the dictionary, which the pattern lets through,
        // stops here.
        if (parts && !parts->first.empty() &&
            !eq_any_ignore_ascii_case_chars(to_lower(parts->first).view(),
                                            {U"i", U"he", U"it", U"we", U"she", U"you", U"that", U"they", U"there"}) &&
            !(meta && meta->is_pronoun())) {
            return false;
        }
    }
    // Two past forms can meet across clauses, as in "what it was was luck".
    const VerbFormFlags past = VerbFormFlags::PAST | VerbFormFlags::PRETERITE;
    if (has_form(first, past) && has_form(last, past)) return false;
    // Two different forms written out end one clause and start the next: "what you are is",
    // "To be is to do", "what should be is"; so does "as-is is". A slip doubles one form or
    // writes it after its contraction ("is is", "it's is").
    const bool contracted = split_at_apostrophe(text).has_value();
    // Compared in lower case, so "Is is" counts as one doubled form.
    if (!contracted && to_lower(text).view() != to_lower(m.text(m.size() - 1)).view()) return false;
    // Only the token right before the match matters. With no context, or nothing before the match,
    // the finding stands.
    return !(m.context && !m.context->before.empty() && m.context->before.back().kind.is_punctuation_kind(Punctuation::Hyphen));
}

// Shared because the `SingleBe` pattern uses it for both of its words.
const Pattern kBeLike = shared(any_of(word_set({"be", "am", "is", "are", "was", "were", "been", "being"}),
                                      derived_from("be")));

}  // namespace

// The match ends at the -ing word, so context is needed for `make` to see whether a noun follows.
const RuleRow kProgressiveNeedsBe{
    .name = "ProgressiveNeedsBe",
    .pattern = any_of(seq(word_set({"i've", "we've", "you've", "they've", "ive", "weve", "youve", "theyve"}), ws,
                          verb_progressive_form),
                      seq(word_set({"i", "we", "you", "they"}), ws, "have", ws, verb_progressive_form)),
    .reads_context = true,
    .make = progressive_needs_be_lint,
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Use present progressive (`…'re/…'m …`) or present perfect progressive (`… have been …`/`…'ve been "
               "…`) instead of `… have …ing` or `…'ve …ing`.",
    .description = "Detects the ungrammatical patterns `<pronoun> have …ing` (e.g., `I have …ing`) and "
                   "`<pronoun>'ve …ing` (e.g., `I've …ing`) and suggests either the present progressive (e.g., "
                   "`I'm/We're/You're/They're …`) or the present perfect progressive (e.g., `I/We/You/They have "
                   "been …` or `I've/We've/You've/They've been …`).",
    .examples = {{"we've going.", "we're going."}},
};

// The span leaves out token 0 and covers the space and the second verb. In "It is is late." the
// match is "is", space, "is"; removing the last two tokens leaves "It is late." with no double
// space.
const RuleRow kSingleBe{
    .name = "SingleBe",
    .pattern = seq(any_of(kBeLike, token_where(looks_like_be_contraction)), ws, kBeLike),
    .reads_context = true,
    .accept = single_be_accepts,
    .span = tokens(1, -1),
    .suggestions = {remove()},
    .kind = LintKind::Grammar,
    .priority = 31,
    .message = "Drop the repeated verb form so only one instance of `be` remains.",
    .description = "Removes adjacent duplicate inflections of `be`, including contracted forms followed by another "
                   "`be` verb.",
    .examples = {{"It is is late.", "It is late."}},
    .allows = {"Tom's is late.", "What you are is what you do; to be is to do.", "Take the file as-is is the rule."},
};

}  // namespace lexoran_core::linting::be_progressive

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The array is static because the returned span only points into it. Each row is likewise held by
// address, so the rule rows must be objects that live as long as the program, not temporaries.
std::span<const Rule> be_progressive_rules() {
    static const Rule rules[] = {
        chunk("grammar", be_progressive::kProgressiveNeedsBe),
        chunk("grammar", be_progressive::kSingleBe),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

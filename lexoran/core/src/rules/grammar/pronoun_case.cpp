// Pronoun case rules.
#include "rules/grammar/pronoun_case.h"

#include "rules/families.h"
#include "text/char_string.h"
#include "text/token_string_ext.h"

namespace lexoran_core::linting::pronoun_case {

using namespace kit;

namespace {

// The last token is the proper noun, so "Me and Priya" becomes "Priya and I". The text goes in
// without case matching: the name keeps the writer's capitals and "I" its own.
std::optional<Lint> subject_pronoun_lint(const Match& m) {
    std::u32string fixed = std::u32string(m.text(m.size() - 1)) + U" and I";
    return m.lint(whole, {Suggestion::replace_with(std::move(fixed))});
}

// True for a verb marked as third person singular or as simple past; either flag is enough. A verb
// with no recorded form fails, and so does a plain base form. Modals come in through the other
// branch of kWhomSubjectOfVerb.
bool is_finite_verb(const TokenKind& kind) {
    const DictWordMetadata* m = kind.metadata();
    if (!m || !m->verb || !m->verb->verb_form) return false;
    return m->verb->verb_form->intersects(VerbFormFlags::THIRD_PERSON_SINGULAR | VerbFormFlags::PRETERITE);
}

// The word test comes first, so punctuation and spaces are never compared. Case is ignored for
// ASCII letters.
bool reads_word(const Token& t, std::u32string_view source, std::initializer_list<std::string_view> words) {
    return t.kind.is_word() && eq_any_ignore_ascii_case_str(t.get_ch(source), words);
}

// After a preposition "whom" is its object: "each of whom is", "most of whom had", "to whom
// is it addressed".
bool after_preposition(const Match& m) {
    // "of" is also matched by its spelling, so "each of whom is" is let through however the
    // dictionary classes "of".
    return m.preceded_by_word(
        [](const Token& t, std::u32string_view source) { return t.kind.is_preposition() || reads_word(t, source, {"of"}); });
}

// Turns the object form into the subject form and reports the pronoun alone, leaving the verb
// after it untouched. The preposition test runs first, since there "whom" is right even with a
// verb next to it.
std::optional<Lint> whom_lint(const Match& m) {
    if (after_preposition(m)) return std::nullopt;
    std::u32string who(m.text(0));
    // Guards the erase below, which needs a fourth letter to remove.
    if (who.size() < 4) return std::nullopt;
    // The "m" is the fourth letter in all three words of the pattern: "whom" gives "who",
    // "whomever" gives "whoever", "whomsoever" gives "whosoever". A word added to the pattern must
    // keep to that spelling or needs its own handling.
    who.erase(3, 1);
    return m.lint(token(0), {Suggestion::replace_with_match_case(std::move(who), m.text(0))});
}

// Swaps pronoun and modal after "nor", unless the text before shows that "nor" joins two subjects,
// where the order is already right. Without a context those checks are skipped and the swap is
// offered.
std::optional<Lint> nor_modal_lint(const Match& m) {
    if (m.context) {
        Tokens before = m.context->before;
        const std::size_t n = before.size();
        // "neither he nor she will", "neither my brother nor I can".
        if (n >= 2 && before[n - 1].kind.is_whitespace() && before[n - 2].kind.is_subject_pronoun()) return std::nullopt;
        // Read backwards from "nor", "neither my brother " ends in whitespace, noun, whitespace,
        // possessive determiner, at n - 1 to n - 4. The n >= 4 test keeps those indices from
        // wrapping below zero.
        if (n >= 4 && before[n - 4].kind.is_possessive_determiner() && before[n - 3].kind.is_whitespace() &&
            before[n - 2].kind.is_noun() && before[n - 1].kind.is_whitespace()) {
            return std::nullopt;
        }
    }
    // m.size() is unsigned, so the subtraction of 3 below depends on this test.
    if (m.size() < 3) return std::nullopt;
    const int pronoun = static_cast<int>(m.size()) - 3;
    std::u32string_view pronoun_text = m.text(m.size() - 3);
    std::u32string fixed = std::u32string(m.text(m.size() - 1)) + U" " + std::u32string(pronoun_text);
    Suggestion fix = pronoun_text == U"I" ? Suggestion::replace_with(std::move(fixed))
                                          : Suggestion::replace_with_match_case(std::move(fixed),
                                                                                m.text(tokens(pronoun, -1)));
    return m.lint(tokens(pronoun, -1), {std::move(fix)});
}

// Personal pronouns only: "give me another one" holds the indefinite pronouns "another" and "one".
bool is_pronoun_like(const TokenKind& kind) {
    // Possessive determiners ("my", "our") are let in before the test for a personal pronoun, so
    // they count without having to pass it.
    const DictWordMetadata* m = kind.metadata();
    if (!m) return false;
    if (m->is_possessive_determiner()) return true;
    return m->is_personal_pronoun() &&
           (m->is_subject_pronoun() || m->is_object_pronoun() || m->is_possessive_pronoun());
}

// "We all agree", "I myself saw it": a quantifier or a reflexive after a pronoun stresses it.
bool is_pronoun_like_after_one(const Token& t, std::u32string_view source) {
    // This test also covers missing metadata, because is_pronoun_like is false for it. The
    // dereference two lines down depends on that order.
    if (!is_pronoun_like(t.kind)) return false;
    const DictWordMetadata* m = t.kind.metadata();
    if (m->is_reflexive_pronoun()) return false;
    return !eq_any_ignore_ascii_case_str(t.get_ch(source), {"all", "both", "each"});
}

// Two pronouns with one whitespace token between them make a match of size 3. A longer run, such
// as three pronouns in five tokens, is still reported but without suggestions, as there is no
// single pair to choose from.
std::optional<Lint> multiple_pronouns_lint(const Match& m) {
    if (m.size() != 3) return m.lint(whole, std::vector<Suggestion>{});
    const TokenKind& a = m[0].kind;
    const TokenKind& b = m[2].kind;
    std::u32string_view first = m.text(0);
    std::u32string_view second = m.text(2);
    if (a.is_object_pronoun() && (b.is_possessive_determiner() || b.is_subject_pronoun())) return std::nullopt;
    // Compared in exact capitals: "our US office" and "your IT team" hold abbreviations, while
    // "our us" is still reported. The next line does the same for "in the US we", where the
    // abbreviation comes first.
    if (a.is_possessive_determiner() && (second == U"US" || second == U"IT")) return std::nullopt;
    if (first == U"US" && b.is_subject_pronoun()) return std::nullopt;
    // The code can't tell which pronoun was left over, so it offers both: "our us" gives "our" or
    // "us".
    return m.lint(whole, {Suggestion::replace_with(std::u32string(first)), Suggestion::replace_with(std::u32string(second))});
}

}  // namespace

// The start anchor is what spares "He saw me and Priya.", where "me" is an object and correct.
const RuleRow kSubjectPronoun{
    .name = "SubjectPronoun",
    .pattern = seq(anchor_start, "me", ws, "and", ws, proper_noun),
    .make = subject_pronoun_lint,
    .kind = LintKind::Grammar,
    .priority = 31,
    .message = "Put the other person first and use `I` in this compound subject.",
    .description = "Fixes sentences that start with `me and X` by putting the proper noun first and using `I`.",
    .examples = {{"Me and Priya went home.", "Priya and I went home."}},
    .allows = {"He saw me and Priya."},
};

// The verb has to follow at once. In "whom they saw" a pronoun comes next, so the pattern does not
// match.
const RuleRow kWhomSubjectOfVerb{
    .name = "WhomSubjectOfVerb",
    .pattern = seq(word_set({"whom", "whomever", "whomsoever"}), ws,
                   any_of(KindPredicate(is_finite_verb), modal_with_errors)),
    .reads_context = true,
    .make = whom_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "“Whom” is used for the object of a verb and “who” is used for the subject of a verb.",
    .description = "Detects whom and its variants used as the subject of a verb instead of who.",
    .examples = {{"whom is coming", "who is coming"}},
    .allows = {"to whom is it sent"},
};

// The pattern needs the pronoun before the modal, so the corrected order "nor can I" does not
// match again.
const RuleRow kNorModalPronoun{
    .name = "NorModalPronoun",
    .pattern = seq("nor", ws, subject_pronoun, ws, modal_with_errors),
    .reads_context = true,
    .make = nor_modal_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "After `nor`, the modal verb should come before the pronoun.",
    .description = "Corrects the order of the pronoun and modal verb after `nor`.",
    .examples = {{"nor I can go", "nor can I go"}},
    .allows = {"neither my brother nor I can go"},
};

const RuleRow kMultipleSequentialPronouns{
    .name = "MultipleSequentialPronouns",
    .pattern = seq(KindPredicate(is_pronoun_like), one_or_more(ws, token_where(is_pronoun_like_after_one))),
    .make = multiple_pronouns_lint,
    .kind = LintKind::Repetition,
    .priority = 63,
    .message = "There are too many personal pronouns in sequence here.",
    .description = "When editing work to change point of view (i.e. first-person or third-person) it is common to "
                   "add pronouns while neglecting to remove old ones. This rule catches cases where you have "
                   "multiple disparate pronouns in sequence.",
    .examples = {{"our us", "our"}},
    .allows = {"our US office"},
};

}  // namespace lexoran_core::linting::pronoun_case

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> pronoun_case_rules() {
    // A static local: filled once, on the first call, so the span handed out does not dangle.
    static const Rule rules[] = {
        chunk("pronouns", pronoun_case::kMultipleSequentialPronouns),
        chunk("pronouns", pronoun_case::kNorModalPronoun),
        plain("pronouns", pronoun_case::kSubjectPronoun),
        chunk("pronouns", pronoun_case::kWhomSubjectOfVerb),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

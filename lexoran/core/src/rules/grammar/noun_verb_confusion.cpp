// Noun and verb confusion: the four sub-rules and how they are merged.
#include "rules/grammar/noun_verb_confusion.h"

#include "common/utf8.h"
#include "linting/merged_rule.h"
#include "linting/table_rule.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/patterns/modal_verb.h"

namespace lexoran_core::linting::noun_verb_confusion {

using namespace kit;

namespace {

// One confusable pair. The noun-for-verb hook looks a word up by `noun` and offers `verb`; the
// verb-for-noun hook goes the other way, so one table serves both directions.
struct NounVerbPair {
    std::string_view noun, verb;
};
// Spelled in lower case, since both hooks compare a lowered word with these entries byte for byte.
// For "effect" and "affect" the table holds the base forms; the plural forms are handled in the
// hooks of the two affect/effect rows.
constexpr NounVerbPair kPairs[] = {
    {"advice", "advise"},     {"belief", "believe"}, {"breath", "breathe"}, {"effect", "affect"},
    {"emphasis", "emphasize"}, {"intent", "intend"},  {"weight", "weigh"},
};
// The noun column of kPairs again, as the pattern and the key words need a plain word list. Keep
// the two in step: a noun added here without a pair matches but finds no replacement and gives no
// lint, and a pair missing here is not reached by the pattern.
constexpr std::string_view kNouns[] = {"advice", "belief", "breath", "effect", "emphasis", "intent", "weight"};
// The verb column of kPairs, under the same rule as kNouns.
constexpr std::string_view kVerbs[] = {"advise", "believe", "breathe", "affect", "emphasize", "intend", "weigh"};

// Folds ASCII letters in the UTF-8 bytes. The bytes of a multi-byte character all lie outside A to
// Z, so they pass through unchanged.
std::string lowered(std::u32string_view text) {
    std::string out = common::utf8::encode(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
}

bool reads(std::u32string_view text, std::string_view word) { return eq_str(text, word); }

// False both for a different tag and for a word with no tag at all, so `!tagged(...)` also holds
// for unknown words. Where that difference matters, callers ask is_unknown_or_untagged as well.
bool tagged(const Token& t, std::initializer_list<UPOS> tags) {
    const DictWordMetadata* m = t.kind.metadata();
    if (!m || !m->pos_tag) return false;
    for (UPOS tag : tags) {
        if (*m->pos_tag == tag) return true;
    }
    return false;
}

// A word without metadata, or without a tag.
bool is_unknown_or_untagged(const Token& t) {
    const DictWordMetadata* m = t.kind.metadata();
    // The word test comes first because tokens such as punctuation can lack metadata too, and they
    // must not count as unknown words.
    return t.kind.is_word() && (!m || !m->pos_tag);
}

// The token positions of the sub-rules count one token per whitespace step: a longer run (a
// space and a line break) gives no lint.
bool single_token_gaps(const Match& m) {
    // The hooks take the word at index 2. In "to", space, line break, "advice" the noun would sit
    // at index 3 and index 2 would be the line break, so such a match is refused before any index
    // is used.
    for (std::size_t i = 1; i < m.size(); ++i) {
        if (m[i].kind.is_whitespace() && m[i - 1].kind.is_whitespace()) return false;
    }
    return true;
}

// The nearest token before (step -1) or after (+1) position `at` of the match that is not
// whitespace; null at the match's edge.
const Token* neighbour(const Match& m, std::size_t at, int step) {
    // The index is signed so that a step of -1 can go below zero and end the loop. From position 2
    // with step -1 it passes the space at 1 and returns the word at 0.
    for (std::ptrdiff_t i = std::ptrdiff_t(at) + step; i >= 0 && i < std::ptrdiff_t(m.size()); i += step) {
        if (!m[std::size_t(i)].kind.is_whitespace()) return &m[std::size_t(i)];
    }
    return nullptr;
}

// Builds the lint that all four hooks return: the token at `at` is marked, and the replacement
// takes its letter case from the text found there. `at` must be a position inside the match, which
// the hooks ensure by taking the third token of patterns that have at least three.
Lint replacement_lint(const Match& m, std::size_t at, std::string_view replacement, std::string message) {
    auto lint = m.lint(token(int(at)), {Suggestion::replace_with_match_case_str(replacement, m.text(at))});
    lint->message = std::move(message);
    return std::move(*lint);
}

// ---- GeneralNounInsteadOfVerb.

bool is_frequency_adverb_but_sometimes(const Token& t, std::u32string_view source) {
    const DictWordMetadata* m = t.kind.metadata();
    // Drops "sometimes" from the triggers, because a noun can easily follow it without being a
    // mistaken verb; the other frequency adverbs stay.
    return m && m->is_frequency_adverb() && !reads(t.get_ch(source), "sometimes");
}

// Trigger, whitespace, noun: exactly positions 0, 1 and 2, which noun_instead_of_verb_lint relies
// on. It is shared because the row below uses it in three alternatives.
const Pattern kNounAfterTrigger = shared(seq(
    any_of(word_set({"he", "i", "it", "she", "they", "we", "who", "you"}), modal, word_set({"do", "don't", "dont"}),
           token_where(is_frequency_adverb_but_sometimes), "to"),
    ws, word_set(kNouns)));

// The match has 3 tokens (trigger, space, noun), 4 with a punctuation mark after the noun, or 5
// with a space and a further word. The checks below use that length to tell how much is known
// about what follows.
std::optional<Lint> noun_instead_of_verb_lint(const Match& m) {
    if (!single_token_gaps(m)) return std::nullopt;
    const bool after_to = reads(m.text(0), "to");
    // "to" is weaker evidence than the other triggers, as it is also a preposition ("thanks to
    // advice"). With no following word to judge by, nothing is reported.
    if (m.size() < 5 && after_to) return std::nullopt;
    if (m.size() == 5) {
        const DictWordMetadata* next = m[4].kind.metadata();
        if (next && next->is_noun() && !next->is_proper_noun() && !next->preposition &&
            !eq_any_ignore_ascii_case_str(m.text(4), {"it", "me", "on", "that"})) {
            return std::nullopt;
        }
        // After "to" the next word has to be a determiner, the start of an object: "to breath the
        // air" gets "breathe". A next word without metadata fails this test too.
        if (after_to && !(next && next->is_determiner())) return std::nullopt;
    }
    std::string noun = lowered(m.text(2));
    // The lookup uses the lowered copy, while the message quotes the word as it was written.
    for (const NounVerbPair& pair : kPairs) {
        if (noun != pair.noun) continue;
        return replacement_lint(m, 2, pair.verb,
                                "`" + common::utf8::encode(m.text(2)) + "` is a noun, the verb should be `" +
                                    std::string(pair.verb) + "`.");
    }
    return std::nullopt;
}

// Any token, one whitespace token and the word the rule is about: one cheap test at each
// position before the rule's own steps (a longer whitespace run gives no lint anyway).
class WordTwoOn final : public expr::Expr {
public:
    explicit WordTwoOn(expr::BoxedExpr word) : word_(std::move(word)) {}
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
        // Both the space and the word after it must exist, so the cursor has to leave at least two
        // tokens behind it; this also keeps the index below in range.
        if (cursor + 2 >= tokens.size() || !tokens[cursor + 1].kind.is_whitespace()) return std::nullopt;
        auto found = word_->run(cursor + 2, tokens, source);
        if (!found) return std::nullopt;
        // The span starts at the cursor, not at the word, so it covers the untested first token
        // and the space as well.
        return Span(cursor, found->end);
    }

private:
    expr::BoxedExpr word_;
};

// Puts the cheap test for the word in front of the full rule. It does not narrow what the rule
// finds as long as `rule` itself demands the same word in third place, which holds for the three
// rows that use it; a new row must keep to that.
Pattern at_third_token(Pattern word, Pattern rule) {
    return all_of(expr_of([word] { return WordTwoOn(word.build()); }), std::move(rule));
}

const RuleRow kGeneralNounInsteadOfVerb{
    .pattern = at_third_token(word_set(kNouns), longest_of(seq(kNounAfterTrigger, punctuation),
                                                           seq(kNounAfterTrigger, ws, any_word), kNounAfterTrigger)),
    .make = noun_instead_of_verb_lint,
    .kind = LintKind::WordChoice,
    .priority = 63,
    .key_words = {std::begin(kNouns), std::end(kNouns)},
};

// ---- VerbInsteadOfNoun.

std::optional<Lint> verb_instead_of_noun_lint(const Match& m) {
    if (!single_token_gaps(m) || m.size() < 3) return std::nullopt;
    // The pattern goes by the tag, but the dictionary may also know the first word as an
    // auxiliary. After an auxiliary the verb form is right, so the match is dropped.
    if (m[0].kind.is_auxiliary_verb() || tagged(m[0], {UPOS::AUX})) return std::nullopt;
    std::u32string_view before = m.text(0);
    std::u32string_view verb = m.text(2);
    // Phrases in which the verb stays: "you better believe it", "you best believe it". "sound
    // affect" gets no lint from this hook either.
    if (before == U"best" || before == U"better" || (before == U"sound" && verb == U"affect")) return std::nullopt;
    std::string lower = lowered(verb);
    // The table read from verb to noun: "good advise" finds the row of "advise" and offers
    // "advice".
    for (const NounVerbPair& pair : kPairs) {
        if (lower != pair.verb) continue;
        return replacement_lint(m, 2, pair.noun,
                                "`" + common::utf8::encode(verb) + "` is a verb, the noun should be `" +
                                    std::string(pair.noun) + "`.");
    }
    return std::nullopt;
}

// An adjective or an adposition is followed by a noun far more often than by one of these verbs,
// so the tag of the word before is the whole test in the pattern; the hook then removes the
// exceptions.
const RuleRow kVerbInsteadOfNoun{
    .pattern = seq(upos({UPOS::ADJ, UPOS::ADP}), ws, word_set(kVerbs)),
    .make = verb_instead_of_noun_lint,
    .kind = LintKind::WordChoice,
    .priority = 63,
    .key_words = {std::begin(kVerbs), std::end(kVerbs)},
};

// ---- AffectToEffect.

bool is_take_form(std::u32string_view text) {
    // "take" and its forms are let through several tests below that would refuse a verb, an
    // auxiliary or a noun, because "take affect" is a mistake to be caught.
    return eq_any_ignore_ascii_case_str(text, {"take", "takes", "taking", "took", "taken"});
}

bool is_auxiliary_like(const Token& t, std::u32string_view source) {
    // Built once, on the first call, and reused for the later tokens.
    static const patterns::ModalVerb modals = patterns::ModalVerb::without_common_errors();
    // The tag, the dictionary, the modal list and the spelled-out forms of "do" are tried in turn,
    // so one source that knows the word is enough. The forms without an apostrophe are listed as
    // well, so "doesnt affect" is also taken as a verb use.
    return tagged(t, {UPOS::AUX}) || t.kind.is_auxiliary_verb() || modals.matches_token(t, source) ||
           eq_any_ignore_ascii_case_str(t.get_ch(source),
                                        {"do", "does", "did", "don't", "dont", "doesn't", "doesnt", "didn't", "didnt"});
}

// Whether the token may stand before "affect" used as a noun.
bool may_precede_affect(const Token& t, std::u32string_view source, bool nouns_allowed, bool verbs_allowed) {
    const DictWordMetadata* m = t.kind.metadata();
    if (m) {
        // "really affect" and similar adverb phrases point to the verb, so an adverb before it
        // ends the test, as does a possessive.
        if (m->is_possessive_noun() || m->is_possessive_determiner() || tagged(t, {UPOS::ADV})) return false;
        // A word with metadata must belong to at least one of these classes. A token without
        // metadata gets through if it is punctuation, so an unknown word is refused.
        if (!m->preposition && !m->is_conjunction() && !m->is_noun() && !m->is_determiner() && !m->is_verb() &&
            !m->is_adjective()) {
            return false;
        }
    } else if (!t.kind.is_punctuation()) {
        return false;
    }
    std::u32string_view text = t.get_ch(source);
    const bool take = is_take_form(text);
    // "will affect" and "doesn't affect" are right as they stand, hence the refusal of
    // auxiliaries.
    if (is_auxiliary_like(t, source) && !take) return false;
    if (nouns_allowed && verbs_allowed) return true;
    if (t.kind.is_punctuation()) return true;
    // This point is reached when exactly one of the flags is off. Without nouns, "prices" is
    // refused because it would be the subject of "affect"; without verbs, a word tagged as a verb
    // is refused. The forms of "take" pass in both cases.
    if (!nouns_allowed) return !t.kind.is_noun() || take;
    return !tagged(t, {UPOS::VERB}) || take;
}

// Binds the two flags at compile time, which gives a function of token and source, the form that
// token_where is handed throughout this code.
template <bool Nouns, bool Verbs>
bool precedes_affect(const Token& t, std::u32string_view source) {
    return may_precede_affect(t, source, Nouns, Verbs);
}

bool is_affect_word(const Token& t, std::u32string_view source) {
    return t.kind.is_word() && eq_any_ignore_ascii_case_str(t.get_ch(source), {"affect", "affects"});
}

// Checks the word before once more, this time for pronouns, then picks the singular or plural
// noun. kPairs is not used here, as it has no plural forms.
std::optional<Lint> affect_to_effect_lint(const Match& m) {
    // Every row has the affect word third.
    if (!single_token_gaps(m) || m.size() < 3) return std::nullopt;
    const std::size_t affect = 2;
    if (const Token* before = neighbour(m, affect, -1)) {
        const DictWordMetadata* meta = before->kind.metadata();
        // A pronoun before is the subject of the verb: "they affect" stays. Possessive pronouns
        // are let through. The next line does the same for a word that is tagged as a pronoun
        // though its dictionary entry is not one.
        if (meta && meta->pronoun && !meta->is_possessive_pronoun()) return std::nullopt;
        if (meta && !meta->pronoun && tagged(*before, {UPOS::PRON})) return std::nullopt;
    }
    std::string_view replacement;
    if (reads(m.text(affect), "affect")) {
        replacement = "effect";
    } else if (reads(m.text(affect), "affects")) {
        replacement = "effects";
    } else {
        return std::nullopt;
    }
    return replacement_lint(m, affect, replacement,
                            "`affect` is usually a verb; use `effect` here for the result or outcome.");
}

const Pattern kAffect = token_where(is_affect_word);

// Four shapes around the word, and the bare "great affect". Before an adjective and a noun, a
// preceding noun is refused, because "prices affect poor families" is a proper verb with its
// object. Before a verb or an auxiliary, "affect" is itself the subject, as in "the affect was
// small", so a preceding verb is refused. Before punctuation there is no object left for a verb to
// take: "take affect." becomes "take effect."
const RuleRow kAffectToEffect{
    .pattern = at_third_token(
        kAffect,
        any_of(seq(token_where(precedes_affect<false, true>), ws, kAffect, ws, upos({UPOS::ADJ}), ws, upos({UPOS::NOUN})),
               seq(token_where(precedes_affect<true, true>), ws, kAffect, ws,
                   upos({UPOS::PROPN, UPOS::INTJ, UPOS::ADP, UPOS::SCONJ})),
               seq(token_where(precedes_affect<true, false>), ws, kAffect, ws, upos({UPOS::AUX, UPOS::VERB})),
               seq(token_where(precedes_affect<true, true>), ws, kAffect, punctuation), seq("great", ws, kAffect))),
    .make = affect_to_effect_lint,
    .kind = LintKind::WordChoice,
    .priority = 63,
    .key_words = {"affect", "affects"},
};

// ---- EffectToAffect.

bool may_precede_effect(const Token& t, std::u32string_view) {
    // Determiners and adpositions are missing from the list, so words tagged that way, as in "the
    // effect" or "in effect", do not start a match.
    return is_unknown_or_untagged(t) ||
           tagged(t, {UPOS::ADJ, UPOS::ADV, UPOS::AUX, UPOS::NOUN, UPOS::PART, UPOS::PRON, UPOS::PROPN, UPOS::VERB});
}

bool is_effect_word(const Token& t, std::u32string_view source) {
    return t.kind.is_word() && eq_any_ignore_ascii_case_str(t.get_ch(source), {"effect", "effects"});
}

bool may_follow_effect(const Token& t, std::u32string_view) {
    // Adpositions are left out, so "effect of" and "effect on" do not match when the next word is
    // tagged as one.
    return is_unknown_or_untagged(t) || tagged(t, {UPOS::ADJ, UPOS::ADV, UPOS::AUX, UPOS::DET, UPOS::INTJ, UPOS::NOUN,
                                                   UPOS::NUM, UPOS::PRON, UPOS::PROPN, UPOS::SCONJ, UPOS::VERB});
}

bool may_close_effect(const Token& t, std::u32string_view) {
    // This token is optional in the pattern; when present, it can give the hook a second word to
    // look at after "effect".
    return t.kind.is_punctuation() || is_unknown_or_untagged(t) || tagged(t, {UPOS::NOUN});
}

bool is_change_like(const Token& t, std::u32string_view source) {
    // The things one can "effect" in the sense of bringing them about, where the spelling with "e"
    // is right.
    return t.kind.is_word() &&
           eq_any_ignore_ascii_case_str(t.get_ch(source), {"change", "changes", "substitution", "substitutions"});
}

// The pattern accepts many neighbours, so most of the decision lies here: one test after another
// drops the cases where "effect" is a noun or is rightly used as a verb, and what remains is
// changed to "affect".
std::optional<Lint> effect_to_affect_lint(const Match& m) {
    if (!single_token_gaps(m) || m.size() < 3) return std::nullopt;
    const std::size_t effect = 2;
    const Token* prev = neighbour(m, effect, -1);
    const Token* next1 = neighbour(m, effect, +1);
    if (!prev || !next1) return std::nullopt;
    // `next1` points into the tokens of the match, so the subtraction gives its index again.
    // `next2` is null when nothing but whitespace follows.
    const Token* next2 = neighbour(m, std::size_t(next1 - m.tokens.data()), +1);
    std::u32string_view prev_text = prev->get_ch(m.source);
    std::u32string_view next1_text = next1->get_ch(m.source);

    // "take effect", "side effects".
    if (eq_any_ignore_ascii_case_str(prev_text, {"take", "took", "side", "takes", "taken", "taking"})) {
        return std::nullopt;
    }
    const DictWordMetadata* next1_meta = next1->kind.metadata();
    // A linking or auxiliary verb after the word makes "effect" its subject: "effect is", "effects
    // can". The list below names the forms of "be" directly, so they are caught whatever their tag
    // or metadata.
    if (next1_meta && (tagged(*next1, {UPOS::AUX}) || next1_meta->is_linking_verb())) return std::nullopt;
    if (eq_any_ignore_ascii_case_str(next1_text, {"is", "be", "are", "was", "were", "been", "being"})) {
        return std::nullopt;
    }
    // "to effect change": to bring it about.
    if (reads(prev_text, "to") && is_change_like(*next1, m.source)) return std::nullopt;
    // With a verb after it, "effect" is the noun if an adjective, a determiner or a noun stands
    // before it. A previous word that the dictionary knows as a noun counts too, unless its tag
    // says that it is a verb or an auxiliary here.
    if (tagged(*next1, {UPOS::VERB})) {
        const DictWordMetadata* prev_meta = prev->kind.metadata();
        if (tagged(*prev, {UPOS::ADJ, UPOS::DET, UPOS::NOUN}) ||
            (prev_meta && prev_meta->is_noun() && !tagged(*prev, {UPOS::VERB, UPOS::AUX}))) {
            return std::nullopt;
        }
    }
    // This test holds whatever follows: after a determiner or an adjective the word is a noun.
    if (tagged(*prev, {UPOS::DET, UPOS::ADJ})) return std::nullopt;
    // "effect real change": the object stands one word further on than in the test for "to effect
    // change".
    if (next2 && next2->kind.is_noun() && is_change_like(*next2, m.source)) return std::nullopt;

    std::string_view replacement;
    if (reads(m.text(effect), "effect")) {
        // "effects" after a verb is taken for that verb's object, as in "shows effects", and is
        // kept; the singular has no such condition.
        replacement = "affect";
    } else if (reads(m.text(effect), "effects") && !tagged(*prev, {UPOS::VERB})) {
        replacement = "affects";
    } else {
        return std::nullopt;
    }
    return replacement_lint(m, effect, replacement,
                            "Use `affect` for the verb meaning to influence; `effect` usually names the result.");
}

// The whitespace on both sides of the closing token is optional, so both a full stop directly
// after the word and a noun after a space can be taken in. With "prices" and "people" tagged as
// nouns, "prices effect people" passes the tests of the hook and gets "affect".
const RuleRow kEffectToAffect{
    .pattern = at_third_token(token_where(is_effect_word),
                              seq(token_where(may_precede_effect), ws, token_where(is_effect_word), ws,
                                  token_where(may_follow_effect), opt_ws, opt(token_where(may_close_effect)), opt_ws)),
    .make = effect_to_affect_lint,
    .kind = LintKind::WordChoice,
    .priority = 63,
    .key_words = {"effect", "effects"},
};

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kNounVerbConfusionExamples[] = {{"I advice it.", "I advise it."}};
constexpr std::string_view kNounVerbConfusionAllows[] = {"It is good advice."};

// Nests the rules from the inside out, since each merged rule takes ownership of its parts and has
// to be built before it is moved into the next. "effect" is a key word of both the noun row and
// kEffectToAffect, and "affect" of both the verb row and kAffectToEffect, all at the same
// priority, so check these overlaps before changing the order or the nesting. The inner rules have
// empty descriptions; the outer one carries the text and the example sentences.
std::unique_ptr<Linter> noun_verb_confusion() {
    auto effect_affect = std::make_unique<MergedRule>("", sub_rules(kEffectToAffect, kAffectToEffect));
    auto noun_instead_of_verb =
        std::make_unique<MergedRule>("", sub_rules(kGeneralNounInsteadOfVerb, std::move(effect_affect)));
    return std::make_unique<MergedRule>(
        "Handles common confusions between related nouns and verbs (e.g., 'advice/advise', 'breath/breathe')",
        sub_rules(std::move(noun_instead_of_verb), kVerbInsteadOfNoun),
        OwnSentences{kNounVerbConfusionExamples, kNounVerbConfusionAllows});
}

}  // namespace lexoran_core::linting::noun_verb_confusion

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> noun_verb_confusion_rules() {
    // A function-local static, filled on the first call. The returned span points into it and so
    // stays valid for the rest of the program. The dictionary that the factory is passed is not
    // used.
    static const Rule rules[] = {
        plain("grammar", "NounVerbConfusion", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return noun_verb_confusion::noun_verb_confusion();
        }),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

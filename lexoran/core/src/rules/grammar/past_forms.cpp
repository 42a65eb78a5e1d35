// Past forms and participles: the rows, their hooks and the "to" walk.
#include "rules/grammar/past_forms.h"

#include "common/utf8.h"
#include "lexicon/irregular_verbs.h"
#include "lexicon/regular_verbs.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/patterns/nominal_phrase.h"

namespace lexoran_core::linting {

using namespace kit;

namespace {

bool same_ascii_folded(std::u32string_view a, std::u32string_view b) { return eq_any_ignore_ascii_case_chars(a, {b}); }

// The result points into the token's metadata and is not a copy. It is null for a token without
// metadata or without verb data, so callers test it first.
const VerbData* verb_of(const TokenKind& kind) {
    const DictWordMetadata* metadata = kind.metadata();
    return metadata && metadata->verb ? &*metadata->verb : nullptr;
}

// A verb whose forms are not recorded has none of them, so a negated call is also true for such a
// word.
bool has_form(const TokenKind& kind, VerbFormFlags form) {
    const VerbData* verb = verb_of(kind);
    return verb && verb->verb_form && verb->verb_form->contains(form);
}

}  // namespace

// Either past flag is enough. The base form test spares verbs spelled alike in both: "helped put"
// is already right.
bool past_forms::is_past_not_lemma(const TokenKind& kind) {
    return (has_form(kind, VerbFormFlags::PRETERITE) || has_form(kind, VerbFormFlags::PAST)) &&
           !has_form(kind, VerbFormFlags::LEMMA);
}

// Only the last word of the match is replaced, and its letter case is carried over to each
// suggestion. With no base form to offer there is no lint at all. The dictionary comes from the
// rule's arguments, which the HelpedPast constructor fills.
std::optional<Lint> past_forms::base_forms_lint(const Match& m) {
    if (m.size() == 0 || !m.args.dictionary) return std::nullopt;
    std::u32string_view verb = m.text(m.size() - 1);
    std::vector<Suggestion> suggestions;
    for (std::u32string& base : HelpedPast::base_forms_of(*m.args.dictionary, verb)) {
        suggestions.push_back(Suggestion::replace_with_match_case(std::move(base), verb));
    }
    if (suggestions.empty()) return std::nullopt;
    return m.lint(last_token, std::move(suggestions));
}

namespace {

using past_forms::is_past_not_lemma;

std::string utf8(std::u32string_view chars) { return common::utf8::encode(chars); }

// ---- SimplePastToPastParticiple.

// "shed", "id" and "wed" are words of their own far more often than "she'd", "I'd" and "we'd".
constexpr std::string_view kContractions[] = {"I've", "I'd", "we've", "we'd", "you've", "you'd", "he's",
                                              "he'd", "she's", "she'd", "it's", "it'd", "they've", "they'd"};
constexpr std::string_view kContractionsWithoutApostrophe[] = {"Ive",  "weve", "youve", "youd",   "hes", "hed",
                                                               "shes", "its",  "itd",   "theyve", "theyd"};

// "have bit-for-bit": the word begins a hyphenated compound.
bool no_hyphen_follows(const Match& m) {
    // Missing context and the end of the text both count as no hyphen, so the match is accepted.
    return !m.context || m.context->after.empty() || !m.context->after[0].kind.is_punctuation_kind(Punctuation::Hyphen);
}

std::optional<Lint> participle_lint(const Match& m) {
    // A run of two whitespace tokens lengthens the match: it is left alone.
    if (m.size() != 3 || !m[1].kind.is_whitespace() || !verb_of(m[2].kind)) return std::nullopt;
    // With the size fixed at three, token 0 is the auxiliary, token 1 the space and token 2 the
    // verb.
    std::u32string_view verb = m.text(2);
    // The irregular table is the only source here, so a past form it does not hold is left alone.
    // "went" gives "gone".
    auto participle = IrregularVerbs::curated()->past_participle_of_preterite(verb);
    // Where past form and participle are spelled the same, as in "had had", there is nothing to
    // correct.
    if (!participle || same_ascii_folded(*participle, verb)) return std::nullopt;
    auto lint = m.lint(token(2), {Suggestion::replace_with_match_case(std::u32string(*participle), verb)});
    // The rule's row has no message of its own, so the text is built here from the two words. The
    // lint is optional and has to be tested before it is written to.
    if (lint) {
        lint->message = "Use the past participle `" + utf8(*participle) + "` instead of `" + utf8(verb) +
                        "` when using compound tenses or passive voice.";
    }
    return lint;
}

// ---- HelpedPast.

bool no_noun_follows(const Match& m) {
    // "helped injured people": the past form describes the noun.
    return !m.followed_by_word([](const Token& t, std::u32string_view) { return t.kind.is_noun(); });
}

// The exclusion spans the same three tokens: two of any kind for "helped" and the space, then
// "did" or "got", which are never reported. The row's accept hook also drops matches with a noun
// after them.
const RuleRow kHelpedPastRow{
    .name = "HelpedPast",
    .pattern = but_not(seq("helped", ws, &is_past_not_lemma), seq(any_token, any_token, word_set({"did", "got"}))),
    .reads_context = true,
    .accept = no_noun_follows,
    .make = past_forms::base_forms_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "Use the base form of the verb after \"helped\".",
    .description = "Corrects past forms of verbs to their base form, when used after \"helped\".",
    .examples = {
        {"We helped cleaned the room.", "We helped clean the room."},
    },
    .allows = {"We helped injured people."},
};

// ---- WillNonLemma.

// A verb form other than the base form; a noun only when it is a progressive form ("will
// going", not "his will changes"); never a linking verb's simple past ("the will was read").
bool is_non_lemma_after_will(const TokenKind& kind) {
    const DictWordMetadata* metadata = kind.metadata();
    if (!metadata || !metadata->verb) return false;
    const auto& forms = metadata->verb->verb_form;
    // A verb without recorded forms gives no evidence of an error. One that is also a base form,
    // like "put", is correct after "will".
    if (!forms || forms->empty() || forms->contains(VerbFormFlags::LEMMA)) return false;
    if (!forms->contains(VerbFormFlags::PROGRESSIVE) && metadata->is_noun()) return false;
    // "went" passes every test: it is a past form, not a base form, not a noun and not a linking
    // verb. "was" fails on this line.
    return !(forms->contains(VerbFormFlags::PRETERITE) && metadata->is_linking_verb());
}

// The word before "will" makes it the noun: "the will", "his will", "free will", "John's will".
bool makes_will_a_noun(const Token& token) {
    const DictWordMetadata* metadata = token.kind.metadata();
    return metadata && (metadata->is_determiner() || metadata->is_adjective() || metadata->is_possessive_noun() ||
                        metadata->is_possessive_pronoun());
}

// The comparison is exact, so "WILL" in capitals is not taken for a name.
bool is_title_case_will(std::u32string_view text) { return text == U"Will"; }

// Collects complete replacements for the whole match, auxiliary included. That lets a suggestion
// either correct the verb after "will" or drop "will" and keep the verb as it stands.
std::optional<Lint> will_non_lemma_lint(const Match& m) {
    if (m.size() < 3 || !m.args.dictionary) return std::nullopt;
    const spell::Dictionary& dictionary = *m.args.dictionary;
    std::u32string_view first = m.text(0);
    // Only "will" can be a noun or a name, so "shall" skips both checks.
    if (eq_str(first, "will")) {
        if (m.preceded_by_word([](const Token& t, std::u32string_view) { return makes_will_a_noun(t); })) {
            return std::nullopt;
        }
        // After another word of its unit, "Will" is a name.
        if (is_title_case_will(first) && m.context &&
            std::any_of(m.context->before.begin(), m.context->before.end(),
                        [](const Token& t) { return t.kind.is_word_like(); })) {
            // At the start of a unit the capital is ordinary sentence case and proves nothing,
            // which is why a word-like token must come before it.
            return std::nullopt;
        }
    }
    const Token& verb = m[m.size() - 1];
    std::u32string_view text = m.text(m.size() - 1);
    // Used only for the third person ending below, where a plural subject makes the bare stem a
    // further choice.
    const bool plural_subject = m.preceded_by_word([](const Token& t, std::u32string_view) {
        const DictWordMetadata* metadata = t.kind.metadata();
        return metadata && (metadata->is_plural_noun() || metadata->is_plural_pronoun());
    });

    // The order in which entries are added is the order in which they are offered.
    std::vector<std::u32string> replacements;
    auto with_will = [](std::u32string_view form) { return U"will " + std::u32string(form); };
    // "will went" finds the lemma "go" and offers "will go", then "went". Nothing is added when
    // the irregular table has no entry or the dictionary does not know the lemma as a verb.
    if (has_form(verb.kind, VerbFormFlags::PRETERITE)) {
        auto lemma = IrregularVerbs::curated()->lemma_of_preterite(text);
        if (lemma && is_known_verb_lemma(dictionary, *lemma)) {
            replacements.push_back(with_will(*lemma));
            replacements.emplace_back(text);
        }
    }
    // The test for empty text keeps size() - 1 from wrapping around. "will decides" offers "will
    // decide" and "decides", and after a plural subject also "decide".
    if (has_form(verb.kind, VerbFormFlags::THIRD_PERSON_SINGULAR) && !text.empty()) {
        std::u32string_view stem = text.substr(0, text.size() - 1);
        if (is_known_verb_lemma(dictionary, stem)) {
            replacements.push_back(with_will(stem));
            replacements.emplace_back(text);
            if (plural_subject) replacements.emplace_back(stem);
        }
    }
    // Both stems are tried because a final "e" is lost before "-ing". For "making", "mak" is no
    // verb but "make" is, so the list is "will make", "making", "will be making".
    if (has_form(verb.kind, VerbFormFlags::PROGRESSIVE)) {
        if (text.size() >= 3 && text.ends_with(U"ing")) {
            std::u32string stem(text.substr(0, text.size() - 3));
            if (is_known_verb_lemma(dictionary, stem)) replacements.push_back(with_will(stem));
            if (is_known_verb_lemma(dictionary, stem + U"e")) replacements.push_back(with_will(stem + U"e"));
        }
        // These two need no stem, so a progressive form gets suggestions even when the dictionary
        // confirms neither guess.
        replacements.emplace_back(text);
        replacements.push_back(U"will be " + std::u32string(text));
    }

    // The case pattern is taken from the whole match, since each suggestion replaces all of it.
    std::u32string_view matched = m.text(whole);
    std::vector<Suggestion> suggestions;
    suggestions.reserve(replacements.size());
    for (std::u32string& r : replacements) suggestions.push_back(Suggestion::replace_with_match_case(std::move(r), matched));
    return m.lint(whole, std::move(suggestions));
}

}  // namespace

namespace past_forms {

// The second part excludes "woke" after a form of "be", where it is commonly an adjective. There
// is no message here because participle_lint writes one for each match.
const RuleRow kSimplePastToPastParticiple{
    .name = "SimplePastToPastParticiple",
    .pattern = all_of(seq(any_of(word_set({"have", "had", "has", "having"}), be, word_set(kContractions),
                                 word_set(kContractionsWithoutApostrophe)),
                          ws, verb_simple_past_form),
                      unless(be, any_token, "woke")),
    .reads_context = true,
    .accept = no_hyphen_follows,
    .make = participle_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .description = "Corrects simple past tense verbs to past participle after auxiliary verbs like \"have\" or \"be\".",
    .examples = {
        {"I have went home.", "I have gone home."},
    },
    .allows = {"They had had enough.", "The shed fell over."},
};

// The lint function inspects the words before the match to recognise the noun and the name, so it
// depends on reads_context.
const RuleRow kWillNonLemma{
    .name = "WillNonLemma",
    .pattern = seq(word_set({"will", "shall"}), ws, &is_non_lemma_after_will),
    .reads_context = true,
    .make = will_non_lemma_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "`Will` and `shall` should be followed by a verb in its base form.",
    .description = "Flags wrong verb forms after `will` or `shall`",
    .examples = {
        {"I will went.", "I will go."},
    },
    .allows = {"Free will is an old question.", "The will was read."},
};

}  // namespace past_forms

// The dictionary goes into the rule's arguments, where base_forms_lint finds it through the match.
HelpedPast::HelpedPast(std::shared_ptr<const spell::Dictionary> dictionary)
    : TableRule(kHelpedPastRow, RuleArgs{.dictionary = std::move(dictionary)}) {}

void HelpedPast::keep_suggestion_if_lemma(const spell::Dictionary& dictionary, std::vector<std::u32string>& list,
                                          std::u32string_view candidate) {
    if (is_known_verb_lemma(dictionary, candidate)) list.emplace_back(candidate);
}

std::vector<std::u32string> HelpedPast::base_forms_of(const spell::Dictionary& dictionary, std::u32string_view verb) {
    std::vector<std::u32string> out;
    // The regular candidates are guesses from spelling alone, so each has to be confirmed as a
    // verb base form.
    for (const std::u32string& candidate : get_lemma_candidates_of_past(verb)) {
        keep_suggestion_if_lemma(dictionary, out, candidate);
    }
    // Covers past forms that no ending rule can undo, such as "went" from "go".
    if (auto lemma = IrregularVerbs::curated()->lemma_of_preterite(verb)) out.emplace_back(*lemma);
    return out;
}

// ---- InflectedVerbAfterTo.

namespace {

// Letter case counts, so a verb in capitals such as "SEEMED" fits none of the endings tested
// below.
bool ends_with_exactly(std::u32string_view word, std::u32string_view suffix) { return word.ends_with(suffix); }

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kInflectedVerbAfterToExamples[] = {
    {"I want to seemed.", "I want to seem."},
    {"I want to decides.", "I want to decide."},
};
constexpr std::string_view kInflectedVerbAfterToAllows[] = {"I want to seem calm."};

OwnSentences InflectedVerbAfterTo::own_sentences() const {
    return {kInflectedVerbAfterToExamples, kInflectedVerbAfterToAllows};
}

// Slides a window of three tokens over the document: "to", whitespace, word. Each ending is cut
// off in turn, and each stem the dictionary confirms yields a lint of its own, so one place can
// produce more than one.
std::vector<Lint> InflectedVerbAfterTo::lint(const Document& document) {
    std::vector<Lint> out;
    const auto& tokens = document.tokens();
    std::u32string_view source = document.source();
    // The dictionary given to the constructor must not be null, as it is dereferenced here without
    // a test.
    const spell::Dictionary& dictionary = *dictionary_;
    const patterns::NominalPhrase noun_phrase;
    // Stems that are also nouns are refused, because "to" may then be a preposition before a
    // plural: "to walks" can be correct.
    auto is_verb_not_noun = [&](std::u32string_view stem) {
        const DictWordMetadata* metadata = dictionary.get_word_metadata(stem);
        return metadata && metadata->is_verb() && !metadata->is_noun();
    };
    // Written as i + 2 < size() because size() - 2 would wrap around for a document of fewer than
    // two tokens.
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        const Token& to = tokens[i];
        if (!to.kind.is_preposition() || !tokens[i + 1].kind.is_whitespace() || !tokens[i + 2].kind.is_word()) continue;
        std::u32string_view to_text = to.get_ch(source);
        std::u32string_view verb = tokens[i + 2].get_ch(source);
        // The minimum of four letters leaves out short forms such as "was" and "has", and
        // guarantees at least two letters after the longest cut below.
        if (to_text.size() != 2 || !eq_str(to_text, "to") || verb.size() < 4) continue;

        // Takes the index of the whitespace, not of the phrase, which has to begin at the next
        // token. At the end of the document the answer is no.
        auto noun_phrase_at = [&](std::size_t at) {
            if (at + 1 >= tokens.size() || !tokens[at].kind.is_whitespace()) return false;
            return noun_phrase.run(at + 1, tokens, source).has_value();
        };
        // The span runs from "to" to the end of the verb. "to" is copied as written, while the
        // whitespace between the two becomes a single space.
        auto emit = [&](std::u32string_view stem) {
            Lint lint;
            lint.span = Span(to.span.start, tokens[i + 2].span.end);
            lint.lint_kind = LintKind::WordChoice;
            lint.suggestions.push_back(Suggestion::replace_with(std::u32string(to_text) + U" " + std::u32string(stem)));
            lint.message = "The base form of the verb is needed here.";
            lint.priority = 127;
            out.push_back(std::move(lint));
        };
        // "want to seemed", not "an idea to seemed": the word before "to" must take an infinitive.
        auto word_before_takes_infinitive = [&] {
            // With no word directly before "to", as at the start of the document or after
            // punctuation, nothing speaks against an infinitive.
            if (i < 2 || !tokens[i - 1].kind.is_whitespace() || !tokens[i - 2].kind.is_word()) return true;
            const DictWordMetadata* metadata = dictionary.get_word_metadata(tokens[i - 2].get_ch(source));
            // A word the dictionary does not hold counts as not taking an infinitive.
            return metadata && (metadata->is_adjective() || metadata->is_verb());
        };
        // "refer to related work": an "-ed" form before a noun phrase describes it.
        if (ends_with_exactly(verb, U"ed") && !noun_phrase_at(i + 3)) {
            // In "want to seemed." a full stop follows, so no noun phrase is found; the cut gives
            // "seem", and "want" is a verb, so the lint is emitted.
            std::u32string_view stem = verb.substr(0, verb.size() - 2);
            if (is_verb_not_noun(stem) && word_before_takes_infinitive()) emit(stem);
            // Removes only the "d", for verbs whose base form ends in "e": "decided" gives "decid"
            // above and "decide" here.
            std::u32string_view shorter = verb.substr(0, verb.size() - 1);
            if (is_verb_not_noun(shorter)) emit(shorter);
        }
        // A word in "-es" also goes through the "-s" test below. "teaches" is resolved here as
        // "teach", while "decides" gives "decid" here and "decide" there.
        if (ends_with_exactly(verb, U"es")) {
            std::u32string_view stem = verb.substr(0, verb.size() - 2);
            if (is_verb_not_noun(stem)) emit(stem);
        }
        if (ends_with_exactly(verb, U"s")) {
            std::u32string_view stem = verb.substr(0, verb.size() - 1);
            if (is_verb_not_noun(stem)) emit(stem);
        }
    }
    return out;
}

}  // namespace lexoran_core::linting

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// HelpedPast and InflectedVerbAfterTo are classes, so they are registered with functions that
// build them around the shared dictionary. The other two are plain rows;
// kSimplePastToPastParticiple takes no dictionary because its lint function reads only the
// irregular verb table.
std::span<const Rule> past_forms_rules() {
    static const Rule rules[] = {
        chunk("grammar", "HelpedPast", [](const SharedDictionary& dictionary) -> std::unique_ptr<ExprLinter> {
            return std::make_unique<HelpedPast>(dictionary);
        }),
        plain("grammar", "InflectedVerbAfterTo", [](const SharedDictionary& dictionary) -> std::unique_ptr<Linter> {
            return std::make_unique<InflectedVerbAfterTo>(dictionary);
        }),
        chunk("grammar", past_forms::kSimplePastToPastParticiple),
        chunk("grammar", past_forms::kWillNonLemma, Takes::Dictionary),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

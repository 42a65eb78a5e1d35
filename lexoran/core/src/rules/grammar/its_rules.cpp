// "its" and "it's": the two sub-rules of ItsContraction and the rows of ItsPossessive.
#include "rules/grammar/its_rules.h"

#include "linting/merged_rule.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_string.h"

namespace lexoran_core::linting {

using namespace kit;

namespace its_rules {
namespace {

constexpr std::string_view kContractionMessage = "Use `it's` (short for `it has` or `it is`) here, not the possessive `its`.";

bool reads_any(std::u32string_view text, std::initializer_list<std::string_view> words) {
    return eq_any_ignore_ascii_case_str(text, words);
}

bool is_known(const Token& t) { return t.kind.metadata() != nullptr; }

bool tagged(const Token& t, std::initializer_list<UPOS> tags) {
    const DictWordMetadata* m = t.kind.metadata();
    if (!m || !m->pos_tag) return false;
    for (UPOS tag : tags) {
        if (*m->pos_tag == tag) return true;
    }
    return false;
}

bool is_unicode_space(char32_t c) {
    switch (c) {
        case U' ': case U'\t': case U'\n': case U'\v': case U'\f': case U'\r': case 0x85: case 0xA0: case 0x1680:
        case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

bool is_ascii_punctuation(char32_t c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

std::u32string ascii_lowered(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& c : out) {
        if (c >= U'A' && c <= U'Z') c += 32;
    }
    return out;
}

// The run of characters that are not whitespace ending where the whitespace before `at` begins;
// none when only whitespace precedes.
std::optional<std::u32string_view> word_before(std::u32string_view source, std::size_t at) {
    std::size_t end = at;
    while (end > 0 && is_unicode_space(source[end - 1])) --end;
    if (end == 0) return std::nullopt;
    std::size_t start = end;
    while (start > 0 && !is_unicode_space(source[start - 1])) --start;
    return source.substr(start, end - start);
}

// The word that starts after the whitespace following `at`, up to whitespace or ASCII
// punctuation, lowered; none at the end of the text.
std::optional<std::u32string> word_after(std::u32string_view source, std::size_t at) {
    std::size_t start = at;
    while (start < source.size() && is_unicode_space(source[start])) ++start;
    if (start == source.size()) return std::nullopt;
    std::size_t end = start;
    while (end < source.size() && !is_unicode_space(source[end]) && !is_ascii_punctuation(source[end])) ++end;
    return ascii_lowered(source.substr(start, end - start));
}

// The head of the noun phrase that starts at window[at]: the first word, stepping over
// adjectives, determiners and progressive forms each followed by one whitespace token.
const Token* phrase_head(Tokens window, std::size_t at) {
    while (at < window.size()) {
        const Token& t = window[at];
        if (!is_known(t)) return nullptr;
        if (!t.kind.is_adjective() && !t.kind.is_determiner() && !t.kind.is_verb_progressive_form()) return &t;
        if (at + 1 >= window.size() || !window[at + 1].kind.is_whitespace()) return &t;
        if (at + 2 >= window.size()) return nullptr;
        at += 2;
    }
    return nullptr;
}

std::optional<Lint> general_lint(const Match& m) {
    // The window runs from "its" to the end of the chunk.
    Tokens window = m.tokens;
    if (m.context) window = Tokens(m.tokens.data(), m.tokens.size() + m.context->after.size());
    const std::size_t n = window.size();
    if (n < 3) return std::nullopt;
    const Token& t2 = window[2];
    std::u32string_view w = t2.get_ch(m.source);
    // "despite its being late": after a preposition "its" owns the gerund.
    if (t2.kind.is_verb_progressive_form() && m.context) {
        Tokens before = m.context->before;
        if (before.size() >= 2 && before.back().kind.is_whitespace() && before[before.size() - 2].kind.is_preposition()) {
            return std::nullopt;
        }
    }
    const bool t4_counts = n >= 5 && is_known(window[4]);
    const bool t4_not_noun = !t4_counts || !window[4].kind.is_noun();

    if (auto before = word_before(m.source, window[0].span.start);
        before && eq_str(*before, "at") && reads_any(w, {"best", "worst", "highest", "lowest"})) {
        return std::nullopt;
    }

    const bool opens_clause =
        reads_any(w, {"a", "an", "my", "his", "her", "our", "your", "this", "that", "their", "anyone", "nobody",
                      "anybody", "nothing", "nowhere", "someone", "because", "anything", "anywhere", "everyone",
                      "somebody", "everybody", "something", "somewhere", "everything", "everywhere"});
    if (!opens_clause) {
        if (!is_known(t2)) return std::nullopt;
        if (tagged(t2, {UPOS::VERB, UPOS::AUX})) {
            if (!reads_any(w, {"had", "been", "got", "called", "named", "known", "termed", "titled"})) {
                auto next = word_after(m.source, t2.span.end);
                const bool next_is_be_or_to =
                    next && eq_any_ignore_ascii_case_str(*next, {"is", "be", "to", "was", "were", "been", "being"});
                if (!t4_not_noun || next_is_be_or_to) return std::nullopt;
            }
        } else if (tagged(t2, {UPOS::ADJ})) {
            if (!(reads_any(w, {"common", "easy", "hard"}) && t4_counts && tagged(window[4], {UPOS::PART, UPOS::SCONJ}))) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }

    // "its work", "its running costs": a noun phrase follows, so "its" is the possessive.
    if (is_known(t2) && tagged(t2, {UPOS::VERB})) {
        const Token* head = phrase_head(window, 2);
        if (head && head->kind.is_nominal() && !reads_any(w, {"known", "named", "titled", "called", "termed"})) {
            return std::nullopt;
        }
    }
    return m.lint(token(0));
}

const RuleRow kGeneral{
    // "its" is tested once before either alternative.
    .pattern = all_of("its", longest_of(all_of(seq("its", ws,
                                     any_of(upos({UPOS::VERB, UPOS::AUX, UPOS::DET, UPOS::PRON}),
                                            word_set({"anywhere", "everywhere", "somewhere", "nowhere"}),
                                            word_set({"because"}))),
                                 unless(any_token, any_token, word_set({"own", "intended"}))),
                          seq("its", ws, upos({UPOS::ADJ}), ws, upos({UPOS::SCONJ, UPOS::PART})))),
    .reads_context = true,
    .make = general_lint,
    .suggestions = {replace("it's"), replace("it has")},
    .kind = LintKind::Punctuation,
    .priority = 54,
    .message = kContractionMessage,
    .key_words = {"its"},
};

bool starts_in_case(std::u32string_view text, Case wanted) {
    return !text.empty() && case_of(text.front()) == wanted;
}

bool is_capitalised_word(const Token& t, std::u32string_view source) {
    return t.kind.is_word() && starts_in_case(t.get_ch(source), Case::Upper);
}

// "I think its Paris", but not "I hope its Paris office": a lower-case noun or adjective after
// the name makes "its" the possessive.
bool no_common_word_after_name(const Match& m) {
    if (m.size() < 7) return true;
    const Token& after = m[6];
    return !(starts_in_case(m.text(6), Case::Lower) && is_known(after) && tagged(after, {UPOS::NOUN, UPOS::ADJ}));
}

const RuleRow kProperNoun{
    // The verb is tested last: it is the dearest test.
    .pattern = rows<TokenRange>({
        {all_of(seq(any_token, ws, "its", ws, any_of(upos({UPOS::PROPN}), token_where(is_capitalised_word)),
                    opt(ws, any_word)),
                any_of(derived_from("think"), derived_from("hope"), derived_from("assume"), derived_from("doubt"),
                       derived_from("guess"))),
         token(2)},
    }),
    .accept = no_common_word_after_name,
    .span = row_range,
    .suggestions = {replace("it's")},
    .kind = LintKind::Punctuation,
    .priority = 31,
    .message = "Use `it's` (short for \"it is\") before a proper noun in this construction.",
    .key_words = {"its"},
};

// ---- ItsPossessive.

bool is_ordinal_number(const Token& t, std::u32string_view) {
    const Number* number = t.kind.as_number();
    return number && number->suffix.has_value();
}

bool is_strict_noun(const Token& t, std::u32string_view source) {
    if (is_ordinal_number(t, source)) return true;
    return is_known(t) && t.kind.is_noun() && !t.kind.is_adjective() && !t.kind.is_adverb();
}

const Pattern kNounLike = shared(any_of(upos({UPOS::NOUN, UPOS::PROPN}), token_where(is_ordinal_number)));
const Pattern kStrictlyNounLike = any_of(upos({UPOS::NOUN, UPOS::PROPN}), token_where(is_strict_noun));
// A clause start or a name going on ("It's John Smith", "It's New York").
const Pattern kClauseStartOrName = shared(upos(
    {UPOS::VERB, UPOS::PART, UPOS::ADP, UPOS::NOUN, UPOS::PRON, UPOS::SCONJ, UPOS::CCONJ, UPOS::ADV, UPOS::PROPN}));
const Pattern kItIs = word_set({"it's"});
// After the noun, a word that does not open a clause of its own: "It's color is red", not
// "It's Monday." or "It's time we went".
const Pattern kWordNotOpeningClause = seq(ws, all_of(any_word, unless(kClauseStartOrName)));
// Verbs that take a clause: "I think it's time", "I know it's Monday".
const Pattern kVerbOfThinkingOrSaying = shared(any_of(
    derived_from("think"), derived_from("know"), derived_from("guess"), derived_from("hope"), derived_from("believe"),
    derived_from("say"), derived_from("suppose"), derived_from("feel"), derived_from("mean"), derived_from("realize"),
    derived_from("expect"), derived_from("hear"), derived_from("see"), derived_from("wish"), derived_from("understand"),
    derived_from("remember"), derived_from("agree"), derived_from("admit"), derived_from("claim"),
    derived_from("notice"), derived_from("imagine"), derived_from("assume"), derived_from("doubt"), derived_from("bet"),
    derived_from("fear"), derived_from("promise"), derived_from("swear"), derived_from("insist")));
// Adjectives and then a noun: "big red nose", not "bright red" (which may be a noun).
const Pattern kAdjectivesThenNoun = seq(one_or_more(upos({UPOS::ADJ}), ws), upos({UPOS::NOUN}));

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kItsContractionExamples[] = {
    {"Its broken.", "It's broken."},
    {"Its a shame.", "It's a shame."},
};
constexpr std::string_view kItsContractionAllows[] = {"Its work pays."};

std::unique_ptr<Linter> its_contraction() {
    return std::make_unique<MergedRule>(
        "Detects places where the possessive `its` should be the contraction `it's`, including before verbs/clauses "
        "and before proper nouns after opinion verbs.",
        sub_rules(kGeneral, kProperNoun), OwnSentences{kItsContractionExamples, kItsContractionAllows});
}

const RuleRow kItsPossessive{
    .name = "ItsPossessive",
    .pattern = rows<TokenRange>({
        {all_of(seq(upos({UPOS::VERB, UPOS::ADP}), ws, kItIs, opt(ws, upos({UPOS::ADJ})), ws, kNounLike),
                unless(kVerbOfThinkingOrSaying)),
         token(2)},
        {seq(anchor_start, kItIs, ws, kNounLike, kWordNotOpeningClause), token(0)},
        {seq(anchor_start, kItIs, ws, kStrictlyNounLike, ws, upos({UPOS::VERB, UPOS::AUX})), token(0)},
        // The adjective begins a noun phrase ("It's big red nose", not "It's bright red").
        {seq(anchor_start, kItIs, ws, all_of(kAdjectivesThenNoun, seq(upos({UPOS::ADJ}), ws, unless(kClauseStartOrName)))),
         token(0)},
        {seq(anchor_start, upos({UPOS::CCONJ}), ws, kItIs, ws, kNounLike, kWordNotOpeningClause), token(2)},
        {seq(kItIs, ws, "various"), token(0)},
    }),
    .span = row_range,
    .suggestions = {replace("its")},
    .kind = LintKind::Agreement,
    .priority = 31,
    .message = "Use the possessive pronoun `its` (without an apostrophe) to show ownership. The word `it's` (with an "
               "apostrophe) is a contraction of 'it is' or 'it has' and should not be used to indicate possession.",
    .description = "In English, possessive pronouns never take an apostrophe. Use `its` to show ownership (e.g. “its "
                   "texture”) and avoid confusing it with `it's`, which always means “it is” or “it has.”",
    .examples = {
        {"The dog wagged it's tail.", "The dog wagged its tail."},
    },
    .allows = {"It's Monday.", "I think it's time to go."},
};

}  // namespace its_rules

}  // namespace lexoran_core::linting

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> its_rules_rules() {
    static const Rule rules[] = {
        plain("pronouns", "ItsContraction", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return its_rules::its_contraction();
        }),
        chunk("pronouns", its_rules::kItsPossessive),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

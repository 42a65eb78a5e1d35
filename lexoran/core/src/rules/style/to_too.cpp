// "to" and "too" mixed up: the sub-rules of ToTwoToo, their shared tests, and "to to".
#include "rules/style/to_too.h"

#include "linting/merged_rule.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/patterns/fixed_word_sets.h"
#include "text/patterns/word_set.h"

namespace lexoran_core::linting::to_too {

using namespace kit;

namespace {

// The length test keeps the check to the bare two-letter word.
bool is_to(const Token& token, std::u32string_view source) {
    std::u32string_view text = token.get_ch(source);
    return token.kind.is_word() && text.size() == 2 && eq_str(text, "to");
}

// The shared "to" lint: on the first "to" of the match.
std::optional<Lint> to_lint(const Match& m) {
    // The position of "to" varies with the optional parts of a pattern: in "is to big" it is token
    // 2, in "to big" token 0. Searching for it lets rows of different shape share this hook.
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (is_to(m[i], m.source)) return m.lint(token(static_cast<int>(i)));
    }
    return std::nullopt;
}

// Fits single-character tokens only, so a longer token such as "..." is never taken for one of the
// marks.
bool is_one_of(std::u32string_view text, std::u32string_view marks) {
    return text.size() == 1 && marks.find(text[0]) != std::u32string_view::npos;
}

// Backtick, straight quotes and curly quotes. A quote next to the word often means that the word
// itself is being quoted, so the patterns below do not count it as the end of a phrase.
constexpr std::u32string_view kQuoteMarks = U"`\"'“”‘’";
// The same marks plus hyphen, en dash and em dash, for places where a dash may continue the
// phrase, as in "to much-loved places".
constexpr std::u32string_view kQuoteAndDashMarks = U"`\"'“”‘’-–—";

bool punctuation_but_no_quote(const Token& t, std::u32string_view s) {
    return t.kind.is_punctuation() && !is_one_of(t.get_ch(s), kQuoteMarks);
}
bool punctuation_but_no_quote_or_dash(const Token& t, std::u32string_view s) {
    return t.kind.is_punctuation() && !is_one_of(t.get_ch(s), kQuoteAndDashMarks);
}

const Pattern kPunctuationButNoQuote = token_where(&punctuation_but_no_quote);
const Pattern kPunctuationButNoQuoteOrDash = token_where(&punctuation_but_no_quote_or_dash);

// "It is to big", "It looks to small": before an adjective, "too" follows "be" or a linking
// verb; after other words ("set it to true", "from old to new") "to" is the preposition.
const patterns::WordSet& linking_words() {
    // Built on first use and shared by the adjective, "-ed" and degree-word checks, so a word
    // added here widens all three.
    static const patterns::WordSet set{
        "be",     "am",      "is",      "are",    "was",    "were",     "been",    "being",  "it's",
        "that's", "he's",    "she's",   "there's", "what's", "i'm",     "you're",  "we're",  "they're",
        "isn't",  "wasn't",  "aren't",  "weren't", "seem",   "seems",   "seemed",  "look",   "looks",
        "looked", "feel",    "feels",   "felt",   "sound",  "sounds",   "sounded", "get",    "gets",
        "got",    "getting", "become",  "becomes", "became", "appear",  "appears", "appeared", "grow",
        "grows",  "grew"};
    return set;
}

// Asks for a word that is tagged as an adjective in this sentence, not merely one that can be an
// adjective. Comparatives and superlatives are refused, since "too bigger" is no English, and so
// is a word that can also be a preposition. An adjective without a recorded degree passes.
bool positive_adjective(const Token& t) {
    const DictWordMetadata* metadata = t.kind.metadata();
    if (!metadata || !metadata->adjective || metadata->preposition) return false;
    const auto& degree = metadata->adjective->degree;
    if (degree && *degree != Degree::Positive) return false;
    return metadata->pos_tag == UPOS::ADJ;
}

// Steps 2 to 4 of the adjective sub-rules: the index of the adjective after "to", when the
// word before "to" allows "too".
std::optional<std::size_t> adjective_after_to(const Match& m) {
    // In "is to big" the tokens are "is", gap, "to", gap, "big": "to" is at 2, the forward walk
    // stops at 4, the backward walk reaches "is" at 0, and the result is 4.
    std::size_t to = 0;
    while (to < m.size() && !is_to(m[to], m.source)) ++to;
    if (to + 1 >= m.size()) return std::nullopt;
    std::size_t adjective = to + 1;
    while (adjective < m.size() && m[adjective].kind.is_whitespace()) ++adjective;
    if (adjective == m.size() || !positive_adjective(m[adjective])) return std::nullopt;
    std::size_t before = to;
    while (before > 0 && m[before - 1].kind.is_whitespace()) --before;
    // The word before "to" is optional in the patterns. Without it nothing supports "too", so
    // there is no lint.
    if (before == 0) return std::nullopt;
    const Token& word = m[before - 1];
    // Tested before the linking words, so a word found in both sets is refused.
    if (patterns::prepositional_preceder().matches_token(word, m.source)) return std::nullopt;
    if (!linking_words().matches_token(word, m.source)) return std::nullopt;
    return adjective;
}

// Looks at what follows the adjective. In "It is to big cities" a word follows and "to" may govern
// it, so nothing is reported; "It is to big." ends in punctuation and is. A quote or dash after
// the adjective also stops the lint, while the end of the match allows it.
std::optional<Lint> adjective_end_lint(const Match& m) {
    auto adjective = adjective_after_to(m);
    if (!adjective) return std::nullopt;
    std::size_t next = *adjective + 1;
    while (next < m.size() && m[next].kind.is_whitespace()) ++next;
    if (next < m.size()) {
        if (!m[next].kind.is_punctuation() || is_one_of(m.text(next), kQuoteAndDashMarks)) return std::nullopt;
    }
    return to_lint(m);
}

// Needs no look ahead, because its pattern already demands a sentence terminator after the
// adjective.
std::optional<Lint> adjective_punct_lint(const Match& m) {
    if (!adjective_after_to(m)) return std::nullopt;
    return to_lint(m);
}

// Words that can also be verbs are left out, since "to open" or "to clean" is an ordinary
// infinitive. This is a first sieve by word class; `positive_adjective` then checks tag and
// degree.
const Pattern kAdjectiveStep = kind_is_but_is_not_except(&TokenKind::is_adjective, &TokenKind::is_verb,
                                                         {"standard", "only"});

// "up to now", "from here to there", "compared to before": places and times after the
// preposition "to".
bool degree_adverb_meant(const Match& m) {
    // Finds "to" and moves two tokens on, over the gap, to the adverb: for "to slowly." that is
    // index 2. A match too short for this is refused.
    std::size_t at = 0;
    while (at < m.size() && !is_to(m[at], m.source)) ++at;
    at += 2;
    if (at >= m.size()) return false;
    const TokenKind& kind = m[at].kind;
    // A word that can also be a noun, pronoun, preposition or conjunction might be the object of
    // "to", so it is refused even if an adverb was meant.
    if (kind.is_noun() || kind.is_pronoun() || kind.is_preposition() || kind.is_conjunction()) return false;
    static const patterns::WordSet places_and_times{
        "now",   "then",  "here",   "there",  "again", "back",    "forth",   "together", "home",   "ever",
        "never", "else",  "where",  "when",   "how",   "why",     "once",    "tonight",  "today",  "tomorrow",
        "yesterday", "before", "after", "later", "abroad", "away", "forward", "forwards", "backward", "backwards",
        "upward", "downward", "inside", "outside", "apart", "aside", "not", "so",
        // Values of a setting ("set it to false") and comparatives ("led to further, ...").
        "true", "false", "yes", "no", "on", "off", "auto", "always", "none", "null", "further", "farther",
        "more", "less", "better", "worse", "most", "least"};
    return !places_and_times.matches_token(m[at], m.source);
}

// The pattern of the row starts at "to", so the word in front must come from the context.
bool after_linking_word(const Match& m) {
    return m.preceded_by_word(
        [](const Token& t, std::u32string_view s) { return linking_words().matches_token(t, s); });
}

// "It doesn't amount to much", "known to many", "a gift to few": "to" takes its own object.
bool degree_meant(const Match& m) {
    // Mostly verbs that take "to" with an object. "one" and "from" are here for "one to many" and
    // "from few to many".
    static const patterns::WordSet takes_to{
        "amount", "amounts", "amounted", "amounting", "come",    "comes",   "came",    "coming",  "up",
        "mean",   "means",   "meant",    "matter",    "matters", "mattered", "lead",   "leads",   "led",
        "appeal", "appeals", "appealed", "apply",     "applies", "applied", "belong",  "belongs", "belonged",
        "talk",   "talks",   "talked",   "speak",     "speaks",  "spoke",   "listen",  "listens", "listened",
        "cater",  "caters",  "give",     "gives",     "gave",    "given",   "send",    "sends",   "sent",
        "happen", "happens", "happened", "offer",     "offers",  "offered", "add",     "adds",    "added",
        "count",  "counts",  "counted",  "one",       "from"};
    // With nothing known before the match there is no word that could claim "to", and the lint is
    // allowed.
    if (!m.context) return true;
    Tokens before = m.context->before;
    if (before.empty()) return true;
    // Something other than a gap directly before "to", such as the hyphen in "one-to-many", means
    // a compound.
    if (!before.back().kind.is_whitespace()) return false;
    if (before.size() < 2) return true;
    const Token& word = before[before.size() - 2];
    if (!word.kind.is_word()) return true;
    // After a noun, adjective or past participle, "to" is usually the preposition: "a gift to
    // many", "known to few". Linking words are the exception, since "look" can be a noun and
    // "been" is a participle.
    if (word.kind.is_noun() || word.kind.is_adjective() || word.kind.is_verb_past_participle_form()) {
        return linking_words().matches_token(word, m.source);
    }
    return !takes_to.matches_token(word, m.source);
}

// Covers adjectives such as "excited" that are also verb forms and that `kAdjectiveStep` therefore
// shuts out. Words that can be nouns are left out.
bool is_adjective_verb_ed(const Token& t, std::u32string_view s) {
    const DictWordMetadata* metadata = t.kind.metadata();
    std::u32string_view text = t.get_ch(s);
    return t.kind.is_word() && metadata && metadata->is_adjective() && metadata->is_verb() && !metadata->is_noun() &&
           text.size() >= 2 && ends_with_ignore_ascii_case_str(text, "ed");
}

// "We too want peace": "too" after its subject; "too much", "too fast": a degree word after it.
bool infinitive_meant(const Match& m) {
    // The pattern is "too", gap, word, so token 2 is the word that would follow the infinitive
    // marker.
    const Token& next = m[2];
    // "too time-consuming": the word begins a compound adjective.
    if (m.context && !m.context->after.empty() && m.context->after[0].kind.is_punctuation_kind(Punctuation::Hyphen)) {
        return false;
    }
    const DictWordMetadata* metadata = next.kind.metadata();
    const bool tagged_verb = metadata && metadata->pos_tag == UPOS::VERB;
    // A possible adjective or adverb makes "too" plausible as a degree word, unless the tagger
    // read the word as a verb in this sentence.
    if (metadata && !tagged_verb && (metadata->is_adjective() || metadata->is_adverb())) return false;
    if (metadata && metadata->pos_tag == UPOS::VERB && metadata->verb) {
        const auto& forms = metadata->verb->verb_form;
        // An infinitive needs the base form, so a verb known only in other forms, such as "went",
        // is refused. A verb with no recorded forms passes.
        if (forms && !forms->empty() && !forms->contains(VerbFormFlags::LEMMA)) return false;
    }
    // A noun, name or pronoun directly before is taken as the subject that "too" belongs to. An
    // untagged word does not block the lint.
    return !m.preceded_by_word([](const Token& t, std::u32string_view) {
        const DictWordMetadata* before = t.kind.metadata();
        return before && before->pos_tag &&
               (*before->pos_tag == UPOS::NOUN || *before->pos_tag == UPOS::PROPN || *before->pos_tag == UPOS::PRON);
    });
}

// Words that commonly take "to" themselves, so that the first "to" can belong to them and the
// second to the verb after it. The list is consulted only when a base verb follows.
constexpr std::string_view kToToExemptBefore[] = {
    "according", "appeal",   "appealed",  "appealing", "appeals", "apply",    "applied",  "applies", "applying",
    "connect",   "connected", "connecting", "connects", "have",    "had",      "having",   "has",     "need",
    "needed",    "needing",  "needs",     "pray",      "prayed",  "praying",  "prays",    "refer",   "referred",
    "referring", "refers",   "resort",    "resorted",  "resorting", "resorts"};

// "I have to to go" reads "have to" and then "to go" to some: left alone.
bool doubled_to_is_a_typo(const Match& m) {
    if (!m[1].kind.is_whitespace() || !m.context) return true;
    Tokens before = m.context->before;
    Tokens after = m.context->after;
    if (before.size() < 2 || !before.back().kind.is_whitespace()) return true;
    if (after.size() < 2 || !after[0].kind.is_whitespace()) return true;
    const DictWordMetadata* metadata = after[1].kind.metadata();
    if (!after[1].kind.is_word() || !metadata || !metadata->verb) return true;
    const auto& forms = metadata->verb->verb_form;
    if (forms && !forms->empty() && !forms->contains(VerbFormFlags::LEMMA)) return true;
    return !eq_any_ignore_ascii_case_str(before[before.size() - 2].get_ch(m.source), kToToExemptBefore);
}

// Tokens 0 and 1 are the first "to" and its separator, so the second suggestion keeps the hyphen
// or space: "to to" gives "to do", "to-to" gives "to-do". The first suggestion drops the
// repetition.
std::optional<Lint> to_to_lint(const Match& m) {
    std::u32string_view matched = m.text(whole);
    std::u32string to_do(m.text(tokens(0, 1)));
    to_do += U"do";
    return m.lint(whole, {Suggestion::replace_with_match_case_str("to", matched),
                          Suggestion::replace_with_match_case(std::move(to_do), matched)});
}

constexpr std::string_view kTooMessage = "Use `too` here to mean ‘also’ or an excessive degree.";

}  // namespace

// The pattern is loose and reaches one word before "to" and one past the adjective, so that
// `adjective_end_lint` can judge both sides from the match alone. The rows of this group have no
// name, since they report through ToTwoToo.
const RuleRow kToTooAdjectiveEnd{
    .pattern = seq(opt(any_word, ws), "to", ws, kAdjectiveStep, opt_ws, opt(any_word), opt_ws, opt(punctuation)),
    .make = adjective_end_lint,
    .suggestions = {replace("too")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = kTooMessage,
    .key_words = {"to"},
};

const RuleRow kToTooAdjectivePunct{
    .pattern = seq(opt(any_word, ws), "to", ws, kAdjectiveStep, opt_ws, sentence_terminator),
    .make = adjective_punct_lint,
    .suggestions = {replace("too")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = kTooMessage,
    .key_words = {"to"},
};

// "used to recursively (-R) change": an opening bracket goes on with the clause.
bool closes_after_adverb(const Token& t, std::u32string_view s) {
    return punctuation_but_no_quote_or_dash(t, s) && !t.kind.is_open_round() && !t.kind.is_open_square();
}

// The adverb must be closed off by punctuation or the end. In "to slowly move" a verb follows and
// "to" is its infinitive marker, so that does not match. The word before "to" is not checked here;
// the word list in `degree_adverb_meant` does the filtering.
const RuleRow kToTooAdverb{
    .scope = Scope::Sentence,
    .pattern = seq("to", ws, kind_is_but_is_not_except(&TokenKind::is_adverb, &TokenKind::is_determiner, {"as", "only"}),
                   opt_ws, any_of(token_where(&closes_after_adverb), anchor_end)),
    .accept = degree_adverb_meant,
    .make = to_lint,
    .suggestions = {replace("too")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = kTooMessage,
    .key_words = {"to"},
};

// Catches "It got to excited.", where "got" is found in the context by `after_linking_word`. In
// "compared to advised." no linking word precedes, and nothing is reported.
const RuleRow kToTooAdjVerbEdPunct{
    .pattern = seq("to", ws, token_where(&is_adjective_verb_ed), sentence_terminator),
    .reads_context = true,
    .accept = after_linking_word,
    .make = to_lint,
    .suggestions = {replace("too")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = kTooMessage,
    .key_words = {"to"},
};

// A "to" that opens its chunk and runs straight into a comma has neither an object nor a verb
// after it, so no further check is made.
const RuleRow kToTooChunkStartComma{
    .pattern = seq(anchor_start, "to", opt_ws, comma),
    .make = to_lint,
    .suggestions = {replace("too")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = kTooMessage,
    .key_words = {"to"},
};

// Punctuation or the end must follow directly, which leaves out "to many people", where "to" has a
// noun phrase to govern.
const RuleRow kToTooDegreeWords{
    .pattern = seq("to", ws, word_set({"many", "much", "few"}), any_of(kPunctuationButNoQuoteOrDash, anchor_end)),
    .reads_context = true,
    .accept = degree_meant,
    .make = to_lint,
    .suggestions = {replace("too")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = kTooMessage,
    .key_words = {"to"},
};

// The pronoun must open the chunk or follow punctuation, as in "Me to." In "Give it to." a word
// stands before the pronoun and "to" belongs to the verb. Dashes are allowed on either side here,
// quotes are not.
const RuleRow kToTooPronounEnd{
    .pattern = seq(any_of(anchor_start, seq(kPunctuationButNoQuote, opt_ws)), pronoun, ws, "to",
                   any_of(kPunctuationButNoQuote, anchor_end)),
    .make = to_lint,
    .suggestions = {replace("too")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = kTooMessage,
    .key_words = {"to"},
};

// Works on the whole document, because a comma closes a chunk and "to" would otherwise be cut off
// from it. The shape is fixed, comma, gap, "to", terminator, so token 2 can be named directly
// without a hook.
const RuleRow kToTooEos{
    .scope = Scope::Document,
    .pattern = seq(comma, ws, "to", sentence_terminator),
    .span = token(2),
    .suggestions = {replace("too")},
    .kind = LintKind::WordChoice,
    .priority = 63,
    .message = "Use `too` when expressing similarity.",
};

const RuleRow kTooTo{
    .pattern = seq("too", ws, upos({UPOS::NOUN, UPOS::PRON, UPOS::PROPN, UPOS::VERB, UPOS::DET})),
    .reads_context = true,
    .accept = infinitive_meant,
    .span = token(0),
    .suggestions = {replace("to")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Use the infinitive marker `to` here instead of the adverb `too`, which indicates excess degree.",
    .key_words = {"too"},
};

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kToTwoTooExamples[] = {{"Me, to.", "Me, too."}, {"It was to big.", "It was too big."}};
// "cold" can be an adjective, but "used" is not among the linking words, so `adjective_after_to`
// finds nothing.
constexpr std::string_view kToTwoTooAllows[] = {"I am used to cold."};

// Joins the unnamed rows into one linter with one description and one set of test sentences. A new
// sub-rule takes effect only once it is in this list.
std::unique_ptr<Linter> to_two_too() {
    return std::make_unique<MergedRule>(
        "Corrects homophone confusion between `to` and `too`.",
        sub_rules(kToTooAdjectiveEnd, kToTooAdjectivePunct, kToTooAdverb, kToTooAdjVerbEdPunct, kToTooChunkStartComma,
                  kToTooDegreeWords, kToTooPronounEnd, kToTooEos, kTooTo),
                  OwnSentences{kToTwoTooExamples, kToTwoTooAllows});
}

// The pattern also fits the hyphenated "to-to", which `doubled_to_is_a_typo` tells apart by token
// 1. Both replacements come from `to_to_lint`, so the row lists none.
const RuleRow kToTo{
    .name = "ToTo",
    .pattern = seq("to", ws_or_hyphen, "to"),
    .reads_context = true,
    .accept = doubled_to_is_a_typo,
    .make = to_to_lint,
    .kind = LintKind::Typo,
    .priority = 127,
    .message = "Is the second `to` supposed to be `do` or not there at all?",
    .description = "Corrects the typo `to to` by either removing the duplication or changing it to `to do`.",
    .examples = {{"I want to to go.", "I want to go."}},
    .allows = {"I have to to go.", "I want to go."},
};

}  // namespace lexoran_core::linting::to_too

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// Only two rules are registered. The sub-rules are not listed one by one, because they run inside
// the single ToTwoToo linter that the factory creates.
std::span<const Rule> to_too_rules() {
    static const Rule rules[] = {
        chunk("miscellaneous", to_too::kToTo),
        plain("miscellaneous", "ToTwoToo",
              [](const SharedDictionary&) -> std::unique_ptr<Linter> { return to_too::to_two_too(); }),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

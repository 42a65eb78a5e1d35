// Redundant and intensified wording.
#include "rules/style/intensifiers.h"

#include <algorithm>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/expr/phrase_exprs.h"

namespace lexoran_core::linting::intensifiers {

using namespace kit;

namespace {

// Returns an owned copy, so callers can keep the result as a key or compare it after the temporary
// that made it is gone.
std::u32string lower(std::u32string_view text) { return to_lower(text).into_owned(); }

// Builds the finding for a stack of additive adverbs: gather the distinct ones, then offer each
// alone in place of the stack. "too as well" gives the texts "too" and "as well", so two
// suggestions and the message "Use just one of `too` or `as well`."
std::optional<Lint> additive_lint(const Match& m) {
    const std::u32string matched = lower(m.text(whole));
    // This one pair is accepted as written; a longer stack that contains it still goes on.
    if (matched == U"also too") return std::nullopt;
    std::size_t considered = m.size();
    // "as well as" is a connective, so its five tokens and the space before them are left out.
    // "also too as well as" has 9 tokens, of which 3 count, and only "also too" is judged. "too as
    // well as" has 7, which leaves a single adverb and no finding. The size test keeps the
    // unsigned subtraction from wrapping.
    if (matched.ends_with(U" as well as") && m.size() > 5) considered -= 6;
    // Texts as written, each once whatever its case ("Too too" is one adverb).
    std::vector<std::u32string> texts;
    // Lower-case keys, kept in step with the texts: a word enters both lists or neither.
    std::vector<std::u32string> seen;
    for (std::size_t i = 0; i < considered; ++i) {
        if (!m[i].kind.is_word()) continue;
        std::u32string text(m.text(i));
        std::u32string key = lower(text);
        // "as well" arrives as two word tokens. Both are turned into the full phrase, so the first
        // adds it and the second is dropped as a repeat.
        if (key == U"as" || key == U"well") text = key = U"as well";
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(std::move(key));
        texts.push_back(std::move(text));
    }
    // One adverb said twice, such as "too too", leaves one text and nothing to choose between.
    if (texts.size() < 2) return std::nullopt;
    // The range includes both ends, hence the minus one. It stops before a trailing "as well as",
    // which therefore stays in the sentence.
    const TokenRange span = tokens(0, static_cast<int>(considered) - 1);
    const std::u32string_view span_text = m.text(span);
    std::vector<Suggestion> suggestions;
    std::string message = "Use just one of `";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        suggestions.push_back(Suggestion::replace_with_match_case(texts[i], span_text));
        if (i > 0) message += "` or `";
        message += common::utf8::encode(texts[i]);
    }
    message += "`.";
    auto lint = m.lint(span, std::move(suggestions));
    // m.lint may give nothing, so the message is set only on a finding that exists. The row has no
    // message of its own because the wording depends on the adverbs found.
    if (lint) lint->message = std::move(message);
    return lint;
}

// "once again", "never ever", "twice daily" are set phrases, not two frequencies.
bool frequency_adverb(const TokenKind& kind, std::u32string_view text) {
    // A word may have no metadata; the null test has to come before the adverb test.
    const DictWordMetadata* md = kind.metadata();
    return kind.is_word() && md && md->is_frequency_adverb() &&
           !eq_any_ignore_ascii_case_str(text, {"only", "again", "ever", "once", "twice"});
}

// "always, never, or default" offers alternatives: the commas go on past the pair, or one
// stands before it.
bool in_a_list(const Match& m) {
    // Without context the neighbours are unknown, and the pair is treated as standing outside a
    // list.
    if (!m.context) return false;
    Tokens before = m.context->before;
    Tokens after = m.context->after;
    if (!after.empty() && after[0].kind.is_comma()) return true;
    if (m.followed_by_word([](const Token& t, std::u32string_view source) {
            return eq_any_ignore_ascii_case_str(t.get_ch(source), {"or", "and"});
        })) {
        return true;
    }
    // Steps back over spaces to the nearest other token. At the start of the sentence the index
    // reaches 0 and the answer is no.
    std::size_t i = before.size();
    while (i > 0 && before[i - 1].kind.is_whitespace()) --i;
    return i > 0 && before[i - 1].kind.is_comma();
}

// Reports the pair without a suggestion, since the code can't tell which of the two adverbs is
// meant. The first and last tokens of the match are the adverbs, whatever stands between them.
std::optional<Lint> frequency_lint(const Match& m) {
    if (m.size() == 0) return std::nullopt;
    const std::u32string_view first = m.text(0);
    const std::u32string_view last = m.text(m.size() - 1);
    // The same adverb twice, as in "often often", is a repeated word and not a clash of two
    // frequencies, so it gets no finding here.
    if (lower(first) == lower(last) && first.size() == last.size()) return std::nullopt;
    // Two adverbs with one space between them make 3 tokens; more than that means there is a comma
    // inside. Only then can the pair be part of a list, so "always, never, or default" is passed
    // over while "always never" is reported without looking around.
    if (m.size() > 3 && in_a_list(m)) return std::nullopt;
    auto lint = m.lint(whole, std::vector<Suggestion>{});
    if (lint) {
        lint->message = "The adverbs of frequency ‘" + common::utf8::encode(first) + "’ and ‘" +
                        common::utf8::encode(last) + "’ are either redundant or contradictory";
    }
    return lint;
}

// Rewrites the first three tokens and leaves the adjective or adverb after them alone:
// "increasingly more difficult" becomes "more and more difficult". The size test protects the
// reads of token 2, and a word there other than "more" or "less" gives no finding.
std::optional<Lint> progressive_lint(const Match& m) {
    if (m.size() <= 2) return std::nullopt;
    const bool more = m.is(2, "more");
    if (!more && !m.is(2, "less")) return std::nullopt;
    const std::string_view fix = more ? "more and more" : "less and less";
    auto lint = m.lint(tokens(0, 2), {Suggestion::replace_with_match_case_str(fix, m.text(tokens(0, 2)))});
    if (lint) lint->message = "This phrasing is redundant; use a direct comparative like `" + std::string(fix) + "`.";
    return lint;
}

// Offers two ways to say "self" once: keep the prefix and drop the pronoun, or drop the prefix and
// keep the pronoun. The token count tells which shape of kRedundantSelf matched, so a change to
// that pattern needs a matching change here.
std::optional<Lint> self_lint(const Match& m) {
    TokenRange first;
    TokenRange second;
    if (m.size() == 5) {
        // "self-censor themselves" is self, hyphen, censor, space, themselves. Tokens 0 to 2 give
        // "self-censor" and tokens 2 to 4 give "censor themselves"; the verb at 2 belongs to both.
        first = tokens(0, 2);
        second = tokens(2, 4);
    } else if (m.size() == 7) {
        // With "to" at token 4, "self-harm to themselves" shortens to "self-harm", because "to"
        // can't stay without its pronoun. Otherwise token 4 is the object and is kept: "self-host
        // it themselves" gives "self-host it". The second choice is "harm to themselves" or "host
        // it themselves".
        first = m.is(4, "to") ? tokens(0, 2) : tokens(0, 4);
        second = tokens(2, 6);
    } else {
        return std::nullopt;
    }
    const std::u32string_view matched = m.text(whole);
    return m.lint(whole, std::vector<Suggestion>{
                             Suggestion::replace_with_match_case(std::u32string(m.text(first)), matched),
                             Suggestion::replace_with_match_case(std::u32string(m.text(second)), matched),
                         });
}

// Offers "unique" alone first, then the writer's own adverb with an adjective that can be graded:
// "very unique" also gives "very special", "very rare" and "very unusual".
std::optional<Lint> unique_lint(const Match& m) {
    const std::u32string_view matched = m.text(whole);
    std::vector<Suggestion> suggestions{Suggestion::replace_with_match_case_str("unique", matched)};
    for (std::u32string_view adjective : {U"special", U"rare", U"unusual"}) {
        suggestions.push_back(
            Suggestion::replace_with_match_case(std::u32string(m.text(0)) + U" " + std::u32string(adjective), matched));
    }
    return m.lint(whole, std::move(suggestions));
}

// The right replacement depends on the adverb. "very" and "quite" are read as comparisons and keep
// "less"; the other adverbs are read as stating a small amount and lose it.
std::optional<Lint> very_less_lint(const Match& m) {
    if (m.size() != 3) return std::nullopt;
    const std::u32string_view matched = m.text(whole);
    // Both pieces carry the space between the words: for "too less" the rest is " less" and the
    // start is "too ". That is why the texts below are joined without adding one.
    const std::u32string rest = std::u32string(m.text(tokens(1, 2)));
    const std::u32string start = std::u32string(m.text(tokens(0, 1)));
    std::vector<std::u32string> texts;
    if (m.is(0, "very")) {
        // "very less" gives "a lot less", "far less" and "much less", in that order.
        texts = {U"a lot" + rest, U"far" + rest, U"much" + rest};
    } else if (m.is(0, "quite")) {
        texts = {U"quite a bit" + rest, U"quite a lot" + rest};
    } else {
        // "too less" gives "too few" for things that are counted and "too little" for an amount.
        texts = {start + U"few", start + U"little"};
    }
    std::vector<Suggestion> suggestions;
    for (auto& text : texts) suggestions.push_back(Suggestion::replace_with_match_case(std::move(text), matched));
    return m.lint(whole, std::move(suggestions));
}

// "way too big" is said after a verb or a pronoun; "the way to healthy living" is a road.
bool way_too_accepts(const Match& m) {
    // Token 4 is the word after "to". These three words are turned down here even where the
    // pattern accepts them.
    if (m.size() < 5 || m.is(4, "surface") || m.is(4, "return") || m.is(4, "aqua")) return false;
    // A noun after the match means the adjective describes it, as in "way to healthy living",
    // where "to" is right.
    if (m.followed_by_word([](const Token& t, std::u32string_view) { return t.kind.is_noun(); })) return false;
    return !m.preceded_by_word(
        [](const Token& t, std::u32string_view) { return t.kind.is_determiner() || t.kind.is_adjective(); });
}

}  // namespace

// The optional final "as" lets the match take in a whole "as well as", which additive_lint then
// recognises and leaves out. Without it, the "as well" of that connective would be taken for an
// adverb.
const RuleRow kRedundantAdditiveAdverbs{
    .name = "RedundantAdditiveAdverbs",
    .pattern = [] {
        Pattern additive = any_of(word_set({"also", "too"}), phrase("as well"));
        return seq(additive, one_or_more(ws, additive), opt(ws, "as"));
    }(),
    .make = additive_lint,
    .kind = LintKind::Redundancy,
    .priority = 31,
    .description = "Detects redundant additive adverbs.",
    .examples = {{"We like it too as well.", "We like it too."}},
    .allows = {"We like it also too."},
};

// The search runs over the sentence and not a chunk, because the adverbs may have a comma between
// them. frequency_lint also looks at the commas and words around the pair, so the row asks for
// context.
const RuleRow kMultipleFrequencyAdverbs{
    .name = "MultipleFrequencyAdverbs",
    .scope = Scope::Sentence,
    .pattern = [] {
        Pattern frequency = token_where([](const Token& t, std::u32string_view source) {
            return frequency_adverb(t.kind, t.get_ch(source));
        });
        return seq(frequency, opt_comma, ws, frequency);
    }(),
    .reads_context = true,
    .make = frequency_lint,
    .kind = LintKind::Usage,
    .priority = 127,
    .description = "Looks for adjacent adverbs of frequency, which will be either redundant or contradictory.",
    .allows = {"We met once again."},
};

// The last word must be an adjective or adverb. In "increasingly more people" the word "more"
// counts people, and that wording is left alone.
const RuleRow kRedundantProgressiveComparative{
    .name = "RedundantProgressiveComparative",
    .pattern = seq("increasingly", ws, word_set({"more", "less"}), ws,
                   kind_either(&TokenKind::is_adjective, &TokenKind::is_adverb)),
    .make = progressive_lint,
    .kind = LintKind::Redundancy,
    .priority = 31,
    .description = "Detects redundant comparatives like `increasingly more` and `increasingly less`.",
    .examples = {{"increasingly more difficult", "more and more difficult"}},
    .allows = {"increasingly more people"},
};

// The first shape yields 5 tokens and the other two yield 7, the only sizes self_lint handles. The
// exclusion applies to the exact form "harm" with "itself"; "self-harms itself" still matches.
const RuleRow kRedundantSelf{
    .name = "RedundantSelf",
    .pattern = [] {
        Pattern reflexive = expr_of([] { return expr::ReflexivePronoun(true); });
        return any_of(
            but_not(seq("self", ws_or_hyphen,
                        word_set({"censor",     "censored",   "censoring",  "censors",    "correct",    "corrected",
                                  "correcting", "corrects",   "defend",     "defended",   "defending",  "defends",
                                  "describe",   "described",  "describes",  "describing", "diagnose",   "diagnosed",
                                  "diagnoses",  "diagnosing", "govern",     "governed",   "governing",  "governs",
                                  "harm",       "harmed",     "harming",    "harms",      "identify",   "identified",
                                  "identifies", "identifying", "medicate",  "medicated",  "medicates",  "medicating",
                                  "regulate",   "regulated",  "regulates",  "regulating", "right",      "righted",
                                  "righting",   "rights",     "sabotage",   "sabotaged",  "sabotages",  "sabotaging",
                                  "taught",     "teach",      "teaches",    "teaching"}),
                        ws, reflexive),
                    seq(any_token, any_token, "harm", any_token, "itself")),
            seq("self", ws_or_hyphen, "harm", ws, "to", ws, reflexive),
            seq("self", ws_or_hyphen, word_set({"host", "hosted", "hosting", "hosts"}), ws,
                word_set({"it", "them", "one"}), ws, reflexive));
    }(),
    .make = self_lint,
    .kind = LintKind::Redundancy,
    .priority = 127,
    .message = "Avoid redundancy by using `self` only once.",
    .description = "Detects redundant use of `self-` prefixes with reflexive pronouns (e.g., `self-host it "
                   "themselves`).",
    .examples = {{"They self-censor themselves.", "They self-censor."}},
};

const RuleRow kVeryUnique{
    .name = "VeryUnique",
    .pattern = seq(word_set({"fairly", "pretty", "rather", "quite", "somewhat", "very"}), ws, "unique"),
    .make = unique_lint,
    .kind = LintKind::WordChoice,
    .priority = 57,
    .message = "`Unique` is absolute, so consider using `unique` alone or a more precise adjective such as `special`, "
               "`rare`, or `unusual`.",
    .description = "Flags phrases like `very unique`, `pretty unique`, etc., and suggests using `unique` alone or a "
                   "more precise adjective such as `special`, `rare`, or `unusual`.",
    .examples = {{"It is very unique.", "It is unique."}},
};

// The adverb has to pass both tests, the general one for degree adverbs and the list. A new adverb
// added to the list falls into the "few" and "little" branch of very_less_lint unless it gets a
// branch there.
const RuleRow kVeryLess{
    .name = "VeryLess",
    // Only words that cannot grade a comparative: "much less", "hardly less", "relatively less"
    // and the like are comparisons.
    .pattern = seq(all_of(degree_adverb, word_set({"very", "too", "quite", "extremely", "pretty", "fairly", "super",
                                                   "incredibly", "terribly", "awfully", "highly", "totally",
                                                   "completely", "absolutely", "utterly", "perfectly"})),
                   ws, "less"),
    .make = very_less_lint,
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "English does not use words like ‘too’ or ‘very’ to modify ‘less’. • For comparisons, use ‘far less’ "
               "or ‘much less’, etc. • If describing a small amount or quantity, use ‘very little’ (furniture, "
               "information, traffic, etc.) or ‘very few’ (items, people, things, etc.).",
    .description = "Corrects adverbs of degree (`too`, `very`, etc.) used with `less` mostly in the writing of native "
                   "German speakers.",
    .examples = {{"It costs very less.", "It costs a lot less."}},
    .allows = {"It costs much less.", "It costs slightly less."},
};

// The tokens are way, space, to, space, adjective, so token 2 is the "to" that gets replaced.
// "much" is listed by itself so that it matches whatever its tag is. way_too_accepts then uses the
// surrounding words to turn down real uses of "way to".
const RuleRow kWayTooAdjective{
    .name = "WayTooAdjective",
    .pattern = seq("way", ws, "to", ws, any_of(upos({UPOS::ADJ}), word_set({"much"}))),
    .reads_context = true,
    .accept = way_too_accepts,
    .span = token(2),
    .suggestions = {replace("too")},
    .kind = LintKind::Miscellaneous,
    .priority = 25,
    .message = "Did you mean “too”?",
    .description = "Replaces the preposition `to` with the adverb `too` after `way` when followed by an adjective "
                   "(e.g. `way too fast`)",
    .examples = {{"It is way to big.", "It is way too big."}},
};

// Only "wide" is replaced; the word after it is there to show that an adverb is needed. "a wide
// road" doesn't match.
const RuleRow kWidelyAccepted{
    .name = "WidelyAccepted",
    .pattern = seq("wide", ws, word_set({"accepted", "acceptable", "used"})),
    .span = token(0),
    .suggestions = {replace("widely")},
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "Use the adverb `widely` in this context. For example, `widely accepted` or `widely used` is standard "
               "usage.",
    .description = "Flags `wide accepted`, `wide acceptable`, or `wide used` and recommends switching `wide` to the "
                   "adverb `widely`.",
    .examples = {{"It is a wide used tool.", "It is a widely used tool."}},
};

}  // namespace lexoran_core::linting::intensifiers

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The table is built on the first call and lives until the program ends, so the returned span
// stays valid. The one row with sentence scope is registered with plain, the others with chunk.
std::span<const Rule> intensifiers_rules() {
    static const Rule rules[] = {
        chunk("style", intensifiers::kRedundantAdditiveAdverbs),
        chunk("style", intensifiers::kRedundantProgressiveComparative),
        chunk("style", intensifiers::kRedundantSelf),
        chunk("phrase_corrections", intensifiers::kVeryLess),
        chunk("style", intensifiers::kVeryUnique),
        chunk("style", intensifiers::kWayTooAdjective),
        chunk("style", intensifiers::kWidelyAccepted),
        plain("style", intensifiers::kMultipleFrequencyAdverbs),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

// Repeated words and throwing rubbish.
#include "rules/style/repeated_words.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/utf8.h"
#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/document.h"

namespace lexoran_core::linting::repeated_words {

namespace {

// Gives UTF-8, so the result can be compared with the word tables and the special cases.
std::string lower_text(const Token& t, std::u32string_view source) {
    return common::utf8::encode(to_lower(t.get_ch(source)).into_owned());
}

// "ha", "hah", "HaHa": h and a alternating, from h.
bool is_laughter(std::u32string_view text) {
    if (text.size() < 2) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Setting bit 0x20 turns an ASCII capital into its small letter, so "HaHa" reads as
        // "haha".
        const char32_t c = text[i] | 0x20;
        if (c != (i % 2 == 0 ? U'h' : U'a')) return false;
    }
    return true;
}

// Doubled in correct English: "They had had enough.", "He said that that was wrong.", "blah blah".
constexpr std::array<std::string_view, 3> kGrammaticalDoubles = {"had", "that", "blah"};
// A verb's particle before the same preposition: "Bluetooth is turned on on the device".
constexpr std::array<std::string_view, 3> kParticles = {"on", "in", "off"};

// "the the", or "The the" opening a sentence; "user USER" and "cgi CGI" name a placeholder or a
// file type after the word.
bool same_or_sentence_start(std::u32string_view a, std::u32string_view b) {
    // The relaxed test below works in one direction: "The the" passes, "the The" does not. Beyond
    // the first letter the two must be identical, so "THE the" fails.
    if (a == b) return true;
    return a.size() == b.size() && !a.empty() && a[0] >= U'A' && a[0] <= U'Z' && a.substr(1) == b.substr(1) &&
           b[0] == (a[0] | 0x20);
}

// Counts the classes a word may have, with a determiner counting double. `RepeatedWords::lint`
// reads 2 or more as a sign that the word could play two roles side by side.
int word_class_count(const TokenKind& kind) {
    return (kind.is_determiner() ? 2 : 0) + int(kind.is_noun()) + int(kind.is_pronoun()) + int(kind.is_verb()) +
           int(kind.is_adjective()) + int(kind.is_adverb());
}

constexpr std::array<std::string_view, 4> kJunk = {"rubbish", "trash", "garbage", "junk"};
constexpr std::array<std::string_view, 5> kThrow = {"throw", "throws", "threw", "thrown", "throwing"};
// Any of these after the verb means that the throwing already has a direction or a goal, as in
// "threw out the trash" or "threw trash at him".
constexpr std::array<std::string_view, 8> kAdvPrep = {"away", "out", "back", "everywhere", "in", "into", "at", "on"};

// Compares exactly, so the word must be lowered first; `reads_one_of` below ignores ASCII case
// itself.
template <std::size_t N>
bool in(const std::array<std::string_view, N>& set, const std::string& word) {
    return std::find(set.begin(), set.end(), word) != set.end();
}

template <std::size_t N>
bool reads_one_of(const Token& t, std::u32string_view source, const std::array<std::string_view, N>& set) {
    return eq_any_ignore_ascii_case_str(t.get_ch(source), std::span<const std::string_view>(set));
}

}  // namespace

// The special cases are words to report even when they have several classes. They are compared
// with lowered text, so they must be given in lower case.
RepeatedWords::RepeatedWords(std::vector<std::string> special_cases) : special_cases_(std::move(special_cases)) {}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kRepeatedWordsExamples[] = {{"The the cat.", "The cat."},
                                                  {"I was so so tired.", "I was so tired."}};
// Each sentence exercises an exemption in `lint`: the grammatical doubles, the particle after a
// verb, "so so" as an adjective, and names glued to code.
constexpr std::string_view kRepeatedWordsAllows[] = {"They had had enough.", "And so on, blah blah.",
                                                     "Check that it is turned on on the device.",
                                                     "The food was so so.",
                                                     "It speaks tlsv1 tlsv1.2 and nothing else."};

OwnSentences RepeatedWords::own_sentences() const { return {kRepeatedWordsExamples, kRepeatedWordsAllows}; }

std::vector<Lint> RepeatedWords::lint(const Document& document) {
    std::vector<Lint> out;
    const std::u32string_view source = document.source();
    for (Tokens chunk : document.iter_chunks()) {
        // Positions of the words in the chunk. Pairs are formed from neighbours in this list,
        // while the positions still give access to the hyphens and spaces around them. A pair does
        // not reach across two chunks.
        std::vector<std::size_t> words;
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            if (chunk[i].kind.is_word()) words.push_back(i);
        }
        // Pairs overlap, so "the the the" is reported twice, once for each neighbouring pair.
        for (std::size_t w = 1; w < words.size(); ++w) {
            const std::size_t a = words[w - 1];
            const std::size_t b = words[w];
            const Token& first = chunk[a];
            const Token& second = chunk[b];
            if (is_laughter(first.get_ch(source)) && is_laughter(second.get_ch(source))) continue;
            // A hyphen before the first word or after the second makes it part of a compound, as
            // in "log in in-app", where the two words belong to different units.
            if ((a > 0 && chunk[a - 1].kind.is_punctuation_kind(Punctuation::Hyphen)) ||
                (b + 1 < chunk.size() && chunk[b + 1].kind.is_punctuation_kind(Punctuation::Hyphen))) {
                continue;
            }
            // Most pairs differ; only a pair of the same letters is lowered.
            const std::u32string_view a_text = first.get_ch(source);
            const std::u32string_view b_text = second.get_ch(source);
            if (a_text.size() != b_text.size() || !same_or_sentence_start(a_text, b_text)) continue;
            const std::string lower = lower_text(first, source);
            // A word that can be, say, both noun and verb may stand twice in a row with two roles,
            // so the pair is let go. Prepositions, conjunctions, adverbs, determiners and the
            // special cases do not get this pass. A word without metadata does not either, so a
            // doubled unknown word is still reported.
            if (first.kind.metadata() && !first.kind.is_preposition() && !first.kind.is_conjunction() &&
                word_class_count(first.kind) >= 2 &&
                std::find(special_cases_.begin(), special_cases_.end(), lower) == special_cases_.end() &&
                !first.kind.is_adverb() && !first.kind.is_determiner()) {
                continue;
            }
            if (in(kGrammaticalDoubles, lower)) continue;
            // "so so" is the adjective "so-so" unless an adjective or adverb follows: "it is but so
            // so."; "so so tired" is still a slip.
            if (lower == "so" && !(b + 2 < chunk.size() && chunk[b + 1].kind.is_whitespace() &&
                                   (chunk[b + 2].kind.is_adjective() || chunk[b + 2].kind.is_adverb()))) {
                continue;
            }
            // A name of code: "sslv3 tlsv1 tlsv1.0".
            if (context_predicates::is_glued_to_code(first.span, source) ||
                context_predicates::is_glued_to_code(second.span, source)) {
                continue;
            }
            // In "turned on on the device" the word before the pair, at `w - 2`, is a verb and the
            // first "on" is its particle. If that word can also be a noun the reading is doubtful
            // and the pair is still reported. `w >= 2` guards the index.
            if (in(kParticles, lower) && w >= 2 && chunk[words[w - 2]].kind.is_verb() && !chunk[words[w - 2]].kind.is_noun()) {
                continue;
            }
            // Anything but whitespace between the two words, such as a quotation mark, means they
            // are not a plain repetition.
            bool spaced = true;
            for (std::size_t i = a + 1; i < b; ++i) spaced = spaced && chunk[i].kind.is_whitespace();
            if (!spaced) continue;
            // The span covers both words and the gap, and the first word replaces it as written,
            // so "The the cat" becomes "The cat" with its capital kept.
            out.push_back(Lint{Span(first.span.start, second.span.end), LintKind::Repetition,
                               {Suggestion::replace_with(std::u32string(first.get_ch(source)))},
                               "Did you mean to repeat this word?", 128});
        }
    }
    return out;
}

std::string_view RepeatedWords::description() const {
    return "This rule looks for repetitions of words that are not homographs.";
}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kThrowRubbishExamples[] = {{"I threw the garbage.", "I threw away the garbage."}};
constexpr std::string_view kThrowRubbishAllows[] = {"throw away the trash"};

OwnSentences ThrowRubbish::own_sentences() const { return {kThrowRubbishExamples, kThrowRubbishAllows}; }

// For each form of `throw`, scans the rest of the chunk for a rubbish word and reports the stretch
// from the verb to that word, unless an adverb or preposition from `kAdvPrep` turns up.
std::vector<Lint> ThrowRubbish::lint(const Document& document) {
    std::vector<Lint> out;
    const std::u32string_view source = document.source();
    for (Tokens chunk : document.iter_chunks()) {
        for (std::size_t v = 0; v + 1 < chunk.size(); ++v) {
            const Token& verb = chunk[v];
            if (!verb.kind.is_word() || !verb.kind.metadata() || !verb.kind.is_verb() ||
                !reads_one_of(verb, source, kThrow)) {
                continue;
            }
            const Token* target = nullptr;
            bool stopped = false;
            // The scan goes on after a rubbish word is found, for two reasons: a later `kAdvPrep`
            // word still cancels the report, as in "threw the trash in the bin", and a later
            // rubbish word replaces the target, so "threw the trash and garbage" is covered up to
            // "garbage".
            for (std::size_t j = v + 1; j < chunk.size() && !stopped; ++j) {
                if (reads_one_of(chunk[j], source, kAdvPrep)) {
                    stopped = true;
                } else if (reads_one_of(chunk[j], source, kJunk)) {
                    // "trash bags": the rubbish word modifies a noun, unless that noun is a verb in -ing.
                    bool modifier = false;
                    // The noun is looked for two tokens on, past the space; near the end of the
                    // chunk there is none and the rubbish word counts as the object.
                    if (j + 2 < chunk.size() && chunk[j + 1].kind.is_whitespace()) {
                        const Token& next = chunk[j + 2];
                        modifier = next.kind.is_word() && next.kind.metadata() && next.kind.is_noun() &&
                                   !(next.kind.is_verb_progressive_form() &&
                                     lower_text(next, source).ends_with("ing"));
                    }
                    if (!modifier) target = &chunk[j];
                }
            }
            if (stopped || !target) continue;
            const std::u32string v_text(verb.get_ch(source));
            // Runs from the end of the verb, so it begins with the space: for "threw the garbage"
            // it is " the garbage". That is why " away" can be put before it or after it without
            // further spacing, giving "threw away the garbage" and "threw the garbage away".
            const std::u32string rest(Span(verb.span.end, target->span.end).get_content(source));
            out.push_back(Lint{Span(verb.span.start, target->span.end),
                               LintKind::Miscellaneous,
                               {Suggestion::replace_with(v_text + U" away" + rest),
                                Suggestion::replace_with(v_text + rest + U" away"),
                                Suggestion::replace_with(v_text + U" out" + rest),
                                Suggestion::replace_with(v_text + rest + U" out")},
                               "To dispose of rubbish we don't just throw it, we throw it away",
                               63});
        }
    }
    return out;
}

std::string_view ThrowRubbish::description() const {
    return "Checks for throwing rubbish rather than throwing it away.";
}

}  // namespace lexoran_core::linting::repeated_words

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> repeated_words_rules() {
    // Neither factory uses the dictionary it is handed. Each call makes a new linter, and
    // `RepeatedWords` gets "this" as its one special case, so "this this" is reported whatever
    // classes the word has.
    static const Rule rules[] = {
        plain("style", "RepeatedWords", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<repeated_words::RepeatedWords>(std::vector<std::string>{"this"});
        }),
        plain("miscellaneous", "ThrowRubbish", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<repeated_words::ThrowRubbish>();
        }),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

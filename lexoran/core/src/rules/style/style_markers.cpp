// Style rules for filler, hedging, dull words, discourse markers and contractions.
#include "rules/style/style_markers.h"

#include <array>

#include "common/utf8.h"
#include "linting/thesaurus_helper.h"
#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/document.h"

namespace lexoran_core::linting::style_markers {

using namespace kit;

namespace {

// "I, uh, think": the filler goes with the comma that closes its chunk, or a comma is doubled.
std::optional<Lint> filler_lint(const Match& m) {
    // The pattern gives either "uh " or " um", one gap with the filler, so that removal leaves one
    // gap behind. No suggestions are passed, so the row's `remove()` applies to whatever span this
    // hook settles on.
    auto lint = m.lint(whole);
    if (!lint) return std::nullopt;
    // A match that ends in whitespace has its gap after the filler, so a comma cannot follow the
    // filler directly. Only the " um" shape needs this look at the next token.
    if (m.context && !m[m.size() - 1].kind.is_whitespace() && !m.context->after.empty() &&
        m.context->after[0].kind.is_comma()) {
        lint->span.end = m.context->after[0].span.end;
    }
    return lint;
}

// Keys are lower case with a straight apostrophe, the form `contraction_lint` reduces its input
// to; a key in another form would never be found there. Keep the array size equal to the number of
// rows, since unfilled places would become empty pairs and enter the word set. Forms in "'s" and
// "'d" are absent: "he's" can be "he is" or "he has", and a fixed table cannot tell which.
constexpr std::array<std::pair<std::string_view, std::string_view>, 48> kContractions = {{
    {"aren't", "are not"},       {"can't", "cannot"},         {"could've", "could have"},
    {"couldn't", "could not"},   {"couldn't've", "could not have"}, {"didn't", "did not"},
    {"doesn't", "does not"},     {"don't", "do not"},         {"hadn't", "had not"},
    {"hasn't", "has not"},       {"haven't", "have not"},     {"he'll", "he will"},
    {"how're", "how are"},       {"i'll", "i will"},          {"i'm", "i am"},
    {"i've", "i have"},          {"isn't", "is not"},         {"it'll", "it will"},
    {"mayn't", "may not"},       {"might've", "might have"},  {"mightn't", "might not"},
    {"must've", "must have"},    {"mustn't", "must not"},     {"needn't", "need not"},
    {"oughtn't", "ought not"},   {"shan't", "shall not"},     {"she'll", "she will"},
    {"should've", "should have"}, {"shouldn't", "should not"}, {"that'll", "that will"},
    {"they'll", "they will"},    {"they're", "they are"},     {"they've", "they have"},
    {"wasn't", "was not"},       {"we'll", "we will"},        {"we're", "we are"},
    {"we've", "we have"},        {"weren't", "were not"},     {"what'll", "what will"},
    {"who'll", "who will"},      {"who're", "who are"},       {"who've", "who have"},
    {"won't", "will not"},       {"would've", "would have"},  {"wouldn't", "would not"},
    {"you'll", "you will"},      {"you're", "you are"},       {"you've", "you have"},
}};

// Takes the words from the same table that `contraction_lint` searches, so a new row changes both
// what is found and what is offered.
Pattern contraction_set() {
    std::vector<std::string_view> words;
    for (const auto& [contraction, expansion] : kContractions) words.push_back(contraction);
    return word_set(std::span<const std::string_view>(words));
}

// The match says that one of the words was found but not which, so the word is looked up again.
// "Don’t" is reduced to "don't", finds "do not" and is offered as "Do not".
std::optional<Lint> contraction_lint(const Match& m) {
    std::u32string text(m.text(0));
    for (char32_t& c : text) {
        // A typographic apostrophe is turned into the straight one used in the table; otherwise
        // the comparison below would fail.
        if (c == U'’') c = U'\'';
    }
    const std::string key = common::utf8::encode(to_lower(text).into_owned());
    for (const auto& [contraction, expansion] : kContractions) {
        if (key.size() == contraction.size() && key == contraction) {
            // The case is taken from the text as written, because the local copy is already in
            // lower case.
            return m.lint(token(0), {Suggestion::replace_with_match_case_str(expansion, m.text(0))});
        }
    }
    return std::nullopt;
}

// Drains the thesaurus producer into a list and keeps its order. Nothing is cut here:
// `BoringWords::match_to_lint` keeps the first five, so the order decides which ones the user
// sees.
std::vector<Suggestion> thesaurus_synonyms(std::u32string_view word, const TokenKind& kind) {
    auto producer = thesaurus_helper::get_synonym_replacement_suggestions(word, kind);
    std::vector<Suggestion> out;
    while (auto next = producer.next()) out.push_back(std::move(*next));
    return out;
}

}  // namespace

const RuleRow kFillerWords{
    .name = "FillerWords",
    .pattern = [] {
        Pattern fillers = shared(word_set({"uh", "um"}));
        return any_of(seq(fillers, ws), seq(ws, fillers));
    }(),
    .reads_context = true,
    .make = filler_lint,
    .suggestions = {remove()},
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "Remove this unnecessary filler word.",
    .description = "Removes filler words.",
    .examples = {{"I uh think so.", "I think so."}, {"Well, um, I see.", "Well, I see."}},
};

// Neither `.make` nor `.suggestions` is set, so the lint carries a message and no replacement
// text.
const RuleRow kHedging{
    .name = "Hedging",
    .pattern = any_of(phrase("I would argue that"), phrase("to a certain degree")),
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "You're hedging.",
    .description = "Flags hedging language (e.g. `I would argue that`, `..., so to speak`, `to a certain degree`).",
    .allows = {"It is, so to speak, done."},
};

// The pattern is built when this row is initialised. The table it reads is constexpr and therefore
// ready by then.
const RuleRow kAvoidContractions{
    .name = "AvoidContractions",
    .pattern = contraction_set(),
    .make = contraction_lint,
    .kind = LintKind::Style,
    .priority = 63,
    .message = "Consider expanding this contraction.",
    .description = "Suggests expanded forms for common contractions, such as `isn't` → `is not` and `we're` → `we "
                   "are`.",
    .examples = {{"Don't go.", "Do not go."}},
};

// Uses the real thesaurus; the other constructor accepts any lookup of the same signature.
BoringWords::BoringWords() : BoringWords(thesaurus_synonyms) {}

// The function must not be empty: `match_to_lint` calls it without a test, and an empty
// `std::function` throws when called.
BoringWords::BoringWords(Synonyms synonyms)
    : expr_(word_set({"very", "interesting", "several", "most", "many"}).build()), synonyms_(std::move(synonyms)) {}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kBoringWordsExamples[] = {{"It is very good.", "It is really good."}};

OwnSentences BoringWords::own_sentences() const { return {kBoringWordsExamples, {}}; }

// The pattern is a single word, so the first token is the whole match and supplies both the text
// and the kind for the lookup. A word without synonyms is still reported, just with no
// suggestions.
std::optional<Lint> BoringWords::match_to_lint(Tokens matched, std::u32string_view source) const {
    if (matched.empty()) return std::nullopt;
    auto chars = span(matched);
    if (!chars) return std::nullopt;
    const std::u32string_view word = matched.front().get_ch(source);
    std::vector<Suggestion> suggestions = synonyms_(word, matched.front().kind);
    // Keeps the front of the list, so of eight synonyms the first five remain. `erase` does this
    // without needing a default constructor for Suggestion, as `resize` would.
    if (suggestions.size() > 5) suggestions.erase(suggestions.begin() + 5, suggestions.end());
    return Lint{*chars, LintKind::Enhancement, std::move(suggestions),
                "“" + common::utf8::encode(word) + "” is a boring word. Try something a little more exotic.", 127};
}

std::string_view BoringWords::description() const {
    return "This rule looks for particularly boring or overused words. Using varied language is an easy way to keep a "
           "reader's attention.";
}

DiscourseMarkers::DiscourseMarkers() {
    // Short adverbs that edited prose often opens with and no comma ("Thus the name.", "Nowadays
    // everyone has one.", "Instead it runs.", "Therefore all progress depends on the unreasonable
    // man.", "Indeed you are encouraged to.") are left out, and so is "notwithstanding", mostly a
    // preposition ("Notwithstanding the above, ...").
    PatternList markers;
    for (std::string_view marker :
         {"additionally", "alternatively", "consequently", "conversely", "for example", "frankly", "furthermore",
          "honestly", "however", "incidentally", "moreover", "nevertheless", "on the other hand"}) {
        markers.push_back(phrase(marker));
    }
    // The expression is marker, gap and one further token, and `lint` relies on that shape when it
    // counts back from the end. The excluded word classes keep out "However hard he tried", where
    // the marker belongs to the next word. A comma after the marker already fails at the gap.
    expr_ = seq(any_of(std::move(markers)), ws, unless(upos({UPOS::ADJ, UPOS::ADV, UPOS::ADP, UPOS::CCONJ}))).build();
}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kDiscourseMarkersExamples[] = {
    {"However the plan failed.", "However, the plan failed."},
    {"On the other hand it works.", "On the other hand, it works."},
};
// The first sentence fails in the expression, since a comma stands where the gap should be. The
// second matches and is dropped by the dash test in `lint`.
constexpr std::string_view kDiscourseMarkersAllows[] = {"However, the plan failed.",
                                                        "However — normally you would never use it."};

OwnSentences DiscourseMarkers::own_sentences() const { return {kDiscourseMarkersExamples, kDiscourseMarkersAllows}; }

// Tries the expression once per sentence, at its first word, so a marker further on is not looked
// at and a sentence yields at most one lint.
std::vector<Lint> DiscourseMarkers::lint(const Document& document) {
    std::vector<Lint> out;
    const std::u32string_view source = document.source();
    std::optional<Tokens> previous;
    for (Tokens sentence : document.iter_sentences()) {
        // After a question that is a title the sentence goes on: "See How do I...? however you like".
        const bool continues = previous && context_predicates::ends_with_title_question(*previous, source);
        // Stored before the skips below, so that the next sentence is compared with its direct
        // neighbour even when this one is passed over.
        previous = sentence;
        if (continues) continue;
        // Steps over leading tokens that are not words, such as an opening quotation mark. A
        // sentence without a word is skipped.
        std::size_t first = 0;
        while (first < sentence.size() && !sentence[first].kind.is_word()) ++first;
        if (first == sentence.size()) continue;
        auto match = expr_->run(first, sentence, source);
        // Marker, gap and next token make at least three. A shorter match would put the index `end
        // - 3` before the start of the match.
        if (!match || match->end < match->start + 3) continue;
        // A dash already sets the marker off: "However — normally you'd never use it".
        const TokenKind& next = sentence[match->end - 1].kind;
        if (next.is_punctuation_kind(Punctuation::EmDash) || next.is_punctuation_kind(Punctuation::EnDash) ||
            next.is_punctuation_kind(Punctuation::Hyphen)) {
            continue;
        }
        // The marker alone, without the whitespace and the word after it.
        const Span chars(sentence[match->start].span.start, sentence[match->end - 3].span.end);
        // For "On the other hand it works." the match is 9 tokens, gaps included, and ends after
        // "it". Counting back three gives "hand", so the span is "On the other hand" and the comma
        // goes right after it.
        out.push_back(Lint{chars, LintKind::Punctuation, {Suggestion::insert_after(U",")},
                           "Discourse markers at the beginning of a sentence should be followed by a comma.", 31});
    }
    return out;
}

std::string_view DiscourseMarkers::description() const {
    return "Flags sentences that begin with a discourse marker but omit the required following comma.";
}

}  // namespace lexoran_core::linting::style_markers

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// Rows and the ExprLinter class are registered with `chunk`. DiscourseMarkers goes in with
// `plain`, because it is a Linter that walks the document's sentences itself. The factories take a
// dictionary but do not use it.
std::span<const Rule> style_markers_rules() {
    static const Rule rules[] = {
        chunk("style", style_markers::kAvoidContractions),
        chunk("style", "BoringWords", [](const SharedDictionary&) -> std::unique_ptr<ExprLinter> {
            return std::make_unique<style_markers::BoringWords>();
        }),
        plain("style", "DiscourseMarkers", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<style_markers::DiscourseMarkers>();
        }),
        chunk("style", style_markers::kFillerWords),
        chunk("style", style_markers::kHedging),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

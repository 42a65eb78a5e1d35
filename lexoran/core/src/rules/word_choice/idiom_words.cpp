// Wrong words inside idioms.
#include "rules/word_choice/idiom_words.h"

#include <string>

#include "common/unicode.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// Pairs a written form of "lead" with the forms of "give" that can replace it.
struct RiseForms {
    std::u32string_view lead;  // as written, letter case included
    std::vector<std::string_view> give;
};

// The lookup in kLeadRiseTo compares exactly, so a capitalised "Led" has no row and gets no lint.
// "Lead" offers three forms, since it may stand for the present tense or for a misspelt "led".
const RiseForms kRiseForms[] = {
    {U"led", {"gave", "given"}},
    {U"lead", {"give", "gave", "given"}},
    {U"leads", {"gives"}},
    {U"leading", {"giving"}},
};

// Looks at the last letter alone, which is enough because the pattern of kNoHarmNoFoul admits just
// "no" and "nor" in the places tested. An empty word counts as "no".
bool is_nor(std::u32string_view word) { return !word.empty() && (word.back() == U'r' || word.back() == U'R'); }

// Both word tests below refuse "in", so a run of modifiers or heads cannot swallow the start of
// "in the books".
bool is_in(const Token& token, std::u32string_view source) { return eq_str(token.get_ch(source), "in"); }

// Before the head of "the oldest ... in the books": a known word that is no noun and sits in
// the noun phrase or is an adjective.
bool is_modifier(const Token& token, std::u32string_view source) {
    const TokenKind& kind = token.kind;
    const DictWordMetadata* metadata = kind.metadata();
    // The null test comes first because the next conditions read the metadata. A word without
    // metadata is thus no modifier, whereas is_head accepts it.
    return metadata && !kind.is_noun() && (metadata->np_member == true || kind.is_adjective()) && !is_in(token, source);
}

// The head: a known word in the noun phrase or a noun, or a word the dictionary does not know.
bool is_head(const Token& token, std::u32string_view source) {
    const TokenKind& kind = token.kind;
    // Tokens that are not words must be refused here, since missing metadata is read below as an
    // unknown word and would let them pass as a head.
    if (!kind.is_word() || is_in(token, source)) return false;
    const DictWordMetadata* metadata = kind.metadata();
    return !metadata || metadata->np_member == true || kind.is_noun();
}

// The characters of the chunk before the match.
std::u32string_view chunk_text_before(const Match& m) {
    // An empty view stands for no context, nothing before the match, or an empty match. The
    // callers read it as "no word comes before".
    if (!m.context || m.context->before.empty() || m.size() == 0) return {};
    std::size_t start = m.context->before.front().span.start;
    // The slice is taken from the source, from the start of the first context token up to the
    // match, so it is a view and holds the white space and punctuation as written.
    return m.source.substr(start, m[0].span.start - start);
}

// Returns the length of the text once the white space at its end is left off, or 0 if nothing else
// is in it. "went " gives 4.
std::size_t trailing_white_space(std::u32string_view text) {
    std::size_t n = text.size();
    while (n > 0 && common::unicode::is_white_space(text[n - 1])) --n;
    return n;
}

// "went off course": the course was left, no "of course" was meant. The chunk holds every
// character that can decide it: a chunk begins after a terminator or a paragraph break.
bool off_course_after_word(const Match& m) {
    std::u32string_view before = chunk_text_before(m);
    std::size_t end = trailing_white_space(before);
    if (end == 0) return false;
    char32_t c = before[end - 1];
    // A letter or digit right before the phrase means a word leads into it, as in "went off
    // course". A comma there, as in "Yes, off course", does not, and the rule goes on to flag the
    // phrase.
    return common::unicode::is_alphabetic(c) || common::unicode::is_numeric(c);
}

// "some kind of curse" is a curse.
bool kind_or_sort_of_curse(const Match& m) {
    std::u32string_view before = chunk_text_before(m);
    std::size_t end = trailing_white_space(before);
    // Cuts out the last word before the match. For "some kind " the end is 9 and the start moves
    // back to 5, which gives "kind". With nothing before, both stay 0 and the empty word equals
    // neither name.
    std::size_t start = end;
    while (start > 0 && !common::unicode::is_white_space(before[start - 1])) --start;
    std::u32string_view word = before.substr(start, end - start);
    return eq_str(word, "kind") || eq_str(word, "sort");
}

}  // namespace

// The verb alone is replaced, and its form decides what is offered: "leads" gives "gives",
// "leading" gives "giving".
const RuleRow kLeadRiseTo{
    .name = "LeadRiseTo",
    .pattern = seq(word_set({"lead", "led", "leads", "leading"}), ws, "rise", ws, "to"),
    .make = [](const Match& m) -> std::optional<Lint> {
        for (const RiseForms& row : kRiseForms) {
            if (m.text(0) != row.lead) continue;
            std::vector<Fix> fixes;
            for (std::string_view give : row.give) fixes.push_back(replace(give));
            // The span only borrows the fixes, so the vector has to outlive this call.
            return m.lint(token(0), std::span<const Fix>(fixes));
        }
        return std::nullopt;
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct idiom is `give rise to`.",
    .description = "Corrects `leads rise to` to `gives rise to`.",
    .examples = {{"This led rise to problems.", "This gave rise to problems."}},
    .allows = {"This gave rise to problems."},
};

// The verb of leaving is required, so "drones" in other phrases is not touched.
const RuleRow kLeavingInDroves{
    .name = "LeavingInDroves",
    .pattern = seq(word_set({"leave", "leaves", "leaving", "left"}), ws, "in", ws, "drones"),
    .span = last_token,
    .suggestions = {replace("droves")},
    .kind = LintKind::Eggcorn,
    .priority = 127,
    .message = "`Drones` is an eggcorn. The correct word is `droves`.",
    .description = "Corrects `leaving in drones` to `leaving in droves`.",
    .examples = {{"They are leaving in drones.", "They are leaving in droves."}},
    .allows = {"They are leaving in droves."},
};

const RuleRow kMixedBag{
    .name = "MixedBag",
    // Matched from "mixed", so that the rule is tried only there; the word before, an adjective,
    // an adverb or "a", is read from the context. "bad mixed bad" is left alone.
    .pattern = words("mixed bad"),
    .reads_context = true,
    .accept = [](const Match& m) {
        return m.preceded_by_word([](const Token& t, std::u32string_view s) {
            bool leads = t.kind.is_adjective() || t.kind.is_adverb() || eq_str(t.get_ch(s), "a");
            // "Bad" passes the adjective test above and so has to be excluded by name.
            return leads && !eq_str(t.get_ch(s), "bad");
        });
    },
    .span = last_token,
    .suggestions = {replace("bag")},
    .kind = LintKind::Eggcorn,
    .priority = 127,
    .message = "Corrects the eggcorn `mixed bad` to `mixed bag`.",
    .description = "Corrects the eggcorn `mixed bad` to `mixed bag`.",
    .examples = {{"It was a mixed bad.", "It was a mixed bag."}},
    .allows = {"It was a mixed bag."},
};

// The main pattern admits the correct wording as well, and the exception takes it out again. What
// remains has "nor", "fowl" or both.
const RuleRow kNoHarmNoFoul{
    .name = "NoHarmNoFoul",
    .scope = Scope::Sentence,
    .pattern = but_not(seq(word_set({"no", "nor"}), ws, "harm", opt_comma, ws, word_set({"no", "nor"}), ws,
                           word_set({"fowl", "foul"})),
                       seq(words("no harm"), opt_comma, ws, words("no foul"))),
    .make = [](const Match& m) -> std::optional<Lint> {
        const std::size_t n = m.size();
        // Without a comma the phrase has seven tokens: three spaces and four words. A comma makes
        // it eight.
        if (n < 7) return std::nullopt;
        // The second "no" or "nor" is counted from the end, because the optional comma moves it
        // from token 4 to token 5.
        const bool nor = is_nor(m.text(0)) || is_nor(m.text(n - 3));
        const bool fowl = eq_str(m.text(n - 1), "fowl");
        std::string_view message;
        // The message depends on which words are wrong: "fowl" alone, both, or "nor" alone. If
        // neither is wrong there is nothing to report.
        if (!nor && fowl) message = "`Fowl` means a bird. This idiom uses `foul`, as in baseball.";
        else if (nor && fowl) message = "Use the words `no` and `foul` in this idiom.";
        else if (nor) message = "This idiom uses the word `no` rather than `not`.";
        else return std::nullopt;
        std::u32string fixed = U"no harm";
        // Keeps what the writer put between the halves. With a comma n is 8 and tokens 3 to 4 are
        // the comma and the space; without one n is 7 and token 3 is the space alone.
        fixed += m.text(tokens(3, static_cast<int>(n) - 4));
        fixed += U"no foul";
        auto lint = m.lint(whole, {Suggestion::replace_with_match_case(std::move(fixed), m.text(whole))});
        if (lint) lint->message = std::string(message);
        return lint;
    },
    .kind = LintKind::Nonstandard,
    .priority = 127,
    .message = "This idiom uses the word `no` rather than `not`.",
    .description = "Corrects nonstandard variants of the idiom `no harm, no foul`.",
    .examples = {{"No harm, no fowl.", "No harm, no foul."}},
    .allows = {"No harm, no foul."},
};

// "O course", "ofcourse" and "off coarse" are flagged wherever they occur. "Off course", "of
// curse" and "of corse" can also be meant literally or follow "kind" or "sort", so the text before
// them decides.
const RuleRow kOfCourse{
    .name = "OfCourse",
    .pattern = longest_of(longest_of(seq("of", ws, word_set({"curse", "corse"})), seq("off", ws, word_set({"course", "coarse"}))),
                          seq("o", ws, "course"), word_set({"ofcourse"})),
    .reads_context = true,
    .accept = [](const Match& m) {
        std::u32string_view text = m.text(whole);
        if (eq_str(text, "off course")) return !off_course_after_word(m);
        if (eq_str(text, "of curse") || eq_str(text, "of corse")) return !kind_or_sort_of_curse(m);
        return true;
    },
    .suggestions = {replace("of course")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Did you mean `of course`?",
    .description = "Corrects common mistaken forms of `of course`, including `of curse`, `off course`, and `ofcourse`, "
                   "while ignoring valid phrases like `kind of curse`.",
    .examples = {{"Of curse, I will.", "Of course, I will."}},
    .allows = {"The ship went off course."},
};

// Modifiers may come before the head and further heads after it, so the phrase has no fixed
// length. The correction therefore aims at the last token, "books".
const RuleRow kOldestInTheBook{
    .name = "OldestInTheBook",
    .pattern = seq(phrase("oldest "), opt(zero_or_more(token_where(is_modifier), ws)), token_where(is_head),
                   opt(zero_or_more(ws, token_where(is_head))), ws, words("in the books")),
    .make = [](const Match& m) {
        bool trick = false;
        // Token 2 is the first word after "oldest " and the search ends at "in", which no modifier
        // or head can be. In "oldest magic trick in the books" it finds "trick" at token 4.
        for (std::size_t i = 2; i < m.size() && !m.is(i, "in"); ++i) trick = trick || m.is(i, "trick") || m.is(i, "tricks");
        auto lint = m.lint(last_token);
        // Without "trick" the phrase may be a play on the idiom. The lint and its suggestion stay,
        // but the message is worded as a condition.
        if (lint && !trick) {
            lint->message = "If this is a play on the idiom `oldest trick in the book`, it should use singular `book` "
                            "instead of plural `books`.";
        }
        return lint;
    },
    .suggestions = {replace("book")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom should use singular `book` instead of plural `books`.",
    .description = "Detects the idiom `oldest X in the books`, which should use singular `book`.",
    .examples = {{"It is the oldest trick in the books.", "It is the oldest trick in the book."}},
    .allows = {"It is the oldest trick in the book."},
};

const RuleRow kOnceOrTwice{
    .name = "OnceOrTwice",
    .pattern = words("once a twice"),
    .make = [](const Match& m) -> std::optional<Lint> {
        // In "once a twice" the loop stops at token 2, so "a" alone is replaced and the words
        // around it are kept.
        for (std::size_t i = 0; i < m.size(); ++i) {
            if (m[i].kind.is_word() && m.is(i, "a")) return m.lint(token(static_cast<int>(i)));
        }
        return std::nullopt;
    },
    .suggestions = {replace("or")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Did you mean “or”?",
    .description = "Detects the mistaken phrase `once a twice` and suggests `once or twice`.",
    .examples = {{"I went once a twice.", "I went once or twice."}},
    .allows = {"I went once or twice."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// Six rows are registered through chunk. The row with sentence scope, kNoHarmNoFoul, goes through
// plain and therefore stands last, apart from the others. The static array is filled on the first
// call and backs the returned span.
std::span<const Rule> idiom_words_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kLeadRiseTo),
        chunk("word_choice", word_choice::kLeavingInDroves),
        chunk("word_choice", word_choice::kMixedBag),
        chunk("word_choice", word_choice::kOfCourse),
        chunk("word_choice", word_choice::kOldestInTheBook),
        chunk("word_choice", word_choice::kOnceOrTwice),
        plain("word_choice", word_choice::kNoHarmNoFoul),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

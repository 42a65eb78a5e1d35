// Short fixed constructions written wrongly, and long sentences.
#include "rules/style/phrase_corrections.h"

#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/expr/phrase_exprs.h"

namespace lexoran_core::linting::phrase_corrections {

using namespace kit;

namespace {

// One wrong phrase with its fixes and its own message. `text` must be in lower case, because it is
// compared with a lowered copy of the match.
struct APartRow {
    std::u32string_view text;
    std::vector<std::string_view> suggestions;
    std::string_view message;
};

// Holds a row for each phrase in the pattern of kAPart. The two lists have to be kept in step: a
// phrase added to the pattern without a row here would match and then give no lint.
const std::vector<APartRow>& a_part_rows() {
    static const std::vector<APartRow> rows = {
        {U"apart of", {"a part of", "apart from"},
         "Did you mean 'a part of' (a piece belonging to) or 'apart from' (except for)?"},
        {U"a part from", {"apart from", "a part of"},
         "If you mean 'except for', use 'apart from'. If you mean 'a piece belonging to', use 'a part of'. Keep it "
         "this way if referring to the origin of a piece."},
        {U"far a part", {"far apart"},
         "If you mean 'separated by a distance', use 'far apart'. If referring to the distance of a piece, keep it "
         "this way."},
        {U"fall a part", {"fall apart"},
         "'Fall apart' meaning 'collapse into pieces' or 'stop functioning' is written as two words."},
    };
    return rows;
}

// Looks the matched phrase up in the table, as one pattern covers four mistakes that need
// different fixes. `apart of` offers two suggestions because it can stand for either `a part of`
// or `apart from`.
std::optional<Lint> a_part_lint(const Match& m) {
    // `lower` is a view, so `lowered` is kept as a named variable that lives as long as the loop
    // reads from it.
    const CharsCow lowered = to_lower(m.text(whole));
    std::u32string_view lower = lowered.view();
    for (const APartRow& row : a_part_rows()) {
        if (lower != row.text) continue;
        // "I ordered a part from them": after a word, "a part" is a thing.
        if (row.text == U"a part from" && m.context && !m.context->before.empty()) return std::nullopt;
        std::vector<Suggestion> suggestions;
        // The decoded result is used without a test, so the suggestions in the table must be valid
        // UTF-8. The present ones are plain ASCII, which qualifies.
        for (std::string_view s : row.suggestions) suggestions.push_back(Suggestion::replace_with(*common::utf8::decode(s)));
        auto lint = m.lint(whole, std::move(suggestions));
        if (lint) lint->message = std::string(row.message);
        return lint;
    }
    return std::nullopt;
}

// Goes by the part of speech tagged for the word. A word with no metadata or no tag counts as not
// a verb, so awhile_after_no_verb will accept a match that follows it.
bool is_tagged_verb(const Token& t) {
    const DictWordMetadata* metadata = t.kind.metadata();
    return t.kind.is_word() && metadata && metadata->pos_tag == UPOS::VERB;
}

// "stay awhile" is right; "for awhile" and "quite awhile" want the noun phrase.
bool awhile_after_no_verb(const Match& m) {
    // Without context the word before is unknown, and the match is dropped rather than reported on
    // a guess.
    if (!m.context) return false;
    Tokens before = m.context->before;
    // Needs whitespace directly before and a token before that. In `for awhile` that token is
    // `for`, not a verb, so the match is accepted; in `stay awhile` the verb rejects it. An
    // `awhile` that opens the text has no such token and is not reported. Testing the size first
    // keeps `back()` and the index within range.
    return before.size() >= 2 && before.back().kind.is_whitespace() && !is_tagged_verb(before[before.size() - 2]);
}

// Offers two repairs, one without `after` and one without `later`. `after two days later` is seven
// tokens with its whitespace, so `n` is 7: tokens 2 to 6 give `two days later`, and tokens 0 to 4
// give `after two days`. This relies on the pattern starting with `after` plus whitespace and
// ending with whitespace plus `later`. The full match serves as the model for letter case.
std::optional<Lint> after_later_lint(const Match& m) {
    std::u32string_view matched = m.text(whole);
    const int n = static_cast<int>(m.size());
    return m.lint(whole, {Suggestion::replace_with_match_case(std::u32string(m.text(tokens(2, n - 1))), matched),
                          Suggestion::replace_with_match_case(std::u32string(m.text(tokens(0, n - 3))), matched)});
}

}  // namespace

// There is no message here because a_part_lint sets one for each phrase. `a part from` is reported
// only when no token is known to stand before it, hence the need for context.
const RuleRow kAPart{
    .name = "APart",
    .pattern = any_of(words("a part from"), words("apart of"), words("fall a part"), words("far a part")),
    .reads_context = true,
    .make = a_part_lint,
    .kind = LintKind::WordChoice,
    .priority = 50,
    .description = "Finds and corrects common mistakes between 'a part' and 'apart'",
    .examples = {{"He lives far a part.", "He lives far apart."}, {"I want to be apart of it.", "I want to be a part of it."}},
    .allows = {"I ordered a part from them.", "It fell a part."},
};

// `awhile` is an adverb and can follow a verb directly, while a preposition such as `for` needs
// the noun phrase `a while`. The spelling alone cannot settle it, so the hook looks at the word
// before.
const RuleRow kAWhile{
    .name = "AWhile",
    .pattern = "awhile",
    .reads_context = true,
    .accept = awhile_after_no_verb,
    .suggestions = {replace("a while")},
    .kind = LintKind::Typo,
    .priority = 127,
    .message = "When not used after a verb, spell this duration as `a while`.",
    .description = "Enforces `awhile` after verbs and `a while` everywhere else.",
    .examples = {{"I stayed there for awhile.", "I stayed there for a while."}},
    .allows = {"Stay awhile.", "I waited a while."},
};

// The optional group holds its own whitespace, so both `after two days later` and `after about two
// days later` fit. The hedging word stays in either suggestion: `about two days later` or `after
// about two days`.
const RuleRow kAfterLater{
    .name = "AfterLater",
    .pattern = seq("after", ws,
                   opt(word_set({"about", "almost", "approximately", "around", "circa", "exactly", "just", "maybe",
                                 "nearly", "only", "perhaps", "precisely", "probably", "roughly"}),
                       ws),
                   expr_of([] { return expr::DurationExpr(); }), ws, "later"),
    .make = after_later_lint,
    .kind = LintKind::Redundancy,
    .priority = 127,
    .message = "Don't use `later` following `after [a period of time]`",
    .description = "Checks for the word `later` following `after [a period of time]`.",
    .examples = {{"We met after two days later.", "We met two days later."}},
    .allows = {"We met two days later.", "We met after two days."},
};

// The phrase is accepted in British English, so the hook drops the match for that dialect. Only
// `of` is replaced, which leaves the case of `fed up` as written.
const RuleRow kFedUpWith{
    .name = "FedUpWith",
    .pattern = words("fed up of"),
    .accept = [](const Match& m) { return m.args.dialect != Dialect::British; },
    .span = last_token,
    .suggestions = {replace("with")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "`Fed up of` is not accepted outside of British English.",
    .description = "Corrects `fed up of` to `fed up with` in dialects other than British English.",
    .examples = {{"I'm fed up of waiting.", "I'm fed up with waiting."}},
    .allows = {"I'm fed up with waiting."},
};

const RuleRow kFindFine{
    .name = "FindFine",
    // "The goal is find out why": "find out" and "find and fix" are the verb.
    .pattern = seq(be, ws, "find",
                   unless(any_of(seq(ws, upos({UPOS::NOUN, UPOS::PROPN, UPOS::PRON, UPOS::DET})),
                                 seq(ws, word_set({"out", "and", "or"}))))),
    .accept = [](const Match& m) { return m.size() >= 3; },
    .span = token(2),
    .suggestions = {replace("fine")},
    .kind = LintKind::Typo,
    .priority = 63,
    .message = "Did you mean `fine`?",
    .description = "Fixes the common typo where writers write `find` when they mean `fine`.",
    .examples = {{"It is find.", "It is fine."}},
    .allows = {"I was find them.", "It is fine."},
};

// Only `form` is replaced, so the capital in `Apart form that` survives.
const RuleRow kApartFrom{
    .name = "ApartFrom",
    .pattern = words("apart form"),
    .span = last_token,
    .suggestions = {replace("from")},
    .kind = LintKind::WordChoice,
    .priority = 50,
    .message = "Use `from` to spell `apart from`.",
    .description = "Flags the misspelling `apart form` and suggests `apart from`.",
    .examples = {{"Apart form that, it works.", "Apart from that, it works."}},
    .allows = {"Apart from that, it works."},
};

// The sentences of its own that the rule-example tests run it on.
constexpr std::string_view kLongSentencesAllows[] = {"This sentence is short."};

OwnSentences LongSentences::own_sentences() const { return {{}, kLongSentencesAllows}; }

// Reports each sentence of more than 40 words and offers no suggestion, as there is no single
// mechanical fix. Words alone are counted; whitespace and punctuation are not.
std::vector<Lint> LongSentences::lint(const Document& document) {
    std::vector<Lint> out;
    for (Tokens sentence : document.iter_sentences()) {
        std::size_t words = 0;
        // `first` is the first word and `last` the last token that is not whitespace. The reported
        // span therefore starts after any opening quote mark but takes in the closing full stop.
        const Token* first = nullptr;
        const Token* last = nullptr;
        for (const Token& t : sentence) {
            if (t.kind.is_word()) {
                ++words;
                if (!first) first = &t;
            }
            if (!t.kind.is_whitespace()) last = &t;
        }
        // The limit is inclusive: 40 words pass and 41 are reported. Past this line both pointers
        // are set, because a word is not whitespace and so sets `last` too.
        if (words <= 40 || !first) continue;
        Lint lint;
        lint.span = Span(first->span.start, last->span.end);
        lint.lint_kind = LintKind::Readability;
        lint.message = "This sentence is " + std::to_string(words) + " words long.";
        lint.priority = 127;
        out.push_back(std::move(lint));
    }
    return out;
}

}  // namespace lexoran_core::linting::phrase_corrections

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// LongSentences is a class and has no RuleRow, so it is registered by name with a function that
// creates it. It needs no dictionary and ignores the one it is given.
std::span<const Rule> phrase_corrections_rules() {
    static const Rule rules[] = {
        chunk("miscellaneous", phrase_corrections::kAPart),
        chunk("miscellaneous", phrase_corrections::kAWhile),
        chunk("miscellaneous", phrase_corrections::kAfterLater),
        chunk("miscellaneous", phrase_corrections::kApartFrom),
        chunk("miscellaneous", phrase_corrections::kFedUpWith, Takes::American),
        plain("miscellaneous", phrase_corrections::kFindFine),
        plain("style", "LongSentences", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<phrase_corrections::LongSentences>();
        }),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

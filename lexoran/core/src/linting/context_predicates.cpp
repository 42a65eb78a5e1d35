// The token tests of the context helpers and their word lists.
#include "linting/context_predicates.h"

#include <algorithm>
#include <array>

#include "common/unicode.h"
#include "text/char_ext.h"
#include "text/case.h"
#include "text/char_string.h"
#include "text/expr/expr.h"

namespace lexoran_core::linting::context_predicates {

namespace {

// Answers yes-or-no questions about a token or word, so that linting rules can judge a match by
// its surroundings. One group compares a neighbouring token's kind or text with short word lists.
// The rest separate prose from technical text, either over tokens, where the run of joined tokens
// around a position is examined and the last one remembered, or over the source characters beside
// a span. The character tests are layered: the broader one asks the code-mark test first, which
// falls back on the versioned-name test.
constexpr std::array<std::string_view, 4> kFormsOfHave = {"have", "had", "has", "having"};
constexpr std::array<std::string_view, 3> kNotNounsAfterModalBe = {"at", "by", "if"};
constexpr std::array<std::string_view, 2> kOverPlusFollowers = {"size", "innings"};
constexpr std::array<std::string_view, 12> kOffLimitsPreceders = {
    "back", "backed", "backing", "backs", "switch", "switched", "switching", "switches",
    "turn", "turned", "turning", "turns",
};
constexpr std::array<std::string_view, 2> kSuchShamePreceders = {"there", "their"};
constexpr std::array<std::string_view, 2> kPassionateAboutPreceders = {"both", "all"};
constexpr std::array<std::string_view, 5> kAspireToPreceders = {"dotnet", "use", "used", "uses", "using"};

bool reads_any(const Token& token, std::u32string_view source, std::span<const std::string_view> words) {
    return eq_any_ignore_ascii_case_str(token.get_ch(source), words);
}

bool is_punct(const Token& token, Punctuation::Kind kind) { return token.kind.is_punctuation_kind(kind); }

// Tokens that stay together in a path, a handle or an identifier when nothing separates them.
bool joins(const Token& token) {
    using K = Punctuation::Kind;
    if (token.kind.is_word_like()) return true;
    for (K kind : {K::Slash, K::Period, K::At, K::Hyphen, K::Underscore, K::Tilde}) {
        if (is_punct(token, kind)) return true;
    }
    return false;
}

// The word at i, or after the whitespace next to it, in the direction `step` (+1 or -1).
const Token* word_beside(Tokens tokens, std::size_t i, int step) {
    // Takes a second step only when the first landed on whitespace, so two whitespace tokens in a
    // row give null, and so does any token that is not a word. With i = 3 and step -1 it looks at
    // 2, then perhaps at 1. The bounds are tested before each move because j is unsigned.
    std::size_t j = i;
    for (int n = 0; n < 2; ++n) {
        if ((step < 0 && j == 0) || (step > 0 && j + 1 >= tokens.size())) return nullptr;
        j = step < 0 ? j - 1 : j + 1;
        if (!tokens[j].kind.is_whitespace()) return tokens[j].kind.is_word() ? &tokens[j] : nullptr;
    }
    return nullptr;
}

}  // namespace

bool reads(const Token& token, std::u32string_view source, std::string_view word) {
    return eq_str(token.get_ch(source), word);
}

// A verb lemma is enough by itself, whatever was matched. "it" counts only when the match begins
// with a form of "have", and the empty test has to stand before front().
bool take_a_look_to_follower(Tokens match, const Token& token, std::u32string_view source) {
    if (token.kind.is_verb_lemma()) return true;
    return reads(token, source, "it") && !match.empty() && reads_any(match.front(), source, kFormsOfHave);
}

// The listed words are refused even when they are tagged as nouns. "of" is judged by the end of
// the match instead, so that "kind" followed by "of" passes.
bool modal_be_adjective_follower(Tokens match, const Token& token, std::u32string_view source) {
    if (token.kind.is_noun() && !reads_any(token, source, kNotNounsAfterModalBe)) return true;
    return reads(token, source, "of") && !match.empty() && reads(match.back(), source, "kind");
}

bool over_plus_follower(const Token& token, std::u32string_view source) {
    return reads_any(token, source, kOverPlusFollowers);
}

bool noun_countability_follower(const Token& token, std::u32string_view source) {
    return token.kind.is_oov() || token.kind.is_noun() || reads(token, source, "and");
}

bool noun_countability_rendered_follower(const Token& token, std::u32string_view source) {
    return reads(token, source, "rendered");
}

bool off_limits_preceder(const Token& token, std::u32string_view source) {
    return reads_any(token, source, kOffLimitsPreceders);
}

bool such_shame_preceder(const Token& token, std::u32string_view source) {
    return reads_any(token, source, kSuchShamePreceders);
}

bool passionate_about_preceder(const Token& token, std::u32string_view source) {
    return reads_any(token, source, kPassionateAboutPreceders);
}

bool aspire_to_preceder(const Token& token, std::u32string_view source) {
    if (token.kind.is_preposition() || token.kind.is<TokenKind::Opaque>()) return true;
    // "NET" is compared exactly, so "net" does not pass here, whereas the listed words pass in any
    // ASCII case.
    return token.get_ch(source) == U"NET" || reads_any(token, source, kAspireToPreceders);
}

// Builds a ProseRuns for one question and drops it. A caller asking about many tokens of the same
// list should keep its own object, so that the remembered run is reused.
bool is_not_prose(Tokens tokens, std::size_t i, std::u32string_view word) {
    return ProseRuns(tokens).is_not_prose(i, word);
}

// Grows the run from token i in both directions up to the first token that does not join. Token i
// itself is not tested, so a run holds at least that token. `first` is inclusive and `end`
// exclusive.
ProseRuns::Run ProseRuns::run_of(std::size_t i) const {
    using K = Punctuation::Kind;
    const Tokens& tokens = tokens_;
    Run run;
    run.first = i;
    while (run.first > 0 && joins(tokens[run.first - 1])) --run.first;
    run.end = i + 1;
    while (run.end < tokens.size() && joins(tokens[run.end])) ++run.end;
    const std::size_t first = run.first, end = run.end;
    expr::steps += end - first;  // the walk above and the one over the run below
    // A slash or hyphen marks code here only as the first token of the run, as in "/usr" or "-v";
    // "and/or" is not caught by this test.
    run.code = is_punct(tokens[first], K::Slash) || is_punct(tokens[first], K::Hyphen) ||
               (is_punct(tokens[first], K::Tilde) && first + 1 < end && is_punct(tokens[first + 1], K::Slash));
    // A handle, or an identifier joined by underscores ("dir_flags", "GIT_DIR").
    for (std::size_t j = first; j < end && !run.code; ++j) {
        run.code = is_punct(tokens[j], K::At) || is_punct(tokens[j], K::Underscore);
    }
    // A manual page: "gitignore(5)", "git-gc(1)".
    run.code = run.code || (end + 2 < tokens.size() && tokens[end].kind.is_open_round() &&
                            tokens[end + 1].kind.is_number() && tokens[end + 2].kind.is_close_round());
    return run;
}

bool ProseRuns::is_not_prose(std::size_t i, std::u32string_view word) {
    using K = Punctuation::Kind;
    // The word's own characters settle the cheap cases before any run is walked.
    for (char32_t c : word) {
        if ((c >= U'0' && c <= U'9') || c == U'/') return true;
    }
    const Tokens& tokens = tokens_;
    // A joining token's run is the whole stretch of joining tokens around it, the same for each.
    const bool joining = joins(tokens[i]);
    Run run;
    // Only joining tokens may share a run. The run of any other token is built around that token
    // and would be wrong for its neighbours, so it is neither looked up nor stored. A remembered
    // run from 4 to 9 answers for tokens 4 to 8 without another walk, which keeps long runs from
    // being walked once per token.
    if (joining && last_ && last_->first <= i && i < last_->end) {
        run = *last_;
    } else {
        run = run_of(i);
        if (joining) last_ = run;
    }
    if (run.code) return true;
    auto dotted = [&](std::size_t dot, std::size_t other) {
        return is_punct(tokens[dot], K::Period) && tokens[other].kind.is_word_like();
    };
    // A period beside the word counts only with a word-like token on its far side, inside the same
    // run, so a period that ends a sentence does not. For i = 5 the left test reads tokens 4 and 3
    // and needs run.first to be at most 3; the bound also keeps the subtraction from going below
    // zero.
    return (i >= run.first + 2 && dotted(i - 1, i - 2)) || (i + 2 < run.end && dotted(i + 1, i + 2));
}

namespace {

// The run of letters, digits and hyphens around the word is hyphenated and one of its parts has
// a digit after a letter: a package or an architecture ("kfreebsd-amd64", "cgroups-v2"). A
// number alone is prose ("a 3-year-old"), and so is a slip before one ("itf-8" for "utf-8").
bool is_in_versioned_run(Span word, std::u32string_view source) {
    // Such a name is short; the bound keeps a long hyphenated run from costing its square.
    constexpr std::size_t kReach = 32;
    auto in_run = [](char32_t c) { return is_alphabetic(c) || is_ascii_digit(c) || c == U'-'; };
    // The reach is measured from the word's edges, so up to 32 characters are added on each side,
    // however long the word is.
    std::size_t from = word.start;
    while (from > 0 && word.start - from < kReach && in_run(source[from - 1])) --from;
    std::size_t to = word.end;
    while (to < source.size() && to - word.end < kReach && in_run(source[to])) ++to;
    bool hyphen = false, letter = false, versioned = false;
    for (std::size_t k = from; k < to; ++k) {
        if (source[k] == U'-') {
            hyphen = true;
            // Each hyphen opens a new part, and a digit counts only after a letter of its own
            // part. In "utf-8" the 8 follows a reset and does not count; in "cgroups-v2" the 2
            // follows "v" and does.
            letter = false;
            continue;
        }
        versioned = versioned || (letter && is_ascii_digit(source[k]));
        letter = letter || is_alphabetic(source[k]);
    }
    // Both are needed: "amd64" has a digit after a letter but no hyphen, so it does not qualify
    // alone.
    return hyphen && versioned;
}

}  // namespace

bool is_joined_to_code_mark(Span word, std::u32string_view source) {
    // Positions outside the source read as a space, so a word at either end is treated as if
    // spaced off.
    auto at = [&](std::size_t k) { return k < source.size() ? source[k] : U' '; };
    const char32_t before = word.start > 0 ? source[word.start - 1] : U' ';
    const char32_t before2 = word.start > 1 ? source[word.start - 2] : U' ';
    const char32_t next = at(word.end);
    const char32_t after = at(word.end + 1);
    // A variable's sigil or a format directive ("$fred", "%fred", "%an%n"); a digit before "%"
    // makes a percentage.
    if (before == U'$' || (before == U'%' && !is_ascii_digit(before2)) || next == U'%') return true;
    // A module, a layer or a key with its value: "DBD::mysql", ":unix:perlio", "svn:mergeinfo".
    auto joins_colon = [](char32_t c) { return is_ascii_alphanumeric(c) || c == U':'; };
    // A colon on one side needs a letter, digit or second colon beyond it. In "note: see" a space
    // follows, so "note" stays prose; in "svn:mergeinfo" both words are caught.
    if ((before == U':' && joins_colon(before2)) || (next == U':' && joins_colon(after)) ||
        (before == U':' && next == U':')) {
        return true;
    }
    // An assignment or a comparison: "ret=1", "--pretty=oneline".
    if ((before == U'=' && !common::unicode::is_white_space(before2)) ||
        (next == U'=' && !common::unicode::is_white_space(after))) return true;
    // A function or a manual page: "oct()", "perl(1)".
    if (next == U'(' && (is_ascii_digit(after) || after == U')')) return true;
    // Left for last, as it is the one test that scans further than two characters from the word.
    return is_in_versioned_run(word, source);
}

bool is_glued_to_code(Span word, std::u32string_view source) {
    if (is_joined_to_code_mark(word, source)) return true;
    // A mark directly before the word is enough, with no look at what precedes it.
    if (word.start > 0 && std::u32string_view(U"./_@~\\%").find(source[word.start - 1]) != std::u32string_view::npos) {
        return true;
    }
    // Nothing can follow the word at the end of the source, and source[word.end] would be out of
    // range.
    if (word.end >= source.size()) return false;
    const char32_t next = source[word.end];
    const char32_t after = word.end + 1 < source.size() ? source[word.end + 1] : U' ';
    // The period is not in this set because it may just end a sentence. It needs a letter, digit
    // or "*" behind it: "notes.txt" passes for "notes", "notes. Then" does not.
    if (std::u32string_view(U"/_@\\").find(next) != std::u32string_view::npos) return true;
    // "linux.*" is a wildcard.
    return next == U'.' && (is_ascii_alphanumeric(after) || after == U'*');
}

// Looks at one character on each side, so a word within a longer quotation fails: in "big cat" a
// space stands before "cat". Either end of the source reads as a space and fails too.
bool is_quoted_alone(Span word, std::u32string_view source, bool brackets) {
    // The brackets stand first, so leaving them out is a shorter view of the same marks.
    constexpr std::u32string_view kOpening = U"('\"`\u2018\u201C";
    constexpr std::u32string_view kClosing = U")'\"`\u2019\u201D";
    const std::size_t from = brackets ? 0 : 1;
    const char32_t before = word.start > 0 ? source[word.start - 1] : U' ';
    const char32_t after = word.end < source.size() ? source[word.end] : U' ';
    return kOpening.substr(from).find(before) != std::u32string_view::npos &&
           kClosing.substr(from).find(after) != std::u32string_view::npos;
}

bool ends_with_title_question(Tokens sentence, std::u32string_view source) {
    static constexpr std::u32string_view kQuestionWords[] = {U"How",  U"What",  U"Why",   U"Where", U"When",
                                                             U"Who",  U"Which", U"Can",   U"Do",    U"Does",
                                                             U"Is",   U"Are",   U"Should", U"Will"};
    // Ends one past the last token that is neither whitespace nor a paragraph break; 0 means the
    // sentence holds nothing else.
    std::size_t last = sentence.size();
    while (last > 0 && (sentence[last - 1].kind.is_whitespace() || sentence[last - 1].kind.is_paragraph_break())) --last;
    if (last == 0 || !sentence[last - 1].kind.is_punctuation_kind(Punctuation::QuestionMark)) return false;
    bool first_word = true;
    for (std::size_t i = 0; i + 1 < last; ++i) {
        if (!sentence[i].kind.is_word()) continue;
        // The comparison is exact, so capitals are what count. The first word is passed over
        // because an ordinary sentence starts with a capital anyway: "What is this?" gives false,
        // while "What Is This?" gives true at "Is".
        if (!first_word && std::ranges::find(kQuestionWords, sentence[i].get_ch(source)) != std::end(kQuestionWords)) {
            return true;
        }
        first_word = false;
    }
    return false;
}

// Tests length and case only; whether the word is known is not checked here. "NASA" passes, "MP3"
// fails on its digit, and an empty word passes.
bool is_unknown_acronym(std::u32string_view word) {
    constexpr std::size_t kLongestAcronym = 5;
    return word.size() <= kLongestAcronym &&
           std::all_of(word.begin(), word.end(), [](char32_t c) { return common::unicode::is_uppercase(c); });
}

// Passes on either of two signs: a listed word before the token, as in "index i", or a link to
// another single letter after it, as in "x and y". The token at i is not examined itself.
bool is_letter_variable(Tokens tokens, std::size_t i, std::u32string_view source) {
    static constexpr std::string_view kBefore[] = {"each", "every", "from", "of", "with", "at", "in", "into", "on",
                                                   "by", "over", "index", "variable", "letter", "element", "row",
                                                   "column", "counter"};
    if (const Token* before = word_beside(tokens, i, -1)) {
        std::u32string_view word = before->get_ch(source);
        if (std::ranges::any_of(kBefore, [&](std::string_view w) { return eq_str(word, w); })) return true;
    }
    const Token* link = word_beside(tokens, i, +1);
    if (!link) return false;
    std::u32string_view joined = link->get_ch(source);
    if (!eq_str(joined, "to") && !eq_str(joined, "and") && !eq_str(joined, "or")) return false;
    // `link` points into the storage of `tokens`, so subtracting data() gives back its index, from
    // which the search goes on.
    const Token* other = word_beside(tokens, static_cast<std::size_t>(link - tokens.data()), +1);
    if (!other) return false;
    std::u32string_view letter = other->get_ch(source);
    // "a" is barred as the other letter because it is also an article: "i to n" passes, "x or a"
    // does not.
    return letter.size() == 1 && letter != U"a" && case_of(letter.front()) == Case::Lower;
}

}  // namespace lexoran_core::linting::context_predicates

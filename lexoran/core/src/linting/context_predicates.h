// The tests of one neighbouring or matched token that expression rules hand to the context
// helpers (context_helpers.h), with their word lists. A token "reads" a word when its whole text
// equals it with the ASCII capitals A to Z lowered; every other character must be equal as is.
#pragma once

#include <optional>

#include <string_view>

#include "text/token.h"
#include "text/token_string_ext.h"

namespace lexoran_core::linting::context_predicates {

// The token's text is the word (written in lower case).
bool reads(const Token& token, std::u32string_view source, std::string_view word);

// The word after "take a look to": a verb in its base form, or "it" when the match begins
// with a form of "have".
bool take_a_look_to_follower(Tokens match, const Token& token, std::u32string_view source);
// The word after a modal with "be" and an adjective: a noun other than "at", "by" and "if", or
// "of" when the match ends with "kind".
bool modal_be_adjective_follower(Tokens match, const Token& token, std::u32string_view source);
// "size" or "innings".
bool over_plus_follower(const Token& token, std::u32string_view source);
// An unknown word, a noun, or "and".
bool noun_countability_follower(const Token& token, std::u32string_view source);
// "rendered".
bool noun_countability_rendered_follower(const Token& token, std::u32string_view source);
// A form of "back", "switch" or "turn".
bool off_limits_preceder(const Token& token, std::u32string_view source);
// "there" or "their".
bool such_shame_preceder(const Token& token, std::u32string_view source);
// "both" or "all".
bool passionate_about_preceder(const Token& token, std::u32string_view source);
// A preposition, a lone character of the lexer's catch-all kind, "NET" exactly, or one of
// "dotnet", "use", "used", "uses" and "using".
bool aspire_to_preceder(const Token& token, std::u32string_view source);

// Word-level text that is not prose, for token i (its text `word`) of the tokens: a word with a
// digit ("v2", "latin1"), a pair the text model joined with a slash ("n/a"), or a word of a file
// path ("/usr/share/man", "~/bin"), of a command-line option ("-i", "--force-all"), of a handle
// ("@nodejs/backporters"), of a dotted identifier ("os.path") or of a manual page's name
// ("gitignore(5)", "git-gc(1)").
bool is_not_prose(Tokens tokens, std::size_t i, std::u32string_view word);
// The same test for many tokens of one list: the run of joined tokens around a token is walked
// once for all the tokens of that run, so a long run ("a-b-c-…", "dir/dir/…") costs its length,
// not its square, when the tokens are asked in order.
class ProseRuns {
public:
    explicit ProseRuns(Tokens tokens) : tokens_(tokens) {}
    bool is_not_prose(std::size_t i, std::u32string_view word);

private:
    struct Run {
        std::size_t first = 0;
        std::size_t end = 0;
        bool code = false;  // a path, an option, a handle, an identifier or a manual page
    };
    Run run_of(std::size_t i) const;

    Tokens tokens_;
    std::optional<Run> last_;  // the run of a joining token asked before
};
// The sentence ends with a question that is a title inside it ("See How do I install a
// package? for a list"): a question word with a capital after its first word, and a "?" at its
// end. The sentence after it goes on with the same one.
bool ends_with_title_question(Tokens sentence, std::u32string_view source);
// Up to five capitals, none the dictionary knows: an acronym ("CI", "LTS").
bool is_unknown_acronym(std::u32string_view word);
// The word is joined, with no space between, to a mark that no prose writes: a variable's sigil
// or a format directive ("$fred", "%an%n"), a module's colons or a key's ("DBD::mysql",
// "svn:mergeinfo"), an assignment ("ret=1"), a function's or a manual page's brackets ("oct()",
// "perl(1)"), a hyphenated run with a version or an architecture ("kfreebsd-amd64").
bool is_joined_to_code_mark(Span word, std::u32string_view source);
// Those marks, or the word's characters glued to a file name, a path, an identifier or a wildcard
// ("index.html", "debian/changelog", "pam_unix", "linux.*"); read from the characters, since a
// period ends a chunk. A slash also joins words of prose ("his/her"), where a slip is still a
// slip, so the spelling rule asks only for the marks above.
bool is_glued_to_code(Span word, std::u32string_view source);
// Quotes, or with `brackets` also brackets, around the word alone: a value or a name cited, not
// prose ("'italian'", "(lesspipe)").
bool is_quoted_alone(Span word, std::u32string_view source, bool brackets = true);
// Token i, a lone "i", names a variable or an index: after a word that no subject pronoun
// follows ("for each i", "the slice from i to j"), or paired with another single letter ("i and j").
bool is_letter_variable(Tokens tokens, std::size_t i, std::u32string_view source);

}  // namespace lexoran_core::linting::context_predicates

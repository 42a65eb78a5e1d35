// Rules whose suggestions exist only where the dictionary knows them: the rows and their hooks.
#include "rules/style/dictionary_backed.h"

#include <string>

#include "rules/families.h"
#include "rules/grammar/past_forms.h"
#include "text/char_string.h"

namespace lexoran_core::linting::dictionary_backed {

using namespace kit;

namespace {

// Two rules look for words that do not belong together as written: a past form after "did", and a
// prefix set apart from its word. In both, the pattern proposes a match and a hook then reads the
// tokens before it to rule out correct uses. Without that context the first hook accepts the
// match, while the second reports nothing. The prefix rule also asks the dictionary and offers
// only spellings found there.
bool is_noun_or_pronoun(const Token& t) { return t.kind.is_word() && (t.kind.is_noun() || t.kind.is_pronoun()); }

// "The work he did helped them", "What I did mattered": "did" ends a clause whose subject
// follows a noun or pronoun, and the past form is the main verb.
bool did_is_an_auxiliary(const Match& m) {
    // The match ends in a space and the verb, so the third token from the end is the one before
    // that space; the shortest match has exactly three tokens. A subject pronoun there means
    // inverted order, "did you tried", where "did" can only be the auxiliary.
    if (m[m.size() - 3].kind.is_subject_pronoun() || !m.context) return true;
    Tokens before = m.context->before;
    // Four tokens are needed in front: noun, space, subject, space. With fewer, as when "He did
    // went" opens the text, the clause described above cannot be there and the match stands.
    if (before.size() < 4 || !before.back().kind.is_whitespace() || !is_noun_or_pronoun(before[before.size() - 2])) {
        return true;
    }
    // For "The work he did helped", the tokens before "did" end in "work", space, "he", space.
    // Both words pass the test, so the result is false and nothing is reported.
    return !(before[before.size() - 3].kind.is_whitespace() && is_noun_or_pronoun(before[before.size() - 4]));
}

// Adding an entry widens the search only. A report still depends on the dictionary knowing the
// joined or hyphenated form.
constexpr std::string_view kPrefixes[] = {
    "anti",  "auto", "bi",  "co",   "counter", "de",  "dis",  "extra", "fore", "hyper", "il",    "im",  "inter", "ir",
    "macro", "mal",  "micro", "mid", "mini",  "mis", "mono", "multi", "non",  "omni",  "out",   "over", "post",  "pre",
    "pro",   "re",   "semi", "sub", "super",  "trans", "tri", "ultra", "un",   "under", "uni",  "up"};

// Token 0 is the prefix, token 1 the separator and token 2 the word.
std::optional<Lint> disjoint_prefix_lint(const Match& m) {
    if (!m.context || !m.args.dictionary || m.size() < 3) return std::nullopt;
    Tokens before = m.context->before;
    // A hyphen or apostrophe directly before the prefix means it is the tail of a longer compound,
    // not a prefix standing free.
    if (!before.empty() && (before.back().kind.is_punctuation_kind(Punctuation::Hyphen) ||
                            before.back().kind.is_apostrophe())) {
        return std::nullopt;
    }
    // "co-worker", "re-enter": a hyphenated prefix is a standard spelling, whether the
    // dictionary lists it or not.
    const bool hyphen = m[1].kind.is_punctuation_kind(Punctuation::Hyphen);
    if (hyphen) return std::nullopt;
    // "up front", "out standing", "under cover of night": these prefixes are words of their own.
    if (eq_any_ignore_ascii_case_str(m.text(0), {"out", "over", "under", "up"})) return std::nullopt;
    const spell::Dictionary& dictionary = *m.args.dictionary;
    std::u32string prefix(m.text(0));
    std::u32string word(m.text(2));
    // If the dictionary lists the two-word spelling itself, there is nothing to correct.
    if (dictionary.contains_word(prefix + U" " + word)) return std::nullopt;
    std::vector<Suggestion> suggestions;
    std::u32string_view matched = m.text(whole);
    // Both spellings may be known; the hyphenated one is then offered first.
    if (dictionary.contains_word(prefix + U"-" + word)) {
        suggestions.push_back(Suggestion::replace_with_match_case(prefix + U"-" + word, matched));
    }
    if (dictionary.contains_word(prefix + word)) {
        suggestions.push_back(Suggestion::replace_with_match_case(prefix + word, matched));
    }
    // Without a known spelling the rule stays silent, so a prefix before an arbitrary noun is not
    // joined into an invented word.
    if (suggestions.empty()) return std::nullopt;
    return m.lint(whole, std::move(suggestions));
}

}  // namespace

// "did not" is an alternative of its own because the verb has to follow directly; from a bare
// "did", "not" would stand in the verb's place.
const RuleRow kDidPast{
    .name = "DidPast",
    .pattern = seq(longest_of(word_set({"did", "didn't", "didnt"}), words("did not")), opt(ws, subject_pronoun), ws,
                   KindPredicate(&past_forms::is_past_not_lemma)),
    .reads_context = true,
    .accept = did_is_an_auxiliary,
    .make = past_forms::base_forms_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "Use the base form of the verb with \"did\".",
    .description = "Corrects past forms of verbs to their base form, when used together with \"did\".",
    .examples = {{"He did went home.", "He did go home."}, {"Did you tried it?", "Did you try it?"}},
    .allows = {"The work he did helped them.", "Did you try it?"},
};

// The exceptions cover pairs that are normal as separate words, such as "over time". The first one
// turns away a word that is followed by a hyphen, because that word already belongs to another
// compound.
const RuleRow kDisjointPrefixes{
    .name = "DisjointPrefixes",
    .pattern = all_of(seq(word_set(kPrefixes), ws_or_hyphen, kind_either(&TokenKind::is_verb, &TokenKind::is_noun),
                          opt_hyphen),
                      unless(any_of(seq(any_token, any_token, any_token, hyphen), seq("co", any_token, word_set({"op", "ops"})),
                                    seq("out", ws, word_set({"boxes", "facing", "live", "numbers", "playing"})),
                                    seq("over", ws, word_set({"all", "joy", "long", "night", "reading", "steps", "time"})),
                                    seq("under", ws, word_set({"development", "mine"})),
                                    seq("up", ws, word_set({"loading", "right", "state", "time", "trend"}))))),
    .reads_context = true,
    .make = disjoint_prefix_lint,
    .kind = LintKind::Spelling,
    .priority = 127,
    .message = "This looks like a prefix that can be joined with the rest of the word.",
    .description = "Looks for words with their prefixes written with a space or hyphen between instead of joined.",
    .examples = {{"It is a non profit group.", "It is a nonprofit group."}},
    .allows = {"We pay up front.", "It is a nonprofit group."},
};

}  // namespace lexoran_core::linting::dictionary_backed

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> dictionary_backed_rules() {
    static const Rule rules[] = {
        chunk("miscellaneous", dictionary_backed::kDidPast, Takes::Dictionary),
        chunk("miscellaneous", dictionary_backed::kDisjointPrefixes, Takes::Dictionary),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

// Fixed-expression rules.
#include "rules/grammar/fixed_expressions.h"

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::fixed_expressions {

using namespace kit;

namespace {

// These two checks protect the fixed token positions used by their rows. "written on Python" is
// five tokens with "on" at index 2, and "tried her hands at" has "hands" at index 4, which needs
// at least five tokens.
bool exactly_five(const Match& m) { return m.size() == 5; }
bool at_least_five(const Match& m) { return m.size() >= 5; }

// Puts "take" and "swallow" into the form of the matched verb: "eating" gives "taking" and
// "swallowing", "eats" gives "takes" and "swallows". If the dictionary has no verb form for the
// word, or none of the forms tested below, the base forms are offered.
std::optional<Lint> take_medicine_lint(const Match& m) {
    std::string_view take = "take", swallow = "swallow";
    const DictWordMetadata* meta = m[0].kind.metadata();
    if (meta && meta->verb && meta->verb->verb_form) {
        const VerbFormFlags forms = *meta->verb->verb_form;
        if (forms.contains(VerbFormFlags::PROGRESSIVE)) {
            take = "taking", swallow = "swallowing";
        } else if (forms.contains(VerbFormFlags::THIRD_PERSON_SINGULAR)) {
            // The participle branch needs a form that is not also a preterite, as with "eaten",
            // which gives "taken". A form flagged as both goes on to the next branch and gives
            // "took". For "swallowed" the choice makes no difference.
            take = "takes", swallow = "swallows";
        } else if (forms.contains(VerbFormFlags::PAST_PARTICIPLE) && !forms.contains(VerbFormFlags::PRETERITE)) {
            take = "taken", swallow = "swallowed";
        } else if (forms.contains(VerbFormFlags::PRETERITE)) {
            take = "took", swallow = "swallowed";
        }
    }
    // Only token 0 is replaced, so the determiner, adjectives and noun stay as typed. The original
    // verb is passed along to set the case of both suggestions.
    std::u32string_view verb = m.text(0);
    return m.lint(token(0), {Suggestion::replace_with_match_case_str(take, verb),
                             Suggestion::replace_with_match_case_str(swallow, verb)});
}

// Only "from" alone: "hidden from the naked eye" and "keep it from the naked eye" are right.
bool naked_eye_accepts(const Match& m) { return m.size() == 7 && m.is(0, "from"); }

// Chooses between two repairs by the word at index 2. "for same reason" lacks an article, so "for"
// becomes "for the"; "for security reason" needs a plural, so "reason" at index 4 becomes
// "reasons". The size test makes sure that index 4 exists.
std::optional<Lint> for_same_reason_lint(const Match& m) {
    if (m.size() < 5) return std::nullopt;
    const bool article = m.is(2, "following") || m.is(2, "same");
    const TokenRange span = article ? token(0) : token(4);
    // The span is also the source of the case, so each repair follows the word it replaces. The
    // message is built here because it must name the repair that was chosen.
    auto lint = m.lint(span, {Suggestion::replace_with_match_case_str(article ? "for the" : "reasons", m.text(span))});
    if (lint) {
        lint->message = std::string("In this context, ") +
                        (article ? "insert `the` before `reason`" : "use the plural `reasons`") + ".";
    }
    return lint;
}

// Used by both alternatives of `kOneAndTheSame`. It must be defined above that row, because
// objects in one source file are initialised in the order of their definitions.
const Pattern kOneInTheSame = shared(phrase("one in the same"));

// Cuts the neighbouring word that the pattern needed out of the span. The empty check comes first
// since `m.size() - 1` would wrap on a match without tokens.
std::optional<Lint> one_and_the_same_lint(const Match& m) {
    if (m.size() == 0) return std::nullopt;
    // Negative positions count from the end. "one in the same as" has nine tokens, and 0 to -3
    // stops at "same", leaving out the space and "as". In "are one in the same", 2 to -1 skips
    // "are" and its space.
    const TokenRange span = m.is(m.size() - 1, "as") ? tokens(0, -3) : tokens(2, -1);
    return m.lint(span, {Suggestion::replace_with_match_case_str("one and the same", m.text(span))});
}

// Finds "of" by its text instead of a fixed index and reports nothing if the lookup fails. In
// "filled to the brim of water" it is token 8, and only that token becomes "with". The row drops
// the match beforehand when "the" comes next.
std::optional<Lint> full_to_the_brim_lint(const Match& m) {
    auto of = m.only_token_index("of");
    if (!of) return std::nullopt;
    const TokenRange span = token(static_cast<int>(*of));
    return m.lint(span, {Suggestion::replace_with_match_case_str("with", m.text(span))});
}

}  // namespace

// "care about" is right by itself, so a form of "take" must come first. The last token is "about",
// and replacing it alone keeps the verb in its tense.
const RuleRow kTakeCareOf{
    .name = "TakeCareOf",
    .pattern = seq(word_set({"take", "taken", "takes", "taking", "took"}), ws, words("care about")),
    .span = last_token,
    .suggestions = {replace("of")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Are you confusing `care about` with `take care of`?",
    .description = "Corrects `take care about` to `take care of`.",
    .examples = {{"She took care about it.", "She took care of it."}},
    .allows = {"I care about it."},
};

// The closed list of languages is what limits this rule: "written on paper" does not match.
// Several entries, such as "basic", "go" and "shell", are ordinary words too, so adding a verb to
// the first set widens the rule for all of them.
const RuleRow kCodeInWriteIn{
    .name = "CodeInWriteIn",
    .pattern = seq(word_set({"coded", "codes", "coding", "write", "writes", "written", "wrote", "program", "programmed",
                             "programming"}),
                   ws, "on", ws,
                   word_set({"ada",     "asm",     "assembler", "assembly",   "bash",    "basic",  "c",
                             "clisp",   "cobol",   "cpp",       "csharp",     "css",     "dart",   "ecmascript",
                             "fortran", "haskell", "html",      "go",         "golang",  "java",   "javascript",
                             "js",      "julia",   "kotlin",    "lisp",       "oberon",  "objc",   "odin",
                             "pascal",  "perl",    "php",       "python",     "ruby",    "rust",   "sh",
                             "shell",   "swift",   "typescript", "zig",       "zsh"})),
    .accept = exactly_five,
    .span = token(2),
    .suggestions = {replace("in")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "For writing code, the preposition should be `in` rather than `on`.",
    .description = "Corrects the wrong preposition `on` to `in` when referring to writing code.",
    .examples = {{"It is written on Python.", "It is written in Python."}},
};

// The middle set also takes spellings such as "there" and "it's", so that the phrase is still
// found with them. Only "on" is replaced; the word in the possessive slot stays as typed.
const RuleRow kOnesOwnAccord{
    .name = "OnesOwnAccord",
    .pattern = seq("on", ws,
                   word_set({"my", "our", "your", "his", "her", "its", "their", "one's", "it's", "ones", "there",
                             "they're", "theyre"}),
                   ws, "own", ws, word_set({"accord", "accords"})),
    .span = token(0),
    .suggestions = {replace("of")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct preposition is `of`.",
    .description = "Detects incorrect usage of `on one's own accord` and suggests `of one's own accord`.",
    .examples = {{"They left on their own accord.", "They left of their own accord."}},
};

// "at" is required after "hands" but lies outside the span, so only the plural noun changes. The
// singular "hand" does not match, which keeps the corrected sentence from being reported again.
const RuleRow kTryOnesHandAt{
    .name = "TryOnesHandAt",
    .pattern = seq(word_set({"try", "tried", "tries", "trying"}), ws, possessive_determiner, ws, "hands", ws, "at"),
    .accept = at_least_five,
    .span = token(4),
    .suggestions = {replace("hand")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom uses the singular `hand`.",
    .description = "Corrects `try one's hands at` to `try one's hand at`.",
    .examples = {{"She tried her hands at it.", "She tried her hand at it."}},
    .allows = {"She tried her hand at it."},
};

// "pass" must follow the verb with only a space between them, so "get a pass" is not matched. The
// verb keeps its form: "went pass" becomes "went past".
const RuleRow kGetPassGoPass{
    .name = "GetPassGoPass",
    .pattern = seq(word_set({"get", "gets", "getting", "got", "gotten", "go", "goes", "going", "gone", "went"}), ws,
                   "pass"),
    .span = last_token,
    .suggestions = {replace("past")},
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "Use the preposition `past` here and not the verb `pass`.",
    .description = "Corrects `pass` to `past` after `get` and `go`.",
    .examples = {{"He went pass the shop.", "He went past the shop."}},
    .allows = {"He went past the shop."},
};

// The determiner and the adjectives are optional, so "ate pills" and "ate the small pills" both
// match. Since these parts come after the verb, the verb is at token 0 in each case, and the hook
// relies on that.
const RuleRow kTakeMedicine{
    .name = "TakeMedicine",
    .pattern = seq(any_of(derived_from("eat"), derived_from("eats"), derived_from("ate"), derived_from("eating"),
                          derived_from("eaten")),
                   ws, opt(any_of(determiner, possessive_determiner, quantifier), ws),
                   opt(one_or_more_adjectives, ws),
                   any_of(derived_from("antibiotic"), derived_from("medicine"), derived_from("medication"),
                          derived_from("pill"), derived_from("tablet"), derived_from("aspirin"),
                          derived_from("paracetamol"))),
    .make = take_medicine_lint,
    .kind = LintKind::Usage,
    .priority = 63,
    .message = "Use a verb like `take` or `swallow` with medicine instead of `eat`.",
    .description = "Encourages pairing medicine-related nouns with verbs like `take` or `swallow` instead of `eat`.",
    .examples = {{"He ate the pills.", "He took the pills."}},
    .allows = {"He took the pills."},
};

// The optional front part is there to catch correct uses. "from the naked eye" alone is seven
// tokens, but "hidden from the naked eye" is matched as nine, and `naked_eye_accepts` refuses any
// other size than seven. Position -7 is then the first token, "from". The pattern takes any
// preposition, and the same check narrows it to that one.
const RuleRow kNakedEye{
    .name = "NakedEye",
    .pattern = seq(opt(word_set({"hide", "hides", "hid", "hidden", "hiding", "keep", "keeps", "kept", "keeping"}), ws,
                       opt(opt(kind_any({&TokenKind::is_determiner, &TokenKind::is_adjective, &TokenKind::is_oov}), ws),
                           noun, ws)),
                   preposition, ws, "the", ws, "naked", ws, word_set({"eye", "eyes"})),
    .accept = naked_eye_accepts,
    .span = tokens(-7, -7),
    .suggestions = {replace("to"), replace("with"), replace("by")},
    .kind = LintKind::Miscellaneous,
    .priority = 127,
    .message = "This idiom usually requires a different preposition.",
    .description = "Corrects the wrong preposition used instead of `to`, `with`, or `by` the naked eye.",
    .examples = {{"It is visible from the naked eye.", "It is visible to the naked eye."}},
    .allows = {"It is hidden from the naked eye."},
};

// There is no message in the row since the hook writes it. "for the same reason" cannot match,
// because "the" is not among the words allowed after "for". A word added to the set gets the
// plural repair unless the hook names it as one that needs the article.
const RuleRow kForSameReason{
    .name = "ForSameReason",
    .pattern = seq("for", ws,
                   word_set({"financial", "following", "obvious", "other", "same", "security", "similar", "special",
                             "such", "various"}),
                   ws, "reason"),
    .make = for_same_reason_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .description = "A linter for detecting incorrect use of `reason` vs `reasons` in certain contexts.",
    .examples = {{"for same reason", "for the same reason"}},
    .allows = {"for the same reason"},
};

// The bare phrase is not enough: "are" or "were" must come before it, or "as" after it. The two
// alternatives start with different words, and the hook tells them apart by the last token.
const RuleRow kOneAndTheSame{
    .name = "OneAndTheSame",
    .pattern = longest_of(seq(word_set({"are", "were"}), ws, kOneInTheSame), seq(kOneInTheSame, ws, "as")),
    .make = one_and_the_same_lint,
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "The actual idiom is with the word `and`.",
    .description = "This linter flags instances of the nonstandard phrase `one in the same`. The correct, more "
                   "accepted form is `one and the same`",
    .examples = {{"They are one in the same.", "They are one and the same."}},
    .allows = {"They are one and the same."},
};

// Positions 1 and 2 are the space before "out" and "out" itself. Removing both leaves exactly the
// space that followed "out", so "Try out your luck" becomes "Try your luck" without a double gap.
const RuleRow kTryOnesLuck{
    .name = "TryOnesLuck",
    .pattern = seq(word_set({"try", "tried", "tries", "trying"}), ws, "out", ws, possessive_determiner, ws, "luck"),
    .span = tokens(1, 2),
    .suggestions = {remove()},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "`Try out` is a different idiom than `try one's luck`",
    .description = "Corrects `try out one’s luck` to `try one’s luck`",
    .examples = {{"Try out your luck.", "Try your luck."}},
    .allows = {"Try your luck."},
};

// "filled to the brim of the cup" is the brim of a vessel.
const RuleRow kFullToTheBrim{
    .name = "FullToTheBrim",
    .pattern = but_not(seq(word_set({"full", "filled"}), ws, words("to the brim of")),
                       seq(any_token, any_token, any_token, any_token, any_token, any_token, any_token, any_token,
                           any_token, ws, "the")),
    .make = full_to_the_brim_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "The correct preposition with this idiom is 'with', not 'of'",
    .description = "Corrects the wrong preposition in the idiom `full` or `filled to the brim`.",
    .examples = {{"It was filled to the brim of water.", "It was filled to the brim with water."}},
    .allows = {"It was filled to the brim of the glass."},
};

}  // namespace lexoran_core::linting::fixed_expressions

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// As a function-local static the array is built on the first call and outlives the returned span.
// A row that is defined above but not listed here is not handed to the caller.
std::span<const Rule> fixed_expressions_rules() {
    static const Rule rules[] = {
        chunk("grammar", fixed_expressions::kCodeInWriteIn),
        chunk("grammar", fixed_expressions::kForSameReason),
        chunk("grammar", fixed_expressions::kFullToTheBrim),
        chunk("grammar", fixed_expressions::kGetPassGoPass),
        chunk("grammar", fixed_expressions::kNakedEye),
        chunk("grammar", fixed_expressions::kOneAndTheSame),
        chunk("grammar", fixed_expressions::kOnesOwnAccord),
        chunk("grammar", fixed_expressions::kTakeCareOf),
        chunk("grammar", fixed_expressions::kTakeMedicine),
        chunk("grammar", fixed_expressions::kTryOnesHandAt),
        chunk("grammar", fixed_expressions::kTryOnesLuck),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

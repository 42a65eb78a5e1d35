// Infinitive rules.
#include "rules/grammar/infinitives.h"

#include <algorithm>
#include <span>

#include "rules/families.h"
#include "text/char_ext.h"
#include "text/char_string.h"
#include "text/patterns/nominal_phrase.h"

namespace lexoran_core::linting::infinitives {

using namespace kit;

namespace {

// The scans below walk raw characters rather than tokens, so they need their own test for
// whitespace. Line breaks and the no-break space 0xA0 count, which lets a scan run on from one
// line to the one before it.
bool is_white_space(char32_t c) {
    switch (c) {
        case U'\t': case U'\n': case U'\v': case U'\f': case U'\r': case U' ': case 0x85: case 0xA0: case 0x1680:
        case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            // The zero width space 0x200B lies just outside this range, so a scan stops at it.
            return c >= 0x2000 && c <= 0x200A;
    }
}

// The straight apostrophe keeps "don't" in one piece. Digits and hyphens end a word, so scanning
// back over "well-known" yields "known". Below 0xAA no character outside ASCII is a letter, and
// the table lookup is skipped.
bool is_word_char(char32_t c) { return is_ascii_letter(c) || c == U'\'' || (c >= 0xAA && is_alphabetic(c)); }

// None means that nothing but whitespace stands before `position`, which missing_to_lint takes as
// the start of the text.
std::optional<char32_t> previous_non_whitespace_char(std::u32string_view source, std::size_t position) {
    // The clamp keeps source[i - 1] in range when `position` lies past the end.
    std::size_t i = std::min(position, source.size());
    while (i > 0 && is_white_space(source[i - 1])) --i;
    if (i == 0) return std::nullopt;
    return source[i - 1];
}

// The entries are lower case, and callers lower the word first. An empty word matches none of the
// lists used here, so a missing previous word needs no check of its own.
bool in_list(std::u32string_view word, std::span<const std::string_view> list) {
    return std::ranges::any_of(list, [&](std::string_view w) { return eq_str(word, w); });
}
// This overload lets a call pass a braced list. The span only borrows the list's storage, which
// lives until the call is over.
bool in_list(std::u32string_view word, std::initializer_list<std::string_view> list) {
    return in_list(word, std::span<const std::string_view>(list.begin(), list.size()));
}

constexpr std::string_view kHopeGroup[] = {"hope", "hoped", "hopes", "hoping"};
constexpr std::string_view kNeedGroup[] = {"need", "needs", "needed", "needing"};

// None stands both for a token without metadata and for a word that carries no tag. A test such as
// `next_tag != UPOS::VERB` is therefore true for an untagged word.
std::optional<UPOS> tag_of(const Token& t) {
    const DictWordMetadata* m = t.kind.metadata();
    return m ? m->pos_tag : std::nullopt;
}

// An untagged token is in no list, so the tests that drop a match on a tag let it through.
bool tagged(const Token& t, std::initializer_list<UPOS> tags) {
    auto tag = tag_of(t);
    return tag && std::ranges::find(tags, *tag) != tags.end();
}

// After the match: a noun, or the end of the clause (punctuation, or nothing).
bool object_follows(const Match& m) {
    // Without context the end of the clause can't be told, so the answer is no and the noun test
    // in missing_to_lint doesn't drop the match.
    if (!m.context) return false;
    // The first token that is not whitespace settles the answer; later ones are not looked at.
    for (const Token& t : m.context->after) {
        if (t.kind.is_whitespace()) continue;
        return t.kind.is_punctuation() || t.kind.is_noun();
    }
    return true;
}

// Each test below is a reading in which the trigger takes no infinitive.
std::optional<Lint> missing_to_lint(const Match& m) {
    // The shortest useful match is trigger, whitespace, verb; the later steps index from the
    // trigger at 0.
    if (m.size() < 3) return std::nullopt;
    const Token& trigger = m[0];
    const DictWordMetadata* meta = trigger.kind.metadata();
    const std::u32string word = to_lower(m.text(0)).into_owned();
    // "The food is ready now": an adjective between a noun and an adverb or auxiliary.
    if (meta && meta->is_verb() && meta->is_adjective() &&
        m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_noun() || t.kind.is_pronoun(); }) &&
        m.followed_by_word(
            [](const Token& t, std::u32string_view) { return t.kind.is_auxiliary_verb() || t.kind.is_adverb(); })) {
        return std::nullopt;
    }
    // The tagger must have read the trigger as a verb here: "attempt" tagged as a noun stops. The
    // three listed words are adjectives that take an infinitive themselves, so they go on whatever
    // their tag, even without metadata.
    if (!(meta && meta->pos_tag == UPOS::VERB) && !in_list(word, {"eager", "ready", "inclined"})) return std::nullopt;
    // This reads the source and not the match, since the word before the trigger is not part of
    // the pattern. Punctuation in between gives no word: in "Yes, need go" `before` is empty, and
    // the tests on it below all fail.
    auto previous = previous_word_with_span(m.source, trigger.span.start);
    const std::u32string before = previous ? previous->first : std::u32string();
    // A determiner before the trigger makes it a noun or a modifier: "its intended purpose",
    // "your first try", "any resolved conflicts".
    if (in_list(before, {"a",   "an",   "so",   "the",  "too",   "this", "that",  "very",  "these",    "those",
                         "quite", "rather", "my", "your", "his", "her",  "its",   "our",   "their",    "whose",
                         "any",  "some", "all",  "every", "each", "no",   "first", "last",  "previous"})) {
        return std::nullopt;
    }
    if ((word.ends_with(U"d") || word.ends_with(U"en")) && (before == U"of" || before.ends_with(U"ly"))) {
        return std::nullopt;
    }
    // "Of hope" and "of hopes" use the noun, and in "must needs go" the word "needs" is an adverb,
    // so neither takes "to".
    if ((word.starts_with(U"hope") && before == U"of") || (word == U"needs" && before == U"must")) return std::nullopt;
    auto mark = previous_non_whitespace_char(m.source, trigger.span.start);
    // At the start of a sentence "prepare" is read as a command with an object, as in "Prepare
    // meals early". After a comma or a colon the match goes on to the later tests.
    if (word == U"prepare" && (!mark || *mark == U'.' || *mark == U'!' || *mark == U'?')) return std::nullopt;

    // Finds the word after the trigger by skipping whitespace tokens, so its index is not assumed
    // to be 2. The loop ends as soon as `next` is set.
    const Token* next = nullptr;
    for (std::size_t i = 1; i < m.size() && !next; ++i) {
        if (!m[i].kind.is_whitespace()) next = &m[i];
    }
    if (!next) return std::nullopt;
    const std::u32string next_text = to_lower(next->get_ch(m.source)).into_owned();
    // The prefix covers "try" and "trying". "Tried and" and "tries and" start with "tri" and are
    // left to the CCONJ test below.
    if (word.starts_with(U"try") && next_text == U"and") return std::nullopt;
    // A gerund can follow the trigger directly, as in "need testing". Spelling decides here, not
    // the tag.
    if (next_text.size() >= 3 && next_text.ends_with(U"ing")) return std::nullopt;

    const std::optional<UPOS> next_tag = tag_of(*next);
    const DictWordMetadata* next_meta = next->kind.metadata();
    // The next word belongs to a noun phrase and isn't tagged as a verb, so it is likely an
    // object. In "the team needs code review" the scan back from "needs" reads "team" and then
    // "the", which is enough to drop the match. A "to" right before the trigger does the same, as
    // in "to learn guitar".
    if (next_meta && next_meta->np_member == true && next_tag != UPOS::VERB &&
        (determiner_within_three(m.source, trigger.span.start) || before == U"to")) {
        return std::nullopt;
    }
    // A determiner, pronoun or number opens the trigger's object ("try another engine"); "to"
    // would not go before it.
    if (tagged(*next, {UPOS::ADJ, UPOS::ADP, UPOS::ADV, UPOS::CCONJ, UPOS::SCONJ, UPOS::DET, UPOS::PRON, UPOS::NUM})) {
        return std::nullopt;
    }
    const bool nounlike = tagged(*next, {UPOS::NOUN, UPOS::PROPN});
    // A noun after any trigger is its object ("expect people to", "intended Man to"), and an
    // auxiliary other than "be" follows a trigger that is a noun ("needs are", "forgetting would").
    if (nounlike || (next_tag == UPOS::AUX && next_text != U"be")) return std::nullopt;
    // A word that is also a noun, before another noun or at the end of the clause, is an object:
    // "resolve merge conflicts", "need write access", "before attempting export."
    if (next_meta && next_meta->is_noun() && object_follows(m)) return std::nullopt;
    // Other auxiliaries have already returned above, so this concerns "be" alone: "hope be" is
    // dropped, while "want be" can still be reported.
    if (in_list(word, kHopeGroup) && next_tag == UPOS::AUX) return std::nullopt;
    // A hyphen after the next word makes it the first part of a compound noun, as in "needs
    // follow-up", and "help" after "need" is its object. The character is looked up in the source
    // from the end of the word, past any whitespace.
    if (in_list(word, kNeedGroup) &&
        (next_non_whitespace_char(m.source, next->span.end) == U'-' || next_text == U"help")) {
        return std::nullopt;
    }
    if (next_tag == UPOS::PROPN && mark &&
        (*mark == U'!' || *mark == U'"' || *mark == U'\'' || *mark == U',' || *mark == U'?' || *mark == U'’' ||
         *mark == U'”')) {
        return std::nullopt;
    }
    // The lint covers the trigger alone, so the row's insert_after(" to") lands right behind it:
    // "need go" becomes "need to go".
    return m.lint(token(0));
}

// A token without metadata is not a member, so under `unless` in kHowTo an unknown word doesn't
// block the match.
bool is_noun_phrase_member(const TokenKind& kind) {
    const DictWordMetadata* m = kind.metadata();
    return m && m->np_member == true;
}

// Both readings are required: "accounting" is a noun and a progressive form, while a plain noun
// such as "number" fails the second test.
bool is_gerund_noun(const TokenKind& kind) { return kind.is_noun() && kind.is_verb_progressive_form(); }

// A finite verb shows that the words before it were a subject. This must stay above
// kClauseSubject, which is built from it, because objects at namespace scope in one file are
// initialised in the order they are defined.
const Pattern kThirdPersonOrPast =
    kind_any({&TokenKind::is_auxiliary_verb, &TokenKind::is_verb_third_person_singular_present_form,
              &TokenKind::is_verb_simple_past_form});

// "how water flows": the word after "how" is the subject of a clause.
const Pattern kClauseSubject =
    seq(kind_either(&TokenKind::is_nominal, &TokenKind::is_proper_noun),
        any_of(seq(ws, kThirdPersonOrPast),
               seq(ws, kind_any({&TokenKind::is_noun, &TokenKind::is_proper_noun, &TokenKind::is_verb_progressive_form}),
                   ws, any_of(word_set({"be", "am", "is", "are", "was", "were", "been", "being"}), auxiliary_verb)),
               seq(ws, "to", ws, expr_of([] { return patterns::NominalPhrase(); }), ws, kThirdPersonOrPast)));

std::optional<Lint> verb_to_adjective_lint(const Match& m) {
    // Counts word tokens only, each `true` adding 1. "A fully accounting of" has four: article,
    // adverb, gerund and "of". A match with any other count is dropped.
    std::size_t words = 0;
    for (const Token& t : m.tokens) words += t.kind.is_word();
    if (words != 4) return std::nullopt;
    // The list of suggestions is empty on purpose of the call: the lint marks the whole phrase and
    // offers no replacement, and the row accordingly has no corrected examples.
    return m.lint(whole, std::vector<Suggestion>{});
}

}  // namespace

// In "We need go" with `position` 3, `end` steps back from 3 to 2 and `start` from 2 to 0, which
// gives "we" and 0. The start can be passed in again to read the word before that one.
std::optional<std::pair<std::u32string, std::size_t>> previous_word_with_span(std::u32string_view source,
                                                                              std::size_t position) {
    std::size_t end = std::min(position, source.size());
    while (end > 0 && is_white_space(source[end - 1])) --end;
    if (end == 0) return std::nullopt;
    std::size_t start = end;
    while (start > 0 && is_word_char(source[start - 1])) --start;
    // The nearest character is punctuation, a digit or another character outside words. Scans stop
    // here and don't look for a word beyond it.
    if (start == end) return std::nullopt;
    std::u32string word(source.substr(start, end - start));
    // Lowering ASCII letters is enough, because the words compared against are plain ASCII.
    for (char32_t& c : word) c = ascii_lower(c);
    return std::pair{std::move(word), start};
}

// From "needs" in "the new plan needs", the three steps read "plan", "new" and "the", so the
// answer is yes. With "the brand new plan needs" they end at "brand" and the answer is no.
bool determiner_within_three(std::u32string_view source, std::size_t position) {
    for (int i = 0; i < 3; ++i) {
        auto previous = previous_word_with_span(source, position);
        // Punctuation ends the search early: in "the plan, we need" the first step reads "we", and
        // the comma then stops the second.
        if (!previous) return false;
        if (in_list(previous->first, {"a", "an", "the", "this", "that", "these", "those"})) return true;
        // A word found has at least one character, so `position` moves left on each turn.
        position = previous->second;
    }
    return false;
}

// A `position` at or past the end skips the loop and gives none.
std::optional<char32_t> next_non_whitespace_char(std::u32string_view source, std::size_t position) {
    for (std::size_t i = position; i < source.size(); ++i) {
        if (!is_white_space(source[i])) return source[i];
    }
    return std::nullopt;
}

// The pattern only gathers candidates; missing_to_lint then rejects most other readings. The first
// alternative wants a next word tagged as a verb, the second a verb lemma whatever its tag.
// "Eager" is in both lists, so either will do. The context is requested because object_follows
// looks at the tokens after the match.
const RuleRow kMissingTo{
    .name = "MissingTo",
    .pattern = rows<TokenRange>({
        {seq(word_set({"eager", "fail", "failed", "failing", "fails", "incline", "inclined", "inclines", "inclining",
                       "manage", "managed", "manages", "managing", "ready"}),
             ws, upos({UPOS::VERB})),
         token(0)},
        {seq(word_set({"aim",        "aimed",       "aiming",     "aims",       "agree",      "agreed",
                       "agreeing",   "agrees",      "arrange",    "arranged",   "arranges",   "arranging",
                       "aspire",     "aspired",     "aspires",    "aspiring",   "attempt",    "attempted",
                       "attempting", "attempts",    "decide",     "decided",    "decides",    "deciding",
                       "endeavor",   "endeavored",  "endeavoring", "endeavors", "endeavour",  "endeavoured",
                       "endeavouring", "endeavours", "eager",     "expect",     "expected",   "expecting",
                       "expects",    "forget",      "forgot",     "forgotten",  "forgetting", "forgets",
                       "hope",       "hoped",       "hopes",      "hoping",     "intend",     "intended",
                       "intending",  "intends",     "learn",      "learned",    "learning",   "learns",
                       "learnt",     "long",        "longed",     "longing",    "longs",      "mean",
                       "means",      "meant",       "need",       "needed",     "needing",    "needs",
                       "neglect",    "neglected",   "neglecting", "neglects",   "prepare",    "prepared",
                       "prepares",   "preparing",   "refuse",     "refused",    "refuses",    "refusing",
                       "resolve",    "resolved",    "resolves",   "resolving",  "struggle",   "struggled",
                       "struggles",  "struggling",  "try",        "tried",      "trying",     "tries",
                       "want",       "wanted",      "wanting",    "wants"}),
             ws, verb_lemma),
         token(0)},
    }),
    .reads_context = true,
    .make = missing_to_lint,
    .span = token(0),
    .suggestions = {insert_after(" to")},
    .kind = LintKind::WordChoice,
    .priority = 62,
    .message = "Insert `to` to complete the infinitive (e.g., `need to talk`).",
    .description = "Flags verbs and adjectives like `need`, `want`, or `ready` that are missing `to` before an "
                   "infinitive.",
    .examples = {
        {"I need go now.", "I need to go now."},
        {"They don't want bother with it.", "They don't want to bother with it."},
    },
    .allows = {"It is used for its intended purpose.", "Forgetting would be a better word.",
               "After resolving the name, it connects.", "Try another search engine.",
               "It meets the needs of many users.", "Run the tool to resolve merge conflicts.",
               "Don't expect people to keep in step.",
               "Your aims are high.", "Your first try should work.", "Update the files before attempting export.",
               "I need to go now. They want to help. We try and go."},
};

// The span counts from the end of the match because the object varies in length: "him" is one
// token, "any one" is three. In "Let him to go" the last two tokens are the space and "to", and
// removing them leaves the space before "go" in place.
const RuleRow kLetToDo{
    .name = "LetToDo",
    .pattern = seq(word_set({"let", "lets", "let's"}), ws,
                   any_of(object_pronoun,
                          word_set({"anybody", "anyone", "everybody", "everyone", "nobody", "noone", "somebody",
                                    "someone"}),
                          seq(word_set({"any", "every", "no", "some"}), ws, word_set({"body", "one"}))),
                   ws, "to"),
    .span = tokens(-2, -1),
    .suggestions = {remove()},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The word `to` should not be used with `let` in this way.",
    .description = "Corrects extraneous `to` after `let`.",
    .examples = {{"Let him to go.", "Let him go."}},
    .allows = {"Let him go."},
};

// The two sequences test the same tokens, the first for shape and the second for exclusions.
// "Learn how clone" gives "Learn", space, "how", space, "clone" as tokens 0 to 4, so token(2) puts
// " to" after "how". Two tokens must come before "how", so a text that opens with it doesn't
// match. kClauseSubject keeps out "how water flows".
const RuleRow kHowTo{
    .name = "HowTo",
    .pattern = all_of(seq(any_token, any_token, "how", ws, verb_lemma),
                      seq(unless(upos({UPOS::PART})), any_token, unless(KindPredicate(is_noun_phrase_member)),
                          any_token,
                          unless(any_of(word_set({"be", "am", "is", "are", "was", "were", "been", "being"}),
                                        kind_any_or_words({&TokenKind::is_auxiliary_verb, &TokenKind::is_adjective,
                                                           &TokenKind::is_conjunction, &TokenKind::is_proper_noun},
                                                          WordList({"did", "come", "does"})),
                                        kClauseSubject)))),
    .span = token(2),
    .suggestions = {insert_after(" to")},
    .kind = LintKind::WordChoice,
    .priority = 63,
    .message = "Insert `to` after `how` (e.g., `how to clone`).",
    .description = "Detects the omission of `to` in constructions like `how clone / how install` and suggests "
                   "`how to …`.",
    .examples = {{"Learn how clone it.", "Learn how to clone it."}},
    .allows = {"Learn how to clone it."},
};

// The message is filled from tokens 2 and 4, counting whitespace tokens: in "a fully accounting
// of" these are "fully" and "accounting". Changing the order of the pattern means changing these
// indexes too.
const RuleRow kVerbToAdjective{
    .name = "VerbToAdjective",
    .pattern = seq(word_set({"the", "a", "an"}), ws, degree_adverb, ws, KindPredicate(is_gerund_noun), ws,
                   word_set({"of"})),
    .make = verb_to_adjective_lint,
    .kind = LintKind::Typo,
    .priority = 31,
    .message = "`{}` is an adverb. Before the noun `{}`, this phrase more likely needs an adjective.",
    .message_fills = {token(2), token(4)},
    .description = "Looks for article-led gerund noun phrases like `a fully accounting of`, where an adjective is "
                   "more likely than an adverb.",
    .allows = {"a full accounting of it"},
};

}  // namespace lexoran_core::linting::infinitives

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// A row defined above joins the family through an entry here. The array is built once, on the
// first call.
std::span<const Rule> infinitives_rules() {
    static const Rule rules[] = {
        chunk("grammar", infinitives::kHowTo),
        chunk("grammar", infinitives::kLetToDo),
        chunk("grammar", infinitives::kMissingTo),
        chunk("grammar", infinitives::kVerbToAdjective),
    };
    // The span returned points into the array, which has to be static to outlive the call.
    return rules;
}

}  // namespace lexoran_core::linting::families

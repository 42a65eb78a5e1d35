// Redundant words and the quite/quiet confusion.
#include "rules/style/redundant_words.h"

#include <array>

#include "common/utf8.h"
#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/expr/phrase_exprs.h"

namespace lexoran_core::linting::redundant_words {

using namespace kit;

namespace {

bool reads_any(const Token& t, std::u32string_view source, std::initializer_list<std::string_view> words) {
    return eq_any_ignore_ascii_case_str(t.get_ch(source), words);
}

// Returns a string of its own, so the result does not depend on the lifetime of `text`.
std::u32string lower(std::u32string_view text) { return to_lower(text).into_owned(); }

// "I am in the morning shift": the indicator must follow a time.
bool am_follows_a_number(const Match& m) {
    // With no context, or with nothing before the match, no time can be shown to precede the
    // indicator, so the match is refused. This also keeps `back()` off an empty range.
    if (!m.context || m.context->before.empty()) return false;
    const Token& time = m.context->before.back();
    if (time.kind.is_number()) return true;
    // "7am" has its time right before the indicator; a time in words is followed by a space.
    return m[0].kind.is_whitespace() &&
           reads_any(time, m.source, {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                                      "eleven", "twelve"});
}

std::optional<Lint> am_lint(const Match& m) {
    // `k` is the index of the indicator, 1 when the match opens with a space. For "7 am in the
    // morning" the match is " am in the morning": tokens 0 to 1 keep " am", and tokens 2 to the
    // last keep " in the morning". For "7am" `k` is 0 and the same cuts give "am" and " in the
    // morning". The time itself lies outside the match and is not touched.
    const int k = m[0].kind.is_whitespace() ? 1 : 0;
    return m.lint(whole, std::vector<Suggestion>{
                             Suggestion::replace_with(std::u32string(m.text(tokens(0, k)))),
                             Suggestion::replace_with(std::u32string(m.text(tokens(k + 1, -1)))),
                         });
}

std::optional<Lint> more_better_lint(const Match& m) {
    const std::u32string_view first = m.text(0);
    const std::u32string_view adjective = m.text(m.size() - 1);
    // The adjective replaces the whole match but takes its case from it, so "More better" at the
    // start of a sentence becomes "Better".
    auto lint = m.lint(whole, {Suggestion::replace_with_match_case(std::u32string(adjective), m.text(whole))});
    if (!lint) return std::nullopt;
    // The row has no fixed message because the text names both words of the match. The pattern
    // pairs `more` with comparatives and `most` with superlatives, so the first word is enough to
    // choose the term.
    lint->message = common::utf8::encode(adjective) + " is already in the " +
                    (eq_str(first, "more") ? "comparative" : "superlative") + " form, the " +
                    common::utf8::encode(first) + " is redundant";
    return lint;
}

// Looks at what follows the match. A hyphen means that `plus` belongs to a compound, as in "over 5
// plus-size models", and the follower predicate turns away further readings. Without a context
// there is nothing to look at and the match stands.
bool over_plus_accepts(const Match& m) {
    if (!m.context) return true;
    Tokens after = m.context->after;
    if (!after.empty() && after[0].kind.is_punctuation_kind(Punctuation::Hyphen)) return false;
    return !m.followed_by_word(context_predicates::over_plus_follower);
}

std::optional<Lint> over_plus_lint(const Match& m) {
    const int n = static_cast<int>(m.size());
    // Index of the last token before the closing `plus`. The word has a space before it, so two
    // tokens go; the sign touches the number, so one goes. "over 5 plus" has five tokens and ends
    // at 2, giving "over 5"; "over 100+" has four and also ends at 2. Counting from the end works
    // for numbers of any token length, such as "over 5 million plus".
    const int shortened_end = m[m.size() - 1].kind.is_word() ? n - 3 : n - 2;
    const std::u32string_view matched = m.text(whole);
    const std::u32string_view shortened = m.text(tokens(0, shortened_end));
    // Skips `over` and its space, which gives "5 plus" or "100+".
    const std::u32string_view without_over = m.text(tokens(2, n - 1));
    if (shortened.empty() || without_over.empty()) return std::nullopt;
    return m.lint(whole, std::vector<Suggestion>{
                             Suggestion::replace_with_match_case(std::u32string(shortened), matched),
                             Suggestion::replace_with_match_case(std::u32string(without_over), matched),
                         });
}

// `Capitals` accepts the acronym only when typed in capitals, since "pin number" can be ordinary
// words. `AlreadyPlural` marks a last word that ends in "s" by itself, so that no plural is read
// from it. `Plain` has neither condition.
enum class Flag : std::uint8_t { Capitals, AlreadyPlural, Plain };

// An expansion holds the full phrase without its last word; `acronym_lint` joins it to `last_word`
// with a space, as "automated teller" and "machine".
struct Acronym {
    std::string_view acronym;
    std::array<std::string_view, 2> expansions;  // the second may be empty
    std::string_view last_word;
    Flag flag;
};

// Both `acronym_rows` and `acronym_lint` read this table, so a new row takes effect in the pattern
// and in the suggestions. An acronym must stay below 16 characters, or `acronym_lint` drops it. A
// last word ending in "s" needs `AlreadyPlural`. Being constexpr, the table is ready when the rule
// rows are initialised at startup.
constexpr std::array<Acronym, 13> kAcronyms = {{
    {"ATM", {"automated teller", "automatic teller"}, "machine", Flag::Plain},
    {"BWT", {"Burrows-Wheeler", ""}, "transform", Flag::Plain},
    {"FFT", {"Fast Fourier", ""}, "transform", Flag::Plain},
    {"GOP", {"Grand Old", ""}, "Party", Flag::Plain},
    {"GUI", {"graphical user", ""}, "interface", Flag::Plain},
    {"LCD", {"liquid crystal", ""}, "display", Flag::Plain},
    {"LLM", {"large language", ""}, "model", Flag::Plain},
    {"PCB", {"printed circuit", ""}, "board", Flag::Plain},
    {"PIN", {"personal identification", ""}, "number", Flag::Capitals},
    {"TUI", {"text-based user", "terminal user"}, "interface", Flag::Plain},
    {"UI", {"user", ""}, "interface", Flag::Plain},
    {"USD", {"US", ""}, "dollars", Flag::AlreadyPlural},
    {"VIN", {"vehicle identification", ""}, "number", Flag::Plain},
}};

// An empty text does not count as capitals, and neither does one with a digit, a hyphen or a
// letter outside A to Z.
bool ascii_capitals(std::u32string_view text) {
    for (char32_t c : text) {
        if (c < U'A' || c > U'Z') return false;
    }
    return !text.empty();
}

// Changes the bytes a to z alone, so multi-byte UTF-8 characters pass through intact.
std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool is_lower(std::string_view word) {
    for (char c : word) {
        if (c >= 'A' && c <= 'Z') return false;
    }
    return true;
}

// Builds one alternative per table row: acronym, space, last word. A match is thus three tokens,
// with the acronym first and the last word at the end, which is the layout `acronym_lint` relies
// on.
Pattern acronym_rows() {
    PatternList rows;
    for (const Acronym& a : kAcronyms) {
        // A capitalised last word never equals a lowered text with "s" added: no plural.
        Pattern ending = is_lower(a.last_word) ? word_set({a.last_word, std::string(a.last_word) + "s"})
                                               : Pattern(a.last_word);
        rows.push_back(seq(a.acronym, ws, ending));
    }
    return any_of(std::move(rows));
}

std::optional<Lint> acronym_lint(const Match& m) {
    const std::u32string_view first = m.text(0);
    // Stops early on a word too long to be in the table.
    if (first.size() >= 16) return std::nullopt;
    const Acronym* row = nullptr;
    for (const Acronym& a : kAcronyms) {
        // The cheap length test comes first, so the lowered copy of the acronym is made just for
        // rows that could match.
        if (a.acronym.size() == first.size() && eq_str(first, common::utf8::encode(lower(*common::utf8::decode(a.acronym))))) {
            row = &a;
            break;
        }
    }
    if (!row) return std::nullopt;
    if (row->flag == Flag::Capitals && !ascii_capitals(first)) return std::nullopt;
    const std::u32string_view last = m.text(m.size() - 1);
    // A last word in capitals carries over to the expansion: "ATM MACHINE" offers "AUTOMATED
    // TELLER MACHINE".
    const bool caps = ascii_capitals(last);
    std::u32string s;
    // Moves the plural ending to the replacement in the case it was typed: "ATM machines" offers
    // "ATMs" and "automated teller machines". For "USD dollars" the flag keeps `s` empty, so the
    // offers are "USD" and "US dollars" with no second "s".
    if (!last.empty() && (last.back() == U's' || last.back() == U'S') && row->flag != Flag::AlreadyPlural) {
        s = last.back();
    }
    // The acronym comes first and stays as typed; the expansions follow in table order.
    std::vector<Suggestion> suggestions{Suggestion::replace_with(std::u32string(first) + s)};
    for (std::string_view expansion : row->expansions) {
        if (expansion.empty()) continue;
        std::string text = std::string(expansion) + " " + std::string(row->last_word);
        if (caps) text = ascii_upper(text);
        suggestions.push_back(Suggestion::replace_with(*common::utf8::decode(text) + s));
    }
    return m.lint(whole, std::move(suggestions));
}

// Accepts a word after `quiet` that suggests `quite` was meant, as in "quiet different". A word
// that can also be a noun, preposition or conjunction is refused, because `quiet` may then be a
// correct adjective before it, as in "quiet people". A word without dictionary metadata is refused
// too.
bool quiet_follower(const TokenKind& kind, std::u32string_view text) {
    const DictWordMetadata* md = kind.metadata();
    if (!md || !kind.is_word()) return false;
    if (!(kind.is_adjective() || kind.is_adverb() || kind.is_verb())) return false;
    if (kind.is_noun() || kind.is_preposition() || kind.is_conjunction()) return false;
    // "keep quiet now", "quiet enough to hear", "quiet please" read as the adjective.
    return !eq_any_ignore_ascii_case_str(text, {"here", "there", "too", "already", "lately", "now", "enough", "please",
                                               "again", "down", "yet", "still", "today", "tonight", "anymore"});
}

// Finds contractions such as "don't". The apostrophe flag alone would let in words like "he's", so
// the ending is tested as well, with the straight and the curly apostrophe.
bool negated_verb(const TokenKind& kind, std::u32string_view text) {
    const DictWordMetadata* md = kind.metadata();
    if (!md || !kind.is_word() || !kind.is_verb() || !md->orth_info.contains(OrthFlags::APOSTROPHE)) return false;
    return text.size() > 2 && (ends_with_ignore_ascii_case_str(text, "n't") || ends_with_ignore_ascii_case_str(text, "n’t"));
}

// "very quite", "so quite": a word that cannot grade "quite" ("indeed quite good", "only quite
// recently" and "even quite small" are correct).
bool degree_before_quite(const TokenKind& kind, std::u32string_view text) {
    return kind.is_adverb() && eq_any_ignore_ascii_case_str(text, {"very", "so", "too", "extremely", "pretty", "super",
                                                                  "incredibly", "terribly", "awfully", "fairly"});
}

// One maker serves the three alternatives of `kQuiteQuiet` and works out from the lowered text
// which word to change. The neighbouring word is evidence and stays as it is; just one token is
// replaced.
std::optional<Lint> quite_quiet_lint(const Match& m) {
    const std::u32string text = lower(m.text(whole));
    if (common::utf8::encode(text).size() <= 4) return std::nullopt;
    auto ends = [&](std::u32string_view s) { return text.size() >= s.size() && text.substr(text.size() - s.size()) == s; };
    const bool starts_quiet = text.starts_with(U"quiet");
    const std::size_t last = m.size() - 1;
    constexpr std::string_view kQuite =
        "‘Quite’ might be a typo here. It means ‘rather’ but you might be trying to say ‘quiet’ (not noisy).";
    constexpr std::string_view kQuiet =
        "‘Quiet’ might be a typo here. It means ‘not noisy’ but you might be trying to say ‘quite’ (rather).";
    std::optional<Lint> lint;
    // "very quite" becomes "very quiet". This ending comes from the degree-word alternative.
    if (ends(U"quite")) {
        lint = m.lint(token(static_cast<int>(last)), {Suggestion::replace_with_match_case_str("quiet", m.text(last))});
        if (lint) lint->message = kQuite;
    } else if (starts_quiet) {
        // "quiet different" becomes "quite different": here the suspect word is the first token,
        // not the last.
        lint = m.lint(token(0), {Suggestion::replace_with_match_case_str("quite", m.text(0))});
        if (lint) lint->message = kQuiet;
    } else if (ends(U"quiet")) {
        // "don't quiet" becomes "don't quite". The match stops at `quiet`, so whatever follows it
        // plays no part.
        lint = m.lint(token(static_cast<int>(last)), {Suggestion::replace_with_match_case_str("quite", m.text(last))});
        if (lint) lint->message = kQuiet;
    }
    return lint;
}

// Turns a test on kind and text into a one-token pattern. The test is a template argument, so the
// lambda needs no capture.
template <bool (*Test)(const TokenKind&, std::u32string_view)>
Pattern one_token() {
    return token_where([](const Token& t, std::u32string_view source) { return Test(t.kind, t.get_ch(source)); });
}

}  // namespace

// The number is not part of the pattern, which is why the row asks for context and
// `am_follows_a_number` checks the token before. Either indicator is matched with any of the
// listed periods, so the two may disagree; offering to keep one or the other leaves that choice to
// the writer.
const RuleRow kAmInTheMorning{
    .name = "AmInTheMorning",
    .pattern = seq(any_of(longest_of(word_set({"am", "a.m."}), seq(ws, word_set({"am", "a.m."}))),
                          longest_of(word_set({"pm", "p.m."}), seq(ws, word_set({"pm", "p.m."})))),
                   any_of(seq(phrase(" in the "), word_set({"morning", "afternoon", "evening", "night"})),
                          phrase(" at night"))),
    .reads_context = true,
    .accept = am_follows_a_number,
    .make = am_lint,
    .kind = LintKind::Redundancy,
    .priority = 50,
    .message = "The time period is redundant because it repeats what's already specified by the AM/PM indicator.",
    .description = "Finds redundant am/pm indicators used together with time periods such as 'in the morning' or 'at "
                   "night'.",
    .examples = {{"We start at 7 am in the morning.", "We start at 7 am."}},
    .allows = {"I am in the morning shift."},
};

const RuleRow kMoreBetter{
    .name = "MoreBetter",
    .pattern = any_of(seq("more", ws, comparative_adjective), seq("most", ws, superlative_adjective)),
    .make = more_better_lint,
    .kind = LintKind::Redundancy,
    .priority = 127,
    .description = "Finds redundant pairing of `more` or `most` with adjectives already in the comparative or "
                   "superlative form.",
    .examples = {{"This phone is more better.", "This phone is better."}},
};

// The number may be in words or digits and may have a scale word after it. The word `plus` needs a
// space before it, while the sign must touch what precedes it; `over_plus_lint` counts on this
// difference. `PLUS` in capitals is excluded.
const RuleRow kOverPlus{
    .name = "OverPlus",
    .pattern = seq("over", ws, any_of(expr_of([] { return expr::SpelledNumberExpr(); }), number),
                   opt(ws, word_set({"thousand", "million", "billion"})),
                   any_of(seq(ws, but_not("plus", exact("PLUS"))), expr_of([] { return SequenceExpr().then_plus(); }))),
    .reads_context = true,
    .accept = over_plus_accepts,
    .make = over_plus_lint,
    .kind = LintKind::Redundancy,
    .priority = 127,
    .message = "It's redundant to use both `over` and `plus`.",
    .description = "Detected redundant use of `over` and `plus` used together to bracket a number.",
    .examples = {{"It fits children over 5 plus adults.", "It fits children over 5 adults."}},
};

const RuleRow kRedundantAcronyms{
    .name = "RedundantAcronyms",
    .pattern = acronym_rows(),
    .make = acronym_lint,
    .kind = LintKind::Redundancy,
    .priority = 127,
    .message = "The acronym's last letter already stands for the last word. Use just the acronym or the full phrase.",
    .description = "Identifies redundant acronyms where the last word repeats the last letter's meaning (e.g., `ATM "
                   "machine` → `ATM` or `automated teller machine`).",
    .examples = {{"I used the ATM machine.", "I used the ATM."}},
};

// No message is set here, since `quite_quiet_lint` picks one by the direction of the mix-up. A new
// alternative must keep the suspect word first or last in the match, where that function looks for
// it.
const RuleRow kQuiteQuiet{
    .name = "QuiteQuiet",
    .pattern = any_of(seq("quiet", ws, one_token<quiet_follower>()), seq(one_token<negated_verb>(), ws, "quiet"),
                      seq(one_token<degree_before_quite>(), ws, "quite")),
    .make = quite_quiet_lint,
    .kind = LintKind::Typo,
    .priority = 63,
    .description = "Helps distinguish between ‘quiet’ (making ‘little noise’) and ‘quite’ (meaning ‘rather’).",
    .examples = {{"I don't quiet understand.", "I don't quite understand."}},
};

}  // namespace lexoran_core::linting::redundant_words

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> redundant_words_rules() {
    static const Rule rules[] = {
        chunk("miscellaneous", redundant_words::kAmInTheMorning),
        chunk("style", redundant_words::kMoreBetter),
        chunk("style", redundant_words::kOverPlus),
        chunk("style", redundant_words::kQuiteQuiet),
        chunk("style", redundant_words::kRedundantAcronyms),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

// Punctuation mark rules.
#include "rules/grammar/punctuation_marks.h"

#include <string>

#include "common/hash.h"
#include "common/utf8.h"
#include "linting/unit_tokens.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/document.h"
#include "text/patterns/nominal_phrase.h"
#include "text/patterns/word_set.h"
#include "text/token_string_ext.h"

namespace lexoran_core::linting {

using namespace kit;

namespace {

constexpr std::string_view kAsian = "Avoid East Asian commas in English contexts.";
constexpr std::string_view kBefore = "Don't use a space before a comma.";
constexpr std::string_view kAfter = "Use a space after a comma.";

// The space goes in only when something is already there, so a single message comes out unchanged.
std::string joined(std::initializer_list<std::string_view> messages) {
    std::string out;
    for (std::string_view m : messages) {
        if (!out.empty()) out += ' ';
        out += m;
    }
    return out;
}

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kCommaFixesExamples[] = {{"red ,blue", "red, blue"}, {"red , blue", "red, blue"}};
constexpr std::string_view kCommaFixesAllows[] = {"red, blue"};

OwnSentences CommaFixes::own_sentences() const { return {kCommaFixesExamples, kCommaFixesAllows}; }

// Each comma is judged by the tokens around it, up to three on either side. A plain comma is
// touched only when its spacing is wrong; any other comma character is also replaced by a plain
// one.
std::vector<Lint> CommaFixes::lint(const Document& document) {
    std::vector<Lint> out;
    const auto& tokens = document.tokens();
    const std::u32string_view source = document.source();
    // The sum is signed so that offset -3 at token 0 gives a negative index, which becomes null,
    // instead of wrapping round to a huge one.
    auto at = [&](std::size_t i, std::ptrdiff_t offset) -> const Token* {
        auto j = static_cast<std::ptrdiff_t>(i) + offset;
        if (j < 0 || j >= static_cast<std::ptrdiff_t>(tokens.size())) return nullptr;
        return &tokens[static_cast<std::size_t>(j)];
    };
    // A null neighbour fails every test, so commas at the edges of the document need no special
    // case.
    auto is = [](const Token* t, bool (TokenKind::*test)() const) { return t && (t->kind.*test)(); };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& comma = tokens[i];
        // The source is read at comma.span.start further down, so a comma token that covers no
        // characters has to be dropped here.
        if (!comma.kind.is_comma() || comma.span.is_empty()) continue;
        const Token *p = at(i, -1), *p2 = at(i, -2), *n = at(i, 1), *n2 = at(i, 2);
        // A token before the comma is either a space or a word, so space_word_before and
        // word_before exclude each other; the same holds after the comma. The branches below rely
        // on this.
        const bool space_word_before = is(p, &TokenKind::is_space) && is(p2, &TokenKind::is_word);
        const bool space_word_after = is(n, &TokenKind::is_space) && is(n2, &TokenKind::is_word);
        const bool word_before = is(p, &TokenKind::is_word);
        const bool word_after = is(n, &TokenKind::is_word);
        // Words joined by a comma inside a longer run are code or notation: "V(A,B)",
        // "ro,nodev,noexec", "auth,mail.info".
        auto open_side = [&](const Token* t, const Token* beyond) {
            // A side is open when the word next to the comma ends there: at the document's edge,
            // at whitespace or a paragraph break, or at a closing mark. "red,blue." is open on the
            // right because nothing follows the period, while in "auth,mail.info" the period is
            // followed by a word and the side is closed.
            if (!t || t->kind.is_whitespace() || t->kind.is_paragraph_break()) return true;
            return t->kind.is_sentence_terminator() && (!beyond || beyond->kind.is_whitespace());
        };
        const bool words_apart = open_side(p2, at(i, -3)) && open_side(n2, at(i, 3));
        auto make = [&](Span span, Suggestion fix, std::string message) {
            out.push_back(Lint{span, LintKind::Punctuation, {std::move(fix)}, std::move(message), 32});
        };
        // Covers the space and the comma together. It is used only in branches where the token
        // before the comma is known to be a space.
        const Span from_space = p ? Span(p->span.start, comma.span.end) : comma.span;
        if (source[comma.span.start] == U',') {
            // With "red , blue" only the space before is removed, since the one after is already
            // right. "red ,blue" needs both changes, so " ," is replaced by ", " in one edit.
            // "red, blue" matches no branch and stays as it is.
            if (space_word_before && space_word_after) {
                make(p->span, Suggestion::remove(), joined({kBefore}));
            } else if (word_before && word_after && words_apart) {
                make(comma.span, Suggestion::insert_after(U" "), joined({kAfter}));
            } else if (space_word_before && word_after) {
                make(from_space, Suggestion::replace_with(U", "), joined({kBefore, kAfter}));
            }
            // Plain commas end here, whether or not they got a lint, so they never reach the
            // branches that report the comma character itself.
            continue;
        }
        // The same spacing cases as above, but each fix also swaps the character. The replacement
        // has a trailing space only when no space follows the comma already, which avoids doubling
        // it.
        if (space_word_before && space_word_after) {
            make(from_space, Suggestion::replace_with(U","), joined({kBefore, kAsian}));
        } else if (word_before && space_word_after) {
            make(comma.span, Suggestion::replace_with(U","), joined({kAsian}));
        } else if (space_word_before && word_after) {
            make(from_space, Suggestion::replace_with(U", "), joined({kBefore, kAsian, kAfter}));
        } else if (word_before && word_after) {
            // Unlike the plain comma, this one is replaced without asking for words_apart: the
            // character itself is reported, whatever surrounds the two words.
            make(comma.span, Suggestion::replace_with(U", "), joined({kAsian, kAfter}));
        } else if (!is(p, &TokenKind::is<TokenKind::Opaque>) && !is(n, &TokenKind::is<TokenKind::Opaque>)) {
            // Between two CJK characters the comma belongs to that text.
            make(comma.span, Suggestion::replace_with(U","), joined({kAsian}));
        }
    }
    return out;
}

namespace {

// The longest alternative wins, so "the apples" is taken with its determiner and not cut down to
// the noun.
const Pattern kListItem = shared(longest_of(seq(determiner, ws, nominal), nominal));
constexpr std::string_view kListConjunctionWords[] = {"and", "or", "nor"};
const Pattern kListConjunction = word_set(kListConjunctionWords);

// Every list the rule reads holds a comma and one of the conjunctions: a region without both is
// passed over without running the list patterns.
bool may_hold_a_list(Tokens region, std::u32string_view source) {
    // Built once and kept, because this check runs for every sentence of every document.
    static const patterns::WordSet conjunctions(kListConjunctionWords);
    bool comma = false;
    bool conjunction = false;
    for (const Token& token : region) {
        comma = comma || token.kind.is_comma();
        conjunction = conjunction || conjunctions.matches_token(token, source);
        // The order of the two does not matter, and the scan stops as soon as both have been seen.
        // An empty region falls through to false, which the caller relies on before it reads the
        // region's first and last token.
        if (comma && conjunction) return true;
    }
    return false;
}

// After a preposition and a word of several classes ("In summary, ..."), the sentence's list
// starts at its first comma.
Tokens oxford_region(Tokens sentence) {
    const Token* first = nullptr;
    const Token* second = nullptr;
    for (const Token& t : sentence) {
        // Only tokens that carry metadata count as the first and second word; the rest are
        // skipped.
        if (!t.kind.metadata()) continue;
        if (!first) {
            first = &t;
        } else {
            second = &t;
            break;
        }
    }
    // With fewer than two such words there is no opening to recognise, so the whole sentence is
    // read.
    if (!second || !first->kind.is_preposition() || !second->kind.is_likely_homograph()) return sentence;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        // The region begins with the comma itself and is still a view into the sentence's tokens,
        // which the index arithmetic in OxfordComma::lint depends on.
        if (sentence[i].kind.is_comma()) return sentence.subspan(i);
    }
    // An opening of this kind with no comma after it leaves no list to read.
    return {};
}

// The first item ends a phrase that opens with a preposition, an adverb or an "-ing" verb
// ("Under systemd, kernel and ...", "as authors, one or more ...", "at any point in the process,
// increase or ..."): a lead-in or an aside, not the first of a list.
bool ends_a_lead_in(Tokens region, std::size_t first_item) {
    // Walks back from the item to just after the previous chunk terminator, or to the start of the
    // region. In "Under systemd, kernel and ..." a match starting at "systemd" leads back to
    // "Under".
    std::size_t start = first_item;
    while (start > 0 && !region[start - 1].kind.is_chunk_terminator()) --start;
    for (std::size_t i = start; i < first_item; ++i) {
        const TokenKind& kind = region[i].kind;
        if (!kind.is_word()) continue;
        // The first word of the phrase decides alone; later words are not looked at. When the item
        // itself opens the phrase, the loop has nothing to visit and the answer is false.
        return kind.is_preposition() || kind.is_adverb() || kind.is_verb_progressive_form();
    }
    return false;
}

// "one or more persons", "more or less": a quantity, not the last two items of a list.
bool joins_a_quantity(Tokens matched, std::size_t conjunction, std::u32string_view source) {
    // Words sit two places from the conjunction because whitespace lies between. The check keeps
    // both conjunction - 2 and conjunction + 2 inside the match.
    if (conjunction < 2 || conjunction + 2 >= matched.size()) return false;
    const Token& before = matched[conjunction - 2];
    std::u32string_view after = matched[conjunction + 2].get_ch(source);
    return (before.kind.is_number() || before.kind.is_quantifier() ||
            eq_any_ignore_ascii_case_str(before.get_ch(source), {"one", "two", "three", "more"})) &&
           eq_any_ignore_ascii_case_str(after, {"more", "less", "fewer"});
}

// "blob contents, commit and tag messages, names, and email addresses": the pair modifies the
// noun after it, and the list goes on past that noun; it is one item of the list.
bool pairs_within_an_item(Tokens region, std::size_t match_end) {
    // match_end is one past the last matched token, so region[match_end] is the first token after
    // the list. For "commit and tag messages, names" with the match ending at "tag", the next
    // three tokens are a space, "messages" and a comma.
    return match_end + 2 < region.size() && region[match_end].kind.is_whitespace() &&
           region[match_end + 1].kind.is_noun() && region[match_end + 2].kind.is_comma();
}

}  // namespace

// The two patterns differ just before the conjunction. expr_ wants whitespace there, as in
// "apples, oranges and pears"; serial_ wants a comma, as in "apples, oranges, and pears", and at
// least two items with a comma before it, so "apples, and pears" does not count as a serial list.
OxfordComma::OxfordComma()
    : expr_(seq(one_or_more(kListItem, comma, ws), kListItem, ws, kListConjunction, ws, kListItem).build()),
      serial_(seq(kListItem, comma, ws, one_or_more(kListItem, comma, ws), kListConjunction, ws, kListItem).build()) {}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kOxfordCommaExamples[] = {
    {"I bought apples, oranges, and pears. I bought plums, oranges and pears.",
     "I bought apples, oranges, and pears. I bought plums, oranges, and pears."},
};
// The last sentence lacks the comma and is still allowed, because no other list in that text
// writes one. In the example above, the first sentence does, which is why the second gets a lint.
constexpr std::string_view kOxfordCommaAllows[] = {"I bought apples and pears.", "For example apples and pears.",
                                                   "I bought apples, oranges and pears."};

OwnSentences OxfordComma::own_sentences() const { return {kOxfordCommaExamples, kOxfordCommaAllows}; }

// One genuine match is enough. A match whose first item ends a lead-in is ignored, because its
// first comma closes the lead-in and does not separate list items.
bool OxfordComma::writes_serial_comma(Tokens region, std::u32string_view source) const {
    for (Span match : expr::iter_matches(*serial_, region, source)) {
        if (!ends_a_lead_in(region, match.start)) return true;
    }
    return false;
}

// The lints carry document positions, since token spans do; lint() makes them relative before it
// stores them.
std::vector<Lint> OxfordComma::missing_commas(Tokens region, std::u32string_view source) const {
    std::vector<Lint> out;
    for (Span match : expr::iter_matches(*expr_, region, source)) {
        // Matches are ranges of token indices within the region, not character positions.
        Tokens matched = match.get_content(region);
        if (ends_a_lead_in(region, match.start) || pairs_within_an_item(region, match.end)) continue;
        // The list's own "and", "or" or "nor": a last item may hold a conjunction too ("and
        // the like").
        for (std::size_t i = matched.size(); i-- > 0;) {
            if (!matched[i].kind.is_word() ||
                !eq_any_ignore_ascii_case_str(normalized(matched[i].get_ch(source)).view(), {"and", "or", "nor"})) {
                continue;
            }
            // Token i - 1 is the whitespace before the conjunction and i - 2 the end of the item
            // before it, so inserting after i - 2 turns "oranges and" into "oranges, and".
            if (i >= 2 && !joins_a_quantity(matched, i, source)) {
                out.push_back(Lint{matched[i - 2].span, LintKind::Style, {Suggestion::insert_after(U",")},
                                   "An Oxford comma is necessary here.", 31});
            }
            // The search ends at the first conjunction found from the end, even when it joins a
            // quantity, so a match yields at most one lint.
            break;
        }
    }
    return out;
}

// A list without the serial comma is correct English in the style that leaves it out; the
// comma is asked for only in a text that writes it in another list, so that the text keeps to
// one style. Both answers of a region depend on its tokens and characters alone, so they are
// kept region by region: after an edit only the changed regions run the list patterns again.
std::vector<Lint> OxfordComma::lint(const Document& document) {
    const std::u32string_view source = document.source();
    // One candidate region with what is known about it. The region and chars members are views
    // into the document and serve only during this call. In known, an unset serial or lints means
    // that the question has not been answered yet, which differs from an answer of false or an
    // empty list.
    struct Place {
        Tokens region;
        std::size_t first_index;
        std::size_t start;
        std::u32string_view chars;
        std::uint64_t key;
        Region known;
        // Set when this call worked out something new, so that only such regions are written back
        // to the cache.
        bool learned;
    };
    std::vector<Place> places;
    for (Tokens sentence : document.iter_sentences()) {
        Tokens region = oxford_region(sentence);
        if (!may_hold_a_list(region, source)) continue;
        // The region cannot be empty here, because may_hold_a_list has already refused those.
        const Span whole(region.front().span.start, region.back().span.end);
        const std::u32string_view chars = whole.get_content(source);
        // The pointer difference is a valid index only while the region views the document's own
        // token array; a region copied elsewhere would break it.
        const auto first_index = static_cast<std::size_t>(region.data() - document.tokens().data());
        Place place{region, first_index, whole.start, chars, common::hash_chars(0, chars), {}, false};
        // The hash only finds a candidate. The characters are compared to rule out a collision,
        // and the tokens as well, because the answers depend on both. The start and first index
        // are passed along so that a region that has merely moved in the document can still match.
        if (const Region* stored = regions_.get(place.key);
            stored && stored->chars == chars && same_tokens(region, whole.start, first_index, stored->tokens)) {
            // Only the answers are taken over; the characters and tokens are filled in at the end,
            // and only if the entry has to be stored again.
            place.known.serial = stored->serial;
            place.known.lints = stored->lints;
        }
        places.push_back(std::move(place));
    }
    // First pass: does any list in the text write the serial comma? The answer covers the whole
    // document, so it must be settled before any missing comma is reported.
    bool serial = false;
    for (Place& place : places) {
        if (!place.known.serial) {
            place.known.serial = writes_serial_comma(place.region, source);
            place.learned = true;
        }
        // Stops at the first region that says yes. If the second of three does, the third keeps an
        // unset serial, and that is cached as unanswered, not as no.
        if ((serial = *place.known.serial)) break;
    }
    std::vector<Lint> out;
    for (Place& place : places) {
        // Without a serial comma anywhere, nothing is reported and the missing-comma pattern is
        // not run at all.
        if (!serial) break;
        if (!place.known.lints) {
            std::vector<Lint> found = missing_commas(place.region, source);
            // Lints are stored relative to the region. For a region starting at 120, a lint at 135
            // is kept as 15; if ten characters are later inserted ahead of it, the region starts
            // at 130 and the lint comes out at 145.
            for (Lint& lint : found) lint.move_by(-static_cast<std::ptrdiff_t>(place.start));
            place.known.lints = std::move(found);
            place.learned = true;
        }
        for (const Lint& lint : *place.known.lints) {
            out.push_back(lint);
            // The copy in out is moved, not the stored lint, which must stay relative for the
            // cache.
            out.back().move_by(static_cast<std::ptrdiff_t>(place.start));
        }
    }
    // Runs last because storing moves known away, and the loop above still reads its lints. Two
    // equal regions in one document are both looked up before either is stored, so on a first run
    // each is worked out separately.
    for (Place& place : places) {
        if (!place.learned) continue;
        // The cache outlives this call, so it needs its own copy of the characters in place of the
        // view.
        place.known.chars = std::u32string(place.chars);
        place.known.tokens = relative_tokens(place.region, place.first_index, place.start);
        regions_.put(place.key, std::move(place.known));
    }
    return out;
}

// The match stops at the conjunction, since the item after it has no bearing on the comma to
// remove. Two items with a comma each are required, so "apples, and pears" is left alone.
NoOxfordComma::NoOxfordComma()
    : expr_(seq(expr_of([] { return patterns::NominalPhrase(); }), comma, ws,
                expr_of([] { return patterns::NominalPhrase(); }), comma, ws, kListConjunction)
                .build()) {}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kNoOxfordCommaExamples[] = {
    {"I bought apples, oranges, and pears.", "I bought apples, oranges and pears."},
};
constexpr std::string_view kNoOxfordCommaAllows[] = {"I bought apples, oranges and pears."};

OwnSentences NoOxfordComma::own_sentences() const { return {kNoOxfordCommaExamples, kNoOxfordCommaAllows}; }

std::vector<Lint> NoOxfordComma::lint(const Document& document) {
    std::vector<Lint> out;
    const std::u32string_view source = document.source();
    for (Tokens sentence : document.iter_sentences()) {
        // Every sentence is read in full: neither the lead-in check nor the text-wide style check
        // of OxfordComma applies here.
        for (Span match : expr::iter_matches(*expr_, sentence, source)) {
            Tokens matched = match.get_content(sentence);
            // Searching from the end finds the comma right before the conjunction. In "apples,
            // oranges, and" that is the second one; removing it leaves the space, giving "oranges
            // and".
            for (std::size_t i = matched.size(); i-- > 0;) {
                if (!matched[i].kind.is_comma()) continue;
                out.push_back(Lint{matched[i].span, LintKind::Style, {Suggestion::remove()},
                                   "Remove the Oxford comma here.", 31});
                break;
            }
        }
    }
    return out;
}

namespace {

// Tells typed dots from the single character "…", which may also be an ellipsis token. Empty text
// is refused, since it holds no character that is not a period and would pass otherwise.
bool only_periods(std::u32string_view text) {
    return !text.empty() && text.find_first_not_of(U'.') == std::u32string_view::npos;
}

bool is_ellipsis(const Token& t) { return t.kind.is_punctuation_kind(Punctuation::Ellipsis); }

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr std::string_view kEllipsisLengthAllows[] = {"Wait... what?"};

OwnSentences EllipsisLength::own_sentences() const { return {{}, kEllipsisLengthAllows}; }

std::vector<Lint> EllipsisLength::lint(const Document& document) {
    std::vector<Lint> out;
    for (const Token& t : document.tokens()) {
        if (!is_ellipsis(t)) continue;
        std::u32string_view text = t.get_ch(document.source());
        // A typed ellipsis of any other length is brought to three dots; the character "…" is not
        // made of periods and is passed over.
        if (!only_periods(text) || text.size() == 3) continue;
        out.push_back(Lint{t.span, LintKind::Formatting, {Suggestion::replace_with(U"...")},
                           "Horizontal ellipsis must have 3 dots.", 31});
    }
    return out;
}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kUseEllipsisCharacterExamples[] = {{"Wait... what?", "Wait… what?"}};
constexpr std::string_view kUseEllipsisCharacterAllows[] = {"Wait… what?"};

OwnSentences UseEllipsisCharacter::own_sentences() const {
    return {kUseEllipsisCharacterExamples, kUseEllipsisCharacterAllows};
}

std::vector<Lint> UseEllipsisCharacter::lint(const Document& document) {
    std::vector<Lint> out;
    for (const Token& t : document.tokens()) {
        // Only exactly three periods are replaced. Other lengths are left to EllipsisLength, whose
        // fix produces the form accepted here, and the "…" suggested below is in turn ignored by
        // that rule.
        if (!is_ellipsis(t) || t.get_ch(document.source()) != U"...") continue;
        out.push_back(Lint{t.span, LintKind::Formatting, {Suggestion::replace_with(U"…")},
                           "Use the Unicode ellipsis character (…).", 31});
    }
    return out;
}

namespace punctuation_marks {
namespace {

// Each hyphen is one token, so the size of the match is the number of hyphens typed. The message
// depends on it too, which is why it is set here and not in the rule's row.
std::optional<Lint> dashes_lint(const Match& m) {
    std::u32string_view dash;
    std::string message;
    if (m.size() == 2) {
        dash = U"–";
        message = "Replace these two hyphens with an en dash (–).";
    } else if (m.size() == 3) {
        dash = U"—";
        message = "Replace these three hyphens with an em dash (—).";
    } else {
        // The pattern also takes runs of four or more hyphens, such as a drawn line, and these get
        // no lint.
        return std::nullopt;
    }
    auto chars = span(m.tokens);
    if (!chars) return std::nullopt;
    return Lint{*chars, LintKind::Formatting, {Suggestion::replace_with(std::u32string(dash))}, std::move(message),
                63};
}

// The dotted form absorbs a following period; any other mark stays after it ("i.e.,").
std::optional<Lint> dot_initialisms_lint(const Match& m) {
    if (m.size() < 2) return std::nullopt;
    // The pattern admits only "ie" and "eg", so whatever is not the first must be the second.
    std::u32string dotted = m.is(0, "ie") ? U"i.e." : U"e.g.";
    // The lint replaces the whole match, including the mark, so a mark other than a period has to
    // be put back: "ie," becomes "i.e.,", while "eg." becomes "e.g." with no second period.
    if (!m[1].kind.is_punctuation_kind(Punctuation::Period)) dotted += m.text(1);
    return m.lint(whole, {Suggestion::replace_with(std::move(dotted))});
}

bool is_acute_or_backtick(const Token& t, std::u32string_view) {
    return t.kind.is_punctuation_kind(Punctuation::AcuteAccent) || t.kind.is_punctuation_kind(Punctuation::GraveAccent);
}

std::optional<Lint> wrong_apostrophe_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    // The wrong mark lies between the first and last token and is left out of both strings below.
    std::u32string_view first = m.text(0);
    std::u32string_view last = m.text(m.size() - 1);
    // Built in lower case, then given the capitals of what was typed. "It;s" yields "it's" here
    // and "Its" as the typed text, and the suggestion becomes "It's".
    std::u32string contraction = to_lower(first).into_owned() + U"'" + to_lower(last).into_owned();
    std::u32string typed = std::u32string(first) + std::u32string(last);
    auto lint = m.lint(whole, {Suggestion::replace_with_match_case(contraction, typed)});
    // The message is made here because it names the contraction, which it shows in lower case
    // whatever the typed form was.
    if (lint) lint->message = "Did you mean `" + common::utf8::encode(contraction) + "`?";
    return lint;
}

// A word that can also be an adverb or a preposition is refused, because after "in demand" or "in
// depth" it may start a new phrase and not be the noun they describe.
bool is_noun_only(const TokenKind& kind) { return kind.is_noun() && !kind.is_adverb() && !kind.is_preposition(); }

}  // namespace

// The longest alternative is taken, so "---" is read as three hyphens and not as "--" with one
// left over.
const RuleRow kDashes{
    .name = "Dashes",
    .pattern = longest_of(seq(hyphen, hyphen, one_or_more_hyphens), seq(hyphen, hyphen)),
    .make = dashes_lint,
    .kind = LintKind::Formatting,
    .priority = 63,
    .description = "Writers often type `--` or `---` expecting their editor to convert them into proper dashes. "
                   "Replace these sequences with the correct characters: use an en dash (–) for ranges or "
                   "connections and an em dash (—) for a break in thought.",
    .examples = {{"pages 4--7", "pages 4–7"}},
};

// A punctuation mark must follow directly, so a bare "ie" or "eg" before a space is not reported.
const RuleRow kDotInitialisms{
    .name = "DotInitialisms",
    .pattern = any_of(seq(exact("ie"), punctuation), seq(exact("eg"), punctuation)),
    .make = dot_initialisms_lint,
    .kind = LintKind::Formatting,
    .priority = 63,
    .message = "Initialisms should have dot-separated letters.",
    .description = "Ensures common initialisms (like \"i.e.\") are properly dot-separated.",
    .examples = {{"cats eg. pets", "cats e.g. pets"}},
};

const RuleRow kWrongApostrophe{
    .name = "WrongApostrophe",
    .scope = Scope::Sentence,
    .pattern = seq(any_word, any_of(semicolon, token_where(is_acute_or_backtick)),
                   word_set({"d", "ll", "m", "re", "s", "t", "ve"})),
    .make = wrong_apostrophe_lint,
    .kind = LintKind::Typo,
    .priority = 57,
    .description = "Corrects semicolons, acute accents, and backticks typed instead of apostrophes.",
    .examples = {{"It;s late.", "It's late."}},
    .allows = {"I know it; so do you."},
};

// Only before a noun: "in demand" and "in depth" after a verb are adverbial ("They are in demand.").
const RuleRow kInDemandInDepth{
    .name = "InDemandInDepth",
    .pattern = seq(kind_any_but_not({&TokenKind::is_verb_lemma, &TokenKind::is_preposition, &TokenKind::is_quantifier,
                                     &TokenKind::is_degree_adverb},
                                    &TokenKind::is_mass_noun),
                   ws, "in", ws, word_set({"demand", "depth"}), ws, KindPredicate(is_noun_only)),
    .span = token(3),
    .suggestions = {replace_exactly("-")},
    .kind = LintKind::Punctuation,
    .priority = 127,
    .message = "When used as adjectives, `in-demand` and `in-depth` should be hyphenated.",
    .description = "Checks for `in-demand` and `in-depth` used as adjectives but not hyphenated.",
    .examples = {{"for in depth analysis", "for in-depth analysis"}},
    .allows = {"They are in demand."},
};

}  // namespace punctuation_marks

}  // namespace lexoran_core::linting

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// Rules written as classes are registered with a factory that makes a new linter on each call and
// ignores the dictionary; the others pass their row directly. The name strings repeat the class
// names by hand, so a renamed class needs its string checked too.
std::span<const Rule> punctuation_marks_rules() {
    static const Rule rules[] = {
        plain("punctuation", "CommaFixes", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<CommaFixes>();
        }),
        chunk("punctuation", punctuation_marks::kDashes),
        chunk("punctuation", punctuation_marks::kDotInitialisms),
        plain("punctuation", "EllipsisLength", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<EllipsisLength>();
        }),
        chunk("punctuation", punctuation_marks::kInDemandInDepth),
        plain("punctuation", "NoOxfordComma", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<NoOxfordComma>();
        }),
        plain("punctuation", "OxfordComma", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<OxfordComma>();
        }),
        plain("punctuation", "UseEllipsisCharacter", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<UseEllipsisCharacter>();
        }),
        plain("punctuation", punctuation_marks::kWrongApostrophe),
    };
    // The returned span views the static array, which is built on the first call and lives until
    // the program ends. A local array would leave the caller with a dangling view.
    return rules;
}

}  // namespace lexoran_core::linting::families

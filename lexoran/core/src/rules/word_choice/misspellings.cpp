// Confused and misspelled words.
#include "rules/word_choice/misspellings.h"

#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// The rules catch a real word used where a similar one belongs, by matching it together with
// neighbours that give the mistake away. Rows with a fixed answer name a span and a replacement,
// while the others work out the right form in make from the letters or the length of the match.
// The helper tables and patterns come first because the rows are built from them, and
// misspellings_rules hands the finished rows out as one span.
constexpr std::string_view kToteToutWords[] = {"tote", "toted", "totes", "toting", "tout", "touted", "touting", "touts"};

// A form is recognised by two letters alone, its third and its last. The third tells the two verbs
// apart, "t" in "tote" and "u" in "tout"; the last tells the ending.
struct Swap {
    char32_t third;
    char32_t last;
    std::string_view replacement;
};

// Each pair of letters occurs once, so the order of the rows doesn't matter. "toted" has "t" and
// "d" and gives "touted"; "tout" has "u" and "t" and gives "tote".
constexpr Swap kToteToutSwaps[] = {
    {U't', U'd', "touted"}, {U't', U'e', "tout"},  {U't', U'g', "touting"}, {U't', U's', "touts"},
    {U'u', U'd', "toted"},  {U'u', U'g', "toting"}, {U'u', U's', "totes"},  {U'u', U't', "tote"},
};

constexpr std::string_view kScrapForms[] = {"scrap", "scrapped", "scraps", "scrapping", "scrapper", "scrappers"};

// "scrap" and "scraps" take an e after the p; the longer forms lose their doubled p.
std::u32string scrape_form(std::u32string_view form) {
    // Every form starts with the five letters of "scrap", so index 5 is the place to change.
    // "scraps" has six letters and gains an e there, giving "scrapes"; "scrapped" has eight and
    // loses its second p, giving "scraped". Anything shorter than five letters comes back
    // unchanged.
    std::u32string out(form);
    if (out.size() == 5 || out.size() == 6) {
        out.insert(5, 1, U'e');
    } else if (out.size() > 6) {
        out.erase(5, 1);
    }
    return out;
}

constexpr std::string_view kWebScrapWords[] = {"webscrap",     "webscrapped", "webscraps",
                                               "webscrapping", "webscrapper", "webscrappers"};

// The joined words, then "web" before each form, with a space or a hyphen.
Pattern web_scrap_forms() {
    // A joined word matches as one token and a spaced or hyphenated one as three. The make
    // function of kWebScraping relies on these two sizes to tell them apart.
    PatternList spaced;
    for (std::string_view form : kScrapForms) spaced.push_back(seq("web", ws_or_hyphen, form));
    return any_of(word_set(std::span<const std::string_view>(kWebScrapWords)), any_of(std::move(spaced)));
}

bool is_page_word(const Token& token, std::u32string_view source) {
    return eq_any_ignore_ascii_case_str(
        normalized(token.get_ch(source)).view(),
        {"article", "articles", "content", "doc", "docs", "document", "documents", "dom", "html", "info", "information",
         "page", "pages", "site", "sites", "text", "web", "webpage", "webpages", "website", "websites"});
}

const Pattern kPageWord = token_where(is_page_word);
// Page words are excluded here so that the filler words in kWebScraping can't run past one: in
// "scrapping web pages" the match ends at "web".
const Pattern kOtherWord =
    token_where([](const Token& t, std::u32string_view s) { return t.kind.is_word() && !is_page_word(t, s); });

// Both alternatives of kWinPrize use these two patterns. Like the page patterns above, they must
// stay ahead of the rows, since namespace-scope objects in one source file are initialised in the
// order they are defined.
const Pattern kWin = shared(word_set({"win", "wins", "won", "winning"}));
const Pattern kPrice = shared(word_set({"price", "prices", "prise", "prises"}));

}  // namespace

// The word before "sort" is what marks the mistake, as in "highly sort after". The excluded
// adverbs fit the plain verb, as in "always sort after filtering", while the listed extras, such
// as "abit" and "quiet", are accepted whatever their tag. Only "sort" at token 2 is replaced, so
// the space or hyphen before "after" is kept.
const RuleRow kSoughtAfter{
    .name = "SoughtAfter",
    .pattern = seq(any_of(kind_except(&TokenKind::is_adverb, {"always", "maybe", "not", "perhaps"}),
                          word_set({"abit", "are", "bit", "of", "quiet"})),
                   ws, "sort", ws_or_hyphen, "after"),
    .span = token(2),
    .suggestions = {replace("sought")},
    .kind = LintKind::Eggcorn,
    .priority = 63,
    .message = "The correct word in this context is `sought`.",
    .description = "Correct `sort after` to `sought after`",
    .examples = {{"It is a highly sort after skill.", "It is a highly sought after skill."}},
    .allows = {"It is a highly sought after skill."},
};

// A neighbour that suits the other verb is required in each alternative: "widely" points to
// "tout", "canvas" and "bag" to "tote". A form with no such neighbour, as in "He toted it", is
// left alone.
const RuleRow kToteTout{
    .name = "ToteTout",
    .pattern = any_of(seq(word_set({"ads", "highly", "much", "often", "ticket", "widely"}), ws_or_hyphen,
                          word_set({"tote", "toted", "totes", "toting"})),
                      seq(word_set({"canvas", "gun", "pistol", "plastic"}), ws_or_hyphen,
                          word_set({"tout", "touted", "touting", "touts"})),
                      seq(word_set({"tote", "toted", "totes", "toting"}), ws, word_set({"as"})),
                      seq(word_set({"tout", "touted", "touting", "touts"}), ws, word_set({"bag", "bags", "boxes"}))),
    .make = [](const Match& m) -> std::optional<Lint> {
        // The confused word is token 2 in "canvas tout" but token 0 in "tout bag", so it is
        // searched for by its spelling and not taken from a fixed index.
        auto at = find_the_only_token_index_matching(m.tokens, m.source, [](const Token& t, std::u32string_view s) {
            return eq_any_ignore_ascii_case_str(t.get_ch(s), std::span<const std::string_view>(kToteToutWords));
        });
        if (!at) return std::nullopt;
        std::u32string_view word = m.text(*at);
        // Guards the read of word[2] below, which needs at least three characters.
        if (word.size() <= 2) return std::nullopt;
        // Compared as written: "TOTED" and "TOUT" keep their capitals and are left alone.
        for (const Swap& swap : kToteToutSwaps) {
            // Only the third and last letters are compared, so "Toted" with a leading capital
            // still finds its row.
            if (word[2] == swap.third && word.back() == swap.last) {
                return m.lint(token(static_cast<int>(*at)), {replace(swap.replacement)});
            }
        }
        return std::nullopt;
    },
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Are you confusng `tote` (carry, bag) with `tout` (promote, promoter)?",
    .description = "Flags places where `tote` and `tout` may be confused.",
    .examples = {{"He was toted as the next star.", "He was touted as the next star."}},
    .allows = {"He toted it to the car."},
};

// The surrounding words must point to careless use, so "bought a waist of fabric" fits none of the
// alternatives. "waist" is token 0 in "waist of money", 2 in "total waist of" and 6 in "it was a
// waist of", hence the search by word for the span.
const RuleRow kWaistWaste{
    .name = "WaistWaste",
    .pattern = any_of(seq(any_word, ws, be, ws, words("a waist of")),
                      seq(words("waist of"), ws, word_set({"effort", "money", "resources", "space", "time"})),
                      seq(word_set({"complete", "confusing", "great", "horrible", "huge", "real", "total", "utter"}), ws,
                          words("waist of")),
                      seq(words("a waist of"), ws, possessive_determiner),
                      seq(word_set({"definitely", "just", "mostly", "probably", "quite", "really"}), ws,
                          words("a waist of"))),
    .span = the_only_token("waist"),
    .suggestions = {replace("waste")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Did you mean `waste` (careless use) rather than `waist` (body part)?",
    .description = "Corrects misspelling `waste` (careless use) as `waist` (body part).",
    .examples = {{"It was a waist of time.", "It was a waste of time."}},
    .allows = {"She bought a waist of fabric."},
};

const RuleRow kWasAloud{
    .name = "WasAloud",
    .pattern = seq(word_set({"was", "were", "be", "been"}), ws, exact("aloud")),
    .make = [](const Match& m) -> std::optional<Lint> {
        std::u32string_view verb = m.text(0);
        // The whole match is replaced, with the verb copied as written and also used as the model
        // for the case. "were aloud" becomes "were allowed".
        auto lint = m.lint(whole, std::vector<Suggestion>{
                                      Suggestion::replace_with_match_case(std::u32string(verb) + U" allowed", verb)});
        // The row's message has an open `{}`, so the verb that was matched is put in here, encoded
        // as UTF-8 for the std::string.
        if (lint) lint->message = "Did you mean `" + common::utf8::encode(verb) + " allowed`?";
        return lint;
    },
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Did you mean `{} allowed`?",
    .description = "Ensures `was aloud` and `were aloud` are corrected to `was allowed` or `were allowed` when "
                   "referring to permission.",
    .examples = {{"They were aloud to leave.", "They were allowed to leave."}},
    .allows = {"They read the letter aloud."},
};

// Two shapes are caught: "web" joined to a form of "scrap", and a form of "scrap" followed by a
// page word with up to two other words between. The second can also be the noun, or the verb for
// discarding, so "We scrapped the plan and built a new site" has too many words in between to
// match.
const RuleRow kWebScraping{
    .name = "WebScraping",
    .scope = Scope::Sentence,
    .pattern = any_of(web_scrap_forms(),
                      seq(word_set({"scrap", "scrapped", "scraps", "scrapping"}), ws, opt(kOtherWord, ws, opt(kOtherWord, ws)),
                          kPageWord)),
    .reads_context = true,
    .make = [](const Match& m) -> std::optional<Lint> {
        std::u32string_view first = m.text(0);
        if (first.empty()) return std::nullopt;
        // The first letter tells which alternative matched: "s" for a bare form of "scrap", "w"
        // for one that begins with "web".
        if (first[0] == U's' || first[0] == U'S') {
            // "the scraps", "scraps of the old page": the noun.
            if (m.size() > 2 && m.is(2, "of")) return std::nullopt;
            // The determiner stands before the match, so the pattern can't see it. This is a look
            // at the context that reads_context declares, as kWinPrize also does.
            if (m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_determiner(); })) {
                return std::nullopt;
            }
            // Only the verb changes; the filler and the page word after it are left as they are.
            return m.lint(token(0), std::vector<Suggestion>{Suggestion::replace_with_match_case(scrape_form(first), first)});
        }
        if (first[0] != U'w' && first[0] != U'W') return std::nullopt;
        std::u32string replacement;
        if (m.size() == 1) {
            // The first three characters are "web" and the rest is a form of "scrap", so
            // "webscrapping" splits into "web" and "scrapping" and is joined again as
            // "webscraping".
            replacement = std::u32string(first.substr(0, 3)) + scrape_form(first.substr(3));
        } else if (m.size() == 3) {
            // The separator is copied from the text, so "web-scraps" becomes "web-scrapes" and a
            // space stays a space.
            replacement = std::u32string(first) + std::u32string(m.text(1)) + scrape_form(m.text(2));
        } else {
            return std::nullopt;
        }
        return m.lint(whole, std::vector<Suggestion>{Suggestion::replace_with_match_case(std::move(replacement), m.text(whole))});
    },
    .kind = LintKind::Eggcorn,
    .priority = 127,
    .message = "`Scrap` means `discard`. The word for gathering information from websites is `scrape`.",
    .description = "Corrects `scrapping` the web to `scraping`.",
    .examples = {{"We are scrapping the website.", "We are scraping the website."}},
    .allows = {"We scrapped the plan and built a new site.", "He kept scraps of the old page."},
};

// The compound may arrive as one token or as separate ones, and the second form also allows spaces
// around the hyphen, as in "good - educated".
const RuleRow kWellEducated{
    .name = "WellEducated",
    .pattern = any_of(word_set({"good-educated"}), seq("good", opt_ws, hyphen, opt_ws, "educated")),
    .suggestions = {replace("well-educated")},
    .kind = LintKind::Miscellaneous,
    .priority = 35,
    .message = "Prefer `well-educated` for this compound.",
    .description = "Replaces `good-educated` with the accepted compound `well-educated`.",
    .examples = {{"She is a good-educated person.", "She is a well-educated person."}},
    .allows = {"She is a well-educated person."},
};

const RuleRow kWinPrize{
    .name = "WinPrize",
    .pattern = longest_of(seq(kWin, ws, determiner, ws, kPrice), seq(kWin, ws, kPrice)),
    .reads_context = true,
    .make = [](const Match& m) -> std::optional<Lint> {
        // "won the price war": prices fought over; "the winning price": the price that won.
        if (m.followed_by_word([](const Token& t, std::u32string_view s) {
                return eq_any_ignore_ascii_case_str(t.get_ch(s), {"war", "wars"});
            })) {
            return std::nullopt;
        }
        // Three tokens mean that no determiner stands between the two words. "the winning price"
        // is therefore spared, while "winning the price" has five tokens and goes on to be
        // flagged.
        if (m.size() == 3 && m.is(0, "winning") &&
            m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_determiner(); })) {
            return std::nullopt;
        }
        // The noun is token 2 without a determiner and token 4 with one, so it is read from the
        // end. Its number carries over: "prises" gives "prizes".
        std::u32string_view last = m.text(m.size() - 1);
        std::string_view prize;
        if (eq_any_ignore_ascii_case_str(last, {"price", "prise"})) {
            prize = "prize";
        } else if (eq_any_ignore_ascii_case_str(last, {"prices", "prises"})) {
            prize = "prizes";
        } else {
            return std::nullopt;
        }
        auto lint = m.lint(last_token, {replace_exactly(prize)});
        // Fills the `{}` of the row's message with the singular or plural just chosen.
        if (lint) lint->message = "Perhaps you meant `" + std::string(prize) + "`, the word for an award.";
        return lint;
    },
    .kind = LintKind::Miscellaneous,
    .priority = 50,
    .message = "Perhaps you meant `{}`, the word for an award.",
    .description = "Catches the mix-up between `price`/`prise` and `prize` after the verb `win`.",
    .examples = {{"Our team won the price.", "Our team won the prize."}},
    .allows = {"Our team won the prize."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// Built once, on the first call, and kept for the life of the program, so the span can be held. A
// row defined above takes part only if it has an entry here, and the entry also picks its wrapper:
// kToteTout and kWebScraping use plain, the others chunk.
std::span<const Rule> misspellings_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kSoughtAfter),
        plain("word_choice", word_choice::kToteTout),
        chunk("word_choice", word_choice::kWaistWaste),
        chunk("word_choice", word_choice::kWasAloud),
        chunk("word_choice", word_choice::kWellEducated),
        chunk("word_choice", word_choice::kWinPrize),
        plain("word_choice", word_choice::kWebScraping),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

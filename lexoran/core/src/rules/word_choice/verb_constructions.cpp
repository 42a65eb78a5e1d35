// Verb constructions, place names and regional phrasing.
#include "rules/word_choice/verb_constructions.h"

#include <algorithm>
#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_ext.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

// Corrects verb constructions, outdated place names and the phrase "till date" through five rule
// rows. The place-name table is used twice: its outdated names are joined into the pattern of one
// rule, and that rule's `make` then looks the matched text up in the same table to find the
// current name and year. A name added to the table is therefore both searched for and replaced
// with no other change. The remaining rows depend on the words around the match, the selected
// dialect or the dictionary to decide whether to report and what to suggest.
std::span<const PlaceName> place_names() {
    // Built on the first call, which comes from `outdated_place_names` while the rule row's
    // pattern is being initialised, so the table is ready whatever the order of the constants. The
    // names are views of string literals and need no owner. Year 0 selects a message without a
    // date.
    static const std::vector<PlaceName> table = {
        {1984, "Burkina Faso", {"Upper Volta"}},
        {1985, "Côte d'Ivoire", {"Ivory Coast"}},
        {2018, "Eswatini", {"Swaziland"}},
        {1993, "Kata Tjuta", {"The Olgas"}},
        {1993, "Uluru", {"Ayers Rock"}},
        {1961, "Dushanbe", {"Stalinabad"}},
        {1979, "Beijing", {"Peking"}},
        {0, "Guangzhou", {"Canton"}},
        {1945, "Taiwan", {"Formosa"}},
        {1991, "Ulaanbaatar", {"Ulan Bator"}},
        {1945, "Gdańsk", {"Danzig"}},
        {1992, "Podgorica", {"Titograd"}},
        {1936, "Tbilisi", {"Tiflis"}},
        {2022, "Türkiye", {"Turkey"}},
        {2006, "Bengaluru", {"Bangalore"}},
        {1996, "Chennai", {"Madras"}},
        {2007, "Kochi", {"Cochin"}},
        {2001, "Kolkata", {"Calcutta"}},
        {1995, "Mumbai", {"Bombay"}},
        {2014, "Mysuru", {"Mysore"}},
        {2006, "Puducherry", {"Pondicherry"}},
        {1978, "Pune", {"Poona"}},
        {1991, "Thiruvananthapuram", {"Trivandrum"}},
        {2013, "CDMX", {"DF"}},
        {1997, "Samoa", {"Western Samoa"}},
        {1980, "Vanuatu", {"New Hebrides"}},
        {1946, "Kaliningrad", {"Königsberg"}},
        {1991, "Saint Petersburg", {"Leningrad", "Petrograd"}},
        {1961, "Volgograd", {"Stalingrad"}},
        {2000, "Busan", {"Pusan"}},
        {2018, "Chattogram", {"Chittagong"}},
        {1982, "Dhaka", {"Dacca"}},
        {1972, "Sri Lanka", {"Ceylon"}},
        {1989, "Cambodia", {"Kampuchea"}},
        {1976, "Ho Chi Minh City", {"Saigon"}},
        {2017, "Melaka", {"Malacca"}},
        {1989, "Myanmar", {"Burma"}},
        {1939, "Thailand", {"Siam"}},
        {2002, "Timor-Leste", {"East Timor"}},
        {1989, "Yangon", {"Rangoon"}},
        {1992, "Kharkiv", {"Kharkov"}},
        {1992, "Kyiv", {"Kiev"}},
        {1992, "Luhansk", {"Lugansk"}},
        {1992, "Lviv", {"Lvov"}},
        {1992, "Odesa", {"Odessa"}},
        {1992, "Vinnytsia", {"Vinnitsa"}},
        {1992, "Zaporizhzhia", {"Zaporozhye"}},
    };
    return table;
}

namespace {

Pattern outdated_place_names() {
    // A row with several old names gives one phrase for each: "Leningrad" and "Petrograd" are
    // separate phrases that lead to the same row.
    PatternList phrases;
    for (const PlaceName& row : place_names()) {
        for (std::string_view name : row.outdated) phrases.push_back(phrase(name));
    }
    return longest_of(std::move(phrases));
}

bool is_slash(const Token& token, std::u32string_view source) { return token.get_ch(source) == U"/"; }

}  // namespace

const RuleRow kTillDate{
    .name = "TillDate",
    .pattern = seq(word_set({"till", "til", "'til", "til'"}), ws, "date"),
    .reads_context = true,
    .accept = [](const Match& m) {
        // The phrase is accepted usage in this dialect, so the context is not consulted.
        if (m.args.dialect == Dialect::Indian) return false;
        // Without context there is no preceding word that could rule the match out, so it stands.
        if (!m.context) return true;
        // "valid till date", "good 'til date": until the date on it.
        Tokens before = m.context->before;
        auto good_or_valid = [&](const Token& t) { return eq_any_ignore_ascii_case_str(t.get_ch(m.source), {"good", "valid"}); };
        std::size_t n = before.size();
        // Context tokens run in text order, so the nearest is last: in "valid till date" the space
        // is at n - 1 and "valid" at n - 2. Only the word directly before counts; "valid only till
        // date" is still reported.
        if (n >= 2 && before[n - 1].kind.is_whitespace() && good_or_valid(before[n - 2])) return false;
        // Covers an apostrophe that is a token of its own: in "good 'til date" the match then
        // starts at "til", with the apostrophe at n - 1, the space at n - 2 and "good" at n - 3.
        if (n >= 3 && before[n - 1].kind.is_apostrophe() && before[n - 2].kind.is_whitespace() &&
            good_or_valid(before[n - 3])) {
            return false;
        }
        return true;
    },
    .span = token(0),
    .suggestions = {replace("to")},
    .kind = LintKind::Regionalism,
    .priority = 127,
    .message = "Outside Indian English, prefer `to date`.",
    .description = "Corrects the Indian English `till date` to `to date` when Indian English is not the selected "
                   "dialect.",
    .examples = {{"It has been done till date.", "It has been done to date."}},
    .allows = {"The ticket is valid till date."},
};

// The verb at the end shows that the second "to" belongs to an infinitive. "just" and "not" are
// listed by name, so they match whether or not they are tagged as adverbs.
const RuleRow kToAdverb{
    .name = "ToAdverb",
    .pattern = seq("to", ws, any_of(upos({UPOS::ADV}), word_set({"just", "not"})), ws, "to", ws, verb),
    .make = [](const Match& m) -> std::optional<Lint> {
        // The ranges below reach token 4, so a shorter match cannot be used.
        if (m.size() <= 4) return std::nullopt;
        // Ranges include both ends and whitespace counts as a token. In "to never to go", tokens 0
        // to 4 are "to never to"; the two suggestions are tokens 0 to 2, "to never", and tokens 2
        // to 4, "never to". The verb lies outside the marked text and stays as it is.
        return m.lint(tokens(0, 4), std::vector<Suggestion>{Suggestion::replace_with(std::u32string(m.text(tokens(0, 2)))),
                                                             Suggestion::replace_with(std::u32string(m.text(tokens(2, 4))))});
    },
    .kind = LintKind::Miscellaneous,
    .priority = 40,
    .message = "Remove the repeated `to` in this infinitive.",
    .description = "Flags duplicated `to` around certain adverbs (e.g. `to never to`) and offers fixes that keep only "
                   "one `to`.",
    .examples = {{"I want to never to go.", "I want to never go."}},
    .allows = {"I want to never go."},
};

const RuleRow kUpdatePlaceNames{
    .name = "UpdatePlaceNames",
    .pattern = outdated_place_names(),
    .reads_context = true,
    .make = [](const Match& m) -> std::optional<Lint> {
        const std::u32string_view written = m.text(whole);
        // The table holds UTF-8 while the source is UTF-32, so the text is encoded before the
        // comparison; "Königsberg" depends on this.
        const std::string name = common::utf8::encode(written);
        const PlaceName* found = nullptr;
        for (const PlaceName& row : place_names()) {
            for (std::string_view outdated : row.outdated) {
                // The comparison is exact, including case, so "BOMBAY" finds no row and is left
                // alone.
                if (outdated == name) found = &row;
            }
            // The inner loop ends only the search within one row; this stops the outer one. An old
            // name listed in two rows would take the earlier row.
            if (found) break;
        }
        if (!found) return std::nullopt;
        // Only the chunk is read, so that a chunk's findings never depend on the text around it.
        Tokens before = m.context ? m.context->before : Tokens();
        Tokens after = m.context ? m.context->after : Tokens();
        // "Europe/Kiev": part of an identifier or a path.
        if ((!before.empty() && is_slash(before.back(), m.source)) || (!after.empty() && is_slash(after[0], m.source))) {
            return std::nullopt;
        }
        // Starting a sentence or a clause, "Turkey" may be the bird.
        if (name == "Turkey" && std::none_of(before.begin(), before.end(), [](const Token& t) { return t.kind.is_word(); })) {
            return std::nullopt;
        }
        // "DF" is the capital only as part of "Mexico DF".
        if (name == "DF" && !m.preceded_by_word([](const Token& t, std::u32string_view s) {
                std::u32string_view word = t.get_ch(s);
                return word == U"Mexico" || word == U"México";
            })) {
            return std::nullopt;
        }
        // "Canton, Ohio": a town of that name elsewhere.
        if (name == "Canton" && !after.empty() && after[0].kind.is_comma()) return std::nullopt;
        auto lint = m.lint(whole, {replace_exactly(found->current)});
        if (!lint) return std::nullopt;
        // The row has no message of its own, so it must be set here. "Bombay" gives "'Mumbai'
        // since 1995"; "Canton", whose year is 0, gets the wording without a date. The view is
        // copied into a string because the pieces are joined with +.
        lint->message = found->year > 0 ? "This place has been officially known as '" + std::string(found->current) +
                                              "' since " + std::to_string(found->year)
                                        : "This place is now officially known as '" + std::string(found->current) + "'";
        return lint;
    },
    .kind = LintKind::WordChoice,
    .priority = 31,
    .description = "This rule looks for deprecated place names and offers to update them.",
    .examples = {{"I flew to Bombay.", "I flew to Mumbai."}},
    .allows = {"BOMBAY is loud.", "The timezone is Europe/Kiev.", "Turkey is a big bird."},
};

const RuleRow kWishCould{
    .name = "WishCould",
    .pattern = seq(word_set({"wish", "wished", "wishes", "wishing"}), ws,
                   any_of(subject_pronoun, word_set({"anybody", "anyone", "everybody", "everyone", "nobody", "noone",
                                                     "somebody", "someone", "these", "this", "those"})),
                   ws, "can"),
    .reads_context = true,
    // "the three wishes you can make", "my only wish I can share": the noun.
    .accept = [](const Match& m) {
        return !m.preceded_by_word([](const Token& t, std::u32string_view) {
            return t.kind.is_determiner() || t.kind.is_adjective() || t.kind.is_number();
        });
    },
    .span = last_token,
    .suggestions = {replace("could")},
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "Use 'could' instead of 'can' after 'wish'.",
    .description = "Checks for `can` being used after `wish` when it should be `could`.",
    .examples = {{"I wish I can fly.", "I wish I could fly."}},
    .allows = {"I wish I could fly.", "You have three wishes you can make."},
};

const RuleRow kWorthToDo{
    .name = "WorthToDo",
    .pattern = seq(words("worth to"), ws, verb_lemma),
    .make = [](const Match& m) -> std::optional<Lint> {
        // Built in lower case: the suggestions take the span's case anyway.
        const std::u32string verb = to_lower(m.text(m.size() - 1)).into_owned();
        // The code below reads the last letter, which an empty string does not have.
        if (verb.empty()) return std::nullopt;
        std::vector<std::u32string> candidates;
        // Tries up to three spellings and lets the dictionary choose, instead of applying spelling
        // rules. "make" gives "makeing" and "making"; "run" gives "runing" and "running". More
        // than one can survive if the dictionary knows them, as "dyeing" and "dying" from "dye",
        // and each is then offered.
        candidates.push_back(verb + U"ing");
        if (verb.back() == U'e') candidates.push_back(verb.substr(0, verb.size() - 1) + U"ing");
        if (!is_vowel(verb.back())) candidates.push_back(verb + verb.back() + U"ing");
        // Counted from the end: "to", the space and the verb. "worth" and the space after it stay,
        // so "worth to visit" becomes "worth visiting".
        const TokenRange span = tokens(-3, -1);
        const std::u32string_view span_text = m.text(span);
        std::vector<Suggestion> suggestions;
        for (std::u32string& candidate : candidates) {
            // With no dictionary, or none of the spellings in it, the list stays empty and the
            // finding is made without a suggestion.
            if (m.args.dictionary && m.args.dictionary->contains_word(candidate)) {
                suggestions.push_back(Suggestion::replace_with_match_case(std::move(candidate), span_text));
            }
        }
        return m.lint(span, std::move(suggestions));
    },
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "Use the `gerund` of the verb, the form that ends in `-ing`",
    .description = "Corrects `worth to` + a verb to `worth` + the gerund of the verb.",
    .examples = {{"It is worth to visit.", "It is worth visiting."}},
    .allows = {"It is worth visiting."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> verb_constructions_rules() {
    // The two rows that read `m.args`, one for the dialect and one for the dictionary, are entered
    // with a `Takes` value; the other three do not use it.
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kTillDate, Takes::American),
        chunk("word_choice", word_choice::kToAdverb),
        chunk("word_choice", word_choice::kUpdatePlaceNames),
        chunk("word_choice", word_choice::kWishCould),
        chunk("word_choice", word_choice::kWorthToDo, Takes::Dictionary),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

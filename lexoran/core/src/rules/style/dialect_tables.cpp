// Dialect word tables.
#include "rules/style/dialect_tables.h"

#include <algorithm>
#include <array>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::dialect_tables {

using namespace kit;

namespace {

// Two independent rules live here. The first builds its pattern from a table of regional words,
// then looks the matched text up in the same table: a term the current dialect uses is left alone,
// and another is flagged and paired with the terms of its group that the dialect does use. The
// second finds "touristic" together with its neighbouring words, where there are any, and chooses
// replacements by what kind of words those neighbours are.
constexpr DialectFlags kAmerican = DialectFlags::AMERICAN;
constexpr DialectFlags kCanadian = DialectFlags::CANADIAN;
constexpr DialectFlags kAustralian = DialectFlags::AUSTRALIAN;
constexpr DialectFlags kBritish = DialectFlags::BRITISH;
constexpr DialectFlags kIndian = DialectFlags::INDIAN;

// A term may have several rows when it belongs to several groups, as "rv" does under "campervan"
// and "motorhome". `dialects` holds the varieties in which the term is accepted.
struct Term {
    std::string_view term;
    DialectFlags dialects;
    bool matched;  // searched for; the others are only offered
    // The key is compared exactly and never shown to the user. Singular and plural have separate
    // keys where a plural should be answered with a plural: "eggplants" leads to "aubergines" and
    // not to "aubergine".
    std::string_view group;  // the rows of a group name one thing in different dialects
};

// The order decides the alternatives of the expression and the order of suggestions.
constexpr std::array<Term, 95> kTerms = {{
    {"aubergine", kBritish, true, "aubergine"},
    {"aubergines", kBritish, true, "aubergines"},
    {"Bharat", kIndian, true, "Bharat"},
    {"brinjal", kIndian, true, "aubergine"},
    {"brinjals", kIndian, true, "aubergines"},
    {"Brit", kAmerican | kAustralian | kBritish | kCanadian, false, "Brit"},
    {"Brits", kAmerican | kAustralian | kBritish | kCanadian, false, "Brits"},
    {"Britisher", kIndian, true, "Brit"},
    {"Britishers", kIndian, true, "Brits"},
    {"blood nose", kAustralian, true, "blood nose"},
    {"bum bag", kAustralian, true, "bum bag"},
    {"burglarize", kAmerican, true, "burglarize"},
    {"burgle", kBritish, true, "burglarize"},
    {"campervan", kAustralian | kBritish, true, "campervan"},
    {"caravan", kAustralian | kBritish, false, "caravan"},
    {"catsup", kAmerican, true, "catsup"},
    {"cellphone", kAmerican, true, "cellphone"},
    {"check", kAmerican, false, "check"},
    {"checkbook", kAmerican, true, "checkbook"},
    {"cheque", kAustralian | kBritish | kCanadian | kIndian, true, "check"},
    {"chequebook", kAustralian | kBritish | kCanadian | kIndian, true, "checkbook"},
    {"chips", kAmerican | kAustralian, false, "chips"},
    {"cilantro", kAmerican, true, "cilantro"},
    {"coolbox", kBritish, true, "coolbox"},
    {"cooler", kAmerican | kCanadian, false, "coolbox"},
    {"coriander", kAustralian | kBritish, true, "cilantro"},
    {"crisps", kBritish, true, "chips"},
    {"crore", kIndian, true, "crore"},
    {"crores", kIndian, true, "crores"},
    {"diaper", kAmerican | kCanadian, true, "diaper"},
    {"doona", kAustralian, true, "doona"},
    {"dummy", kAustralian, false, "dummy"},
    {"duvet", kAustralian, true, "doona"},
    {"eggplant", kAmerican | kAustralian, true, "aubergine"},
    {"eggplants", kAmerican | kAustralian, true, "aubergines"},
    {"esky", kAustralian, true, "coolbox"},
    {"estate", kBritish, false, "estate"},
    {"fanny pack", kAmerican | kCanadian, true, "bum bag"},
    {"faucet", kAmerican, true, "faucet"},
    {"flashlight", kAmerican | kCanadian, true, "flashlight"},
    {"football", kBritish, false, "football"},
    {"footpath", kAustralian, true, "footpath"},
    {"gas", kAmerican | kCanadian, false, "gas"},
    {"gas station", kAmerican | kCanadian, true, "gas station"},
    {"gasoline", kAmerican, true, "gas"},
    {"godown", kIndian, true, "godown"},
    {"India", kAmerican | kAustralian | kBritish | kCanadian | kIndian, false, "Bharat"},
    {"jumper", kAustralian, false, "jumper"},
    {"ketchup", kAmerican | kCanadian, true, "catsup"},
    {"lakh", kIndian, true, "lakh"},
    {"lakhs", kIndian, true, "lakhs"},
    {"light bulb", kAmerican | kAustralian | kBritish | kCanadian, false, "light bulb"},
    {"light globe", kAustralian, true, "light bulb"},
    {"lorry", kBritish, true, "lorry"},
    {"mobile phone", kAustralian | kBritish, true, "cellphone"},
    {"motorhome", kAustralian | kBritish, true, "motorhome"},
    {"nappy", kAustralian | kBritish, true, "diaper"},
    {"nosebleed", kAmerican | kAustralian | kBritish | kCanadian, false, "blood nose"},
    {"nought", kAustralian | kBritish | kCanadian | kIndian, true, "nought"},
    {"pacifier", kAmerican, true, "dummy"},
    {"pavement", kBritish, false, "footpath"},
    {"petrol", kAustralian | kBritish, true, "gas"},
    {"petrol station", kAustralian | kBritish, true, "gas station"},
    {"photocopier", kAustralian | kBritish | kCanadian, true, "photocopier"},
    {"photocopy", kAustralian | kBritish | kCanadian, true, "photocopy"},
    {"pickup truck", kAmerican, true, "pickup truck"},
    {"pram", kAustralian | kBritish, true, "pram"},
    {"prepone", kIndian, true, "prepone"},
    {"rv", kAmerican, true, "campervan"},
    {"rv", kAmerican, true, "motorhome"},
    {"sidewalk", kAmerican | kCanadian, true, "footpath"},
    {"soccer", kAmerican | kAustralian, true, "football"},
    {"spanner", kAustralian | kBritish, true, "spanner"},
    {"station wagon", kAmerican | kAustralian, true, "estate"},
    {"stroller", kAmerican | kAustralian, true, "pram"},
    {"sweater", kAmerican, true, "jumper"},
    {"tap", kAustralian | kBritish, false, "faucet"},
    {"tire", kAmerican | kCanadian, false, "tire"},
    {"tyre", kAustralian | kBritish | kIndian, true, "tire"},
    {"tomato sauce", kAustralian, false, "catsup"},
    {"torch", kAustralian | kBritish, false, "flashlight"},
    {"trailer", kAmerican, false, "caravan"},
    {"truck", kAmerican | kAustralian | kCanadian, false, "lorry"},
    {"update", kAmerican | kAustralian | kBritish | kCanadian, false, "update"},
    {"updates", kAmerican | kAustralian | kBritish | kCanadian, false, "update"},
    {"updation", kIndian, true, "update"},
    {"updations", kIndian, true, "updations"},
    {"ute", kAustralian, true, "pickup truck"},
    {"xerox", kAmerican, true, "photocopier"},
    {"xerox", kAmerican, true, "photocopy"},
    {"warehouse", kAmerican | kAustralian | kBritish | kCanadian, false, "godown"},
    {"wrench", kAmerican, true, "spanner"},
    {"windscreen", kBritish | kAustralian, true, "windscreen"},
    {"windshield", kAmerican | kCanadian, true, "windscreen"},
    {"zero", kAmerican | kAustralian | kBritish | kCanadian | kIndian, false, "nought"},
}};

std::u32string lower(std::u32string_view text) { return to_lower(text).into_owned(); }

// The first argument has to be lower-cased already. The table's term is lowered here because some
// rows carry capitals, such as "Bharat". The decoded value is used unchecked, so every term in the
// table must be valid UTF-8.
bool same_term(std::u32string_view lowered, std::string_view term) {
    return lowered == lower(*common::utf8::decode(term));
}

// Adds one alternative for each row marked as searched for, in table order. A match does not say
// which row it came from, so `regional_lint` finds the row again from the text.
Pattern regional_terms() {
    PatternList alternatives;
    for (const Term& t : kTerms) {
        if (t.matched) alternatives.push_back(words(t.term));
    }
    return any_of(std::move(alternatives));
}

// Goes through the table twice: first to learn whether the dialect accepts the term and which
// group it is in, then to collect that group's terms for the dialect. "lorry" in American English
// finds a row for British only, group "lorry"; the second pass finds "truck" there, and the
// message ends with "Use `truck` instead."
std::optional<Lint> regional_lint(const Match& m) {
    const Dialect dialect = m.args.dialect;
    const std::u32string_view matched = m.text(whole);
    const std::u32string lowered = lower(matched);
    const Term* first = nullptr;
    for (const Term& t : kTerms) {
        if (!same_term(lowered, t.term)) continue;
        // One row that accepts the dialect settles the matter, even after an earlier row has set
        // `first`. That is why the loop goes on after its first hit.
        if (t.dialects.contains(dialect)) return std::nullopt;
        // The earliest row fixes the group when a term has several: "rv" is answered from the
        // "campervan" group.
        if (!first) first = &t;
    }
    // The whole text is compared, spacing included, so a two-word term gets past this point only
    // with the single space its table entry has.
    if (!first) return std::nullopt;
    std::vector<Suggestion> suggestions;
    std::string_view only;
    for (const Term& t : kTerms) {
        // A group may hold nothing for the dialect, as with "crore" outside Indian English, and
        // the list then stays empty.
        if (t.group != first->group || !t.dialects.contains(dialect)) continue;
        suggestions.push_back(Suggestion::replace_with_match_case_str(t.term, matched));
        only = t.term;
    }
    // Counted before the vector is moved into the call, after which its size can no longer be
    // relied on.
    const std::size_t count = suggestions.size();
    auto lint = m.lint(whole, std::move(suggestions));
    if (!lint) return std::nullopt;
    const std::string name(display_name(dialect));
    lint->message = "`" + common::utf8::encode(lowered) + "` isn't used in " + name + " English.";
    // The message names a replacement only if there is exactly one, and then `only` holds it.
    // "updation" in British English yields "update" and "updates", so its message stops after the
    // first sentence.
    if (count == 1) lint->message += " Use `" + std::string(only) + "` instead.";
    return lint;
}

// Nouns that take "tourist" or "tourism" before them rather than "touristy". Entries must be lower
// case, because the lookup compares exactly.
constexpr std::array<std::string_view, 13> kTourismNouns = {
    "app",     "apps",      "data",      "info",        "content",       "service",       "services",
    "interest", "platform", "platforms", "information", "establishment", "establishments",
};

// Does not lower the text itself; a capitalised noun is found only if the caller has lowered it.
bool is_tourism_noun(std::u32string_view text) {
    const std::string s = common::utf8::encode(text);
    return std::find(kTourismNouns.begin(), kTourismNouns.end(), s) != kTourismNouns.end();
}

// Callers test this before trusting a word's grammatical kind. A word without metadata says
// nothing about how "touristic" is used next to it.
bool has_metadata(const Token& t) { return t.kind.is_word() && t.kind.metadata(); }

// The token count shows which alternative of the pattern matched: 1 for the word alone, 3 with a
// neighbour on one side, 5 with one on each side. `span` is the index of "touristic" itself, 0 or
// 2.
std::optional<Lint> touristic_lint(const Match& m) {
    constexpr std::string_view kAll[] = {"tourist", "tourism", "touristy"};
    std::vector<std::string_view> offered;
    int span = 0;
    if (m.size() == 1) {
        offered.assign(std::begin(kAll), std::end(kAll));
    } else if (m.size() == 3) {
        const std::u32string lowered = lower(m.text(whole));
        const bool starts = lowered.starts_with(U"touristic ");
        const bool ends = lowered.ends_with(U" touristic");
        // Equal flags mean that the side cannot be told: both hold for "touristic touristic", and
        // neither holds if the separator is not a plain space.
        if (starts == ends) return std::nullopt;
        if (starts) {
            const Token& w = m[2];
            // "touristic info" is offered "tourist" and "tourism"; a following word that is not in
            // the noun list gets all three words.
            if (has_metadata(w) && w.kind.is_noun() && is_tourism_noun(m.text(2))) {
                offered = {"tourist", "tourism"};
            } else {
                offered.assign(std::begin(kAll), std::end(kAll));
            }
        } else {
            span = 2;
            const Token& p = m[0];
            const DictWordMetadata* md = p.kind.metadata();
            // `md` may be null, and `has_metadata` has to come first in the condition to keep it
            // from being dereferenced then. After a linking verb, as in "is touristic", only the
            // adjective "touristy" fits.
            if (has_metadata(p) && (p.kind.is_adjective() || md->is_linking_verb())) {
                offered = {"touristy"};
            } else {
                offered.assign(std::begin(kAll), std::end(kAll));
            }
        }
    } else if (m.size() == 5) {
        // The tokens are word, space, "touristic", space, word, which puts the neighbours at 0 and
        // 4.
        span = 2;
        const Token& p = m[0];
        const Token& w = m[4];
        // Two separate tests: the nouns unless a modifier reads "touristic" as an adjective, the
        // adjective unless a tourism noun follows.
        const bool adjectival = (has_metadata(p) && p.kind.is_adverb()) ||
                                (has_metadata(w) && !w.kind.is_noun() && w.kind.is_adjective());
        const bool tourism_noun = has_metadata(w) && w.kind.is_noun() && is_tourism_noun(lower(m.text(4)));
        // With an adverb in front, as in "very touristic area", the nouns are left out and
        // "touristy" remains. With a listed noun behind and no adverb, as in "a touristic app", it
        // is the other way round.
        if (!adjectival) offered = {"tourist", "tourism"};
        if (!tourism_noun) offered.push_back("touristy");
    } else {
        return std::nullopt;
    }
    std::vector<Suggestion> suggestions;
    // The case is taken from "touristic" alone, so a capitalised neighbour has no effect on it.
    for (std::string_view word : offered) suggestions.push_back(Suggestion::replace_with_match_case_str(word, m.text(span)));
    // Only "touristic" is replaced; the neighbours were matched as evidence and stay as they are.
    return m.lint(token(span), std::move(suggestions));
}

}  // namespace

// The row has no message of its own, since the wording depends on the term and the dialect and is
// set by the hook.
const RuleRow kRegionalisms{
    .name = "Regionalisms",
    .pattern = regional_terms(),
    .make = regional_lint,
    .kind = LintKind::Regionalism,
    .priority = 64,
    .description = "Regionalisms",
    .examples = {{"a lorry", "a truck"}},
    .allows = {"a truck"},
};

// Taking the longest alternative gives the hook as many neighbours as the sentence offers. If the
// bare word won, the choice of replacements could not use its surroundings. The hook sets no
// message, so the text for the user is the one given here.
const RuleRow kTouristic{
    .name = "Touristic",
    .pattern = longest_of(seq(any_word, ws, "touristic", ws, any_word), seq(any_word, ws, "touristic"),
                          seq("touristic", ws, any_word), "touristic"),
    .make = touristic_lint,
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "The word `touristic` is rarely used by native speakers.",
    .description = "Suggests replacing the uncommon word `touristic` with `tourist`, `tourism`, and/or `touristy`.",
    .examples = {{"We saw a touristic area.", "We saw a tourist area."}},
};

}  // namespace lexoran_core::linting::dialect_tables

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> dialect_tables_rules() {
    // Static storage keeps the returned span valid after the call. Only the first rule depends on
    // the dialect.
    static const Rule rules[] = {
        plain("regionalisms", dialect_tables::kRegionalisms, Takes::American),
        chunk("regionalisms", dialect_tables::kTouristic),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families

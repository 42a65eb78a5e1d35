// The closed-compound table and its rules.
#include "rules/tables/closed_compounds.h"

#include <memory>
#include <string>

#include "linting/map_phrase_linter.h"

namespace lexoran_core::linting::closed_compounds {

namespace {

// Open spellings that are correct English before these words: "every one of them" is each one
// of them, not everyone of them ("any body of water", "a wide spread of prices" likewise),
// "over all the fields" is a preposition and a quantifier, and the World Wide Web is a name.
// "Some body lotion" and "every body part" are bodies too, and "over all employees" is all of
// them, but "the over all cost" is the adjective.
constexpr std::string_view kBeforeOf[] = {"of"};
constexpr std::string_view kBeforeWeb[] = {"web"};
constexpr std::string_view kBeforeDeterminer[] = {"the", "of", "my", "your", "his", "her", "its", "our",
                                                  "their", "these", "those", "this", "that", "other"};

// In stored order (alphabetical but for Middleware before Meanwhile; the group orders its rules
// by name anyway), with the own sentences of the rows whose open spelling has a correct use or
// a form worth showing.
constexpr ClosedCompound kClosedCompounds[] = {
    {"Anybody", {"any body"}, kBeforeOf, true,
     {{{"Is any body home?", "Is anybody home?"}, {"Any body could do it.", "Anybody could do it."}}},
     {"Any body of water will do.", "Does any body part hurt?"}},
    {"Anyhow", {"any how"}},
    {"Anywhere", {"any where"}},
    {"Backplane", {"back plane"}},
    {"Bypass", {"by pass"}},
    {"Chalkboard", {"chalk board"}},
    {"Codebase", {"code base"}},
    {"Codebases", {"code bases"}},
    {"Deadlift", {"dead lift"}},
    {"Desktop", {"desk top"}},
    {"Devops", {"dev ops"}},
    {"Everybody", {"every body"}, kBeforeOf, true, {{{"Every body knows it.", "Everybody knows it."}}},
     {"Every body type is fine."}},
    {"Everyone", {"every one"}, kBeforeOf, false, {{{"Every one came to the party.", "Everyone came to the party."}}},
     {"Every one of them came."}},
    {"Everywhere", {"every where"}},
    {"Furthermore", {"further more"}},
    {"Henceforth", {"hence forth"}},
    {"However", {"how ever"}},
    {"Insofar", {"in so far"}, {}, false, {{{"In so far as I know, it works.", "Insofar as I know, it works."}}}},
    {"Instead", {"in stead"}},
    {"Intact", {"in tact"}},
    {"Itself", {"it self"}},
    {"Keystroke", {"key stoke", "key stroke"}, {}, false,
     {{{"One key stoke is enough.", "One keystroke is enough."},
       {"Each key stroke counts.", "Each keystroke counts."}}}},
    {"Keystrokes", {"key stokes", "key strokes"}},
    {"Laptop", {"lap top"}},
    {"Middleware", {"middle ware"}},
    {"Meanwhile", {"mean while"}},
    {"Misunderstand", {"miss understand"}},
    {"Misunderstood", {"miss understood"}},
    {"Misuse", {"miss use"}},
    {"Misused", {"miss used"}},
    {"Multicore", {"multi core"}},
    {"Multimedia", {"multi media"}},
    {"Multithreading", {"multi threading"}},
    {"Myself", {"my self"}, {}, false, {{{"I did it my self.", "I did it myself."}}}, {"It raised my self-esteem."}},
    {"Nonetheless", {"none the less"}},
    {"Nothing", {"no thing"}},
    {"Notwithstanding", {"not with standing"}},
    {"Nowhere", {"no where"}},
    {"Overall", {"over all"}, kBeforeDeterminer, true,
     {{{"Over all, it went well.", "Overall, it went well."},
       {"The over all cost is high.", "The overall cost is high."}}},
     {"He has power over all employees.", "The rain spread over all the fields."}},
    {"Overclocking", {"over clocking"}},
    {"Overload", {"over load"}},
    {"Overnight", {"over night"}},
    {"Postpone", {"post pone"}},
    {"Proofread", {"proof read"}},
    {"Regardless", {"regard less"}},
    {"Shortcoming", {"short coming"}},
    {"Shortcomings", {"short comings"}},
    {"Somebody", {"some body"}, kBeforeOf, true, {{{"Some body help me!", "Somebody help me!"}}},
     {"I bought some body lotion."}},
    {"Somehow", {"some how"}},
    {"Someone", {"some one"}, kBeforeOf, false, {{{"Some one called you.", "Someone called you."}}},
     {"Some one of you must go."}},
    {"Somewhere", {"some where"}},
    {"Straightforward", {"straight forward"}},
    {"Tenfold", {"ten fold"}},
    {"There", {"the re"}, {}, false, {{{"The re is a cat outside.", "There is a cat outside."}}},
     {"We watched the re-election."}},
    {"Therefore", {"there fore"}},
    {"Thereupon", {"there upon"}},
    {"Underclock", {"under clock"}},
    {"Upset", {"up set"}},
    {"Upward", {"up ward"}},
    {"Whereupon", {"where upon"}},
    {"Widespread", {"wide spread"}, kBeforeOf, false, {{{"The damage is wide spread.", "The damage is widespread."}}},
     {"We saw a wide spread of prices."}},
    {"Without", {"with out"}, {}, false, {{{"He left with out a word.", "He left without a word."}}},
     {"We drove with out-of-date maps."}},
    {"Worldwide", {"world wide"}, kBeforeWeb, false, {{{"It sold world wide.", "It sold worldwide."}}},
     {"She wrote a page for the World Wide Web."}},
    {"Worthwhile", {"worth while", "worth-while"}, {}, false,
     {{{"The trip was worth while.", "The trip was worthwhile."}, {"It was worth-while.", "It was worthwhile."}}},
     {"It was worthwhile."}},
};

}  // namespace

std::span<const ClosedCompound> table() { return kClosedCompounds; }

LintGroup lint_group() {
    LintGroup group = LintGroup::empty();
    for (const ClosedCompound& row : kClosedCompounds) {
        std::string closed(row.name);
        closed[0] = static_cast<char>(closed[0] - 'A' + 'a');
        std::span<const std::string_view> variants(row.variants.data(), row.variants[1].empty() ? 1 : 2);
        auto rule = MapPhraseLinter::new_closed_compound(variants, closed, row.not_before, row.not_before_noun);
        group.add(row.name, std::make_unique<MapPhraseLinter>(std::move(rule)));
    }
    group.set_all_rules_to(true);
    return group;
}

}  // namespace lexoran_core::linting::closed_compounds

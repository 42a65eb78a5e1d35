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
// "each and every one" stresses each one of a group.
constexpr std::string_view kAfterEachAnd[] = {"each", "and"};
constexpr std::string_view kBeforeDeterminer[] = {"the", "of", "my", "your", "his", "her", "its", "our",
                                                  "their", "these", "those", "this", "that", "other"};

// In stored order (alphabetical but for Middleware before Meanwhile; the group orders its rules
// by name anyway), with the own sentences of the rows whose open spelling has a correct use or
// a form worth showing.
constexpr ClosedCompound kClosedCompounds[] = {
    {.name = "Anybody",
     .variants = {"any body"},
     .not_before = kBeforeOf,
     .not_before_noun = true,
     .examples = {{{"Is any body home?", "Is anybody home?"}, {"Any body could do it.", "Anybody could do it."}}},
     .allows = {"Any body of water will do.", "Does any body part hurt?"}},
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
    {.name = "Everybody",
     .variants = {"every body"},
     .not_before = kBeforeOf,
     .not_before_noun = true,
     .examples = {{{"Every body knows it.", "Everybody knows it."}}},
     .allows = {"Every body type is fine."}},
    {.name = "Everyone",
     .variants = {"every one"},
     .not_before = kBeforeOf,
     .not_after = kAfterEachAnd,
     .examples = {{{"Every one came to the party.", "Everyone came to the party."},
                   {"Tom and every one else came.", "Tom and everyone else came."}}},
     .allows = {"Every one of them came.", "Each and every one was checked."}},
    {"Everywhere", {"every where"}},
    {"Furthermore", {"further more"}},
    {"Henceforth", {"hence forth"}},
    {"However", {"how ever"}},
    {.name = "Insofar",
     .variants = {"in so far"},
     .examples = {{{"In so far as I know, it works.", "Insofar as I know, it works."}}}},
    {"Instead", {"in stead"}},
    {"Intact", {"in tact"}},
    {"Itself", {"it self"}},
    {.name = "Keystroke",
     .variants = {"key stoke", "key stroke"},
     .examples = {{{"One key stoke is enough.", "One keystroke is enough."},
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
    {.name = "Myself",
     .variants = {"my self"},
     .examples = {{{"I did it my self.", "I did it myself."}}},
     .allows = {"It raised my self-esteem."}},
    {"Nonetheless", {"none the less"}},
    {"Nothing", {"no thing"}},
    {"Notwithstanding", {"not with standing"}},
    {"Nowhere", {"no where"}},
    {.name = "Overall",
     .variants = {"over all"},
     .not_before = kBeforeDeterminer,
     .not_before_noun = true,
     .examples = {{{"Over all, it went well.", "Overall, it went well."},
                   {"The over all cost is high.", "The overall cost is high."}}},
     .allows = {"He has power over all employees.", "The rain spread over all the fields."}},
    {"Overclocking", {"over clocking"}},
    {"Overload", {"over load"}},
    {"Overnight", {"over night"}},
    {"Postpone", {"post pone"}},
    {"Proofread", {"proof read"}},
    {"Regardless", {"regard less"}},
    {"Shortcoming", {"short coming"}},
    {"Shortcomings", {"short comings"}},
    {.name = "Somebody",
     .variants = {"some body"},
     .not_before = kBeforeOf,
     .not_before_noun = true,
     .examples = {{{"Some body help me!", "Somebody help me!"}}},
     .allows = {"I bought some body lotion."}},
    {"Somehow", {"some how"}},
    {.name = "Someone",
     .variants = {"some one"},
     .not_before = kBeforeOf,
     .examples = {{{"Some one called you.", "Someone called you."}}},
     .allows = {"Some one of you must go."}},
    {"Somewhere", {"some where"}},
    {"Straightforward", {"straight forward"}},
    {"Tenfold", {"ten fold"}},
    {.name = "There",
     .variants = {"the re"},
     .examples = {{{"The re is a cat outside.", "There is a cat outside."}}},
     .allows = {"We watched the re-election."}},
    {"Therefore", {"there fore"}},
    {"Thereupon", {"there upon"}},
    {"Underclock", {"under clock"}},
    {"Upset", {"up set"}},
    {"Upward", {"up ward"}},
    {"Whereupon", {"where upon"}},
    {.name = "Widespread",
     .variants = {"wide spread"},
     .not_before = kBeforeOf,
     .examples = {{{"The damage is wide spread.", "The damage is widespread."}}},
     .allows = {"We saw a wide spread of prices."}},
    {.name = "Without",
     .variants = {"with out"},
     .examples = {{{"He left with out a word.", "He left without a word."}}},
     .allows = {"We drove with out-of-date maps."}},
    {.name = "Worldwide",
     .variants = {"world wide"},
     .not_before = kBeforeWeb,
     .examples = {{{"It sold world wide.", "It sold worldwide."}}},
     .allows = {"She wrote a page for the World Wide Web."}},
    {.name = "Worthwhile",
     .variants = {"worth while", "worth-while"},
     .examples = {{{"The trip was worth while.", "The trip was worthwhile."}, {"It was worth-while.", "It was worthwhile."}}},
     .allows = {"It was worthwhile."}},
};

}  // namespace

std::span<const ClosedCompound> table() { return kClosedCompounds; }

LintGroup lint_group() {
    LintGroup group = LintGroup::empty();
    for (const ClosedCompound& row : kClosedCompounds) {
        std::string closed(row.name);
        closed[0] = static_cast<char>(closed[0] - 'A' + 'a');
        std::span<const std::string_view> variants(row.variants.data(), row.variants[1].empty() ? 1 : 2);
        auto rule = MapPhraseLinter::new_closed_compound(variants, closed, row.not_before, row.not_before_noun,
                                                         row.not_after);
        group.add(row.name, std::make_unique<MapPhraseLinter>(std::move(rule)));
    }
    group.set_all_rules_to(true);
    return group;
}

}  // namespace lexoran_core::linting::closed_compounds

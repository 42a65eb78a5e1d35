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
// by name anyway).
constexpr ClosedCompound kClosedCompounds[] = {
    {"Anybody", {"any body"}, kBeforeOf, true},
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
    {"Everybody", {"every body"}, kBeforeOf, true},
    {"Everyone", {"every one"}, kBeforeOf},
    {"Everywhere", {"every where"}},
    {"Furthermore", {"further more"}},
    {"Henceforth", {"hence forth"}},
    {"However", {"how ever"}},
    {"Insofar", {"in so far"}},
    {"Instead", {"in stead"}},
    {"Intact", {"in tact"}},
    {"Itself", {"it self"}},
    {"Keystroke", {"key stoke", "key stroke"}},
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
    {"Myself", {"my self"}},
    {"Nonetheless", {"none the less"}},
    {"Nothing", {"no thing"}},
    {"Notwithstanding", {"not with standing"}},
    {"Nowhere", {"no where"}},
    {"Overall", {"over all"}, kBeforeDeterminer, true},
    {"Overclocking", {"over clocking"}},
    {"Overload", {"over load"}},
    {"Overnight", {"over night"}},
    {"Postpone", {"post pone"}},
    {"Proofread", {"proof read"}},
    {"Regardless", {"regard less"}},
    {"Shortcoming", {"short coming"}},
    {"Shortcomings", {"short comings"}},
    {"Somebody", {"some body"}, kBeforeOf, true},
    {"Somehow", {"some how"}},
    {"Someone", {"some one"}, kBeforeOf},
    {"Somewhere", {"some where"}},
    {"Straightforward", {"straight forward"}},
    {"Tenfold", {"ten fold"}},
    {"There", {"the re"}},
    {"Therefore", {"there fore"}},
    {"Thereupon", {"there upon"}},
    {"Underclock", {"under clock"}},
    {"Upset", {"up set"}},
    {"Upward", {"up ward"}},
    {"Whereupon", {"where upon"}},
    {"Widespread", {"wide spread"}, kBeforeOf},
    {"Without", {"with out"}},
    {"Worldwide", {"world wide"}, kBeforeWeb},
    {"Worthwhile", {"worth while", "worth-while"}},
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

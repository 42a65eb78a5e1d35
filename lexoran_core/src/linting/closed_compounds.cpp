// The closed-compound table and its rules.
#include "linting/closed_compounds.h"

#include <memory>
#include <string>

#include "linting/map_phrase_linter.h"

namespace lexoran_core::linting::closed_compounds {

namespace {

// "every one of them" is each one of them, not everyone of them.
constexpr std::string_view kEveryOneOf[] = {"of"};

// In stored order (alphabetical but for Middleware before Meanwhile; the group orders its rules
// by name anyway).
constexpr ClosedCompound kClosedCompounds[] = {
    {"Anybody", {"any body"}},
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
    {"Everybody", {"every body"}},
    {"Everyone", {"every one"}, kEveryOneOf},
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
    {"Overall", {"over all"}},
    {"Overclocking", {"over clocking"}},
    {"Overload", {"over load"}},
    {"Overnight", {"over night"}},
    {"Postpone", {"post pone"}},
    {"Proofread", {"proof read"}},
    {"Regardless", {"regard less"}},
    {"Shortcoming", {"short coming"}},
    {"Shortcomings", {"short comings"}},
    {"Somebody", {"some body"}},
    {"Somehow", {"some how"}},
    {"Someone", {"some one"}},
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
    {"Widespread", {"wide spread"}},
    {"Without", {"with out"}},
    {"Worldwide", {"world wide"}},
    {"Worthwhile", {"worth while", "worth-while"}},
};

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run and callers
// need not copy the rows.
std::span<const ClosedCompound> table() { return kClosedCompounds; }

// Makes one phrase rule per table row, so a new compound needs just a new row. Each call builds a
// separate group with its own rule objects, which the caller owns.
LintGroup lint_group() {
    LintGroup group = LintGroup::empty();
    for (const ClosedCompound& row : kClosedCompounds) {
        std::string closed(row.name);
        // The row name doubles as the rule name and, with its first letter lowered, as the
        // replacement text: "Codebase" becomes "codebase", since 'C' - 'A' + 'a' is 'c'. This
        // arithmetic needs a name that is not empty and starts with an ASCII capital.
        closed[0] = static_cast<char>(closed[0] - 'A' + 'a');
        // A row holds one or two misspelled forms, and an empty second slot means there is just
        // one. "Keystroke" passes both "key stoke" and "key stroke", "Anybody" passes "any body"
        // alone. Without this test the empty slot would be handed to the linter as a phrase. The
        // span points into the static table, not at a temporary.
        std::span<const std::string_view> variants(row.variants.data(), row.variants[1].empty() ? 1 : 2);
        // not_before is filled for "Everyone" alone, with "of"; the other rows pass an empty list.
        auto rule = MapPhraseLinter::new_closed_compound(variants, closed, row.not_before);
        group.add(row.name, std::make_unique<MapPhraseLinter>(std::move(rule)));
    }
    // Comes after the loop, when all rows are in the group, so the rules of this group start
    // switched on.
    group.set_all_rules_to(true);
    return group;
}

}  // namespace lexoran_core::linting::closed_compounds

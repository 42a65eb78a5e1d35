// The curated configuration and the curated rule set: every configured name is registered and
// every registered one configured, each family registers its rules in the right form, and the
// configuration switches exactly the documented rules off.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "linting/lint_group.h"
#include "rules/curated.h"
#include "rules/curated_config.h"
#include "rules/families.h"
#include "rules/rill_rules.h"

namespace lexoran_core {
namespace {

using linting::CuratedMember;
using linting::HumanReadableBool;
using linting::HumanReadableGroup;
using linting::HumanReadableOneOfMany;
using linting::HumanReadableStructuredConfig;
using linting::LintGroup;
using linting::split_rule_name;

// The group is built on the first call and then shared as const by the tests that only read it. A
// test that adds a rule or flips a switch builds its own group with new_curated, so that its
// change can't reach the others.
const LintGroup& curated() {
    static const LintGroup group = linting::new_curated(spell::FstDictionary::DICT());
    return group;
}

const HumanReadableStructuredConfig& readable_curated() { return linting::curated_config::readable(); }

// Names are taken whether switched on or off, because the comparison with the registered names is
// about presence and not state.
std::set<std::string> configured_names() {
    std::set<std::string> out;
    for (const auto& [name, on] : curated().config.entries()) out.insert(name);
    return out;
}

// Five of these are the losing alternatives of the four choices (NoOxfordComma, PreferPled,
// PreferSnuck, ViciousCircleOrCycle, ViciousCycle). The other seven are plain switches stored off.
const std::set<std::string> kOff = {"SpelledNumbers", "PossessiveNoun", "AvoidContractions", "BoringWords",
                                    "MoreAdjective", "AnalogAcousticBike", "AnotherThinkComing", "NoOxfordComma",
                                    "PreferPled", "PreferSnuck", "ViciousCircleOrCycle", "ViciousCycle"};

TEST(CuratedConfiguration, SwitchesOffExactlyTheDocumentedRules) {
    const auto& config = curated().config;
    // This counts names, not settings: the 878 switches and the 9 names held by the four choices
    // give 887. A new rule changes this number and also the row of its group in the table of the
    // next test.
    EXPECT_EQ(config.size(), 887u);
    std::set<std::string> off;
    for (const auto& [name, on] : config.entries()) {
        if (!on) off.insert(name);
    }
    // Comparing whole sets catches both a rule switched off without being listed and a listed one
    // that came back on.
    EXPECT_EQ(off, kOff);
    // These are the winners of the four choices. Each must be on while its alternatives sit in
    // kOff.
    for (const char* chosen : {"OxfordComma", "PreferPleaded", "PreferSneaked", "ViciousCircle"}) {
        EXPECT_TRUE(config.is_rule_enabled(chosen)) << chosen;
    }
    // Asking about a name the configuration doesn't hold gives false.
    EXPECT_FALSE(config.is_rule_enabled("NoSuchRule"));
}

TEST(CuratedConfiguration, FifteenGroupsOfFlatSettings) {
    struct GroupRow {
        const char* label;
        std::size_t settings;
        // A choice is one setting but carries several names, so the two counts part only where a
        // group holds a choice. Punctuation and Spacing has 39 settings and 40 names because one
        // of its choices has two names.
        std::size_t names;
    };
    const GroupRow groups[] = {
        {"Proper Nouns", 22, 22},           {"Initialisms", 25, 25},
        {"Closed Compounds", 65, 65},       {"Phrase Corrections", 90, 90},
        {"Capitalization and Case", 10, 10}, {"Punctuation and Spacing", 39, 40},
        {"Numbers and Units", 28, 28},      {"Pronouns and Possession", 38, 38},
        {"Compounds and Hyphenation", 18, 18}, {"Spelling and Orthography", 68, 68},
        {"Style and Redundancy", 55, 55},   {"Grammar and Agreement", 108, 108},
        {"Word Choice and Usage", 266, 268}, {"Regionalisms and Dialect", 3, 3},
        {"Miscellaneous", 47, 49},
    };
    const auto& config = readable_curated();
    // The row count must match before the loop, which uses one index for both the table and the
    // settings.
    ASSERT_EQ(config.settings.size(), std::size(groups));
    ASSERT_TRUE(config.validate());
    std::size_t bools = 0;
    std::size_t choices = 0;
    for (std::size_t g = 0; g < std::size(groups); ++g) {
        const auto* group = std::get_if<HumanReadableGroup>(&config.settings[g].value);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->label, groups[g].label);
        EXPECT_FALSE(group->description.empty());
        EXPECT_EQ(group->child.settings.size(), groups[g].settings) << groups[g].label;
        std::size_t names = 0;
        for (const auto& setting : group->child.settings) {
            // Groups go one level deep only. With a nested group ruled out and choices taken by
            // the branch below, what remains is read as a switch, and std::get throws if it is
            // anything else.
            ASSERT_FALSE(std::holds_alternative<HumanReadableGroup>(setting.value));
            if (const auto* choice = std::get_if<HumanReadableOneOfMany>(&setting.value)) {
                ++choices;
                names += choice->names.size();
                // The name a choice has selected is the first one it lists.
                EXPECT_EQ(choice->name, choice->names.front());
                ASSERT_TRUE(choice->labels);
            } else {
                ++bools;
                ++names;
                EXPECT_TRUE(std::get<HumanReadableBool>(setting.value).label.has_value());
            }
        }
        EXPECT_EQ(names, groups[g].names) << groups[g].label;
    }
    // 878 switches and 4 choices make 882, the sum of the settings column above.
    EXPECT_EQ(bools, 878u);
    EXPECT_EQ(choices, 4u);
}

TEST(CuratedConfiguration, LabelsAreTheSplitNamesSaveTheListedOnes) {
    // The last capital of a run opens the next word when a small letter follows. In "AWaysToGo"
    // the W starts "Ways" and leaves "A" alone, and in "USUniversities" the second U starts
    // "Universities" and leaves "US" whole.
    EXPECT_EQ(split_rule_name("AWaysToGo"), "A Ways To Go");
    EXPECT_EQ(split_rule_name("USUniversities"), "US Universities");
    EXPECT_EQ(split_rule_name("IDontKnow"), "I Dont Know");

    // A sample of labels that splitting the name can't be relied on to give: they add punctuation,
    // change case or wording, or, as with BareBones, keep the name in one piece.
    const std::map<std::string, std::string> some_exceptions = {
        {"OnTheOtherHand", "On the Other Hand"}, {"BainBane", "Bain / Bane"},
        {"ClaimToFame", "Claim for Fame"},       {"Catch22", "Catch-22"},
        {"Theres", "There's"},                   {"PreferPleaded", "Prefer ‘Pleaded’"},
        {"OutOfTheWindow", "Out (of) the Window"}, {"BareBones", "BareBones"},
    };
    std::map<std::string, std::string> labels;
    for (const auto& group : readable_curated().settings) {
        for (const auto& setting : std::get<HumanReadableGroup>(group.value).child.settings) {
            if (const auto* rule = std::get_if<HumanReadableBool>(&setting.value)) {
                labels[rule->name] = *rule->label;
            } else {
                const auto& choice = std::get<HumanReadableOneOfMany>(setting.value);
                // Names and labels of a choice run in parallel, so the label at index i belongs to
                // the name at index i.
                for (std::size_t i = 0; i < choice.names.size(); ++i) labels[choice.names[i]] = (*choice.labels)[i];
            }
        }
    }
    std::size_t others = 0;
    for (const auto& [name, label] : labels) {
        if (label != split_rule_name(name)) ++others;
    }
    // The exact count guards the labels not sampled above: one exception added or lost in the
    // stored configuration shows up here even if its rule isn't in the short list.
    EXPECT_EQ(others, 60u);
    for (const auto& [name, label] : some_exceptions) EXPECT_EQ(labels.at(name), label);
}

// Each rule names its group, and the group stores only what differs from "on, labelled with the
// split name, in alphabetical order"; an exception for a rule the group does not hold, a rule of a
// group the configuration does not have and a group no rule names are refused.
TEST(CuratedConfiguration, TheStoredFormExpandsItsExceptions) {
    HumanReadableStructuredConfig out;
    // The members are out of alphabetical order on purpose, "apart" starts with a small letter,
    // and Yonder stands twice in the same group, so the order and the count checked below must
    // come from the parser and not from this list.
    const CuratedMember members[] = {{"Theres", "g"},        {"SpelledNumbers", "g"}, {"NoOxfordComma", "g"},
                                     {"OxfordComma", "g"},   {"AWaysToGo", "g"},      {"Yonder", "h"},
                                     {"apart", "h"},         {"Zeal", "h"},           {"Yonder", "h"}};
    const char* groups = R"({"groups": [{"key": "g", "label": "G", "description": "d",
        "off": ["SpelledNumbers"], "choices": {"OxfordComma": ["NoOxfordComma"]},
        "labels": {"Theres": "There's", "NoOxfordComma": "No Serial Comma"}},
        {"key": "h", "label": "H", "description": "e", "before": {"Zeal": "apart"}}]})";
    // The parser returns the error text, so an empty optional means success.
    ASSERT_EQ(HumanReadableStructuredConfig::parse_curated(groups, members, out), std::nullopt);
    ASSERT_EQ(out.settings.size(), 2u);
    const auto& settings = std::get<HumanReadableGroup>(out.settings[0].value).child.settings;
    // Group "g" has five members but four settings, since NoOxfordComma is folded into the choice
    // keyed by OxfordComma.
    ASSERT_EQ(settings.size(), 4u);
    const auto& ways = std::get<HumanReadableBool>(settings[0].value);
    EXPECT_EQ(ways.name, "AWaysToGo");
    EXPECT_TRUE(ways.state);
    EXPECT_EQ(ways.label, "A Ways To Go");
    const auto& comma = std::get<HumanReadableOneOfMany>(settings[1].value);
    // The key of the choice comes first and is the selected name; the alternatives listed under it
    // follow.
    EXPECT_EQ(comma.names, (std::vector<std::string>{"OxfordComma", "NoOxfordComma"}));
    EXPECT_EQ(comma.name, "OxfordComma");
    // Exceptions apply name by name inside a choice: OxfordComma has none and gets its split name,
    // NoOxfordComma takes the stored label.
    EXPECT_EQ(comma.labels, (std::vector<std::string>{"Oxford Comma", "No Serial Comma"}));
    EXPECT_EQ(std::get<HumanReadableBool>(settings[2].value).name, "SpelledNumbers");
    EXPECT_FALSE(std::get<HumanReadableBool>(settings[2].value).state);
    EXPECT_EQ(std::get<HumanReadableBool>(settings[3].value).label, "There's");
    // Alphabetical ignoring case, a rule listed twice once, and one stored before another.
    std::vector<std::string> order;
    for (const auto& setting : std::get<HumanReadableGroup>(out.settings[1].value).child.settings) {
        order.push_back(std::get<HumanReadableBool>(setting.value).name);
    }
    // Ignoring case gives apart, Yonder, Zeal; the "before" entry then moves Zeal in front of
    // apart. A plain byte comparison would have put both capitalised names ahead of apart.
    EXPECT_EQ(order, (std::vector<std::string>{"Zeal", "apart", "Yonder"}));

    struct Refused {
        const char* exceptions;
        const char* said;
    };
    // Each row is a fragment of JSON put into one group, with the part of the message that names
    // the rule and the role it was given. The second row shows that an alternative of a choice
    // can't also be stored off, even though the group lists it.
    const Refused refused[] = {
        {R"("off": ["Elsewhere"])", "\"Elsewhere\" (stored off)"},
        {R"("off": ["NoOxfordComma"], "choices": {"OxfordComma": ["NoOxfordComma"]})", "\"NoOxfordComma\" (stored off)"},
        {R"("labels": {"Elsewhere": "E"})", "\"Elsewhere\" (labelled)"},
        {R"("choices": {"Elsewhere": ["OxfordComma"]})", "\"Elsewhere\" (a choice)"},
        {R"("choices": {"OxfordComma": ["Elsewhere"]})", "\"Elsewhere\" (chosen against)"},
        {R"("before": {"Elsewhere": "OxfordComma"})", "\"Elsewhere\" (stored before another)"},
        {R"("before": {"OxfordComma": "Elsewhere"})", "\"Elsewhere\" (stored after another)"},
    };
    const CuratedMember comma_members[] = {{"OxfordComma", "g"}, {"NoOxfordComma", "g"}};
    for (const auto& row : refused) {
        const std::string text = std::string(R"({"groups": [{"key": "g", "label": "G", "description": "d", )") +
                                 row.exceptions + "}]}";
        auto error = HumanReadableStructuredConfig::parse_curated(text, comma_members, out);
        ASSERT_TRUE(error) << row.exceptions;
        EXPECT_NE(error->find(row.said), std::string::npos) << *error;
    }
    const std::string two_groups = R"({"groups": [{"key": "g", "label": "G", "description": "d"},
        {"key": "h", "label": "H", "description": "e"}]})";
    struct Unheld {
        std::vector<CuratedMember> members;
        const char* said;
    };
    // The second row differs from the doubled Yonder above: a repeat within one group is accepted,
    // the same rule in two groups is not. The third message names the group by its label "H", not
    // by its key.
    const Unheld unheld[] = {
        {{{"OxfordComma", "g"}, {"Zeal", "h"}, {"Stray", "k"}},
         "\"Stray\" is listed in the group \"k\", which the configuration does not have"},
        {{{"OxfordComma", "g"}, {"Zeal", "h"}, {"OxfordComma", "h"}},
         "\"OxfordComma\" is listed in both \"g\" and \"h\""},
        {{{"OxfordComma", "g"}}, "no rule is listed in the group \"H\""},
    };
    for (const auto& row : unheld) {
        auto error = HumanReadableStructuredConfig::parse_curated(two_groups, row.members, out);
        ASSERT_TRUE(error) << row.said;
        EXPECT_NE(error->find(row.said), std::string::npos) << *error;
    }
    // A group without a "key" is refused too, as members are matched to groups by it.
    EXPECT_TRUE(HumanReadableStructuredConfig::parse_curated(R"({"groups": [{"label": "G", "description": "d"}]})",
                                                             comma_members, out));
}

TEST(CuratedRuleSet, EveryConfiguredNameIsRegistered) {
    std::set<std::string> registered;
    for (std::string_view name : curated().iter_keys()) {
        // The insertion fails on a name already seen, which catches one name registered in two
        // forms, since iter_keys is read here as a single list.
        EXPECT_TRUE(registered.insert(std::string(name)).second) << name << " is registered twice";
    }
    const auto configured = configured_names();
    std::vector<std::string> stray;
    // The algorithm needs sorted ranges, which std::set gives. Names found on one side only,
    // whichever side it is, end up in the same list.
    std::set_symmetric_difference(registered.begin(), registered.end(), configured.begin(), configured.end(),
                                  std::back_inserter(stray));
    EXPECT_TRUE(stray.empty()) << "not both configured and registered: " << ::testing::PrintToString(stray);
}

// Every hand-written rule the families export, in their order.
std::vector<linting::families::Rule> hand_written_rules() {
    std::vector<linting::families::Rule> out;
    for (auto family : linting::families::kAll) {
        for (const auto& rule : family()) out.push_back(rule);
    }
    return out;
}

TEST(CuratedRuleSet, EachRuleIsRegisteredInItsForm) {
    const auto& group = curated();
    for (const auto& rule : hand_written_rules()) {
        const auto name = rule.registered_name();
        // The two checks together demand exactly one home: a rule found in both maps, or in
        // neither, fails one of them.
        EXPECT_EQ(group.linters().contains(name), rule.plain) << name;
        EXPECT_EQ(group.chunk_expr_linters().contains(name), !rule.plain) << name;
    }
    // The loop above trusts the rule's own plain flag. These lists fix the form by name, so a flag
    // changed together with the registration is still noticed.
    for (const char* plain : {"Anybody", "Worthwhile", "BeBiased", "BeWorried", "MayOfPronoun", "AdjectiveOfA", "AnA",
                              "BestOfAllTime", "SpellCheck", "PossessiveNoun", "WrongApostrophe"}) {
        EXPECT_TRUE(group.linters().contains(plain)) << plain;
    }
    for (const char* chunk : {"AsFarAsIKnow", "Ado", "AwaitFor", "Americas", "USUniversities", "ACoupleMore", "HeDos",
                              "APart", "BoringWords", "HelpedPast", "SplitWords", "WrongNegative"}) {
        EXPECT_TRUE(group.chunk_expr_linters().contains(chunk)) << chunk;
    }
    EXPECT_TRUE(group.sentence_expr_linters().contains("IncludingButNotLimitedToPunctuation"));
}

TEST(CuratedRuleSet, TheFamiliesHoldTheDocumentedHandWrittenRules) {
    std::size_t plain = 0;
    std::set<std::string_view> names;
    const auto rules = hand_written_rules();
    for (const auto& rule : rules) {
        plain += rule.plain;
        EXPECT_TRUE(names.insert(rule.registered_name()).second) << rule.registered_name() << " is exported twice";
        // A rule comes either from a table row or from a maker function. Having both sources, or
        // neither, fails.
        EXPECT_NE(rule.row != nullptr, rule.make != nullptr || rule.make_chunk != nullptr) << rule.registered_name();
    }
    EXPECT_EQ(rules.size(), 333u);
    // The flag adds 0 or 1 per rule, so 60 plain rules leave 273 that run on chunks.
    EXPECT_EQ(plain, 60u);
}

TEST(CuratedRuleSet, ATakenNameKeepsTheFamilysRule) {
    LintGroup group = linting::new_curated(spell::FstDictionary::DICT());
    // The address identifies the rule object, so the comparison after add shows that the first one
    // stayed in place and was not swapped for the empty group.
    const auto* before = group.linters().at("Anybody").get();
    group.add("Anybody", std::make_unique<LintGroup>(LintGroup::empty()));
    EXPECT_EQ(group.linters().at("Anybody").get(), before);
    ASSERT_TRUE(group.duplicate_names());
    EXPECT_EQ(*group.duplicate_names(), std::vector<std::string>{"Anybody"});
}

TEST(CuratedRuleSet, NoNameIsRegisteredTwice) {
    const auto& duplicates = curated().duplicate_names();
    // The message is built only when the check fails, which is when the optional holds a list, so
    // the dereference doesn't run on an empty one.
    EXPECT_FALSE(duplicates) << "registered again: " << ::testing::PrintToString(*duplicates);
}

// A sub-group is registered whole: a missing member would pass unseen under the group's name.
TEST(CuratedRuleSet, EachRegisteredSubGroupHoldsAllItsMembers) {
    // The expected members come from the rule texts and not from the registered group, so the two
    // sides are gathered separately. Texts with an empty group name belong to no sub-group and are
    // left out.
    std::map<std::string_view, std::set<std::string_view>> members;
    for (const auto& text : linting::rill_rules::rule_texts()) {
        if (!text.group.empty()) members[text.group].insert(text.name);
    }
    std::size_t registered = 0;
    for (const auto& [name, expected] : members) {
        auto found = curated().linters().find(name);
        ASSERT_NE(found, curated().linters().end()) << name;
        ++registered;
        const auto* sub_group = dynamic_cast<const LintGroup*>(found->second.get());
        ASSERT_NE(sub_group, nullptr) << name;
        auto keys = sub_group->iter_keys();
        EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()), expected) << name;
        // A member that is present but switched off would be as silent as a missing one.
        for (std::string_view member : keys) EXPECT_TRUE(sub_group->config.is_rule_enabled(member)) << member;
    }
    // If no text named a group, the loop would check nothing and still pass; this makes that case
    // fail.
    EXPECT_GE(registered, 1u);
}

TEST(CuratedRuleSet, BuiltSetsAreIndependent) {
    LintGroup first = linting::new_curated(spell::FstDictionary::DICT());
    LintGroup second = linting::new_curated(spell::FstDictionary::DICT());
    first.config.set_rule_enabled("Anybody", false);
    EXPECT_TRUE(second.config.is_rule_enabled("Anybody"));
    PlainEnglish parser;
    const auto document = Document::new_basic_tokenize("Is any body there?", parser);
    // A rule that is switched off has no entry at all in the result, not an empty one, hence the
    // count of 0. In the second set the same sentence gives one finding, for "any body".
    EXPECT_EQ(first.organized_lints(document).count("Anybody"), 0u);
    EXPECT_EQ(second.organized_lints(document).at("Anybody").size(), 1u);
}

}  // namespace
}  // namespace lexoran_core

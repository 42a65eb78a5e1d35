// Flat rule configurations, and the grouped JSON form: reading, validation, flattening.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "linting/flat_config.h"
#include "linting/structured_config.h"

namespace lexoran_core {
namespace {

using linting::FlatConfig;
using linting::HumanReadableStructuredConfig;
using linting::StructuredConfig;

// Checks the flat map of rule names to on or off, then the grouped JSON form that is turned into
// it. The flat tests cover lookup, merging, and two ways to notice change: a revision that is new
// after each change, and a hash that follows the entries. The grouped tests mostly go through one
// helper, which parses the JSON, validates it, converts each setting and flattens the result.
// Parsing reports faults of form, while validation reports choices that do not fit their lists.
std::uint64_t hash_of(const FlatConfig& config) {
    // Every call starts a new hasher from the same seed, so two results differ only through what
    // the configuration feeds in.
    common::Hasher hasher(7);
    config.hash(hasher);
    return hasher.finish();
}

TEST(FlatConfig, AbsentAndUnsetNamesAreOff) {
    FlatConfig config;
    EXPECT_FALSE(config.is_rule_enabled("SpellCheck"));
    config.set_rule_enabled("SpellCheck", true);
    config.set_rule_enabled("OxfordComma", false);
    EXPECT_TRUE(config.is_rule_enabled("SpellCheck"));
    EXPECT_FALSE(config.is_rule_enabled("OxfordComma"));
    // Names are matched with their case.
    EXPECT_FALSE(config.is_rule_enabled("spellcheck"));

    config.unset_rule_enabled("SpellCheck");
    EXPECT_FALSE(config.is_rule_enabled("SpellCheck"));
    config.unset_rule_enabled("NeverSet");
    // The entry left is "OxfordComma", stored as false. Unsetting removed "SpellCheck", and
    // unsetting a name that was not there added nothing.
    EXPECT_EQ(config.size(), 1u);
}

// Revisions are compared with all those seen so far, not just the last one, so a value coming back
// later would fail too.
TEST(FlatConfig, EveryChangeCopyAndAssignmentTakesANewRevision) {
    FlatConfig config;
    std::set<std::uint64_t> seen{config.revision()};
    // insert() reports true only for a value not yet in the set and records it in the same step,
    // so each check also prepares the next.
    auto is_new = [&](const FlatConfig& c) { return seen.insert(c.revision()).second; };
    const auto before = config.revision();
    EXPECT_FALSE(config.is_rule_enabled("A"));
    EXPECT_EQ(config.revision(), before);  // reading changes nothing
    config.set_rule_enabled("A", true);
    EXPECT_TRUE(is_new(config));
    config.set_rule_enabled("A", true);  // the same value: still a new revision, never a reused one
    EXPECT_TRUE(is_new(config));
    // "B" has no entry, and the merge below brings none, yet both calls count as changes.
    config.unset_rule_enabled("B");
    EXPECT_TRUE(is_new(config));
    config.merge_from(FlatConfig());
    EXPECT_TRUE(is_new(config));
    FlatConfig copy = config;
    EXPECT_TRUE(is_new(copy));
    // Equality looks at the entries and not the revision, which has just been shown to differ.
    EXPECT_EQ(copy, config);
    FlatConfig other;
    other = copy;
    EXPECT_TRUE(is_new(other));
    FlatConfig moved = std::move(other);
    EXPECT_TRUE(is_new(moved));
    // Reads the object after the move, so the move has to leave its revision readable and renewed.
    EXPECT_TRUE(is_new(other));  // the moved-from object's entries changed too
    config = std::move(moved);
    EXPECT_TRUE(is_new(config));
    EXPECT_TRUE(is_new(moved));
    EXPECT_TRUE(config.is_rule_enabled("A"));
}

// "A" is in both and takes the incoming false, "B" is only in the target and stays, and "C" is
// added, which makes three entries.
TEST(FlatConfig, MergeOverwritesWithTheOthersEntries) {
    FlatConfig config;
    config.set_rule_enabled("A", true);
    config.set_rule_enabled("B", true);
    FlatConfig other;
    other.set_rule_enabled("A", false);
    other.set_rule_enabled("C", true);
    config.merge_from(std::move(other));
    EXPECT_FALSE(config.is_rule_enabled("A"));
    EXPECT_TRUE(config.is_rule_enabled("B"));
    EXPECT_TRUE(config.is_rule_enabled("C"));
    EXPECT_EQ(config.size(), 3u);
}

TEST(FlatConfig, HashFollowsEveryChange) {
    FlatConfig config;
    config.set_rule_enabled("A", true);
    config.set_rule_enabled("B", false);
    const auto first = hash_of(config);
    EXPECT_EQ(hash_of(config), first);
    config.set_rule_enabled("B", true);
    EXPECT_NE(hash_of(config), first);
    config.set_rule_enabled("B", false);
    // Restoring the old value restores the hash although the revision has moved on, so the hash
    // cannot depend on the revision.
    EXPECT_EQ(hash_of(config), first);
    config.unset_rule_enabled("B");
    // A missing entry hashes differently from one set to false, even though both read as off.
    EXPECT_NE(hash_of(config), first);
}

// Gives nullopt when any stage refuses the input. Only a parse error also fails the running test,
// so callers must pass JSON that parses.
std::optional<FlatConfig> flatten(const std::string& json) {
    HumanReadableStructuredConfig readable;
    // parse() returns the error, so a filled optional means failure and an empty one means that
    // readable was filled.
    if (auto error = HumanReadableStructuredConfig::parse(json, readable)) {
        ADD_FAILURE() << error->text();
        return std::nullopt;
    }
    if (!readable.validate()) return std::nullopt;
    StructuredConfig config;
    for (const auto& setting : readable.settings) {
        auto converted = setting.to_setting();
        if (!converted) return std::nullopt;
        config.settings.push_back(std::move(*converted));
    }
    return config.to_flat_config();
}

TEST(StructuredConfig, OneOfManyTurnsOnOnlyTheChosenName) {
    auto chosen = flatten(R"({"settings": [{"OneOfMany": {"names": ["A", "B"], "name": "B", "labels": ["a", "b"]}}]})");
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(chosen->is_rule_enabled("A"));
    EXPECT_TRUE(chosen->is_rule_enabled("B"));
    // The names not chosen are written as false entries rather than left out; size() is what tells
    // these apart, since both read as off.
    EXPECT_EQ(chosen->size(), 2u);

    auto none = flatten(R"({"settings": [{"OneOfMany": {"names": ["A", "B"]}}]})");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), 2u);
    EXPECT_FALSE(none->is_rule_enabled("A"));
    EXPECT_FALSE(none->is_rule_enabled("B"));
}

// Each text must parse and then fail validation: a name outside the list, one differing in case, a
// choice from an empty list, and label counts that differ from the name counts, the last inside a
// group to show that validation descends.
TEST(StructuredConfig, InvalidChoicesFailValidation) {
    for (const char* json : {
             R"({"settings": [{"OneOfMany": {"names": ["A", "B"], "name": "C"}}]})",
             R"({"settings": [{"OneOfMany": {"names": ["A", "B"], "name": "a"}}]})",
             R"({"settings": [{"OneOfMany": {"names": [], "name": "A"}}]})",
             R"({"settings": [{"OneOfMany": {"names": ["A", "B"], "labels": ["only one"]}}]})",
             R"({"settings": [{"Group": {"description": "d", "child": {"settings": [
                 {"OneOfMany": {"names": ["A"], "labels": []}}]}}}]})",
         }) {
        HumanReadableStructuredConfig readable;
        ASSERT_EQ(HumanReadableStructuredConfig::parse(json, readable), std::nullopt) << json;
        EXPECT_FALSE(readable.validate()) << json;
    }
    // Built by hand because the JSON form gives its choice by name and cannot hold an index. With
    // two names the valid indexes are 0 and 1, so 2 is just past the end, and flattening refuses
    // it as well.
    StructuredConfig bad_index{{linting::Setting{linting::OneOfManySetting{2, {"A", "B"}, {"a", "b"}}}}};
    EXPECT_FALSE(bad_index.validate());
    EXPECT_EQ(bad_index.to_flat_config(), std::nullopt);
}

// Accepted here are null labels, unknown fields with nested values, structs written as arrays in
// field order, and whitespace after the end.
TEST(StructuredConfig, ReadingAcceptsWhatTheFormatAllows) {
    struct Case {
        const char* json;
        const char* on;
    };
    const Case cases[] = {
        {R"({"settings": [{"Bool": {"name": "A", "state": true}}]})", "A"},
        {R"({"settings": [{"Bool": {"name": "A", "state": true, "label": null, "note": [1, {"x": 2}]}}], "extra": 0})", "A"},
        {R"({"settings": [{"Bool": ["A", true, "A label"]}]})", "A"},
        {R"({"settings": [{"Group": {"description": "d", "child": {"settings": [{"Bool": {"name": "A", "state": true}}]}}}]})",
         "A"},
        {R"({"settings": [{"OneOfMany": [["A", "B"], "A", null]}]}  )" "\n\t\r", "A"},
    };
    for (const auto& c : cases) {
        auto config = flatten(c.json);
        ASSERT_TRUE(config) << c.json;
        EXPECT_TRUE(config->is_rule_enabled(c.on)) << c.json;
    }

    HumanReadableStructuredConfig readable;
    ASSERT_EQ(HumanReadableStructuredConfig::parse(
                  R"({"settings": [{"Group": {"description": "d", "child": {"settings": []}}}]})", readable),
              std::nullopt);
    auto group = readable.settings.front().to_setting();
    ASSERT_TRUE(group);
    // The group above gives no label, and conversion turns that into an empty string.
    EXPECT_EQ(std::get<linting::GroupSetting>(group->value).label, "");
}

// A setting must be an object with exactly one key, its variant, so two keys and none are both
// length errors. Anything but whitespace after the closing brace is refused.
TEST(StructuredConfig, ReadingErrors) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({})", "missing field `settings`"},
        {R"({"settings": [{"Group": {"label": "g", "child": {"settings": []}}}]})", "missing field `description`"},
        {R"({"settings": [{"Group": {"label": "g", "description": "d"}}]})", "missing field `child`"},
        {R"({"settings": [{"Group": {"description": "d", "child": {}}}]})", "missing field `settings`"},
        {R"({"settings": [{"Bool": {"name": "A"}}]})", "missing field `state`"},
        {R"({"settings": [{"OneOfMany": {"name": "A"}}]})", "missing field `names`"},
        {R"({"settings": [{"Bool": {"name": "A", "name": "B", "state": true}}]})", "duplicate field `name`"},
        {R"({"settings": [], "settings": []})", "duplicate field `settings`"},
        {R"({"settings": [{"Switch": {"name": "A"}}]})", "unknown variant `Switch`"},
        {R"({"settings": [{"Bool": {"name": "A", "state": true}, "Group": {}}]})", "invalid length 2"},
        {R"({"settings": [{}]})", "invalid length 0"},
        {R"({"settings": [{"Bool": {"name": "A", "state": "yes"}}]})", "invalid type"},
        {R"({"settings": []} x)", "trailing characters"},
        {R"({"settings": []}})", "trailing characters"},
    };
    for (const auto& c : cases) {
        HumanReadableStructuredConfig readable;
        auto error = HumanReadableStructuredConfig::parse(c.json, readable);
        ASSERT_TRUE(error) << c.json;
        // Looks for a part of the message, so the error may carry more text around it.
        EXPECT_NE(error->text().find(c.error), std::string::npos) << c.json << " gave " << error->text();
    }
}

// Settings apply in written order, with a group's children at the group's place: "B" is off until
// its group turns it on, and "C" is turned on by its group and then off by the last line.
TEST(StructuredConfig, LaterSettingsWinAndGroupsApplyInPlace) {
    auto config = flatten(R"({"settings": [
        {"Bool": {"name": "A", "state": true}},
        {"Bool": {"name": "A", "state": false}},
        {"Bool": {"name": "B", "state": false}},
        {"Group": {"description": "d", "child": {"settings": [{"Bool": {"name": "B", "state": true}}]}}},
        {"Group": {"description": "d", "child": {"settings": [{"Bool": {"name": "C", "state": true}}]}}},
        {"Bool": {"name": "C", "state": false}}
    ]})");
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->is_rule_enabled("A"));
    EXPECT_TRUE(config->is_rule_enabled("B"));
    EXPECT_FALSE(config->is_rule_enabled("C"));
    // Six settings leave three entries, because a repeated name overwrites its earlier one.
    EXPECT_EQ(config->size(), 3u);
}

}  // namespace
}  // namespace lexoran_core

// Reading, validating and flattening grouped rule configurations.
#include "linting/structured_config.h"

#include <algorithm>
#include <array>


namespace lexoran_core::linting {

namespace json = common::json;

// ---- Reading.

namespace {

// The record is a function-local static: it is built on the first call and reused by later ones. A
// missing label is accepted and leaves the optional empty.
void read_value(json::Reader& reader, HumanReadableBool& out) {
    static const json::Record<HumanReadableBool> record("HumanReadableBool", {
        json::required("name", &HumanReadableBool::name),
        json::required("state", &HumanReadableBool::state),
        json::optional("label", &HumanReadableBool::label),
    });
    record.read(reader, out);
}

// Only the names are required here. Whether the chosen name is among them and the labels match
// them in number is not a matter of form, so it is left to validate.
void read_value(json::Reader& reader, HumanReadableOneOfMany& out) {
    static const json::Record<HumanReadableOneOfMany> record("HumanReadableOneOfMany", {
        json::required("names", &HumanReadableOneOfMany::names),
        json::optional("name", &HumanReadableOneOfMany::name),
        json::optional("labels", &HumanReadableOneOfMany::labels),
    });
    record.read(reader, out);
}

// Reading recurses through the child: its settings go through the overload for
// HumanReadableSetting, which comes back here for a group inside a group.
void read_value(json::Reader& reader, HumanReadableGroup& out) {
    static const json::Record<HumanReadableGroup> record("HumanReadableGroup", {
        json::optional("label", &HumanReadableGroup::label),
        json::required("description", &HumanReadableGroup::description),
        json::required("child", &HumanReadableGroup::child),
    });
    record.read(reader, out);
}

// The order is tied to the switch in the reader of HumanReadableSetting, which works on the
// position found here: 0 is Bool, 1 is OneOfMany and anything else is read as a Group. A new name
// needs its own case there, or it would be read as a group.
constexpr std::array<std::string_view, 3> kVariants = {"Bool", "OneOfMany", "Group"};

}  // namespace

void read_value(json::Reader& reader, HumanReadableStructuredConfig& out) {
    static const json::Record<HumanReadableStructuredConfig> record("HumanReadableStructuredConfig", {
        json::required("settings", &HumanReadableStructuredConfig::settings),
    });
    record.read(reader, out);
}

// An object with exactly one key, the variant's name, holding the variant's fields.
void read_value(json::Reader& reader, HumanReadableSetting& out) {
    static const std::string expected = json::errors::expected_enum("HumanReadableSetting");
    if (!reader.begin_object(expected)) return;
    auto key = reader.next_key();
    if (!key) {
        // No key means either an empty object or a reader that has already failed. Only the empty
        // object gets the length error, so an earlier, more exact error is kept.
        if (!reader.failed()) reader.fail(json::errors::invalid_length(0, "a map with one variant key"));
        return;
    }
    // The comparison is exact, so "bool" is refused as an unknown variant.
    auto variant = std::find(kVariants.begin(), kVariants.end(), *key);
    if (variant == kVariants.end()) {
        reader.fail(json::errors::unknown_variant(*key, kVariants));
        return;
    }
    switch (variant - kVariants.begin()) {
        // The alternative is put into the variant first and its fields are then read in place, so
        // after a failure the setting may hold a partly filled value.
        case 0: read_value(reader, out.value.emplace<HumanReadableBool>()); break;
        case 1: read_value(reader, out.value.emplace<HumanReadableOneOfMany>()); break;
        default: read_value(reader, out.value.emplace<HumanReadableGroup>()); break;
    }
    if (reader.failed()) return;
    // Asking for another key checks that the object had only one. The error reports length 2
    // however many more keys follow, since reading stops at the second.
    if (reader.next_key()) {
        reader.fail(json::errors::invalid_length(2, "a map with one variant key"));
        return;
    }
    reader.end_object();
}

std::optional<json::Error> HumanReadableStructuredConfig::parse(std::string_view text,
                                                                HumanReadableStructuredConfig& out) {
    return json::parse(text, out);
}

// ---- The readable form: validation and conversion.

namespace {

// Names {"A", "B"} with the single label {"x"} fail on the count, and a chosen "a" fails because
// names are compared exactly. A choice with neither labels nor a chosen name passes, even when it
// has no names.
bool choice_is_valid(const HumanReadableOneOfMany& choice) {
    if (choice.labels && choice.labels->size() != choice.names.size()) return false;
    if (choice.name) {
        return std::find(choice.names.begin(), choice.names.end(), *choice.name) != choice.names.end();
    }
    return true;
}

}  // namespace

// Groups are checked to any depth by calling this again on their child. A single rule has nothing
// to check, and an empty list of settings is valid.
bool HumanReadableStructuredConfig::validate() const {
    return std::all_of(settings.begin(), settings.end(), [](const HumanReadableSetting& setting) {
        if (const auto* choice = std::get_if<HumanReadableOneOfMany>(&setting.value)) return choice_is_valid(*choice);
        if (const auto* group = std::get_if<HumanReadableGroup>(&setting.value)) return group->child.validate();
        return true;
    });
}

// A choice's label count is not compared here; StructuredConfig::validate does that on the result.
// Within a group the child is validated first, so there a wrong count gives none.
std::optional<Setting> HumanReadableSetting::to_setting() const {
    if (const auto* rule = std::get_if<HumanReadableBool>(&value)) {
        // The readable label is dropped, as BoolSetting has no place for one.
        return Setting{BoolSetting{rule->name, rule->state}};
    }
    if (const auto* choice = std::get_if<HumanReadableOneOfMany>(&value)) {
        OneOfManySetting out;
        if (choice->name) {
            auto found = std::find(choice->names.begin(), choice->names.end(), *choice->name);
            if (found == choice->names.end()) return std::nullopt;
            // The chosen name becomes its position: "B" in {"A", "B", "C"} gives 1. For a name
            // listed twice the first position is taken.
            out.name = static_cast<std::size_t>(found - choice->names.begin());
        }
        out.names = choice->names;
        // Without labels the names stand in for them, which keeps the one label per name that the
        // structured form requires.
        out.labels = choice->labels ? *choice->labels : choice->names;
        return Setting{std::move(out)};
    }
    const auto& group = std::get<HumanReadableGroup>(value);
    // This covers the whole subtree before anything is converted, so one bad setting deep inside
    // leaves no half-built group.
    if (!group.child.validate()) return std::nullopt;
    GroupSetting out{group.label.value_or(""), group.description, {}};
    for (const auto& child : group.child.settings) {
        auto converted = child.to_setting();
        if (!converted) return std::nullopt;
        out.child.settings.push_back(std::move(*converted));
    }
    return Setting{std::move(out)};
}

// ---- The structured form.

bool StructuredConfig::validate() const {
    // The counts are compared first, so the index may then be tested against either list. With
    // three names and three labels, index 2 passes and index 3 fails.
    return std::all_of(settings.begin(), settings.end(), [](const Setting& setting) {
        if (const auto* choice = std::get_if<OneOfManySetting>(&setting.value)) {
            if (choice->labels.size() != choice->names.size()) return false;
            return !choice->name || *choice->name < choice->labels.size();
        }
        if (const auto* group = std::get_if<GroupSetting>(&setting.value)) return group->child.validate();
        return true;
    });
}

std::optional<FlatConfig> StructuredConfig::to_flat_config() const {
    // Checked before any rule is set, so a caller gets the full configuration or none. Each nested
    // group checks its own child again when it is flattened.
    if (!validate()) return std::nullopt;
    FlatConfig out;
    for (const auto& setting : settings) {
        if (const auto* rule = std::get_if<BoolSetting>(&setting.value)) {
            out.set_rule_enabled(rule->name, rule->state);
        } else if (const auto* choice = std::get_if<OneOfManySetting>(&setting.value)) {
            // Every name is written, not just the chosen one, so the choice also settles rules
            // that earlier settings touched. With index 1 in {A, B, C}, A is off, B on and C off;
            // an empty index equals no i, so all are off.
            for (std::size_t i = 0; i < choice->names.size(); ++i) {
                out.set_rule_enabled(choice->names[i], choice->name == i);
            }
        } else {
            // The child is flattened by itself and merged at the group's place in the list, which
            // keeps the rule that later settings win across group borders.
            auto child = std::get<GroupSetting>(setting.value).child.to_flat_config();
            if (!child) return std::nullopt;
            out.merge_from(std::move(*child));
        }
    }
    return out;
}

}  // namespace lexoran_core::linting

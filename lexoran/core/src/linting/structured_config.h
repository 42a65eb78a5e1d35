// The grouped, labelled form of a rule configuration, its JSON text, and its flattening into the
// configuration a lint group runs by. The engine's default configuration (the curated one) is
// embedded in a shorter form of its own that reads into this one; labels and descriptions are
// carried along but decide nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/json.h"
#include "linting/flat_config.h"

namespace lexoran_core::linting {

struct Setting;

struct StructuredConfig {
    std::vector<Setting> settings;

    // The embedded curated configuration, read once per process; a defect in it stops the program.
    static StructuredConfig curated();

    // Every choice has one label per name and, when it has a chosen index, a label at it.
    bool validate() const;
    // Later settings override earlier ones for the same rule; none when validate fails.
    std::optional<FlatConfig> to_flat_config() const;
};

// One rule, on or off.
struct BoolSetting {
    std::string name;
    bool state = false;
};

// A choice among rules: the one at `name` is on, the others off; no index turns all off.
struct OneOfManySetting {
    std::optional<std::size_t> name;
    std::vector<std::string> names;
    std::vector<std::string> labels;
};

// A titled group of settings.
struct GroupSetting {
    std::string label;
    std::string description;
    StructuredConfig child;
};

struct Setting {
    std::variant<BoolSetting, OneOfManySetting, GroupSetting> value;
};

// ---- The JSON form: {"settings": [...]}, each element {"Bool": {...}}, {"OneOfMany": {...}}
// or {"Group": {...}}. Keys the format does not name are skipped; a variant's fields may also be
// written as an array in declared order.

struct HumanReadableSetting;

struct HumanReadableStructuredConfig {
    std::vector<HumanReadableSetting> settings;

    // Reads the whole text; only JSON white space may follow the value.
    static std::optional<common::json::Error> parse(std::string_view text, HumanReadableStructuredConfig& out);
    // Reads the curated configuration's stored form, {"groups": [...]}: each group's "label",
    // "description" and "rules" (its rule names in stored order, a one-of-many by its chosen
    // name), and only what differs from "on, labelled with the split name": "off" (the rules
    // stored off), "labels" (name to label) and "choices" (chosen name to the names chosen
    // against). An exception for a rule the group does not hold is refused like a fault of form.
    static std::optional<std::string> parse_curated(std::string_view text, HumanReadableStructuredConfig& out);
    // The embedded curated configuration in this form, read once per process; a defect in it
    // stops the program.
    static const HumanReadableStructuredConfig& curated();
    // Every choice's labels, when given, match its names in number, and its chosen name, when
    // given, is one of its names (exactly).
    bool validate() const;
};

struct HumanReadableBool {
    std::string name;
    bool state = false;
    std::optional<std::string> label;
};

struct HumanReadableOneOfMany {
    std::vector<std::string> names;
    std::optional<std::string> name;
    std::optional<std::vector<std::string>> labels;
};

struct HumanReadableGroup {
    std::optional<std::string> label;
    std::string description;
    HumanReadableStructuredConfig child;
};

struct HumanReadableSetting {
    std::variant<HumanReadableBool, HumanReadableOneOfMany, HumanReadableGroup> value;

    // None when a chosen name is not among the names or a group's child is invalid.
    std::optional<Setting> to_setting() const;
};

// A rule name split into words: a space before a capital that follows a lower-case letter or a
// digit, and before a capital that follows a capital and precedes a lower-case letter
// ("AWaysToGo" "A Ways To Go", "USUniversities" "US Universities").
std::string split_rule_name(std::string_view name);

void read_value(common::json::Reader& reader, HumanReadableStructuredConfig& out);
void read_value(common::json::Reader& reader, HumanReadableSetting& out);

}  // namespace lexoran_core::linting

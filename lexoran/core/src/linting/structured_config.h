// The grouped, labelled form of a rule configuration, its JSON text, and its flattening into the
// configuration a lint group runs by. The engine's default configuration (the curated one) is
// embedded in a shorter form of its own that reads into this one, with the rules that say which
// group lists them (rules/curated_config.h); labels and descriptions are carried along but decide
// nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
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

// A rule of the curated configuration and the key of the group that lists it.
struct CuratedMember {
    std::string_view name;
    std::string_view group;
};

struct HumanReadableStructuredConfig {
    std::vector<HumanReadableSetting> settings;

    // Reads the whole text; only JSON white space may follow the value.
    static std::optional<common::json::Error> parse(std::string_view text, HumanReadableStructuredConfig& out);
    // Reads the curated configuration's stored form, {"groups": [...]}, with the rules each group
    // holds: the members that name its "key". A group's rules are stored in alphabetical order of
    // their names ignoring case (a one-of-many by its chosen name), each on and labelled with the
    // split name; the group gives its "label", its "description" and only the exceptions: "off"
    // (the rules stored off), "labels" (name to label), "choices" (chosen name to the names chosen
    // against) and "before" (a name to the name it is stored before instead). An exception for a
    // rule the group does not hold, a member of a group the text does not have and a group no
    // member names are refused like a fault of form.
    static std::optional<std::string> parse_curated(std::string_view text, std::span<const CuratedMember> members,
                                                    HumanReadableStructuredConfig& out);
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

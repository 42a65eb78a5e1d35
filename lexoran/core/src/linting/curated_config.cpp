// The curated configuration: the stored groups, each with only what differs from "on, labelled
// with the split name", expanded into the readable form of any configuration.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "lexoran_core_data.h"
#include "linting/structured_config.h"

namespace lexoran_core::linting {

namespace json = common::json;

namespace {

// One group as stored: its rules in stored order; of those, the ones stored off, the labels that
// are not the split name, and the one-of-many choices, keyed by the chosen name, which is the one
// listed, with the names chosen against.
struct CuratedGroup {
    std::string label;
    std::string description;
    std::vector<std::string> rules;
    std::vector<std::string> off;
    std::map<std::string, std::string> labels;
    std::map<std::string, std::vector<std::string>> choices;
};

struct CuratedDocument {
    std::vector<CuratedGroup> groups;
};

void read_value(json::Reader& reader, CuratedGroup& out) {
    static const json::Record<CuratedGroup> record("CuratedGroup", {
        json::required("label", &CuratedGroup::label),
        json::required("description", &CuratedGroup::description),
        json::required("rules", &CuratedGroup::rules),
        json::defaulted("off", &CuratedGroup::off),
        json::defaulted("labels", &CuratedGroup::labels),
        json::defaulted("choices", &CuratedGroup::choices),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, CuratedDocument& out) {
    static const json::Record<CuratedDocument> record("CuratedDocument", {
        json::required("groups", &CuratedDocument::groups),
    });
    record.read(reader, out);
}

[[noreturn]] void fail_curated(const std::string& why) {
    std::fprintf(stderr, "The curated rule configuration is defective: %s\n", why.c_str());
    std::abort();
}

std::optional<HumanReadableGroup> expand(const CuratedGroup& group, std::string& error) {
    auto label = [&](const std::string& name) {
        auto found = group.labels.find(name);
        return found != group.labels.end() ? found->second : split_rule_name(name);
    };
    const std::set<std::string> off(group.off.begin(), group.off.end());
    // The names an exception may name: the rules listed, the names of a choice, the on or off ones.
    std::set<std::string> listed, labelled, switched;
    HumanReadableGroup out{group.label, group.description, {}};
    for (const auto& name : group.rules) {
        listed.insert(name);
        labelled.insert(name);
        auto choice = group.choices.find(name);
        if (choice == group.choices.end()) {
            switched.insert(name);
            out.child.settings.emplace_back().value = HumanReadableBool{name, !off.count(name), label(name)};
            continue;
        }
        HumanReadableOneOfMany setting{{name}, name, std::vector<std::string>{label(name)}};
        for (const auto& other : choice->second) {
            labelled.insert(other);
            setting.names.push_back(other);
            setting.labels->push_back(label(other));
        }
        out.child.settings.emplace_back().value = std::move(setting);
    }
    // An exception for a rule the group does not hold would pass unseen.
    auto stray = [&](const std::string& name, const std::set<std::string>& among, const char* what) {
        if (among.count(name)) return false;
        error = "\"" + name + "\" " + what + " is not a rule of the group \"" + group.label + "\"";
        return true;
    };
    for (const auto& name : group.off) {
        if (stray(name, switched, "(stored off)")) return std::nullopt;
    }
    for (const auto& [name, text] : group.labels) {
        if (stray(name, labelled, "(labelled)")) return std::nullopt;
    }
    for (const auto& [name, others] : group.choices) {
        if (stray(name, listed, "(a choice)")) return std::nullopt;
    }
    return out;
}

}  // namespace

std::string split_rule_name(std::string_view name) {
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (i > 0 && upper(c)) {
            char before = name[i - 1];
            bool next_lower = i + 1 < name.size() && lower(name[i + 1]);
            if (lower(before) || (before >= '0' && before <= '9') || (upper(before) && next_lower)) out.push_back(' ');
        }
        out.push_back(c);
    }
    return out;
}

std::optional<std::string> HumanReadableStructuredConfig::parse_curated(std::string_view text,
                                                                        HumanReadableStructuredConfig& out) {
    CuratedDocument stored;
    if (auto error = json::parse(text, stored)) return error->text();
    out.settings.clear();
    std::string error;
    for (const auto& group : stored.groups) {
        auto expanded = expand(group, error);
        if (!expanded) return error;
        out.settings.emplace_back().value = std::move(*expanded);
    }
    return std::nullopt;
}

const HumanReadableStructuredConfig& HumanReadableStructuredConfig::curated() {
    static const HumanReadableStructuredConfig shared = [] {
        const auto bytes = data::curated_config();
        HumanReadableStructuredConfig out;
        if (auto error = parse_curated({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, out)) {
            fail_curated(*error);
        }
        return out;
    }();
    return shared;
}

StructuredConfig StructuredConfig::curated() {
    static const StructuredConfig shared = [] {
        const auto& readable = HumanReadableStructuredConfig::curated();
        if (!readable.validate()) fail_curated("a choice's labels or chosen name do not match its names");
        StructuredConfig out;
        for (const auto& setting : readable.settings) {
            auto converted = setting.to_setting();
            if (!converted) fail_curated("a setting cannot be converted");
            out.settings.push_back(std::move(*converted));
        }
        return out;
    }();
    return shared;
}

}  // namespace lexoran_core::linting

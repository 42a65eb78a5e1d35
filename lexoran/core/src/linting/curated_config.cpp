// The curated configuration: the stored groups, each with only what differs from "on, labelled
// with the split name, in alphabetical order", and the rules that name their group, expanded into
// the readable form of any configuration.
#include <algorithm>
#include <map>
#include <set>

#include "linting/structured_config.h"

namespace lexoran_core::linting {

namespace json = common::json;

namespace {

// One group as stored: its key, which its rules name; of its rules, the ones stored off, the
// labels that are not the split name, the one-of-many choices, keyed by the chosen name, with the
// names chosen against, and the rules stored before another instead of in their alphabetical place.
struct CuratedGroup {
    std::string key;
    std::string label;
    std::string description;
    std::vector<std::string> off;
    std::map<std::string, std::string> labels;
    std::map<std::string, std::vector<std::string>> choices;
    std::map<std::string, std::string> before;
};

struct CuratedDocument {
    std::vector<CuratedGroup> groups;
};

void read_value(json::Reader& reader, CuratedGroup& out) {
    static const json::Record<CuratedGroup> record("CuratedGroup", {
        json::required("key", &CuratedGroup::key),
        json::required("label", &CuratedGroup::label),
        json::required("description", &CuratedGroup::description),
        json::defaulted("off", &CuratedGroup::off),
        json::defaulted("labels", &CuratedGroup::labels),
        json::defaulted("choices", &CuratedGroup::choices),
        json::defaulted("before", &CuratedGroup::before),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, CuratedDocument& out) {
    static const json::Record<CuratedDocument> record("CuratedDocument", {
        json::required("groups", &CuratedDocument::groups),
    });
    record.read(reader, out);
}

// Alphabetical ignoring the case of ASCII letters, then in byte order.
bool stored_before(const std::string& a, const std::string& b) {
    auto folded = [](std::string name) {
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return name;
    };
    return std::pair(folded(a), std::string_view(a)) < std::pair(folded(b), std::string_view(b));
}

std::optional<HumanReadableGroup> expand(const CuratedGroup& group, const std::set<std::string>& members,
                                         std::string& error) {
    auto label = [&](const std::string& name) {
        auto found = group.labels.find(name);
        return found != group.labels.end() ? found->second : split_rule_name(name);
    };
    // An exception for a rule the group does not hold would pass unseen.
    auto stray = [&](const std::string& name, const std::set<std::string>& among, const char* what) {
        if (among.count(name)) return false;
        error = "\"" + name + "\" " + what + " is not a rule of the group \"" + group.label + "\"";
        return true;
    };
    if (members.empty()) {
        error = "no rule is listed in the group \"" + group.label + "\"";
        return std::nullopt;
    }
    // The names chosen against are stored with their choice, not in a place of their own.
    std::set<std::string> chosen_against;
    for (const auto& [name, others] : group.choices) {
        for (const auto& other : others) {
            if (stray(other, members, "(chosen against)")) return std::nullopt;
            chosen_against.insert(other);
        }
    }
    std::vector<std::string> listed;
    for (const auto& name : members) {
        if (!chosen_against.count(name)) listed.push_back(name);
    }
    std::sort(listed.begin(), listed.end(), stored_before);
    const std::set<std::string> placed(listed.begin(), listed.end());
    for (const auto& [name, next] : group.before) {
        if (stray(name, placed, "(stored before another)") || stray(next, placed, "(stored after another)")) {
            return std::nullopt;
        }
        listed.erase(std::find(listed.begin(), listed.end(), name));
        listed.insert(std::find(listed.begin(), listed.end(), next), name);
    }
    const std::set<std::string> off(group.off.begin(), group.off.end());
    // The names an exception may name: the on or off ones, the choices.
    std::set<std::string> switched;
    HumanReadableGroup out{group.label, group.description, {}};
    for (const auto& name : listed) {
        auto choice = group.choices.find(name);
        if (choice == group.choices.end()) {
            switched.insert(name);
            out.child.settings.emplace_back().value = HumanReadableBool{name, !off.count(name), label(name)};
            continue;
        }
        HumanReadableOneOfMany setting{{name}, name, std::vector<std::string>{label(name)}};
        for (const auto& other : choice->second) {
            setting.names.push_back(other);
            setting.labels->push_back(label(other));
        }
        out.child.settings.emplace_back().value = std::move(setting);
    }
    for (const auto& name : group.off) {
        if (stray(name, switched, "(stored off)")) return std::nullopt;
    }
    for (const auto& [name, text] : group.labels) {
        if (stray(name, members, "(labelled)")) return std::nullopt;
    }
    for (const auto& [name, others] : group.choices) {
        if (stray(name, placed, "(a choice)")) return std::nullopt;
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
                                                                        std::span<const CuratedMember> members,
                                                                        HumanReadableStructuredConfig& out) {
    CuratedDocument stored;
    if (auto error = json::parse(text, stored)) return error->text();
    std::map<std::string, std::size_t, std::less<>> by_key;
    for (std::size_t i = 0; i < stored.groups.size(); ++i) by_key.emplace(stored.groups[i].key, i);
    std::vector<std::set<std::string>> held(stored.groups.size());
    std::map<std::string, std::string_view, std::less<>> group_of;
    for (const CuratedMember& member : members) {
        const std::string name(member.name);
        auto found = by_key.find(member.group);
        if (found == by_key.end()) {
            return "\"" + name + "\" is listed in the group \"" + std::string(member.group) +
                   "\", which the configuration does not have";
        }
        auto [known, added] = group_of.emplace(name, member.group);
        if (!added && known->second != member.group) {
            return "\"" + name + "\" is listed in both \"" + std::string(known->second) + "\" and \"" +
                   std::string(member.group) + "\"";
        }
        held[found->second].insert(name);
    }
    out.settings.clear();
    std::string error;
    for (std::size_t i = 0; i < stored.groups.size(); ++i) {
        auto expanded = expand(stored.groups[i], held[i], error);
        if (!expanded) return error;
        out.settings.emplace_back().value = std::move(*expanded);
    }
    return std::nullopt;
}

}  // namespace lexoran_core::linting

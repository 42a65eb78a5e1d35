// The curated configuration: the embedded groups read with the rules that name them.
#include "rules/curated_config.h"

#include <cstdio>
#include <cstdlib>

#include "lexoran_core_data.h"
#include "rules/families.h"
#include "rules/rill_rules.h"
#include "rules/tables/be_adjective_confusions.h"
#include "rules/tables/closed_compounds.h"
#include "rules/tables/initialisms.h"
#include "rules/tables/phrase_set_corrections.h"
#include "rules/tables/proper_noun_capitalization_linters.h"

namespace lexoran_core::linting::curated_config {

namespace {

// Prints the reason and ends the process. As it never returns, the callers below can use a checked
// value straight after the check.
[[noreturn]] void fail_curated(const std::string& why) {
    std::fprintf(stderr, "The curated rule configuration is defective: %s\n", why.c_str());
    std::abort();
}

}  // namespace

// Builds a fresh list at each call from the same tables and families that the curated builder
// registers. A table added there needs its own loop here too, or its rules are missing from the
// list the configuration is parsed with.
std::vector<CuratedMember> members() {
    std::vector<CuratedMember> out;
    for (const auto& text : rill_rules::rule_texts()) {
        out.push_back({text.group.empty() ? text.name : text.group, text.config_group});
    }
    for (const auto& rule : phrase_set_corrections::table()) out.push_back({rule.name, rule.config_group});
    // Static, so that the names stay valid after the return even where a member only views them.
    static const auto proper_nouns = proper_noun_capitalization_linters::table();
    for (const auto& [name, entry] : proper_nouns) {
        out.push_back({name, proper_noun_capitalization_linters::kConfigGroup});
    }
    for (const auto& row : closed_compounds::table()) out.push_back({row.name, closed_compounds::kConfigGroup});
    for (const auto& row : initialisms::table()) out.push_back({row.name, initialisms::kConfigGroup});
    for (const auto& row : be_adjective_confusions::table()) {
        out.push_back({row.name, be_adjective_confusions::kConfigGroup});
    }
    for (auto family : families::kAll) {
        // For a table row this is the row's name, the same one the builder registers the rule
        // under.
        for (const auto& rule : family()) out.push_back({rule.registered_name(), rule.group});
    }
    return out;
}

const HumanReadableStructuredConfig& readable() {
    static const HumanReadableStructuredConfig shared = [] {
        const auto bytes = data::curated_config();
        HumanReadableStructuredConfig out;
        const auto listed = members();
        // A returned value is the error text; none means that `out` has been filled.
        if (auto error = HumanReadableStructuredConfig::parse_curated(
                {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, listed, out)) {
            fail_curated(*error);
        }
        return out;
    }();
    return shared;
}

// Converted once, setting by setting in the order of the readable form. The first call may also
// trigger the first read of that form, so a defect in either step aborts here.
const StructuredConfig& structured() {
    static const StructuredConfig shared = [] {
        const auto& from = readable();
        if (!from.validate()) fail_curated("a choice's labels or chosen name do not match its names");
        StructuredConfig out;
        for (const auto& setting : from.settings) {
            auto converted = setting.to_setting();
            if (!converted) fail_curated("a setting cannot be converted");
            out.settings.push_back(std::move(*converted));
        }
        return out;
    }();
    return shared;
}

}  // namespace lexoran_core::linting::curated_config

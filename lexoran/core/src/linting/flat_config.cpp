// The flat rule configuration.
#include "linting/flat_config.h"

namespace lexoran_core::linting {

FlatConfig::FlatConfig() : entries_(0, common::SeededHash{common::random_seed()}) {}

bool FlatConfig::is_rule_enabled(std::string_view name) const {
    auto found = entries_.find(name);
    return found != entries_.end() && found->second;
}

void FlatConfig::set_rule_enabled(std::string_view name, bool on) {
    auto found = entries_.find(name);
    if (found != entries_.end()) {
        found->second = on;
    } else {
        entries_.emplace(std::string(name), on);
    }
}

void FlatConfig::unset_rule_enabled(std::string_view name) {
    auto found = entries_.find(name);
    if (found != entries_.end()) entries_.erase(found);
}

void FlatConfig::merge_from(FlatConfig other) {
    for (const auto& [name, on] : other.entries_) entries_.insert_or_assign(name, on);
}

void FlatConfig::hash(common::Hasher& hasher) const {
    for (const auto& [name, on] : entries_) {
        hasher.write_bytes(name);
        hasher.write_u8(1);
        hasher.write_u8(on ? 1 : 0);
    }
}

}  // namespace lexoran_core::linting

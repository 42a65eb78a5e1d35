// The configuration a lint group runs by: rule name to on or off. A name that is absent is off,
// so an empty configuration runs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/hash.h"

namespace lexoran_core::linting {

class FlatConfig {
public:
    // Each configuration hashes its names with a seed of its own.
    FlatConfig();
    FlatConfig(const FlatConfig& other);
    FlatConfig(FlatConfig&& other) noexcept;
    FlatConfig& operator=(const FlatConfig& other);
    FlatConfig& operator=(FlatConfig&& other) noexcept;

    // True only for a name that is present and on.
    bool is_rule_enabled(std::string_view name) const;
    // Stores on or off under the name, replacing any earlier value.
    void set_rule_enabled(std::string_view name, bool on);
    // Removes the name's entry; the name then counts as off.
    void unset_rule_enabled(std::string_view name);
    // Every entry of the other configuration overwrites this one's entry for that name.
    void merge_from(FlatConfig other);

    // Feeds every entry, in this map's own iteration order: the name's bytes, then 1 and the
    // value (0 off, 1 on). Stable for an unchanged configuration object; two equal
    // configurations may hash differently.
    void hash(common::Hasher& hasher) const;

    std::size_t size() const { return entries_.size(); }
    using Entries = std::unordered_map<std::string, bool, common::SeededHash, std::equal_to<>>;
    // Every entry, in the map's iteration order.
    const Entries& entries() const { return entries_; }

    // Equal entries, whatever the iteration order.
    bool operator==(const FlatConfig& other) const { return entries_ == other.entries_; }

    // A number no other state of any configuration of the process has had: every change, copy
    // and assignment takes a new one. The same revision therefore means the same entries, and a
    // lint group learns that nothing changed without comparing every entry.
    std::uint64_t revision() const { return revision_; }

private:
    Entries entries_;
    std::uint64_t revision_;
};

}  // namespace lexoran_core::linting

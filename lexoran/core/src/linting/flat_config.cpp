// The flat rule configuration.
#include "linting/flat_config.h"

#include <atomic>

namespace lexoran_core::linting {

namespace {

// The atomic add gives two threads different numbers; relaxed order is enough, as no other data is
// published through the counter. The first number is 1.
std::uint64_t next_revision() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

FlatConfig::FlatConfig() : entries_(0, common::SeededHash{common::random_seed()}), revision_(next_revision()) {}
FlatConfig::FlatConfig(const FlatConfig& other) : entries_(other.entries_), revision_(next_revision()) {}
FlatConfig::FlatConfig(FlatConfig&& other) noexcept : entries_(std::move(other.entries_)), revision_(next_revision()) {
    // The source's entries were moved out, so its old number must not go on standing for them.
    other.revision_ = next_revision();
}

FlatConfig& FlatConfig::operator=(const FlatConfig& other) {
    entries_ = other.entries_;
    revision_ = next_revision();
    return *this;
}

FlatConfig& FlatConfig::operator=(FlatConfig&& other) noexcept {
    entries_ = std::move(other.entries_);
    revision_ = next_revision();
    other.revision_ = next_revision();
    return *this;
}

bool FlatConfig::is_rule_enabled(std::string_view name) const {
    auto found = entries_.find(name);
    return found != entries_.end() && found->second;
}

void FlatConfig::set_rule_enabled(std::string_view name, bool on) {
    // Setting the value already held also takes a new number; a lint group then compares the
    // entries and finds nothing to settle.
    revision_ = next_revision();
    auto found = entries_.find(name);
    if (found != entries_.end()) {
        found->second = on;
    } else {
        entries_.emplace(std::string(name), on);
    }
}

void FlatConfig::unset_rule_enabled(std::string_view name) {
    revision_ = next_revision();
    auto found = entries_.find(name);
    if (found != entries_.end()) entries_.erase(found);
}

// Taking `other` by value keeps the loop off this map even when a configuration is merged into
// itself. Names missing from `other` keep their values.
void FlatConfig::merge_from(FlatConfig other) {
    revision_ = next_revision();
    for (const auto& [name, on] : other.entries_) entries_.insert_or_assign(name, on);
}

// An empty configuration feeds nothing.
void FlatConfig::hash(common::Hasher& hasher) const {
    for (const auto& [name, on] : entries_) {
        hasher.write_bytes(name);
        hasher.write_u8(1);
        hasher.write_u8(on ? 1 : 0);
    }
}

}  // namespace lexoran_core::linting

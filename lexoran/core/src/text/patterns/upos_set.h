// One word token with metadata whose part-of-speech tag is one of a set.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "text/patterns/pattern.h"
#include "upos.h"

namespace lexoran_core::patterns {

using lexoran_pos_utils::UPOS;

class UPOSSet final : public SingleTokenPattern {
public:
    UPOSSet(std::initializer_list<UPOS> tags) : UPOSSet(std::span<const UPOS>(tags.begin(), tags.size())) {}
    explicit UPOSSet(std::span<const UPOS> tags) {
        for (UPOS tag : tags) tags_ |= bit(tag);
    }

    bool contains(UPOS tag) const { return (tags_ & bit(tag)) != 0; }

    // A word without metadata, or whose tag is unset, never passes.
    bool matches_token(const Token& token, std::u32string_view) const override {
        const auto* metadata = token.kind.metadata();
        return metadata && metadata->pos_tag && contains(*metadata->pos_tag);
    }

private:
    static std::uint16_t bit(UPOS tag) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(tag)); }

    std::uint16_t tags_ = 0;
};

}  // namespace lexoran_core::patterns

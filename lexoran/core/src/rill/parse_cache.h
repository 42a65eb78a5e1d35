// The process-wide cache of parsed rule texts, shared by every thread: lookups take a read
// lock and never reorder the cache, a parse runs without any lock, and only inserting its
// result takes the write lock. A full cache drops the entry inserted longest ago.
#pragma once

#include <cstddef>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>

#include "common/lru_cache.h"
#include "rill/ast.h"
#include "rill/error.h"

namespace lexoran_core::rill {

class ParseCache {
public:
    explicit ParseCache(std::size_t capacity) : entries_(capacity) {}

    // The cached tree of the text, or the text parsed (and every expression optimised) and
    // cached. A text that fails to parse is not cached.
    error::Result<std::shared_ptr<const Ast>> parse(std::string_view text);

    // The cached tree, or null; does not parse.
    std::shared_ptr<const Ast> find(std::string_view text) const;
    std::size_t size() const;

private:
    // The rule text, and whether its expressions are optimised (the whole-text parse always
    // optimises).
    using Key = std::pair<std::string, bool>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string>{}(key.first) ^ static_cast<std::size_t>(key.second);
        }
    };

    mutable std::shared_mutex lock_;
    common::LruCache<Key, std::shared_ptr<const Ast>, KeyHash> entries_;
};

// Room for 10,000 texts; created on first use.
ParseCache& PARSE_CACHE();

}  // namespace lexoran_core::rill

// The parse cache.
#include "rill/parse_cache.h"

#include <mutex>

#include "rill/parsing.h"

namespace lexoran_core::rill {

// Maps rule texts to immutable trees with shared ownership, so a tree stays valid for its holders
// after its entry is dropped. Two threads that miss on the same text may both parse it, each
// returning its own tree.
std::shared_ptr<const Ast> ParseCache::find(std::string_view text) const {
    Key key{std::string(text), true};
    std::shared_lock reading(lock_);
    const auto* found = entries_.peek(key);
    return found ? *found : nullptr;
}

error::Result<std::shared_ptr<const Ast>> ParseCache::parse(std::string_view text) {
    if (auto cached = find(text)) return cached;
    auto parsed = parsing::parse_uncached(text);
    // The cache stays untouched here, so a failing text is parsed again on the next call.
    if (!parsed) return std::move(parsed).error();
    auto ast = std::make_shared<const Ast>(std::move(parsed).value());
    std::unique_lock writing(lock_);
    entries_.put(Key{std::string(text), true}, ast);
    return ast;
}

std::size_t ParseCache::size() const {
    std::shared_lock reading(lock_);
    return entries_.size();
}

ParseCache& PARSE_CACHE() {
    static ParseCache cache(10'000);
    return cache;
}

}  // namespace lexoran_core::rill

// The process-wide answer caches of explain and meaning: looked up on the main thread (a hit is
// answered at once, also without a model), filled from reply callbacks on the model worker.
// Each cache has its own lock, held for one lookup or one clear-and-insert, never across a
// generation. Entries never expire; an insertion that finds the cache full empties it first.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace quillmore_engine {

template <class T>
class AnswerCache {
public:
    static constexpr std::size_t kCapacity = 300;

    // On a hit runs `use` with the stored answer while the lock is held (so a cached reply is
    // written before anyone can change the entry) and gives true.
    bool with_hit(const std::string& key, const std::function<void(const T&)>& use) const {
        std::lock_guard<std::mutex> guard(mutex_);
        auto entry = entries_.find(key);
        if (entry == entries_.end()) return false;
        use(entry->second);
        return true;
    }

    void insert(std::string key, T value) {
        std::lock_guard<std::mutex> guard(mutex_);
        if (entries_.size() >= kCapacity) entries_.clear();
        entries_.insert_or_assign(std::move(key), std::move(value));
    }

    std::size_t size() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return entries_.size();
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, T> entries_;
};

}  // namespace quillmore_engine

// A least-recently-used cache of fixed capacity: a hit makes its entry the most recently used,
// and storing into a full cache first drops the least recently used entry.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace common {

template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class LruCache {
public:
    // A capacity of 0 stores nothing.
    explicit LruCache(std::size_t capacity) : capacity_(capacity) { entries_.reserve(capacity); }

    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    std::size_t capacity() const { return capacity_; }
    // Raises the capacity to at least `capacity`; a cache never shrinks this way.
    void grow_to(std::size_t capacity) {
        if (capacity <= capacity_) return;
        capacity_ = capacity;
        entries_.reserve(capacity);
    }
    std::size_t size() const { return entries_.size(); }

    // The value stored under the key, now the most recently used, or null. The pointer is
    // valid until the next put() or clear().
    const Value* get(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second.place);
        return &it->second.value;
    }

    // The value stored under the key without changing the order, or null; readers that share
    // the cache under a read lock use it. The pointer is valid until the next put() or clear().
    const Value* peek(const Key& key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second.value;
    }

    // Whether the key is stored; does not change the order.
    bool contains(const Key& key) const { return entries_.find(key) != entries_.end(); }

    // Stores the value as the most recently used, replacing one stored under the same key.
    void put(Key key, Value value) {
        if (capacity_ == 0) return;
        auto it = entries_.find(key);
        if (it != entries_.end()) {
            it->second.value = std::move(value);
            order_.splice(order_.begin(), order_, it->second.place);
            return;
        }
        if (entries_.size() == capacity_) {
            entries_.erase(entries_.find(*order_.back()));
            order_.pop_back();
        }
        auto [added, inserted] = entries_.try_emplace(std::move(key), Entry{std::move(value), {}});
        order_.push_front(&added->first);
        added->second.place = order_.begin();
    }

    void clear() {
        entries_.clear();
        order_.clear();
    }

private:
    // Most recently used first; each element points at its key inside entries_, whose nodes
    // never move.
    using Order = std::list<const Key*>;

    struct Entry {
        Value value;
        typename Order::iterator place;
    };

    std::size_t capacity_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    Order order_;
};

}  // namespace common

// The tagger's sentence cache: looked up and stored under the lock, never held while tagging.
#include "tagger/cached_tagger.h"

#include "common/hash.h"

namespace lexoran_pos_utils {

std::size_t SentenceHash::operator()(const std::vector<std::string>& sentence) const {
    common::Hasher hasher(0x7461'6767'6572'7321);
    // The word count is hashed ahead of the words, so sentences of different lengths feed the
    // hasher different input.
    hasher.write_u64(sentence.size());
    for (const auto& word : sentence) {
        hasher.write_bytes(word);
    }
    return hasher.finish();
}

CachedTagger::CachedTagger(std::shared_ptr<const BrillTagger> inner) : inner_(std::move(inner)) {}

std::vector<std::optional<UPOS>> CachedTagger::tag_sentence(std::span<const std::string> sentence) {
    // The key owns copies of the words, because the span only views the caller's strings.
    std::vector<std::string> key(sentence.begin(), sentence.end());
    {
        std::lock_guard lock(mutex_);
        // The tags are copied out before the lock is released, as the pointer leads into the
        // shared cache.
        if (const auto* tags = cache_.get(key)) return *tags;
    }
    auto tags = inner_->tag_sentence(sentence);
    std::lock_guard lock(mutex_);
    cache_.put(std::move(key), tags);
    return tags;
}

std::size_t CachedTagger::cached_sentences() {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

}  // namespace lexoran_pos_utils

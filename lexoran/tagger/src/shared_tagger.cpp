// One-time construction of the tagger and the chunker's network, and each thread's caches.
#include "shared_tagger.h"

#include <stdexcept>
#include <string_view>

#include "chunker/neural_chunker.h"
#include "lexoran_tagger_data.h"
#include "tagger/tagger_table.h"

namespace lexoran_tagger {
namespace {

// Views the bytes in place without copying, so the result is valid only while they are.
std::string_view text_of(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The reader fills the tagger in place. On an error the exception leaves before the pointer is
// returned, so a partly filled tagger never reaches a caller.
std::shared_ptr<const lexoran_pos_utils::BrillTagger> build_tagger() {
    auto tagger = std::make_shared<lexoran_pos_utils::BrillTagger>();
    if (auto error = lexoran_pos_utils::read_tagger_table(text_of(data::tagger_table()), *tagger)) {
        throw std::runtime_error("tagger table: " + error->text());
    }
    return tagger;
}

// Built by the first caller while other threads wait. If the constructor throws, the next call
// tries again.
const lexoran_pos_utils::NeuralChunker& shared_network() {
    static const lexoran_pos_utils::NeuralChunker network(text_of(data::chunker_vocabulary()), data::chunker_weights());
    return network;
}

// Every thread's cache in front of the one network.
class SharedNetwork final : public lexoran_pos_utils::Chunker {
public:
    std::vector<bool> chunk_sentence(std::span<const std::string> sentence,
                                     std::span<const std::optional<lexoran_pos_utils::UPOS>> tags) override {
        // Calls flags() because it can be used on the const network that the threads share.
        return network_.flags(sentence, tags);
    }

private:
    // Bound when the object is made, so constructing a SharedNetwork may build the network, and
    // may throw.
    const lexoran_pos_utils::NeuralChunker& network_ = shared_network();
};

}  // namespace

std::shared_ptr<const lexoran_pos_utils::BrillTagger> BRILL_TAGGER() {
    // A throwing initialiser leaves the static unbuilt, so the next call tries again.
    static const std::shared_ptr<const lexoran_pos_utils::BrillTagger> tagger = build_tagger();
    return tagger;
}

std::shared_ptr<lexoran_pos_utils::CachedTagger> CACHED_TAGGER() {
    thread_local const std::shared_ptr<lexoran_pos_utils::CachedTagger> tagger =
        std::make_shared<lexoran_pos_utils::CachedTagger>(BRILL_TAGGER());
    // The copy shares ownership, so a caller that keeps it also keeps the cache alive beyond its
    // thread.
    return tagger;
}

std::shared_ptr<lexoran_pos_utils::CachedChunker> NEURAL_CHUNKER() {
    thread_local const std::shared_ptr<lexoran_pos_utils::CachedChunker> chunker =
        std::make_shared<lexoran_pos_utils::CachedChunker>(std::make_unique<SharedNetwork>());
    return chunker;
}

// Leaves out the per-thread caches: built here, they would belong to the calling thread and help
// no other.
void prepare() {
    BRILL_TAGGER();
    shared_network();
}

}  // namespace lexoran_tagger

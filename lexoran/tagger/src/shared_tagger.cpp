// One-time construction of the tagger and per-thread construction of the chunker.
#include "shared_tagger.h"

#include <stdexcept>
#include <string_view>

#include "chunker/neural_chunker.h"
#include "lexoran_tagger_data.h"
#include "tagger/tagger_table.h"

namespace lexoran_tagger {
namespace {

std::string_view text_of(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::shared_ptr<const lexoran_pos_utils::BrillTagger> build_tagger() {
    auto tagger = std::make_shared<lexoran_pos_utils::BrillTagger>();
    if (auto error = lexoran_pos_utils::read_tagger_table(text_of(data::tagger_table()), *tagger)) {
        throw std::runtime_error("tagger table: " + error->text());
    }
    return tagger;
}

}  // namespace

std::shared_ptr<const lexoran_pos_utils::BrillTagger> BRILL_TAGGER() {
    // A throwing initialiser leaves the static unbuilt, so the next call tries again.
    static const std::shared_ptr<const lexoran_pos_utils::BrillTagger> tagger = build_tagger();
    return tagger;
}

std::shared_ptr<lexoran_pos_utils::CachedTagger> CACHED_TAGGER() {
    thread_local const std::shared_ptr<lexoran_pos_utils::CachedTagger> tagger =
        std::make_shared<lexoran_pos_utils::CachedTagger>(BRILL_TAGGER());
    return tagger;
}

std::shared_ptr<lexoran_pos_utils::CachedChunker> NEURAL_CHUNKER() {
    thread_local const std::shared_ptr<lexoran_pos_utils::CachedChunker> chunker =
        std::make_shared<lexoran_pos_utils::CachedChunker>(std::make_unique<lexoran_pos_utils::NeuralChunker>(
            text_of(data::chunker_vocabulary()), data::chunker_weights()));
    return chunker;
}

}  // namespace lexoran_tagger

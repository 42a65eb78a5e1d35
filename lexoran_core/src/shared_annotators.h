// The library's own tagger and this thread's chunker behind the annotation's seams, so the
// annotated parse can run with them.
#pragma once

#include <memory>

#include "chunker/cached_chunker.h"
#include "document.h"
#include "tagger/brill_tagger.h"

namespace lexoran_core {

// Holds a handle to the shared tagger for as long as it lives.
class BrillSentenceTagger final : public SentenceTagger {
public:
    BrillSentenceTagger();
    std::vector<std::optional<UPOS>> tag_sentence(const std::vector<std::string>& words) const override;

private:
    std::shared_ptr<const lexoran_pos_utils::BrillTagger> tagger_;
};

// Holds a handle to the calling thread's cached chunker; used on that thread only.
class NeuralSentenceChunker final : public SentenceChunker {
public:
    NeuralSentenceChunker();
    std::vector<bool> chunk_sentence(const std::vector<std::string>& words,
                                     const std::vector<std::optional<UPOS>>& tags) override;

private:
    std::shared_ptr<lexoran_pos_utils::CachedChunker> chunker_;
};

}  // namespace lexoran_core

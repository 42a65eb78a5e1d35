// Forwarding to the shared tagger and the thread's chunker, and the parse that uses them.
#include "shared_annotators.h"

#include "shared_tagger.h"

namespace lexoran_core {

BrillSentenceTagger::BrillSentenceTagger() : tagger_(lexoran_tagger::BRILL_TAGGER()) {}

std::vector<std::optional<UPOS>> BrillSentenceTagger::tag_sentence(const std::vector<std::string>& words) const {
    return tagger_->tag_sentence(words);
}

NeuralSentenceChunker::NeuralSentenceChunker() : chunker_(lexoran_tagger::NEURAL_CHUNKER()) {}

std::vector<bool> NeuralSentenceChunker::chunk_sentence(const std::vector<std::string>& words,
                                                        const std::vector<std::optional<UPOS>>& tags) {
    return chunker_->chunk_sentence(words, tags);
}

Document Document::parse(std::string_view text, const spell::Dictionary& dictionary) {
    // Taken once for the whole document.
    BrillSentenceTagger tagger;
    NeuralSentenceChunker chunker;
    return parse(text, dictionary, tagger, chunker);
}

}  // namespace lexoran_core

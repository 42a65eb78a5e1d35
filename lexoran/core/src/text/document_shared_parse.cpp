// The annotated parse with this thread's caches in front of the library's tagger and chunker.
#include "shared_tagger.h"
#include "text/document.h"

namespace lexoran_core {

Document Document::parse(std::string_view text, const spell::Dictionary& dictionary) {
    auto tagger = lexoran_tagger::CACHED_TAGGER();
    auto chunker = lexoran_tagger::NEURAL_CHUNKER();
    return parse(text, dictionary, *tagger, *chunker);
}

}  // namespace lexoran_core

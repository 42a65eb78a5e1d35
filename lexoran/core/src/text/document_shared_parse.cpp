// The annotated parse with the library's own tagger and this thread's chunker.
#include "shared_tagger.h"
#include "text/document.h"

namespace lexoran_core {

Document Document::parse(std::string_view text, const spell::Dictionary& dictionary) {
    auto tagger = lexoran_tagger::BRILL_TAGGER();
    auto chunker = lexoran_tagger::NEURAL_CHUNKER();
    return parse(text, dictionary, *tagger, *chunker);
}

}  // namespace lexoran_core

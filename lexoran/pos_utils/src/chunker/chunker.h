// A noun-phrase chunker marks each word of a sentence that belongs to a noun phrase.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "upos.h"

namespace lexoran_pos_utils {

class Chunker {
public:
    virtual ~Chunker() = default;

    // One flag per word (true inside a noun phrase); `tags` has one entry per word.
    virtual std::vector<bool> chunk_sentence(std::span<const std::string> sentence,
                                             std::span<const std::optional<UPOS>> tags) = 0;
};

}  // namespace lexoran_pos_utils

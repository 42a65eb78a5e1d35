// Build step: expands the word list with its affix annotations and writes the packed word map
// that the library embeds, so that no process expands the word list at start-up.
//
//   lexoran_pack_curated_words WORD_LIST ANNOTATIONS OUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "lexicon/packed_word_map.h"
#include "lexicon/wordfile/attribute_list.h"

namespace {

std::optional<std::string> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lexoran_core::spell;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WORD_LIST ANNOTATIONS OUT\n", argv[0]);
        return 2;
    }
    const auto word_list = read_file(argv[1]);
    const auto annotations = read_file(argv[2]);
    if (!word_list || !annotations) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], word_list ? argv[2] : argv[1]);
        return 1;
    }
    auto expanded = wordfile::expand_word_files(*word_list, *annotations);
    if (auto* error = std::get_if<wordfile::Error>(&expanded)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], wordfile::display(*error).c_str());
        return 1;
    }
    const std::string packed = packed_word_map::pack(std::get<WordMap>(expanded));
    // Written beside the target and renamed, so that a failed run leaves no partial file behind.
    const std::string partial = std::string(argv[3]) + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(packed.data(), std::streamsize(packed.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), argv[3]) != 0) {
        std::fprintf(stderr, "%s: cannot rename %s\n", argv[0], partial.c_str());
        return 1;
    }
    return 0;
}

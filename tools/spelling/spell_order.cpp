// The spelling rule's suggestions for words read one a line from standard input, as the rule
// offers them in a document: `WORD<TAB>S1<TAB>S2<TAB>S3`, or `WORD<TAB>=` for a word it accepts.
// With `--word-list FILE` the dictionary is built from that word list (with the embedded affix
// annotations) instead of the embedded one, so that a generated list is measured before it is
// committed.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "common/utf8.h"
#include "lexicon/fst_dictionary.h"
#include "lexicon/mutable_dictionary.h"
#include "lexoran_core_data.h"
#include "rules/grammar/spell_check.h"
#include "text/document.h"

namespace {

std::shared_ptr<const lexoran_core::spell::FstDictionary> dictionary_from(const char* path) {
    using namespace lexoran_core::spell;
    std::ifstream in(path);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    std::string annotations(common::as_text(lexoran_core::data::affix_annotations()));
    auto built = MutableDictionary::from_word_files(text.str(), annotations);
    auto* dictionary = std::get_if<MutableDictionary>(&built);
    if (!dictionary) return nullptr;
    return std::make_shared<const FstDictionary>(FstDictionary::from_mutable(std::move(*dictionary)));
}

}  // namespace

int main(int argc, char** argv) {
    auto dictionary = lexoran_core::spell::FstDictionary::DICT();
    if (argc == 3 && std::string_view(argv[1]) == "--word-list") {
        dictionary = dictionary_from(argv[2]);
        if (!dictionary) {
            std::fprintf(stderr, "cannot read the word list %s\n", argv[2]);
            return 2;
        }
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: quillmore_spell_order [--word-list FILE] < words\n");
        return 2;
    }
    lexoran_core::linting::SpellCheck rule(dictionary, lexoran_core::Dialect::American);
    for (std::string word; std::getline(std::cin, word);) {
        auto document = lexoran_core::Document::parse(word, *dictionary);
        auto lints = rule.lint(document);
        std::cout << word;
        if (lints.empty()) std::cout << "\t=";
        for (const auto& lint : lints) {
            for (const auto& suggestion : lint.suggestions) std::cout << '\t' << common::utf8::encode(suggestion.chars());
            break;  // the word is one token
        }
        std::cout << '\n';
    }
}

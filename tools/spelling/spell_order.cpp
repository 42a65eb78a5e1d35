// The spelling rule's suggestions for words read one a line from standard input, as the rule
// offers them in a document: `WORD<TAB>S1<TAB>S2<TAB>S3`, or `WORD<TAB>=` for a word it accepts.
#include <iostream>
#include <string>

#include "common/utf8.h"
#include "lexicon/fst_dictionary.h"
#include "rules/grammar/spell_check.h"
#include "text/document.h"

int main() {
    const auto& dictionary = lexoran_core::spell::FstDictionary::DICT();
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

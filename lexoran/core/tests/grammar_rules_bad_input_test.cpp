// Input that no rule expects (nothing, only spaces, an unpaired quotation mark at the end, an
// East Asian comma between CJK letters, a very long word, line breaks after spaces, matches at
// the ends of the text and of a chunk) leaves every rule of the grammar families in the curated
// group, off ones included, with spans inside the text.
#include <gtest/gtest.h>

#include <string>

#include "lexicon/fst_dictionary.h"
#include "linting/lint_group.h"
#include "rule_harness.h"
#include "rules/curated.h"
#include "rules/families.h"

namespace lexoran_core {
namespace {

TEST(GrammarRules, BadInputKeepsSpansInsideTheText) {
    auto group = linting::new_curated(spell::FstDictionary::DICT());
    group.set_all_rules_to(false);
    for (auto family : linting::families::kGrammar) {
        for (const auto& rule : family()) {
            ASSERT_TRUE(group.contains_key(rule.registered_name())) << rule.registered_name();
            group.config.set_rule_enabled(rule.registered_name(), true);
        }
    }
    const std::string long_word(5000, 'a');
    const std::string texts[] = {
        "",
        "   ",
        "He said \"",
        "中文、中文",
        long_word,
        "your the " + long_word,
        "i " + long_word + " , " + long_word,
        "We where \n late , ie",
        "It;s \n\n over they’re ... -- ---- 21ST",
        "Me and   \nPriya whom is nor I can",
        // Matches that end their chunk, a space and a line break, backward positions at the start.
        "I need \n go",
        "if I would have \n known",
        "If I would've",
        "could of",
        "need\u00a0go\u3000",
        "\u3000need go",
        "that \n that, unpossible",
        "more then",
        "written on \nPython",
        // Numbers, units and compounds: a long unknown word ending like an inflection, a hex
        // ordinal, a sign opening a chunk, a lone prime, a language standard, hyphens in compounds.
        long_word + "ed " + long_word + "s " + long_word + "est",
        "the 0x1Fth and 0xFFnd, 99999999999999999999999st",
        "5 $",
        "5 $, $ 5",
        "′",
        "5′",
        "c++20's 80's",
        "the bath-room, miss-, show-case-, double click-, -alot-",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        Document document = testing::Lexicon::real().parse(text);
        for (const auto& found : group.lint(document)) {
            EXPECT_LE(found.span.end, document.source().size());
            EXPECT_LE(found.span.start, found.span.end);
        }
    }
}

}  // namespace
}  // namespace lexoran_core

// The tagger table reader and tagging: base tags, patch order and in-place changes.
#include <gtest/gtest.h>

#include "tagger/tagger_table.h"

using namespace lexoran_pos_utils;

namespace {

// Uses EXPECT because the fatal ASSERT macros need a function returning void. After a fault the
// test therefore goes on with whatever was read, and the fault's text appears in the output.
BrillTagger parse(std::string_view text) {
    BrillTagger tagger;
    auto error = read_tagger_table(text, tagger);
    EXPECT_FALSE(error) << error->text();
    return tagger;
}

// A table that decodes gives an empty message, so a case that expects a fault fails by comparison
// when none is reported.
std::string parse_error(std::string_view text) {
    BrillTagger tagger;
    auto error = read_tagger_table(text, tagger);
    return error ? error->message : "";
}

using Tags = std::vector<std::optional<UPOS>>;

// Ends inside the open patches array; table() adds the patches and closes both the array and the
// object.
const char* const BASE = R"({"base": {"mapping": {"the": "DET", "dog": "NOUN", "runs": "VERB", "é": "NOUN",
                              "plan": "NOUN", "you": "PRON", ".": "PUNCT"}}, "patches": [)";

// An empty argument gives a valid table without patches, and several patches must bring their own
// commas.
std::string table(std::string_view patches) { return std::string(BASE) + std::string(patches) + "]}"; }

// The same patch is written once with named fields and once by position, down to the nested
// conditions, and both must decode to the same values.
TEST(TaggerTable, ReadsObjectAndArrayForms) {
    BrillTagger a = parse(table(R"({"from": "NOUN", "to": "VERB", "criteria":
        {"Combined": {"a": {"WordIs": {"relative": -1, "word": "you"}},
                      "b": {"WordIs": {"relative": 0, "word": "plan"}}}}})"));
    BrillTagger b = parse(table(R"(["NOUN", "VERB", {"Combined": [{"WordIs": [-1, "you"]}, {"WordIs": [0, "plan"]}]}])"));
    for (const BrillTagger* t : {&a, &b}) {
        // Fatal, because the lines below index the first patch.
        ASSERT_EQ(t->patches.size(), 1u);
        EXPECT_EQ(t->patches[0].from, UPOS::NOUN);
        EXPECT_EQ(t->patches[0].to, UPOS::VERB);
        // std::get throws when another alternative is active, so this also checks which variant
        // was read.
        const auto& combined = std::get<criteria::Combined>(t->patches[0].criteria.value);
        EXPECT_EQ(std::get<criteria::WordIs>(combined.a->value).word, "you");
        EXPECT_EQ(std::get<criteria::WordIs>(combined.b->value).relative, 0);
    }
    // "You" is found in the dictionary after lower-casing and equals "you" in the WordIs test,
    // which folds A to Z. At index 1 both halves of the conjunction hold, so "plan" goes from NOUN
    // to VERB.
    std::vector<std::string> words = {"You", "plan", "."};
    EXPECT_EQ(a.tag_sentence(words), (Tags{UPOS::PRON, UPOS::VERB, UPOS::PUNCT}));
}

TEST(TaggerTable, ReadsEveryVariant) {
    // Patch k uses variant k, which the loop below relies on. The first patch gives its fields in
    // reverse order, and the WordIs one has an extra "note" whose array value must be skipped
    // whole.
    BrillTagger t = parse(table(R"(
        {"from": "NOUN", "to": "VERB", "criteria": {"WordIsTaggedWith": {"is_tagged": "DET", "relative": -1}}},
        {"from": "NOUN", "to": "VERB", "criteria": {"AnyWordIsTaggedWith": {"max_relative": -2, "is_tagged": "DET"}}},
        {"from": "NOUN", "to": "VERB", "criteria": {"SandwichTaggedWith": {"prev_word_tagged": "DET", "post_word_tagged": "PUNCT"}}},
        {"from": "NOUN", "to": "VERB", "criteria": {"WordIs": {"relative": 0, "word": "dog", "note": [1, 2]}}},
        {"from": "NOUN", "to": "VERB", "criteria": {"NounPhraseAt": {"is_np": true, "relative": 1}}})"));
    ASSERT_EQ(t.patches.size(), 5u);
    // Ties the names in the table to the order of the variant's alternatives: swapping two of
    // either makes an index differ.
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(t.patches[k].criteria.value.index(), k);
    EXPECT_EQ(std::get<criteria::AnyWordIsTaggedWith>(t.patches[1].criteria.value).max_relative, -2);
    EXPECT_TRUE(std::get<criteria::NounPhraseAt>(t.patches[4].criteria.value).is_np);
}

TEST(TaggerTable, WholeTableAsArraysAndUnknownKeys) {
    // [base, patches] with base as [mapping]; keys the format does not name are skipped.
    BrillTagger a = parse(R"([[{"dog": "NOUN", "the": "DET"}],
                              [["NOUN", "VERB", {"WordIsTaggedWith": [-1, "NOUN"]}]]])");
    // Besides the unknown keys at three levels, the patches come before the base here, so named
    // fields may stand in any order.
    BrillTagger b = parse(R"({"version": 2, "patches": [{"note": "x", "from": "NOUN", "to": "VERB",
                              "criteria": {"WordIsTaggedWith": {"relative": -1, "is_tagged": "NOUN"}}}],
                              "base": {"mapping": {"dog": "NOUN", "the": "DET"}, "size": 2}})");
    std::vector<std::string> words = {"the", "dog", "dog", "dog"};
    // The second dog turns VERB, so the third no longer follows a NOUN.
    const Tags expect = {UPOS::DET, UPOS::NOUN, UPOS::VERB, UPOS::NOUN};
    // The first dog follows a DET and stays NOUN, which is what lets the second one change.
    EXPECT_EQ(a.tag_sentence(words), expect);
    EXPECT_EQ(b.tag_sentence(words), expect);
}

TEST(TaggerTable, LaterMappingEntryWins) {
    // Repeated words in the mapping are data and overwrite each other, unlike a repeated field of
    // a record, which is a fault in the cases below.
    BrillTagger t = parse(R"({"patches": [], "base": {"mapping": {"run": "NOUN", "run": "VERB"}}})");
    EXPECT_EQ(t.base.get("run"), UPOS::VERB);
}

TEST(TaggerTable, Faults) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each text departs from a valid table in one place, so the expected message belongs to that
    // place. "Noun" shows that tag names compare with case, and 0.5 that an offset must be an
    // integer.
    const Case cases[] = {
        {table(R"({"from": "NOUN", "to": "VERB", "criteria": {"WordLooksLike": {"relative": 0}}})"),
         "unknown variant `WordLooksLike`, expected one of `WordIsTaggedWith`, `AnyWordIsTaggedWith`, "
         "`SandwichTaggedWith`, `WordIs`, `NounPhraseAt`, `Combined`"},
        {table(R"({"from": "NOUN", "to": "VERB", "criteria": "WordIs"})"),
         "invalid type: unit variant, expected struct variant"},
        {table(R"({"from": "NOUN", "to": "VERB", "criteria": {"WordIs": {"relative": 0}}})"), "missing field `word`"},
        {table(R"({"from": "NOUN", "to": "VERB", "criteria": {"WordIs": {"relative": 0, "relative": 1, "word": "a"}}})"),
         "duplicate field `relative`"},
        {table(R"({"from": "NOUN", "criteria": {"WordIs": {"relative": 0, "word": "a"}}})"), "missing field `to`"},
        {table(R"({"from": "Noun", "to": "VERB", "criteria": {"WordIs": {"relative": 0, "word": "a"}}})"),
         "unknown variant `Noun`, expected one of `ADJ`, `ADP`, `ADV`, `AUX`, `CCONJ`, `DET`, `INTJ`, `NOUN`, "
         "`NUM`, `PART`, `PRON`, `PROPN`, `PUNCT`, `SCONJ`, `SYM`, `VERB`"},
        {table(R"({"from": "NOUN", "to": "VERB", "criteria": {"WordIs": {"relative": 0.5, "word": "a"}}})"),
         "invalid type: floating point `0.5`, expected i64"},
        {R"({"base": {"mapping": {}}})", "missing field `patches`"},
        {table("") + " x", "trailing characters"},
    };
    // Only the message is compared; the input is printed on failure to tell the cases apart.
    for (const auto& c : cases) EXPECT_EQ(parse_error(c.text), c.message) << c.text;
}

TEST(BrillTagger, BaseTags) {
    // Without patches the result is the dictionary lookup alone, one entry for each word.
    BrillTagger t = parse(table(""));
    struct Case {
        std::vector<std::string> words;
        Tags tags;
    };
    // An empty sentence gives an empty list. "Dogs" lower-cases to "dogs", which is not an entry,
    // so it gets no tag rather than that of "dog"; "dog." fails in the same way because its full
    // stop is part of the word.
    const Case cases[] = {
        {{}, {}},
        {{"The", "dog", "runs", "."}, {UPOS::DET, UPOS::NOUN, UPOS::VERB, UPOS::PUNCT}},
        {{"THE", "Dogs", "\xc3\x89"}, {UPOS::DET, std::nullopt, UPOS::NOUN}},  // É lower-cases to é
        {{"the\xe2\x80\x99", "dog."}, {std::nullopt, std::nullopt}},              // nothing else is normalised
    };
    for (const auto& c : cases) EXPECT_EQ(t.tag_sentence(c.words), c.tags);
}

TEST(BrillTagger, PatchesRunInOrderAndInPlace) {
    struct Case {
        // Printed when the case fails, so it states the rule under test.
        const char* name;
        std::string patches;
        std::vector<std::string> words;
        Tags expect;
    };
    // In the first case "dog" becomes VERB after the DET, and the second patch then makes it ADJ.
    // With the patches swapped, the VERB patch runs while "dog" is still NOUN and finds nothing,
    // so the later change to VERB stands. The empty word in the fourth case matches every text, so
    // only the missing tag keeps "zorbly" out. In the last, the second "plan" follows "the" and
    // stays NOUN.
    const Case cases[] = {
        {"a later patch sees an earlier change",
         R"({"from": "NOUN", "to": "VERB", "criteria": {"WordIsTaggedWith": {"relative": -1, "is_tagged": "DET"}}},
            {"from": "VERB", "to": "ADJ", "criteria": {"WordIs": {"relative": 0, "word": "dog"}}})",
         {"the", "dog"}, {UPOS::DET, UPOS::ADJ}},
        {"the order matters",
         R"({"from": "VERB", "to": "ADJ", "criteria": {"WordIs": {"relative": 0, "word": "dog"}}},
            {"from": "NOUN", "to": "VERB", "criteria": {"WordIsTaggedWith": {"relative": -1, "is_tagged": "DET"}}})",
         {"the", "dog"}, {UPOS::DET, UPOS::VERB}},
        {"the next position sees the change at once",
         R"({"from": "NOUN", "to": "VERB", "criteria": {"WordIsTaggedWith": {"relative": -1, "is_tagged": "VERB"}}})",
         {"runs", "dog", "dog", "dog"}, {UPOS::VERB, UPOS::VERB, UPOS::VERB, UPOS::VERB}},
        {"an untagged word is never patched",
         R"({"from": "NOUN", "to": "VERB", "criteria": {"WordIs": {"relative": 0, "word": ""}}})",
         {"zorbly", "dog"}, {std::nullopt, UPOS::VERB}},
        {"noun-phrase tests never hold while tagging",
         R"({"from": "NOUN", "to": "VERB", "criteria": {"NounPhraseAt": {"is_np": false, "relative": 0}}})",
         {"dog"}, {UPOS::NOUN}},
        {"you plan",
         R"({"from": "NOUN", "to": "VERB", "criteria": {"Combined": {"a": {"WordIs": {"relative": -1, "word": "you"}},
                                                                    "b": {"WordIs": {"relative": 0, "word": "plan"}}}}})",
         {"you", "plan", "the", "plan"}, {UPOS::PRON, UPOS::VERB, UPOS::DET, UPOS::NOUN}},
    };
    for (const auto& c : cases) {
        // Each case builds its own tagger, so no patches carry over from the one before.
        BrillTagger t = parse(table(c.patches));
        EXPECT_EQ(t.tag_sentence(c.words), c.expect) << c.name;
    }
}

}  // namespace

// The criteria against the shared table of cases that the patch learner's criteria also pass.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "patch_criteria.h"
#include "tagger/tagger_table.h"

using namespace lexoran_pos_utils;

namespace {

// Turns the parsed value back into text, because the criteria are read with the library's own JSON
// reader and that is the code to be exercised. A reading error is reported without stopping the
// test, so the caller then goes on with whatever was filled in.
PatchCriteria parse_criteria(const nlohmann::json& value) {
    PatchCriteria out;
    std::string text = value.dump();
    common::json::Reader reader(text);
    read_value(reader, out);
    reader.finish();
    EXPECT_FALSE(reader.failed()) << reader.error().text();
    return out;
}

TEST(PatchCriteria, SharedTableOfCases) {
    std::ifstream in(LEXORAN_POS_UTILS_TEST_DATA "/criteria_cases.json");
    ASSERT_TRUE(in);
    nlohmann::json table = nlohmann::json::parse(in);
    // Keeps the test from passing on a nearly empty table, where the loop below would check little
    // or nothing.
    ASSERT_GT(table["cases"].size(), 40u);
    for (const auto& c : table["cases"]) {
        const auto& s = table["sentences"][c["sentence"].get<std::string>()];
        std::vector<std::string> words = s["words"];
        std::vector<std::optional<UPOS>> tags;
        for (const auto& t : s["tags"]) {
            tags.push_back(t.is_null() ? std::nullopt : upos_from_name(t.get<std::string>()));
        }
        // Stays empty for a sentence without noun-phrase flags, so the criteria are also evaluated
        // with no flags at all.
        std::vector<bool> nps;
        if (s.contains("nps")) {
            for (const auto& f : s["nps"]) nps.push_back(f.get<bool>());
        }
        PatchCriteria criteria = parse_criteria(c["criteria"]);
        EXPECT_EQ(criteria.fulfils(words, tags, nps, c["index"].get<std::size_t>()), c["expect"].get<bool>())
            << c["name"].get<std::string>();
    }
}

TEST(PatchCriteria, ExtremeOffsetsAreFalse) {
    std::vector<std::string> words = {"a", "b"};
    std::vector<std::optional<UPOS>> tags = {UPOS::DET, UPOS::NOUN};
    // From index 1, adding INT64_MAX would overflow a signed 64-bit position and INT64_MIN lands
    // far before the first word. The last case asks for a false flag and both flags are false, so
    // it is the offset alone that makes it fail.
    const PatchCriteria cases[] = {
        {criteria::WordIsTaggedWith{INT64_MIN, UPOS::DET}},
        {criteria::WordIsTaggedWith{INT64_MAX, UPOS::DET}},
        {criteria::AnyWordIsTaggedWith{INT64_MIN, UPOS::DET}},
        {criteria::WordIs{INT64_MIN, ""}},
        {criteria::NounPhraseAt{false, INT64_MIN}},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.fulfils(words, tags, {false, false}, 1));
}

TEST(PatchCriteria, CombinedSkipsBWhenAFails) {
    // A missing b would crash if it were evaluated.
    std::vector<std::string> words = {"the", "dog"};
    // At index 1 the offset 0 means "dog", so the test for "cat" fails and the null second operand
    // must not be touched.
    std::vector<std::optional<UPOS>> tags = {UPOS::DET, UPOS::NOUN};
    PatchCriteria c{criteria::Combined{
        std::make_unique<PatchCriteria>(PatchCriteria{criteria::WordIs{0, "cat"}}), nullptr}};
    EXPECT_FALSE(c.fulfils(words, tags, {}, 1));
}

TEST(WordIsMatch, PrefixInBothDirectionsWithAsciiFolding) {
    struct Case {
        std::string_view word, wanted;
        bool expect;
    };
    // The shorter word has to be a prefix of the longer, whichever side it is on, so an empty word
    // matches everything. Folding covers ASCII letters alone: the accented capital and its small
    // form differ in their second byte and do not match.
    const Case cases[] = {
        {"Tomorrow", "to", true}, {"use", "US", true},  {"t", "to", true},       {"", "plan", true},
        {"plan", "", true},       {"plAn", "PLAN", true}, {"\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9", false},
        {"caf\xc3\xa9", "cafe", false}, {"dog", "cat", false}, {"you", "your", true},
    };
    for (const auto& c : cases) EXPECT_EQ(word_is_match(c.word, c.wanted), c.expect) << c.word << " / " << c.wanted;
}

}  // namespace

// The writing features walked to real outcomes through the binary, with the test model that
// answers fixed texts (tools/make_lookup_model.cpp, table in lookup_model.json): each answer
// follows a prompt that holds its marker word, so every feature here gets the answer it asks for.
#include "model_requests.h"

#include <gtest/gtest.h>

namespace quillmore_engine::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Pairs each setting variable with no value, so the results rest on the --model path and the
// engine's defaults, not on what the surrounding shell has set.
EngineOptions with_lookup_model() {
    return EngineOptions{{"--model", std::string(QUILLMORE_TEST_MODEL_DIR) + "/lookup.gguf"},
                         {{"QUILLMORE_MODEL", std::nullopt},
                          {"QUILLMORE_NATURAL", std::nullopt},
                          {"QUILLMORE_NATURAL_MARGIN", std::nullopt},
                          {"QUILLMORE_NATURAL_EXPLAIN", std::nullopt},
                          {"QUILLMORE_NATURAL_DEBUG", std::nullopt}}};
}

// Only what the model decided; offsets, kinds and severities are the findings code's own.
json decided(const json& issue) {
    // The issue is const, and operator[] on a const json object must not be given a missing key,
    // so an issue passed here needs all five fields.
    return {{"original", issue["original"]}, {"suggestions", issue["suggestions"]},
            {"category", issue["category"]}, {"message", issue["message"]}, {"source", issue["source"]}};
}

TEST(WritingWithTheLookupModel, TheDeepCheckGivesTheModelsEditAndTheNaturalPassAddsItsChange) {
    EngineProcess engine(with_lookup_model());
    engine.expect_ready();
    // The sentence holds two mistakes for two passes: "has" is for the deep check to report,
    // "make" for the natural pass.
    const json reply = ask(engine, 1, "check_deep", {{"text", "I has a cat and I make a photo of it."}, {"level", "B1"}});
    ASSERT_EQ(reply["ok"], true) << reply;
    // ASSERT rather than EXPECT, because the lines below index issues 0 and 1, and a const array
    // must not be read past its end.
    ASSERT_EQ(reply["issues"].size(), 2u) << reply;
    // The inner braces around "have" make a one-element array, so this also checks that there is
    // exactly one suggestion.
    EXPECT_EQ(decided(reply["issues"][0]), (json{{"original", "has"},
                                                 {"suggestions", {"have"}},
                                                 {"category", "agreement"},
                                                 {"message", "With I, the verb is have, not has."},
                                                 {"source", "llm"}}));
    // Offsets count from zero: "I" is at 0 and the space at 1, so "has" starts at 2.
    EXPECT_EQ(reply["issues"][0]["start"], 2);
    // The rewrite also changed "has", which the check already reported: only "make" is added.
    EXPECT_EQ(decided(reply["issues"][1]), (json{{"original", "make"},
                                                 {"suggestions", {"take"}},
                                                 {"category", "collocation"},
                                                 {"message", "We say 'take a photo', not 'make a photo'."},
                                                 {"source", "llm"}}));
    EXPECT_EQ(reply["issues"][1]["start"], 18);
    // The end of input is what lets the engine exit, and the log is read only after that, when no
    // more lines can be added to it.
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(kGenerationTimeout), 0);
    const std::string log = engine.error_output();
    // The two changes are has to have and make to take. The search stops at the bracket and
    // resumes after it, so the margin values themselves are not pinned.
    EXPECT_NE(log.find("[llm] natural: 2 changes, margins ["), std::string::npos) << log;
    EXPECT_NE(log.find("], kept 1; rewrite "), std::string::npos) << log;
}

TEST(WritingWithTheLookupModel, ARewriteGetsBackTheUsersSpacesAndLineBreaks) {
    EngineProcess engine(with_lookup_model());
    engine.expect_ready();
    // Two leading spaces, a \r\n between the sentences and another at the end: one sample for each
    // place where whitespace could be lost.
    const json reply = ask(engine, 1, "rewrite", {{"text", "  I has a cat.\r\nIt are nice.\r\n"}, {"style", "natural"}});
    EXPECT_EQ(reply["ok"], true) << reply;
    // An exact comparison: trimming either end, or turning \r\n into \n, would fail here even with
    // both verbs corrected.
    EXPECT_EQ(reply["text"], "  I have a cat.\r\nIt is nice.\r\n");
    EXPECT_EQ(reply["unchanged"], false);
    EXPECT_EQ(reply["style"], "natural");
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(kGenerationTimeout), 0);
}

TEST(WritingWithTheLookupModel, AnExplanationAskedAgainComesFromTheCache) {
    EngineProcess engine(with_lookup_model());
    engine.expect_ready();
    const json keys = {{"original", "has"}, {"replacement", "have"}, {"category", "agreement"}, {"sentence", "I has a cat."}};
    const json first = ask(engine, 1, "explain", keys);
    EXPECT_EQ(first["ok"], true) << first;
    EXPECT_EQ(first["explanation"], "With I, we use have, not has. Has goes only with he, she and it.");
    EXPECT_EQ(first["example"], "We have two dogs at home.");
    EXPECT_EQ(first["cached"], false);
    // The same four fields are sent again and only the id differs. This goes through request, so
    // id and cmd, which ask takes as arguments, are added by hand.
    json again = keys;
    again.update({{"id", 2}, {"cmd", "explain"}});
    const json second = engine.request(again.dump());
    // Comparing the whole object also rules out extra keys. The texts are taken from the first
    // reply, and ms must be exactly 0, not just small.
    EXPECT_EQ(second, (json{{"id", 2},
                            {"ok", true},
                            {"explanation", first["explanation"]},
                            {"example", first["example"]},
                            {"ms", 0},
                            {"cached", true}}));
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(kGenerationTimeout), 0);
}

TEST(WritingWithTheLookupModel, AWordsMeaningAndThenItsTranslation) {
    EngineProcess engine(with_lookup_model());
    engine.expect_ready();
    const json meaning = ask(engine, 1, "meaning", {{"text", "bank"}, {"context", "I sat on the bank of the river."}});
    EXPECT_EQ(meaning["ok"], true) << meaning;
    EXPECT_EQ(meaning["kind"], "word");
    EXPECT_EQ(meaning["part_of_speech"], "noun");
    EXPECT_EQ(meaning["meaning"], "The land along the side of a river.");
    EXPECT_EQ(meaning["example"], "We had a picnic on the bank of the lake.");
    // This request carries the meaning from the first reply, so the two cannot be swapped or sent
    // together.
    const json translation = ask(engine, 2, "meaning",
                                 {{"text", "bank"},
                                  {"context", "I sat on the bank of the river."},
                                  {"meaning", meaning["meaning"]},
                                  {"translate", true},
                                  {"native_language", "Spanish"}});
    EXPECT_EQ(translation["ok"], true) << translation;
    // Both Spanish words come back as one comma-separated string, not as an array.
    EXPECT_EQ(translation["translation"], "orilla, ribera");
    EXPECT_EQ(translation["language"], "Spanish");
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(kGenerationTimeout), 0);
}

}  // namespace
}  // namespace quillmore_engine::testing

// check_fast through the binary with the spelling rule: offsets in UTF-16 units, kind and
// category, capitals copied onto corrections, and the personal dictionary taking words out.
#include "check_fast_cases.h"

namespace quillmore_engine::testing {
namespace {

using nlohmann::json;

void send(EngineProcess& engine, const std::string& cmd, const std::string& word) {
    json reply = engine.request(json{{"id", 2}, {"cmd", cmd}, {"word", word}}.dump());
    EXPECT_EQ(reply["ok"], true) << reply;
}

TEST(CheckFastSpelling, AMisspelledWordAfterAnEmoji) {
    EngineProcess engine(rules_only());
    engine.expect_ready();
    json issues = check_fast(engine, "😀 teh");
    ASSERT_EQ(issues.size(), 1u) << issues;
    const json& issue = issues[0];
    EXPECT_EQ(issue["start"], 3);  // the emoji counts two UTF-16 units
    EXPECT_EQ(issue["end"], 6);
    EXPECT_EQ(issue["original"], "teh");
    EXPECT_EQ(issue["kind"], "spelling");
    EXPECT_EQ(issue["category"], "spelling");
    EXPECT_EQ(issue["severity"], "error");
    EXPECT_EQ(issue["source"], "rules");
    EXPECT_EQ(issue["message"], "Did you mean to spell teh this way?");
    ASSERT_FALSE(issue["suggestions"].empty());
    EXPECT_LE(issue["suggestions"].size(), 3u);
    EXPECT_EQ(issue["suggestions"][0], "the");

    json capital = check_fast(engine, "Teh end.");
    ASSERT_EQ(capital.size(), 1u) << capital;
    EXPECT_EQ(capital[0]["suggestions"][0], "The");

    // The engine checks American English: a British-only spelling is a misspelling.
    json british = check_fast(engine, "The colour of the sky.");
    ASSERT_EQ(british.size(), 1u) << british;
    EXPECT_EQ(british[0]["start"], 4);
    EXPECT_EQ(british[0]["end"], 10);
    EXPECT_EQ(british[0]["suggestions"][0], "color");

    EXPECT_EQ(check_fast(engine, "Hello, HELLO. Hahaha, the file(s) are here."), json::array());
}

TEST(CheckFastSpelling, TheUsersOwnWordsAreNotMisspelled) {
    EngineProcess engine(rules_only());
    engine.expect_ready();
    send(engine, "add_word", "Teh");
    EXPECT_EQ(check_fast(engine, "😀 teh TEH"), json::array());

    // The same word flagged by a rule of another kind is still reported, without the spelling
    // rule's suggestions.
    send(engine, "add_word", "afaik");
    json issues = check_fast(engine, "afaik");
    ASSERT_EQ(issues.size(), 1u) << issues;
    EXPECT_EQ(issues[0]["kind"], "grammar");
    EXPECT_EQ(issues[0]["suggestions"], json::array({"as far as I know"}));

    send(engine, "remove_word", "teh");
    json again = check_fast(engine, "😀 teh");
    ASSERT_EQ(again.size(), 1u) << again;
    EXPECT_EQ(again[0]["kind"], "spelling");
}

}  // namespace
}  // namespace quillmore_engine::testing

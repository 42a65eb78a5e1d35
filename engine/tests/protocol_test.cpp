// The protocol records: the issue's wire form, feedback in both shapes and lists of it, and the
// request's extra keys.
#include "protocol/protocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace quillmore_engine::protocol {
namespace {

TEST(IssueWireForm, AlwaysCarriesAllNineMembersInKeyOrder) {
    Issue issue{3, 6, "teh", {}, "spelling", "spelling", "Did you mean the?", "rules", "error"};
    EXPECT_EQ(to_json(issue).dump(),
              R"({"category":"spelling","end":6,"kind":"spelling","message":"Did you mean the?","original":"teh",)"
              R"("severity":"error","source":"rules","start":3,"suggestions":[]})");
    EXPECT_EQ(to_json(std::vector<Issue>{}).dump(), "[]");
}

TEST(FeedbackDecoding, ObjectAndArrayForms) {
    auto decode = [](const char* text) {
        Feedback fb;
        auto error = common::json::parse(text, fb);
        EXPECT_FALSE(error) << text << ": " << (error ? error->text() : "");
        return fb;
    };
    Feedback fb = decode(R"({"category":"spelling","kind":"spelling","source":"rules","original":"teh","outcome":"dismissed"})");
    EXPECT_EQ(fb.original, "teh");
    EXPECT_EQ(fb.outcome, "dismissed");
    EXPECT_EQ(fb.replacement, "");
    EXPECT_EQ(fb.before, "");
    fb = decode(R"({"diag":[1,{"a":null}],"category":"c","kind":"k","source":"s","original":"o","outcome":"x","diag":3})");
    EXPECT_EQ(fb.category, "c");
    fb = decode(R"(["c","k","s","o","r","m","accepted"])");
    EXPECT_EQ(fb.replacement, "r");
    EXPECT_EQ(fb.message, "m");
    EXPECT_EQ(fb.outcome, "accepted");
    EXPECT_EQ(fb.after, "");
    fb = decode(R"(["c","k","s","o","r","m","accepted","b","a"])");
    EXPECT_EQ(fb.before, "b");
    EXPECT_EQ(fb.after, "a");
}

TEST(FeedbackList, DecodesEveryElementOrNamesTheFirstThatDoesNot) {
    auto list = feedback_list(nlohmann::json::parse(R"([
        {"category":"c","kind":"k","source":"s","original":"o","outcome":"chained"},
        ["c2","k","s","o","r","m","chained"]])"));
    ASSERT_TRUE(list.ok()) << list.error().message;
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].category, "c2");
    auto bad = feedback_list(nlohmann::json::parse(R"([["c","k","s","o","r","m","x"], {"category":"c"}])"));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().message, "[1]: missing field `kind`") << "the place, not a position in a copy";
    // A value that is no list holds no fixes.
    for (const nlohmann::json& none : {nlohmann::json::parse(R"({"category":"c"})"), nlohmann::json(nullptr),
                                       nlohmann::json::array()}) {
        auto empty = feedback_list(none);
        ASSERT_TRUE(empty.ok()) << none;
        EXPECT_TRUE(empty->empty()) << none;
    }
}

// The id of a line that does not decode is read only from one well-formed object holding it once.
TEST(ReadableId, OnlyFromOneObjectWithOneUnsignedId) {
    const struct {
        const char* line;
        std::optional<std::uint64_t> id;
    } cases[] = {
        {R"({"id":3})", 3},
        {R"({"cmd":"feedback","feedback":{"category":null},"id":9})", 9},
        {R"({"id":18446744073709551615,"cmd":7})", 18446744073709551615ull},
        {R"({"cmd":"ping"})", std::nullopt},
        {R"({"id":-1,"cmd":"ping"})", std::nullopt},
        {R"({"id":"1","cmd":"ping"})", std::nullopt},
        {R"({"id":1.0,"cmd":"ping"})", std::nullopt},
        {R"({"id":1,"id":2})", std::nullopt},
        {R"({"id":1} {"id":2})", std::nullopt},
        {R"({"id":1,"text":"\udc00"})", 1},
        {R"({"text":"a\ud83d","id":2})", 2},
        {R"({"text":"\ud83d\ud83d\ude00\ud800\u0041","id":3})", 3},
        {R"({"text":"\ud83d\u00","id":4})", std::nullopt},
        {R"({"id":1,)", std::nullopt},
        {R"([{"id":1}])", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(readable_id(c.line), c.id) << c.line;
}

TEST(Request, TypedKeysAndExtraArguments) {
    auto request = decode_request(
        R"({"id":7,"cmd":"status","tone":"a","tone":"b","utc_offset":"60","n":5,"level":null,"native_language":"pl"})");
    ASSERT_TRUE(request.ok()) << request.error().message;
    EXPECT_EQ(request->id, 7u);
    EXPECT_EQ(request->cmd, "status");
    EXPECT_EQ(request->level, std::nullopt);
    EXPECT_EQ(request->native_language, "pl");
    EXPECT_EQ(request->arg_str("tone"), "b");
    EXPECT_EQ(request->arg_str("utc_offset"), "60");
    EXPECT_EQ(request->arg_str("n"), std::nullopt);
    ASSERT_NE(request->arg("n"), nullptr);
    EXPECT_EQ(*request->arg("n"), 5);
    EXPECT_EQ(request->arg("missing"), nullptr);
    EXPECT_EQ(request->arg("id"), nullptr);  // typed keys never appear among the extra ones

    // Only a JSON true counts as set; "true" as text or 1 do not.
    auto flags = decode_request(R"({"id":8,"cmd":"explain","a":true,"b":false,"c":"true","d":1})");
    ASSERT_TRUE(flags.ok());
    EXPECT_TRUE(flags->arg_true("a"));
    for (const char* key : {"b", "c", "d", "missing"}) EXPECT_FALSE(flags->arg_true(key)) << key;

    auto bad = decode_request(R"({"id":1})");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().message.rfind("missing field `cmd` at line 1 column ", 0), 0u);
    auto deep = decode_request(R"({"id":1,"cmd":"feedback","feedback":{"category":null}})");
    ASSERT_FALSE(deep.ok());
    EXPECT_EQ(deep.error().message,
              "feedback.category: invalid type: null, expected a string at line 1 column 52; feedback.category must "
              "be a text");
}

}  // namespace
}  // namespace quillmore_engine::protocol

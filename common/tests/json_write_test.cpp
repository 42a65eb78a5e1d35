// Writing: compact text, sorted keys, invalid UTF-8 replaced instead of thrown.
#include "common/json.h"
#include "common/json_write.h"

#include <gtest/gtest.h>

namespace {

namespace json = common::json;

// Pins the exact text that json::dump produces for nested values, escapes and malformed bytes,
// then sends one dump through json::parse to show that nothing is lost on the way.
TEST(JsonWrite, WritesCompactTextWithKeysInByteOrder) {
    nlohmann::json value;
    value["ok"] = true;
    value["id"] = 7;
    value["error"] = nullptr;
    value["Z"] = 1.0;
    value["_"] = -2;
    // The key's first byte, 0xC3, is above all ASCII bytes, so this member is written last; "Z"
    // (0x5A) comes before "_" (0x5F), which comes before the lower-case keys.
    value["\xC3\xA9"] = "caf\xC3\xA9 \xF0\x9F\x98\x80";
    value["issues"] = nlohmann::json::array({nlohmann::json{{"start", 0u}, {"end", 3u}}});
    EXPECT_EQ(json::dump(value),
              "{\"Z\":1.0,\"_\":-2,\"error\":null,\"id\":7,\"issues\":[{\"end\":3,\"start\":0}],\"ok\":true,"
              "\"\xC3\xA9\":\"caf\xC3\xA9 \xF0\x9F\x98\x80\"}");
}

TEST(JsonWrite, EscapesControlCharactersAndQuotes) {
    EXPECT_EQ(json::dump("a\"b\\c\n\t\x01"), R"("a\"b\\c\n\t\u0001")");
}

TEST(JsonWrite, ReplacesInvalidUtf8InsteadOfThrowing) {
    const struct {
        std::string text;
        std::string dump;
    } cases[] = {
        {"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\""},
        {"\xC3", "\"\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::dump(c.text), c.dump);
        // A braced pair that starts with a string becomes an object, so the same bytes are tried
        // both as key and as value.
        EXPECT_EQ(json::dump(nlohmann::json{{c.text, c.text}}), "{" + c.dump + ":" + c.dump + "}");
    }
}

TEST(JsonWrite, WhatIsWrittenReadsBackTheSame) {
    // UINT64_MAX does not fit a signed 64-bit integer and 0.1 has no exact binary form, so a
    // detour through a narrower type would show up here.
    const nlohmann::json value = {{"text", "\xF0\x9F\x98\x80 teh\n"}, {"n", UINT64_MAX}, {"f", 0.1}, {"l", {1, -1, nullptr}}};
    nlohmann::json back;
    auto error = json::parse(json::dump(value), back);
    ASSERT_FALSE(error) << error->text();
    EXPECT_EQ(back, value);
}

}  // namespace

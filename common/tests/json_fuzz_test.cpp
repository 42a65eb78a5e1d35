// Random edits of JSON texts: the strict reader accepts exactly what nlohmann-json's own parser
// accepts (both follow the JSON grammar), reads the same values, and places every fault inside
// the text.
#include "common/json.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

namespace json = common::json;

// Line and column of a byte count, as the reader reports them.
std::pair<std::size_t, std::size_t> position_of(std::string_view text, std::size_t index) {
    std::size_t line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    return {line, index - start};
}

bool within(std::string_view text, const json::Error& error) {
    // Includes the index just past the last byte, where faults about a text that ends too early
    // are placed.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (position_of(text, i) == std::pair(error.line, error.column)) return true;
    }
    return false;
}

TEST(JsonFuzz, AgreesWithAReferenceParserOnRandomEdits) {
    const std::string seeds[] = {
        R"({"id":1,"cmd":"ping","text":"caf\u00e9 \ud83d\ude00","n":[1,-2,3.5e2,true,false,null]})",
        R"([{"a":{"b":[[],{}]}},"x\"y\\z",0,-0.5,1E+2])",
        "{\n  \"k\" : [ 1 , 2 ] ,\n  \"s\" : \"\xC3\xA9\xF0\x9F\x98\x80\"\n}",
    };
    // Mixes punctuation, digits and the letters of the literals with a control character and bytes
    // that break UTF-8, so edits reach every layer of the reader.
    const std::string alphabet = "{}[]:,\"\\ \n\t0123456789-+.eEtrufalsn\x01\x80\xC3\xA9\xED\xF0u";
    // The fixed seed gives the same sequence of edits in every run, so a failure can be repeated.
    std::mt19937 random(2024);
    int accepted = 0;
    for (int round = 0; round < 30000; ++round) {
        std::string text = seeds[random() % std::size(seeds)];
        const int edits = 1 + static_cast<int>(random() % 3);
        // An erase can empty the text, and the remainder by its size just below would then divide
        // by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            // Removes one to three bytes; erase stops at the end when fewer are left.
            case 0: text.erase(at, 1 + random() % 3); break;
            case 1: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            default: text[at] = alphabet[random() % alphabet.size()]; break;
            }
        }
        nlohmann::json ours;
        const auto error = json::parse(text, ours);
        const bool reference_accepts = nlohmann::json::accept(text);
        // Agreement is required both ways: refusing a valid text fails as surely as accepting a
        // broken one. The text is printed to reproduce the case.
        ASSERT_EQ(!error, reference_accepts) << text << "\n" << (error ? error->text() : "accepted");
        if (error) {
            ASSERT_TRUE(within(text, *error)) << text << "\n" << error->text();
        } else {
            ++accepted;
            // Accepting is not enough; the values must match as well.
            ASSERT_EQ(ours, nlohmann::json::parse(text)) << text;
        }
    }
    // Guards against a run in which nearly every edit breaks the text and the comparison of values
    // hardly happens.
    EXPECT_GT(accepted, 1000);
}

}  // namespace

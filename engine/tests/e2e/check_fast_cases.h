// check_fast through the binary for the rule tests: an engine that answers from its rules only,
// the issues it gives for a text, and the issue a rule finding becomes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine_process.h"

namespace quillmore_engine::testing {

// No model configured, so only the rules answer.
inline EngineOptions rules_only() { return EngineOptions{{}, {{"QUILLMORE_MODEL", std::nullopt}}}; }

// The issues of the text; the reply must be ok.
inline nlohmann::json check_fast(EngineProcess& engine, const std::string& text) {
    nlohmann::json reply = engine.request(nlohmann::json{{"id", 1}, {"cmd", "check_fast"}, {"text", text}}.dump());
    EXPECT_EQ(reply["ok"], true) << reply;
    return reply["issues"];
}

// A finding of the rules as check_fast gives it; style findings are shown as warnings.
inline nlohmann::json rule_issue(std::uint64_t start, std::uint64_t end, const std::string& original,
                                 std::vector<std::string> suggestions, const std::string& kind,
                                 const std::string& category, const std::string& message) {
    return nlohmann::json{{"start", start},
                          {"end", end},
                          {"original", original},
                          {"suggestions", suggestions},
                          {"kind", kind},
                          {"category", category},
                          {"message", message},
                          {"source", "rules"},
                          {"severity", kind == "style" ? "warning" : "error"}};
}

struct RuleFinding {
    const char* text;
    nlohmann::json expected;  // one issue, or the array of them
};

// Each text, through one engine, draws exactly its issues.
inline void expect_findings(std::span<const RuleFinding> cases) {
    EngineProcess engine(rules_only());
    engine.expect_ready();
    for (const RuleFinding& c : cases) {
        const nlohmann::json expected = c.expected.is_array() ? c.expected : nlohmann::json::array({c.expected});
        EXPECT_EQ(check_fast(engine, c.text), expected) << c.text;
    }
}

// Each text, through one engine, draws nothing.
inline void expect_no_findings(std::initializer_list<std::string> texts) {
    EngineProcess engine(rules_only());
    engine.expect_ready();
    for (const std::string& text : texts) EXPECT_EQ(check_fast(engine, text), nlohmann::json::array()) << text;
}

}  // namespace quillmore_engine::testing

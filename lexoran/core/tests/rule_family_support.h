// Test support for the table-driven rule families: every finding of a group over a text, with
// the rule that made it and its suggestions as UTF-8 texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/utf8.h"
#include "expr_support.h"
#include "linting/lint_group.h"

namespace lexoran_core::testing {

struct Finding {
    std::string rule;
    std::string text;  // the characters the finding covers
    Span span;
    std::vector<std::string> suggestions;
    std::string message;
    linting::LintKind kind;
    std::uint8_t priority;
};

inline std::vector<Finding> findings(linting::LintGroup& group, const Document& document) {
    std::vector<Finding> out;
    for (const auto& [rule, lints] : group.organized_lints(document)) {
        for (const auto& lint : lints) {
            Finding finding{rule, lint.span.get_content_string(document.source()), lint.span, {}, lint.message,
                            lint.lint_kind, lint.priority};
            for (const auto& s : lint.suggestions) finding.suggestions.push_back(common::utf8::encode(s.chars()));
            out.push_back(std::move(finding));
        }
    }
    return out;
}

inline std::vector<Finding> findings(linting::LintGroup& group, std::string_view text) {
    return findings(group, plain(text));
}

// A text in which one rule should find `covered` and offer `suggestion` alone.
struct OneFix {
    const char* text;
    const char* rule;
    const char* covered;
    const char* suggestion;
};

// Expects the group to find exactly one thing in `text`: by `rule`, over `covered`, with these
// suggestions, kind and priority.
inline void expect_one_finding(linting::LintGroup& group, std::string_view text, std::string_view rule,
                               std::string_view covered, const std::vector<std::string>& suggestions,
                               linting::LintKind kind, std::uint8_t priority) {
    SCOPED_TRACE(text);
    auto found = findings(group, text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rule, rule);
    EXPECT_EQ(found[0].text, covered);
    EXPECT_EQ(found[0].suggestions, suggestions);
    EXPECT_EQ(found[0].kind, kind);
    EXPECT_EQ(found[0].priority, priority);
}

}  // namespace lexoran_core::testing

// Learner slips beside their corrected twins, checked as check_fast checks a text: the curated
// rule group through the engine's RuleChecker. A slip must draw an issue over the marked words
// whose first suggestion is the expected fix; its twin must draw no issue at all.
#pragma once

#include "checking/curated_rules.h"
#include "checking/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quillmore_engine::testing {

struct LearnerError {
    std::string_view slip;      // the sentence as a learner wrote it
    std::string_view original;  // the words the issue marks, as they stand in the slip
    std::string_view fix;       // the issue's first suggestion
    std::string_view twin;      // the corrected sentence
};

// The curated rule group is slow to build: one checker serves every table of the test binary.
inline rules::RuleChecker& curated_checker() {
    static rules::RuleChecker checker(rules::curated_rule_group(), {});
    return checker;
}

inline void expect_learner_error(const LearnerError& row) {
    SCOPED_TRACE(std::string(row.slip));
    bool found = false;
    for (const auto& issue : curated_checker().check(row.slip)) {
        if (issue.original != row.original) continue;
        found = true;
        ASSERT_FALSE(issue.suggestions.empty()) << issue.message;
        EXPECT_EQ(issue.suggestions.front(), row.fix) << issue.message;
    }
    EXPECT_TRUE(found) << "no issue marks \"" << row.original << "\"";
    for (const auto& issue : curated_checker().check(row.twin))
        ADD_FAILURE() << "twin \"" << row.twin << "\" draws \"" << issue.original << "\": " << issue.message;
}

}  // namespace quillmore_engine::testing

// The engine's bridge to the grammar rules: runs the rule group over a text and turns its lints
// (character spans) into the app's issues (UTF-16 offsets, kinds, categories). Every engine feature
// that checks a text with the rules does it through a RuleChecker.
#pragma once

#include "linting/lint.h"
#include "protocol/protocol.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmore_engine::rules {

using lexoran_core::linting::Lint;
using lexoran_core::linting::LintKind;
using lexoran_core::linting::Suggestion;

// The rule set the checker runs: every enabled rule over the annotated text, lints taken rule by
// rule in ascending order of rule name, each rule's in the order it produced them. A group keeps
// result caches, so it serves one thread at a time.
class RuleGroup {
public:
    virtual ~RuleGroup() = default;
    virtual std::vector<Lint> lints(const std::u32string& text) = 0;
};

class RuleChecker {
public:
    // Without a group, every text checks clean. user_words are the personal dictionary, lower-cased.
    RuleChecker(std::unique_ptr<RuleGroup> group, std::set<std::string> user_words);

    // Issues sorted by (start, end), at most one per span. Never fails.
    std::vector<protocol::Issue> check(std::string_view text);

    // The personal dictionary as the checker sees it; words are given lower-cased.
    void add_user_word(std::string lower_word);
    void remove_user_word(const std::string& lower_word);
    void set_user_words(std::set<std::string> lower_words) { user_words_ = std::move(lower_words); }
    const std::set<std::string>& user_words() const { return user_words_; }

private:
    std::unique_ptr<RuleGroup> group_;
    std::set<std::string> user_words_;
};

// Turns lints into issues over the checked text: kind mapping, clipping, personal words,
// suggestions, offsets and messages, then merge_same_span.
std::vector<protocol::Issue> issues_from_lints(std::string_view text, const std::vector<Lint>& lints,
                                               const std::set<std::string>& user_words);

// Sorts by (start, end) and folds issues of one span into the first, appending new suggestions.
std::vector<protocol::Issue> merge_same_span(std::vector<protocol::Issue> issues);

}  // namespace quillmore_engine::rules

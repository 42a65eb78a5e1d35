// A rule registered under one name that runs several sub-rules: each sub-rule's lints over the
// whole document in a fixed order, joined in that order, then reduced by `remove_overlaps`, so
// that of overlapping lints the one that starts first (the longest, then the lowest priority
// value, then the first given, on equal starts) is kept.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "linting/linter.h"
#include "linting/table_rule.h"
#include "text/patterns/word_set.h"

namespace lexoran_core::linting {

using SubRules = std::vector<std::unique_ptr<Linter>>;

class MergedRule final : public Linter {
public:
    // The description is a view: give a literal. `own` are sentences of the merged rule's own,
    // besides its parts'.
    MergedRule(std::string_view description, SubRules sub_rules, OwnSentences own = {});

    std::vector<Lint> lint(const Document& document) override;
    // The sub-rules' lists, in the sub-rules' order, joined and pruned as lint does it.
    static std::vector<Lint> merged(std::vector<std::vector<Lint>> lists);
    const SubRules& sub_rules() const { return sub_rules_; }
    // Only the merged rule's description reaches the user.
    std::string_view description() const override { return description_; }
    // The sub-rules' sentences, run under the merged rule's name.
    OwnSentences own_sentences() const override { return {examples_, allows_}; }

private:
    std::string_view description_;
    SubRules sub_rules_;
    std::vector<RuleExample> examples_;
    std::vector<std::string_view> allows_;
};

namespace detail {
// A row's rule that passes over the units (chunks or sentences) without any of its key words.
class KeyedPart final : public Linter {
public:
    explicit KeyedPart(kit::RuleRow row);
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override { return rule_.description(); }
    OwnSentences own_sentences() const override { return rule_.own_sentences(); }
    const kit::TableRule& rule() const { return rule_; }
    // The key words, folded.
    std::optional<expr::FirstWords> key_words() const { return key_words_.first_words(); }

private:
    kit::TableRule rule_;
    patterns::WordSet key_words_;
};

inline std::unique_ptr<Linter> sub_rule(kit::RuleRow row) {
    if (!row.key_words.empty()) return std::make_unique<KeyedPart>(std::move(row));
    return std::make_unique<kit::TableRule>(std::move(row));
}
inline std::unique_ptr<Linter> sub_rule(std::unique_ptr<Linter> rule) { return rule; }
template <class R>
    requires std::derived_from<R, Linter>
std::unique_ptr<Linter> sub_rule(std::unique_ptr<R> rule) {
    return rule;
}
}  // namespace detail

// The sub-rules in the order given: rows become table rules, rules are taken as they are.
template <class... Parts>
SubRules sub_rules(Parts&&... parts) {
    SubRules out;
    out.reserve(sizeof...(Parts));
    (out.push_back(linting::detail::sub_rule(std::forward<Parts>(parts))), ...);
    return out;
}

}  // namespace lexoran_core::linting

// Building the rule-language rule set from the embedded rule texts.
#include "rules/rill_rules.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "lexoran_core_data.h"
#include "linting/rill_linter.h"
#include "text/utf8_text.h"

namespace lexoran_core::linting::rill_rules {

namespace {

// The order of the entries matters to lint_group: ungrouped texts come first, and the members of a
// group stand next to each other.
constexpr RuleText kRuleTexts[] = {
#include "rill_rules_generated_list.inc"
};

// A view over the same bytes, with no copy and no terminating zero.
std::string_view text_of(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::span<const RuleText> rule_texts() { return kRuleTexts; }

void add_rill_linter(LintGroup& group, std::string_view name, std::string_view source) {
    auto compiled = rill::RillLinter::create(source);
    if (!compiled) {
        std::string why = compiled.error().describe(decode_utf8_lossy(source));
        // The precision argument bounds the print, because a string_view need not end in a zero.
        std::fprintf(stderr, "The rule text of %.*s does not compile: %s\n", static_cast<int>(name.size()),
                     name.data(), why.c_str());
        // A rule text that does not compile stops the program instead of leaving the rule out
        // unnoticed.
        std::abort();
    }
    auto rule = rill::into_expr_linter(std::move(compiled).value());
    // The unit is read before the rule is moved into the group.
    if (rule->unit() == Unit::Sentence) {
        group.add_sentence_expr_linter(name, std::move(rule));
    } else {
        group.add_chunk_expr_linter(name, std::move(rule));
    }
}

LintGroup lint_group() {
    LintGroup group = LintGroup::empty();
    std::span<const RuleText> texts = rule_texts();
    std::size_t i = 0;
    for (; i < texts.size() && texts[i].group.empty(); ++i) add_rill_linter(group, texts[i].name, text_of(texts[i].text()));
    while (i < texts.size()) {
        std::string_view name = texts[i].group;
        LintGroup members = LintGroup::empty();
        // Collects a run of equal group names into one nested group, which is then added under
        // that name like a single rule.
        for (; i < texts.size() && texts[i].group == name; ++i) {
            add_rill_linter(members, texts[i].name, text_of(texts[i].text()));
        }
        members.set_all_rules_to(true);
        group.add(name, std::make_unique<LintGroup>(std::move(members)));
    }
    group.set_all_rules_to(true);
    return group;
}

}  // namespace lexoran_core::linting::rill_rules

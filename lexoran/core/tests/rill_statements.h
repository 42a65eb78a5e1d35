// Test support: runs the `test` and `allows` statements of any rule text against the rule the
// text compiles to. A test line holds when the rule's fixes, applied round after round until the
// rule finds nothing more, turn its sample into the corrected text; an allows line holds when the
// rule finds nothing in its sample. Documents come from the caller, so rule texts whose patterns
// need word metadata or tags run over the dictionary the caller chooses; `engine_document` builds
// them as the engine's rule check does.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "common/utf8.h"
#include "lexicon/fst_dictionary.h"
#include "linting/expr_linter.h"
#include "linting/rill_linter.h"
#include "text/document.h"
#include "text/utf8_text.h"

namespace lexoran_core::testing {

using DocumentMaker = std::function<Document(std::string_view text)>;

// The text annotated as the engine checks it: the curated dictionary, the shared tagger and this
// thread's chunker.
inline Document engine_document(std::string_view text) {
    return Document::parse(text, *spell::FstDictionary::DICT());
}

// The text with the first suggestion of each lint applied; lints without a suggestion, and lints
// that overlap one applied before them, are left out.
inline std::u32string apply_first_suggestions(std::u32string_view text, std::vector<linting::Lint> lints) {
    std::stable_sort(lints.begin(), lints.end(),
                     [](const linting::Lint& a, const linting::Lint& b) { return a.span.start < b.span.start; });
    std::u32string out;
    std::size_t copied = 0;
    for (const auto& lint : lints) {
        if (lint.suggestions.empty() || lint.span.start < copied) continue;
        const auto& fix = lint.suggestions.front();
        out.append(text.substr(copied, lint.span.start - copied));
        switch (fix.kind()) {
            case linting::Suggestion::Kind::ReplaceWith: out.append(fix.chars()); break;
            case linting::Suggestion::Kind::InsertAfter:
                out.append(lint.span.get_content(text));
                out.append(fix.chars());
                break;
            case linting::Suggestion::Kind::Remove: break;
        }
        copied = lint.span.end;
    }
    out.append(text.substr(copied));
    return out;
}

// A rule's fixes give up after this many rounds; a rule that still finds problems in its own
// correction by then never settles.
inline constexpr int kMaxFixRounds = 16;

struct CorrectionResult {
    std::string text;
    bool settled = false;
};

// The text after applying the rule's fixes round after round, until a round finds no lint or
// finds only lints without suggestions.
inline CorrectionResult correct_until_settled(linting::Linter& rule, std::string_view text,
                                              const DocumentMaker& make_document) {
    std::string current(text);
    for (int round = 0; round < kMaxFixRounds; ++round) {
        auto document = make_document(current);
        auto lints = rule.lint(document);
        bool fixable = std::any_of(lints.begin(), lints.end(),
                                   [](const linting::Lint& lint) { return !lint.suggestions.empty(); });
        if (!fixable) return {current, true};
        current = common::utf8::encode(apply_first_suggestions(document.source(), std::move(lints)));
    }
    return {current, false};
}

struct StatementReport {
    std::size_t tests = 0;
    std::size_t allows = 0;
    // One line per statement that does not hold (or one for a text that does not compile).
    std::vector<std::string> failures;
};

inline StatementReport run_rill_statements(std::string_view rule_text, const DocumentMaker& make_document) {
    StatementReport report;
    auto compiled = rill::RillLinter::create(rule_text);
    if (!compiled) {
        report.failures.push_back("the rule does not compile: " +
                                  compiled.error().describe(decode_utf8_lossy(rule_text)));
        return report;
    }
    // The syntax tree stays shared with the rule, so its statements outlive the move.
    std::shared_ptr<const rill::Ast> ast = compiled->ast();
    auto rule = rill::into_expr_linter(std::move(compiled).value());
    for (const auto& stmt : ast->stmts) {
        if (const auto* test = stmt.get_if<rill::AstStmtNode::Test>()) {
            ++report.tests;
            auto result = correct_until_settled(*rule, test->text, make_document);
            if (!result.settled) {
                report.failures.push_back(
                    fmt::format("test \"{}\": still finds problems after {} rounds of fixes, at \"{}\"", test->text,
                                kMaxFixRounds, result.text));
            } else if (result.text != test->corrected) {
                report.failures.push_back(
                    fmt::format("test \"{}\": gives \"{}\" instead of \"{}\"", test->text, result.text, test->corrected));
            }
        } else if (const auto* allows = stmt.get_if<rill::AstStmtNode::Allows>()) {
            ++report.allows;
            auto document = make_document(allows->text);
            auto lints = rule->lint(document);
            for (const auto& lint : lints) {
                report.failures.push_back(fmt::format("allows \"{}\": finds \"{}\" at [{}, {})", allows->text,
                                                      lint.span.get_content_string(document.source()),
                                                      lint.span.start, lint.span.end));
            }
        }
    }
    return report;
}

}  // namespace lexoran_core::testing

// What holds for every miscellaneous rule: each suggestion of its cases, applied, leaves text
// the curated group accepts at that place, and odd input (empty text, a trigger at the very
// end, emoji, CJK, very long words) gives no crash and spans inside the text.
#include <gtest/gtest.h>

#include <string>

#include "common/utf8.h"
#include "linting/lint_group.h"
#include "misc_rule_cases.h"
#include "rules/curated.h"

namespace lexoran_core::testing {
namespace {

using linting::LintGroup;

// The group is built on the first call and shared by all later ones, so the many fixes checked
// below don't each construct the whole rule set. It is returned as a mutable reference, so any
// change a caller makes to the group stays for the cases after it.
LintGroup& curated_for_misc_rules() {
    static LintGroup group = linting::new_curated(spell::FstDictionary::DICT());
    return group;
}

std::u32string applied(const std::u32string& text, Span span, const Suggestion& s, Span& fixed) {
    switch (s.kind()) {
        case Suggestion::Kind::ReplaceWith:
            fixed = Span(span.start, span.start + s.chars().size());
            return text.substr(0, span.start) + s.chars() + text.substr(span.end);
        case Suggestion::Kind::InsertAfter:
            fixed = Span(span.end, span.end + s.chars().size());
            return text.substr(0, span.end) + s.chars() + text.substr(span.end);
        case Suggestion::Kind::Remove:
            break;
    }
    // A removal leaves no new characters, so the fixed place is an empty span at the point where
    // the removed text began.
    fixed = Span(span.start, span.start);
    return text.substr(0, span.start) + text.substr(span.end);
}


// Pairs the i-th expected lint with the i-th marked span, so a case must list its lints in the
// order of its marks. Each suggestion is applied alone to the unmarked original, never on top of
// another one.
void expect_fixes_accepted(std::string_view rule_name, const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
        MarkedText marked = unmark(c.text);
        // Spans count characters while the case text is UTF-8 bytes, so the cutting and joining is
        // done on decoded text.
        const std::u32string text = *common::utf8::decode(marked.text);
        for (std::size_t i = 0; i < c.lints.size() && i < marked.spans.size(); ++i) {
            for (const Suggestion& s : c.lints[i].suggestions) {
                Span fixed;
                const std::string fixed_text = common::utf8::encode(applied(text, marked.spans[i], s, fixed));
                Document document = Lexicon::real().parse(fixed_text);
                for (const auto& [rule, lints] : curated_for_misc_rules().organized_lints(document)) {
                    for (const Lint& lint : lints) {
                        // A lint elsewhere in the sentence comes from the case's wording, not from
                        // the fix, and does not count.
                        if (!overlaps(lint.span, fixed)) continue;
                        ADD_FAILURE() << rule_name << ": \"" << fixed_text << "\" draws " << rule << ": "
                                      << describe(lint, document.source());
                    }
                }
            }
        }
    }
}

TEST(MiscRules, FixesLeaveTextTheCuratedGroupAccepts) {
    for (auto family : misc_tables()) {
        for (const RuleTable& table : family) {
            // Rows the curated configuration leaves off, and fixture words, are judged by their
            // own cases.
            if (table.row.name == "AnotherThinkComing" || table.row.name == "ViciousCycle" ||
                table.row.name == "ViciousCircleOrCycle" || table.lexicon != &Lexicon::real()) {
                continue;
            }
            expect_fixes_accepted(table.row.name, table.cases);
        }
    }
    for (auto family : misc_linters()) {
        // These cases carry no lexicon of their own and run on the real one, so none has to be
        // skipped.
        for (const LinterCases& rule : family) expect_fixes_accepted(rule.name, rule.cases);
    }
}

TEST(MiscRules, OddInputIsSafe) {
    const std::string long_word(5000, 'a');
    const std::vector<std::string> texts = {
        "",
        " ",
        "\n\n",
        "to",
        "too",
        "It was to",
        "Me, to",
        "let's",
        "Lets",
        "a",
        "an",
        "A-",
        "A-😀",
        "an 😀",
        "a ¿qué?",
        "did",
        "did not",
        "non",
        "despite it",
        "this kind of",
        "for all intensive",
        "vicious",
        "the how",
        "🙂 It was to big 🙂. 他们 to 我 too 你。",
        "to " + long_word,
        long_word + " to " + long_word + ".",
        "an " + long_word,
    };
    // Takes the Linter base so that table rows and merged rules share one check. The trace cuts
    // each text to 40 bytes to keep the 5000-letter words out of failure output.
    auto check = [&](linting::Linter& rule, std::string_view name) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(name) + " over \"" + text.substr(0, 40) + "\"");
            Document document = Lexicon::real().parse(text);
            for (const Lint& lint : rule.lint(document)) {
                // The end of a span is exclusive, so it may equal the text length.
                EXPECT_LE(lint.span.end, document.source().size());
                EXPECT_FALSE(lint.span.is_empty());
            }
        }
    };
    for (auto family : misc_tables()) {
        for (const RuleTable& table : family) {
            // Tables with a fixture lexicon run here too, but with the real dictionary, since no
            // particular lint is expected.
            linting::kit::TableRule rule(table.row, {table.args.dialect, Lexicon::real().dictionary()});
            check(rule, table.row.name);
        }
    }
    for (auto family : misc_linters()) {
        for (const LinterCases& rule : family) {
            auto linter = rule.make();
            check(*linter, rule.name);
        }
    }
}

}  // namespace
}  // namespace lexoran_core::testing

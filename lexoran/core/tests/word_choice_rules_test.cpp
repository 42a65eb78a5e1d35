// What holds for every word-choice rule row: each suggestion of its cases, applied, leaves text
// the curated group accepts at that place, and odd input (empty text, a trigger at the very
// end, emoji, CJK, very long words) gives no crash and spans inside the text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/utf8.h"
#include "linting/lint_group.h"
#include "own_sentences.h"
#include "rules/curated.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {
namespace {

using linting::LintGroup;

// Drives all the case tables through two checks. The first takes each expected suggestion, writes
// it into the unmarked text with apply, parses the result and runs the curated group over it,
// failing on any lint that overlaps the changed characters. The second runs each row alone over a
// fixed list of texts and checks only the bounds of its spans. The group is built once, on first
// use, and the tables then share that one mutable object.
LintGroup& curated_for_word_choice() {
    static LintGroup group = linting::new_curated(spell::FstDictionary::DICT());
    return group;
}

struct Applied {
    std::u32string text;
    Span fixed;  // the characters the suggestion wrote, or the point where it removed some
};

// Positions count characters, not bytes, and must lie within the text. Replacing 11 to 14 in "He
// aspires for more" with "to" gives "He aspires to more" and a fixed span of 11 to 13, measured in
// the new text.
Applied apply(const std::u32string& text, Span span, const Suggestion& s) {
    switch (s.kind()) {
        case Suggestion::Kind::ReplaceWith:
            return {text.substr(0, span.start) + s.chars() + text.substr(span.end),
                    Span(span.start, span.start + s.chars().size())};
        // The original characters stay, so the fixed span starts at the end of the old one and
        // covers only what was added.
        case Suggestion::Kind::InsertAfter:
            return {text.substr(0, span.end) + s.chars() + text.substr(span.end),
                    Span(span.end, span.end + s.chars().size())};
        case Suggestion::Kind::Remove:
            break;
    }
    // A removal writes nothing, so it is marked by an empty span at the join. With the join at 4,
    // a lint over 2 to 6 counts as touching it, while one that ends or starts at 4 does not.
    return {text.substr(0, span.start) + text.substr(span.end), Span(span.start, span.start)};
}


TEST(WordChoiceRules, FixesLeaveTextTheCuratedGroupAccepts) {
    // Names are gathered from all families before any text is judged, because a masked suggestion
    // from one family may draw a rule that belongs to another.
    std::set<std::string, std::less<>> own_rules;
    for (auto family : word_choice_tables()) {
        for (const RuleTable& table : family) own_rules.insert(std::string(table.row.name));
    }
    for (auto family : word_choice_tables()) {
        for (const RuleTable& table : family) {
            ChosenRule chosen(curated_for_word_choice(), table.row.name);
            for (const RuleCase& c : table.cases) {
                MarkedText marked = unmark(c.text);
                const std::u32string text = *common::utf8::decode(marked.text);
                // The first lint belongs to the first marked span, the second to the second, and
                // so on. A case that expects no lints is skipped here.
                for (std::size_t i = 0; i < c.lints.size() && i < marked.spans.size(); ++i) {
                    // Suggestions are applied one at a time to the original text, so other marked
                    // mistakes in the sentence remain.
                    for (const Suggestion& s : c.lints[i].suggestions) {
                        Applied fixed = apply(text, marked.spans[i], s);
                        const std::string fixed_text = common::utf8::encode(fixed.text);
                        // A masked word is no word: only these rules judge it.
                        bool masked = s.chars().find(U'*') != std::u32string::npos;
                        Document document = Lexicon::real().parse(fixed_text);
                        for (const auto& [rule, lints] : curated_for_word_choice().organized_lints(document)) {
                            if (masked && !own_rules.count(rule)) continue;
                            for (const Lint& lint : lints) {
                                // Lints away from the change are ignored, since they may come from
                                // those remaining mistakes or from the sentence itself.
                                if (!overlaps(lint.span, fixed.fixed)) continue;
                                ADD_FAILURE() << table.row.name << ": \"" << fixed_text << "\" draws " << rule << ": "
                                              << describe(lint, document.source());
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(WordChoiceRules, OddInputIsSafe) {
    const std::string long_word(5000, 'a');
    // Many of these stop in the middle of a pattern, so a row that looks ahead runs out of words.
    // Others put emoji, Chinese characters or 5000-letter words next to a trigger.
    const std::vector<std::string> texts = {
        "",
        " ",
        "\n\n",
        "They accused him for",
        "We have ways to go",
        "I did it by my own",
        "barely un",
        "barely unusable",
        "chicken or egg",
        "a chicken or egg problem",
        "convenient store",
        "damages",
        "dissemble",
        "everyday",
        "every day",
        "fell 20 feet below",
        "Have you every",
        "call them as",
        "Far be it",
        "halo",
        "\"halo",
        "hand-full of",
        "I am looking forward to",
        "looking forward to be",
        "No longer he",
        "No harm, no",
        "of curse",
        "ofcourse",
        "full-fledged out",
        "It looks like that",
        "🙂 They accused him for lying 🙂.",
        "他们 accused 我 for 你。She was barely 不 unusable.",
        "barely un" + long_word,
        long_word + " damages " + long_word + ".",
        "dissemble " + long_word,
        "The door " + long_word + " a jar.",
    };
    for (auto family : word_choice_tables()) {
        for (const RuleTable& table : family) {
            // Keeps the table's dialect but always passes the real dictionary, matching the
            // lexicon that parses the texts.
            linting::kit::TableRule rule(table.row, {table.args.dialect, Lexicon::real().dictionary()});
            for (const std::string& text : texts) {
                SCOPED_TRACE(std::string(table.row.name) + " over \"" + text.substr(0, 40) + "\"");
                Document document = Lexicon::real().parse(text);
                for (const Lint& lint : rule.lint(document)) {
                    // The limit is the number of characters in the parsed source, not the byte
                    // length of the string, which is larger for the emoji and Chinese texts.
                    EXPECT_LE(lint.span.end, document.source().size());
                    EXPECT_FALSE(lint.span.is_empty());
                }
            }
        }
    }
}

}  // namespace
}  // namespace lexoran_core::testing

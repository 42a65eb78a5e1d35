// Test support: every rule's own sentences, found where each family keeps them, and the checks
// run on them. A rule text keeps its `test` and `allows` lines; a phrase-correction table
// (data/rules/phrases/NAME.json) and a proper-noun entry (data/proper_nouns.json) their
// "examples" and "allows"; a row of the closed-compound, initialism and be + adjective tables its
// `examples` and `allows` fields; every other rule what its `own_sentences` gives. Nothing here lists rules: a new text, table or row is found
// through its family's list (for rule texts and phrase tables, the lists CMake generates from
// the files present).
//
// The sentences run as the engine checks text, against the real lexicon: `Document::parse` over
// the embedded word list (`FstDictionary::DICT()`) with the library's tagger and this thread's
// chunker, as `Lexicon::real()` and `engine_document` do. Each rule runs as the curated group
// registers it, switched on alone; a member of a rule-language sub-group runs under its group's
// name, so its group's other members see its sentences too.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/utf8.h"
#include "lexicon/fst_dictionary.h"
#include "linting/lint_group.h"
#include "linting/table_rule.h"
#include "linting/rill_linter.h"
#include "rill_statements.h"
#include "rules/curated.h"
#include "rules/curated_config.h"
#include "rules/rill_rules.h"
#include "rules/tables/be_adjective_confusions.h"
#include "rules/tables/closed_compounds.h"
#include "rules/tables/initialisms.h"
#include "rules/tables/phrase_set_corrections.h"
#include "rules/tables/proper_noun_capitalization_linters.h"

namespace lexoran_core::testing {

struct OwnSentence {
    std::string rule;    // the name the curated group registers the rule under
    std::string origin;  // where the sentence is kept, to name it in a failure
    std::string text;
    std::optional<std::string> corrected;  // an example's corrected text; none for an allowed sentence
};

struct GatheredSentences {
    std::vector<OwnSentence> sentences;
    std::vector<std::string> problems;  // rule texts that do not compile
};

// The rule text's `test` and `allows` lines, each named by its line number in the text.
inline void add_rill_sentences(GatheredSentences& out, std::string_view rule, std::string_view origin,
                               std::string_view text) {
    auto compiled = rill::RillLinter::create(text);
    if (!compiled) {
        out.problems.push_back(fmt::format("{} ({}): does not compile: {}", origin, rule,
                                           compiled.error().describe(decode_utf8_lossy(text))));
        return;
    }
    const std::u32string chars = decode_utf8_lossy(text);
    for (const auto& stmt : compiled->ast()->stmts) {
        auto line = 1 + std::count(chars.begin(), chars.begin() + std::min(stmt.offset, chars.size()), U'\n');
        std::string where = fmt::format("{} line {}", origin, line);
        if (const auto* test = stmt.get_if<rill::AstStmtNode::Test>()) {
            out.sentences.push_back({std::string(rule), where, test->text, test->corrected});
        } else if (const auto* allows = stmt.get_if<rill::AstStmtNode::Allows>()) {
            out.sentences.push_back({std::string(rule), where, allows->text, std::nullopt});
        }
    }
}

// A table row's examples and allowed sentences, each named by its place; empty places are skipped.
template <class Examples, class Allows>
void add_table_sentences(GatheredSentences& out, std::string_view rule, std::string_view origin,
                         const Examples& examples, const Allows& allows) {
    std::size_t i = 0;
    for (const auto& example : examples) {
        if (!std::string_view(example.text).empty()) {
            out.sentences.push_back({std::string(rule), fmt::format("{} examples[{}]", origin, i),
                                     std::string(example.text), std::string(example.corrected)});
        }
        ++i;
    }
    i = 0;
    for (const auto& text : allows) {
        if (!std::string_view(text).empty()) {
            out.sentences.push_back(
                {std::string(rule), fmt::format("{} allows[{}]", origin, i), std::string(text), std::nullopt});
        }
        ++i;
    }
}

inline void add_phrase_table_sentences(GatheredSentences& out,
                                       const linting::phrase_set_corrections::PhraseSetRule& rule,
                                       std::string_view origin) {
    add_table_sentences(out, rule.name, origin, rule.examples, rule.allows);
}

// Every rule's own sentences, family by family.
inline GatheredSentences every_own_sentence() {
    GatheredSentences out;
    for (const auto& text : linting::rill_rules::rule_texts()) {
        const bool member = !text.group.empty();
        std::string file = member ? fmt::format("{}-{}", text.group, text.name) : std::string(text.name);
        add_rill_sentences(out, member ? text.group : text.name,
                           fmt::format("data/rules/rill/{}/{}.rill", text.config_group, file),
                           common::as_text(text.text()));
    }
    for (const auto& rule : linting::phrase_set_corrections::table()) {
        add_phrase_table_sentences(out, rule,
                                   fmt::format("data/rules/phrases/{}/{}.json", rule.config_group, rule.name));
    }
    for (const auto& [name, entry] : linting::proper_noun_capitalization_linters::table()) {
        add_table_sentences(out, name, fmt::format("data/proper_nouns.json {}", name), entry.examples, entry.allows);
    }
    for (const auto& row : linting::closed_compounds::table()) {
        add_table_sentences(out, row.name, fmt::format("closed-compound row {}", row.name), row.examples, row.allows);
    }
    for (const auto& row : linting::initialisms::table()) {
        add_table_sentences(out, row.name, fmt::format("initialism row {}", row.name), row.examples, row.allows);
    }
    for (const auto& row : linting::be_adjective_confusions::table()) {
        add_table_sentences(out, row.name, fmt::format("be + adjective row {}", row.name), row.examples, row.allows);
    }
    // Hand-written rules, rows and classes alike, with the sentences each keeps beside it, as the
    // curated group registers them.
    const linting::LintGroup group = linting::new_curated(spell::FstDictionary::DICT());
    auto add_rows = [&out](const auto& rules) {
        for (const auto& [name, rule] : rules) {
            const linting::OwnSentences own = rule->own_sentences();
            add_table_sentences(out, name, fmt::format("rule {}", name), own.examples, own.allows);
        }
    };
    add_rows(group.linters());
    add_rows(group.chunk_expr_linters());
    add_rows(group.sentence_expr_linters());
    return out;
}

// The curated group over the real lexicon, as the engine builds it.
inline linting::LintGroup curated_group() { return linting::new_curated(spell::FstDictionary::DICT()); }

// Every rule of the group off but this one.
// The rules of the one-of-many choice that holds the rule; empty when none does.
inline std::vector<std::string> choice_of(const linting::StructuredConfig& config, std::string_view rule) {
    for (const linting::Setting& setting : config.settings) {
        if (const auto* choice = std::get_if<linting::OneOfManySetting>(&setting.value)) {
            if (std::find(choice->names.begin(), choice->names.end(), rule) != choice->names.end()) return choice->names;
        } else if (const auto* group = std::get_if<linting::GroupSetting>(&setting.value)) {
            if (auto names = choice_of(group->child, rule); !names.empty()) return names;
        }
    }
    return {};
}

// While it lives, the rule is the chosen one of its choice in the group, as a user who picked it
// runs it; afterwards the choice is as the curated configuration makes it.
class ChosenRule {
public:
    ChosenRule(linting::LintGroup& group, std::string_view rule)
        : group_(group), names_(choice_of(linting::curated_config::structured(), rule)) {
        for (const std::string& name : names_) group_.config.set_rule_enabled(name, name == rule);
    }
    ~ChosenRule() {
        auto defaults = linting::curated_config::structured().to_flat_config();
        for (const std::string& name : names_) group_.config.set_rule_enabled(name, defaults->is_rule_enabled(name));
    }
    ChosenRule(const ChosenRule&) = delete;
    ChosenRule& operator=(const ChosenRule&) = delete;

private:
    linting::LintGroup& group_;
    std::vector<std::string> names_;
};

inline void switch_on_alone(linting::LintGroup& group, std::string_view rule) {
    group.set_all_rules_to(false);
    group.config.set_rule_enabled(rule, true);
}

// What does not hold of the sentence, run with only its rule on: an example must become its
// corrected text once the rule's first suggestions are applied until it finds nothing more, and
// an allowed sentence must draw nothing from the rule. Each failure names the sentence's place
// and rule.
inline std::vector<std::string> failures_of(linting::LintGroup& group, const OwnSentence& sentence) {
    std::string where = fmt::format("{} ({})", sentence.origin, sentence.rule);
    if (!group.contains_key(sentence.rule)) return {where + ": no rule is registered under this name"};
    switch_on_alone(group, sentence.rule);
    std::vector<std::string> out;
    if (sentence.corrected) {
        auto result = correct_until_settled(group, sentence.text, engine_document);
        if (!result.settled) {
            out.push_back(fmt::format("{}: example \"{}\" still finds problems after {} rounds of fixes, at \"{}\"",
                                      where, sentence.text, kMaxFixRounds, result.text));
        } else if (result.text != *sentence.corrected) {
            out.push_back(fmt::format("{}: example \"{}\" gives \"{}\" instead of \"{}\"", where, sentence.text,
                                      result.text, *sentence.corrected));
        }
        return out;
    }
    Document document = engine_document(sentence.text);
    for (const auto& lint : group.lint(document)) {
        out.push_back(fmt::format("{}: allows \"{}\" but the rule finds \"{}\" at [{}, {})", where, sentence.text,
                                  lint.span.get_content_string(document.source()), lint.span.start, lint.span.end));
    }
    return out;
}

// One suggestion applied to the text: the new text and the place its characters now take (for a
// removal, the empty place where the characters were).
struct AppliedFix {
    std::u32string text;
    Span place;
};

inline AppliedFix apply_fix(std::u32string_view text, Span span, const linting::Suggestion& fix) {
    std::u32string out(text.substr(0, span.start));
    Span place(span.start, span.start);
    switch (fix.kind()) {
        case linting::Suggestion::Kind::ReplaceWith:
            out.append(fix.chars());
            place.end = out.size();
            break;
        case linting::Suggestion::Kind::InsertAfter:
            out.append(span.get_content(text));
            place.start = out.size();
            out.append(fix.chars());
            place.end = out.size();
            break;
        case linting::Suggestion::Kind::Remove: break;
    }
    out.append(text.substr(span.end));
    return {std::move(out), place};
}

// A finding covers the place: it overlaps it, or, for the empty place of a removal, runs across
// it (a finding of the word after a removed one is no fault of the removal).
inline bool covers(Span finding, Span place) {
    if (place.start == place.end) return finding.start < place.start && place.start < finding.end;
    return finding.start < place.end && place.start < finding.end;
}

// Each suggestion the sentence's rule makes in an example, applied on its own; `whole` (the
// curated group with its own configuration) must then find nothing at the place it fixed.
// `alone` runs the rule by itself. Each failure names the sentence's place and rule, the fix and
// what was found.
inline std::vector<std::string> findings_at_fixes(linting::LintGroup& alone, linting::LintGroup& whole,
                                                  const OwnSentence& sentence) {
    std::vector<std::string> out;
    if (!sentence.corrected || !alone.contains_key(sentence.rule)) return out;
    switch_on_alone(alone, sentence.rule);
    ChosenRule chosen(whole, sentence.rule);
    Document document = engine_document(sentence.text);
    const std::u32string_view source = document.source();
    for (const auto& lint : alone.lint(document)) {
        for (const auto& suggestion : lint.suggestions) {
            AppliedFix fixed = apply_fix(source, lint.span, suggestion);
            std::string fixed_text = common::utf8::encode(fixed.text);
            Document after = engine_document(fixed_text);
            for (const auto& [rule, lints] : whole.organized_lints(after)) {
                for (const auto& found : lints) {
                    if (!covers(found.span, fixed.place)) continue;
                    out.push_back(fmt::format(
                        "{} ({}): \"{}\" fixed to \"{}\" gives \"{}\", where {} finds \"{}\"", sentence.origin,
                        sentence.rule, lint.span.get_content_string(source),
                        common::utf8::encode(fixed.place.get_content(fixed.text)), fixed_text, rule,
                        found.span.get_content_string(after.source())));
                }
            }
        }
    }
    return out;
}

}  // namespace lexoran_core::testing

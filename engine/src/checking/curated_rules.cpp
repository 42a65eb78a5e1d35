// The curated rule set behind the rule checker.
#include "checking/curated_rules.h"

#include "common/bytes.h"
#include "lexicon/fst_dictionary.h"
#include "linting/lint_group.h"
#include "rill/parsing.h"
#include "rules/curated.h"
#include "rules/rill_rules.h"
#include "text/document.h"

#include <algorithm>
#include <thread>

namespace quillmore_engine::rules {

namespace {

// UTF-16 units of the longest text the app asks to be checked.
constexpr std::size_t kLongestText = 40000;

// The rule texts are parsed on another core while the dictionary loads: building the rule group
// then finds their trees in the parse cache.
std::shared_ptr<const lexoran_core::spell::FstDictionary> dictionary_after_parsing_rule_texts() {
    std::thread parse([] {
        for (const auto& rule : lexoran_core::linting::rill_rules::rule_texts()) {
            (void)lexoran_core::rill::parsing::parse_str(common::as_text(rule.text()));
        }
    });
    auto dictionary = lexoran_core::spell::FstDictionary::DICT();
    parse.join();
    return dictionary;
}

class CuratedRuleGroup final : public RuleGroup {
public:
    CuratedRuleGroup()
        : dictionary_(dictionary_after_parsing_rule_texts()),
          group_(lexoran_core::linting::new_curated(dictionary_)) {}

    std::vector<Lint> lints(const std::u32string& text) override {
        document_ = lexoran_core::Document::reparse(std::move(document_), text, *dictionary_);
        // Room for every unit of the text, so that re-checking a long text while it is edited
        // finds all its unchanged chunks and sentences; bounded by the longest text the app
        // sends, whose every chunk and sentence holds at least one character.
        group_.reserve_unit_caches(std::min(document_.iter_chunks().size(), kLongestText),
                                   std::min(document_.iter_sentences().size(), kLongestText));
        return group_.lint(document_);
    }

private:
    std::shared_ptr<const lexoran_core::spell::FstDictionary> dictionary_;
    lexoran_core::linting::LintGroup group_;
    // The text checked last: the next check lexes and annotates again only what changed.
    lexoran_core::Document document_;
};

}  // namespace

std::unique_ptr<RuleGroup> curated_rule_group() { return std::make_unique<CuratedRuleGroup>(); }

}  // namespace quillmore_engine::rules

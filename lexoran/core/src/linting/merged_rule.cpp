// Joining the sub-rules' lints of a merged rule.
#include "linting/merged_rule.h"

#include <algorithm>

#include "linting/remove_overlaps.h"

namespace lexoran_core::linting {

// Gathers the example sentences once, so that own_sentences can hand out spans over the two
// vectors, which nothing changes afterwards. The merged rule's own sentences come first, then
// those of the sub-rules in their order.
MergedRule::MergedRule(std::string_view description, SubRules sub_rules, OwnSentences own)
    : description_(description),
      sub_rules_(std::move(sub_rules)),
      examples_(own.examples.begin(), own.examples.end()),
      allows_(own.allows.begin(), own.allows.end()) {
    for (const auto& rule : sub_rules_) {
        const OwnSentences part = rule->own_sentences();
        examples_.insert(examples_.end(), part.examples.begin(), part.examples.end());
        allows_.insert(allows_.end(), part.allows.begin(), part.allows.end());
    }
}

std::vector<Lint> MergedRule::lint(const Document& document) {
    std::vector<std::vector<Lint>> lists;
    lists.reserve(sub_rules_.size());
    for (const auto& rule : sub_rules_) lists.push_back(rule->lint(document));
    return merged(std::move(lists));
}

std::vector<Lint> MergedRule::merged(std::vector<std::vector<Lint>> lists) {
    std::vector<Lint> out;
    for (auto& found : lists) out.insert(out.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    // Runs on the joined list, so an overlap between lints of two different sub-rules is settled
    // too.
    remove_overlaps(out);
    return out;
}

namespace detail {

KeyedPart::KeyedPart(kit::RuleRow row) : rule_(std::move(row)) {
    // Read from the stored row, because `row` has been moved from by now.
    for (std::string_view word : rule_.row().key_words) key_words_.add(word);
}

std::vector<Lint> KeyedPart::lint(const Document& document) {
    // A document rule has no smaller units to pass over, so it runs whole and its key words are
    // not consulted.
    if (rule_.unit() == Unit::Document) return rule_.lint(document);
    std::vector<Lint> out;
    const std::u32string_view source = document.source();
    auto units = rule_.unit() == Unit::Chunk ? document.iter_chunks() : document.iter_sentences();
    for (Tokens unit : units) {
        // One token that matches a key word is enough to run the rule on the unit; a unit without
        // tokens is skipped as well.
        if (std::none_of(unit.begin(), unit.end(), [&](const Token& t) { return key_words_.matches_token(t, source); })) {
            continue;
        }
        auto found = run_on_chunk(rule_, unit, source);
        out.insert(out.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return out;
}

}  // namespace detail

}  // namespace lexoran_core::linting

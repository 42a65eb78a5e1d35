// Joining the sub-rules' lints of a merged rule.
#include "linting/merged_rule.h"

#include "linting/remove_overlaps.h"

namespace lexoran_core::linting {

std::vector<Lint> MergedRule::lint(const Document& document) {
    std::vector<Lint> out;
    for (const auto& rule : sub_rules_) {
        auto found = rule->lint(document);
        out.insert(out.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    remove_overlaps(out);
    return out;
}

}  // namespace lexoran_core::linting

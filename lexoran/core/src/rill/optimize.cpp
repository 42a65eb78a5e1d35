// The expression-tree optimiser. The items of a filter are left as written.
#include "rill/optimize.h"

namespace lexoran_core::rill {

namespace {

// Replaces the node by its only item.
void hoist_only_item(AstExprNode& node, std::vector<AstExprNode>& items) {
    // The item is moved to a local first because `items` lives inside `node`: assigning to the
    // node destroys the vector and would take the item with it.
    AstExprNode only = std::move(items.front());
    node = std::move(only);
}

bool optimize_items(std::vector<AstExprNode>& items) {
    bool changed = false;
    // The call stands left of `||` so that it runs for each item, even after an earlier one has
    // changed.
    for (auto& item : items) changed = optimize_expr(item) || changed;
    return changed;
}

}  // namespace

bool optimize_expr(AstExprNode& node) {
    AstExprNode* target = &node;
    while (auto* negation = target->get_if<AstExprNode::Not>()) target = negation->inner.get();

    if (auto* seq = target->get_if<AstExprNode::Seq>()) {
        if (seq->items.size() == 1) {
            hoist_only_item(*target, seq->items);
            // The hoisted item has not been simplified itself yet; reporting a change makes the
            // caller come back for it.
            return true;
        }
        return optimize_items(seq->items);
    }
    if (auto* alternatives = target->get_if<AstExprNode::Alternatives>()) {
        auto& items = alternatives->items;
        if (items.size() == 1) {
            hoist_only_item(*target, items);
            return true;
        }
        // Without this exit an empty list would pass the all-tags test below and turn into an
        // empty tag set.
        if (items.empty()) return false;
        bool all_tags = true;
        for (const auto& item : items) all_tags = all_tags && item.is<AstExprNode::Tags>();
        if (all_tags) {
            AstExprNode::Tags merged;
            for (const auto& item : items) {
                const auto& tags = item.get_if<AstExprNode::Tags>()->tags;
                merged.tags.insert(merged.tags.end(), tags.begin(), tags.end());
            }
            target->value = std::move(merged);
            return false;
        }
        return optimize_items(items);
    }
    return false;
}

}  // namespace lexoran_core::rill

/*
 * Remembers one card and its hide call, swapping in the new pair before hiding the old card, so
 * that card's own closed() then changes nothing.
 */
#include "cards/OpenCard.h"

#include <utility>

namespace quillmore {

void OpenCard::opens(QObject* card, std::function<void()> hide) {
    const QPointer<QObject> before = std::exchange(card_, card);
    std::function<void()> closeBefore = std::exchange(hide_, std::move(hide));
    // A card destroyed since is not called.
    if (before && before != card) closeBefore();
}

void OpenCard::closed(const QObject* card) {
    if (card_.data() != card) return;
    card_.clear();
    hide_ = nullptr;
}

}  // namespace quillmore

// The badge and its tool tip exist together: both come with a count of one or more.
#include "reminders/DueBadge.h"

#include "widgets/StatusButton.h"

namespace quillmore {

void DueBadge::attach(StatusButton* button) {
    button_ = button;
    update();
}

void DueBadge::update() {
    if (!button_) return;
    const bool visible = isVisible();
    button_->setBadgeVisible(visible);
    button_->setToolTip(visible ? std::optional<QString>(QString::number(count) + " due for practice") : std::nullopt);
}

}  // namespace quillmore

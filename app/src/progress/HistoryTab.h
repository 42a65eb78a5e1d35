// The history tab of the progress window: the categories with the most recorded corrections, each
// with a bar against the largest, and the most recent accepted fixes; the empty note while there
// is nothing to show.
#pragma once

#include "engine/Models.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quillmore::HistoryTab {

inline constexpr const char* emptyText =
    "No corrections yet. Accept or dismiss a few suggestions and your mistake profile will appear here.";

// The tab's content; "Refresh" calls `refresh`.
QWidget* make(const std::optional<Stats>& stats, std::function<void()> refresh);
// A category as the tab names it: "word_choice" reads "Word Choice".
QString categoryTitle(const QString& category);
// The width of a category's bar in a row `width` wide: its share of the largest count, never past
// the row and never under 12 points.
qreal barWidth(qint64 count, qint64 largest, qreal width);

}  // namespace quillmore::HistoryTab

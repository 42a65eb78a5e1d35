// The rows of the issue card as values: one item per shown issue (at most 40) and one per fixed
// row, in text order, each with the id the list keeps its row widget by.
#pragma once

#include "cards/SuggestionCard.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmore {

struct CardItem {
    QString id;
    qint64 start = 0;
    std::optional<Issue> issue;     // an issue row
    std::optional<FixedRow> fixed;  // a fixed row

    static constexpr int kMostIssueRows = 40;

    // source|category|original|first suggestion, then "#" and the issue's number among its equals.
    static QString baseKey(const Issue& issue);
    // Issue rows of the first 40 issues, then the fixed rows, stably sorted by start.
    static QList<CardItem> build(const QList<Issue>& issues, const QList<FixedRow>& fixed);
};

}  // namespace quillmore

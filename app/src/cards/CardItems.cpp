/*
 * Merges issues and fixed rows into one list in text order. An issue's id leaves out its position,
 * so its row can be recognised after the text before it has shifted.
 */
#include "cards/CardItems.h"

#include <QHash>

#include <algorithm>

namespace quillmore {

QString CardItem::baseKey(const Issue& issue) {
    return issue.source + "|" + issue.category + "|" + issue.original + "|" + issue.suggestions.value(0);
}

QList<CardItem> CardItem::build(const QList<Issue>& issues, const QList<FixedRow>& fixed) {
    QList<CardItem> items;
    QHash<QString, int> numbers;
    for (const Issue& issue : issues.mid(0, kMostIssueRows)) {
        const QString base = baseKey(issue);
        // Equal issues are told apart by count: two alike get "#1" and "#2", and when the first
        // goes, the other becomes "#1".
        const int number = ++numbers[base];
        items.append({base + "#" + QString::number(number), issue.start, issue, std::nullopt});
    }
    for (const FixedRow& row : fixed)
        // A row whose write failed is drawn anew under an id of its own.
        items.append({row.id.toString(QUuid::WithoutBraces).toUpper() + (row.failure ? "-FAILED" : ""),
                      row.issue.start, std::nullopt, row});
    // Stable, so at the same start an issue row stays ahead of a fixed row.
    std::stable_sort(items.begin(), items.end(),
                     [](const CardItem& a, const CardItem& b) { return a.start < b.start; });
    return items;
}

}  // namespace quillmore

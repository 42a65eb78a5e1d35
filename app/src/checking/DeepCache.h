// The deep check's findings by chunk text, for the tone they were found in: a chunk met again
// (after an edit of another paragraph, or an undo) shows its findings at once, without a new
// check. Findings an edit carries into a chunk of the new text are kept as stale: shown, and
// checked again. Past kSize chunks the oldest stored goes. A value.
#pragma once

#include "engine/Models.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quillmore {

class DeepCache {
public:
    static constexpr int kSize = 300;

    // The findings hold for one tone: another empties the cache. True when it did.
    bool setTone(const QString& tone);
    const QString& tone() const { return tone_; }

    bool isEmpty() const { return results_.isEmpty(); }
    bool contains(const QString& chunk) const { return results_.contains(chunk); }
    bool isStale(const QString& chunk) const { return stale_.contains(chunk); }
    // The chunks stored, the oldest first.
    const QStringList& order() const { return order_; }

    // Keeps a chunk's findings (offsets within the chunk) as the newest.
    void store(const QString& chunk, const QList<Issue>& issues, bool stale);
    // Carries the findings of the cached chunks that an edit of the text touched into the new
    // text's chunks around the edit that have none, as stale. A finding the edit overlaps, or
    // one whose word it extends, is dropped.
    void rebase(const QString& oldText, const QString& newText, const TextEdit& edit);
    // The findings of the text's cached chunks, at their offsets in the text.
    QList<Issue> issuesIn(const QString& text) const;

private:
    QString tone_;
    QHash<QString, QList<Issue>> results_;
    QStringList order_;
    QSet<QString> stale_;
};

}  // namespace quillmore

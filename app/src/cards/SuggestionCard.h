// What the checking coordinator needs of the issue card: showing it for issues under an anchor,
// following the field's issues, hiding it, and the card's actions and fixed rows.
// Rectangles are y-up screen coordinates.
#pragma once

#include "engine/Models.h"

#include <QList>
#include <QRectF>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

// The pending fix behind a fixed row. The row exists before its write has settled, so the queue's
// step and confirmation arrive later; a row committed or withdrawn meanwhile says so here.
struct FixHandle {
    std::optional<quint64> step;           // the pending-fix queue's step, once recorded
    std::function<void()> confirm;         // confirms that step to the queue
    bool committed = false;                // the row was committed (expired, or the card closed)
    bool withdrawn = false;                // the row was undone or its write failed

    // The row's commit: confirms the step now, or as soon as it is recorded.
    void commit() {
        committed = true;
        if (confirm) confirm();
    }
};

// A row of the card that shows a fix just written, with Undo, until it is committed; or, once its
// write failed, why the fix is not in the field.
struct FixedRow {
    QUuid id;
    Issue issue;
    QString replacement;
    std::function<void()> commit;
    std::shared_ptr<FixHandle> handle;  // none when the owner passed a bare commit
    std::optional<QString> failure;     // the write failed: what the row says instead
};

// The card's buttons, set by the coordinator.
struct CardActions {
    std::function<void(const Issue&, const QString& replacement)> accept = [](const Issue&, const QString&) {};
    std::function<void(const Issue&)> dismiss = [](const Issue&) {};
    std::function<void(const Issue&)> acknowledge = [](const Issue&) {};
    std::function<void(const Issue&)> never = [](const Issue&) {};
    std::function<void(const Issue&)> addWord = [](const Issue&) {};
    std::function<void(const FixedRow&)> undo = [](const FixedRow&) {};
    // A row is pointed at or focused (true), or no longer (false).
    std::function<void(const Issue&, bool)> focus = [](const Issue&, bool) {};
};

class SuggestionCard {
public:
    virtual ~SuggestionCard() = default;

    CardActions actions;
    std::function<void()> onFixedExpired = [] {};
    std::function<void()> onHide = [] {};

    // Visible and not fading out.
    virtual bool isShown() const = 0;
    virtual const QList<Issue>& shownIssues() const = 0;
    virtual const QList<FixedRow>& fixed() const = 0;
    // The rectangle the card was last shown under, and the card's own frame.
    virtual QRectF anchor() const = 0;
    virtual QRectF frame() const = 0;
    // Shows the card with `issues` under `anchor`, kept inside the screen.
    virtual void show(const QList<Issue>& issues, const QRectF& anchor) = 0;
    // Replaces the issues of a shown card (nothing when hidden, or nothing would change).
    virtual void update(const QList<Issue>& issues) = 0;
    // Commits the fixed rows, empties the card and fades it out.
    virtual void hide() = 0;
    // Turns `issue` into a fixed row for 3 s; none when the card is not up.
    virtual std::optional<FixedRow> markFixed(const Issue& issue, const QString& replacement,
                                              std::shared_ptr<FixHandle> handle) = 0;
    // Takes the fixed row away without committing it.
    virtual void withdrawFixed(const QUuid& id) = 0;
    // The fixed row's write failed: the row says `why` instead, without Undo, for the rest of its
    // time; nothing to commit.
    virtual void failFixed(const QUuid& id, const QString& why) = 0;
};

}  // namespace quillmore

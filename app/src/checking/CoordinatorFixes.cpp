// Fixes accepted on the card or by the shortcut and undone from the card: the words found again
// where the text moved to, the context recorded with the fix, the write through the field writer
// (whose queue keeps writes from overlapping), the flash and the pending fix. A fix counts as made
// only once the field holds the expected text; one that does not is said on the card.
#include "checking/Coordinator.h"
#include "checking/IssueText.h"

#include "base/Log.h"
#include "platform/Beep.h"
#include "preferences/Settings.h"

#include <QPointer>

#include <algorithm>

namespace quillmore {

void Coordinator::acceptFromCard(const Issue& issue, const QString& replacement) {
    auto handle = std::make_shared<FixHandle>();
    const std::optional<FixedRow> row = services_.card.markFixed(issue, replacement, handle);
    cardState_.acted(issue);
    QPointer<Coordinator> self(this);
    writer_.runOrQueue([self, issue, replacement, row, handle] {
        if (self) self->acceptTask(issue, replacement, row, handle);
    });
}

void Coordinator::acceptByKey(const Issue& issue) {
    const QString replacement = issue.suggestions.first();
    const std::optional<AccessibleElement> element = field_.element;
    QPointer<Coordinator> self(this);
    accept(issue, replacement, false, [self, issue, replacement, element](std::optional<PendingFix> fix) {
        if (!self) return;
        if (fix) return fix->confirm();
        if (self->field_.element == element) self->sayNotWritten(issue, replacement, std::nullopt);
    });
}

// On the fix's own row while the card still shows it, else on the card opened again for the issue.
void Coordinator::sayNotWritten(const Issue& issue, const QString& replacement, const std::optional<FixedRow>& row) {
    const QString why = "Couldn't write the fix into " + Settings::appName(field_.bundleID, services_.workspace) + ".";
    SuggestionCard& card = services_.card;
    const auto onCard = [&](const QUuid& id) {
        return std::any_of(card.fixed().begin(), card.fixed().end(), [&](const FixedRow& r) { return r.id == id; });
    };
    if (row && card.isShown() && onCard(row->id)) {
        card.failFixed(row->id, why);
        return;
    }
    hover_.showCard(issue);
    auto handle = std::make_shared<FixHandle>();
    handle->withdrawn = true;
    if (const std::optional<FixedRow> shown = card.markFixed(issue, replacement, handle))
        card.failFixed(shown->id, why);
}

void Coordinator::acceptTask(const Issue& issue, const QString& replacement, std::optional<FixedRow> row,
                             std::shared_ptr<FixHandle> handle) {
    QPointer<Coordinator> self(this);
    const std::optional<AccessibleElement> element = field_.element;
    accept(issue, replacement, false, [self, issue, replacement, row, handle, element](std::optional<PendingFix> fix) {
        if (!self) return;
        if (!fix) {
            // Nothing was written (or not what was meant): the card says so, and the issue can be
            // listed again.
            handle->withdrawn = true;
            if (self->field_.element == element) self->sayNotWritten(issue, replacement, row);
            self->cardState_.unacted(issue);
            self->syncCard();
            return;
        }
        if (handle->withdrawn) {
            // Undone while its write was settling.
            self->services_.pendingFixes.undo(fix->step);
            return;
        }
        handle->step = fix->step;
        handle->confirm = fix->confirm;
        // Without a row, or with one already committed (expired, or the card closed), the fix is
        // confirmed now; otherwise the row confirms it when it is committed.
        if (!row || handle->committed) fix->confirm();
    });
}

bool Coordinator::accept(const Issue& issue, const QString& replacement, bool record,
                         std::function<void(std::optional<PendingFix>)> done, int tries) {
    const std::optional<AccessibleElement> element = field_.element;
    const std::optional<QString> value = element ? ax_.value(*element) : std::nullopt;
    // A busy application may miss a read's timeout: it is asked again for a while first, in
    // the writer's queue, so that no other write starts meanwhile.
    if (!value && element && tries > 0) {
        QPointer<Coordinator> self(this);
        services_.scheduler.after(FieldWriter::kReadBackInterval, this,
                                  [self, issue, replacement, record, done, tries, element] {
                                      if (!self) return;
                                      // Another field by now: the fix was for this one.
                                      if (self->field_.element != element) {
                                          self->services_.beep.beep();
                                          return done(std::nullopt);
                                      }
                                      self->writer_.runOrQueue([self, issue, replacement, record, done, tries] {
                                          if (self) self->accept(issue, replacement, record, done, tries - 1);
                                      });
                                  });
        return true;
    }
    if (!value) {
        if (element) Log::info("couldn't read the text to fix in " + field_.bundleID);
        services_.beep.beep();
        done(std::nullopt);
        return false;
    }
    const auto found = FieldWriter::findWords(*value, issue.start, issue.original, issue.end - issue.start);
    if (!found) {
        services_.beep.beep();
        done(std::nullopt);
        return false;
    }
    Issue anchored = issue;
    anchored.start = found->location;
    anchored.end = found->end();
    // The others are corrected in the field's text as it is now: only those still standing at
    // their offsets (the accepted one among them, at its old place, is left out).
    QList<Issue> others;
    for (const Issue& other : field_.issues)
        if (other != issue && other.start >= 0 && other.end <= value->size() &&
            value->mid(other.start, other.end - other.start) == other.original)
            others << other;
    const FeedbackContext context = IssueText::practiceContext(anchored, *value, others);
    const std::optional<QRectF> flashAt = overlay_.rect(issue);
    const QString text = *value;
    const QString app = field_.bundleID;
    QPointer<Coordinator> self(this);
    const auto settled = [self, issue, replacement, record, found, text, context, flashAt, app, element,
                          done](bool ok) {
        if (!self) return;
        if (!ok) {
            self->services_.beep.beep();
            done(std::nullopt);
            return;
        }
        if (flashAt) self->services_.fixFlash.play(*flashAt);
        PendingFix fix = self->services_.pendingFixes.add(issue, replacement, *found, text, context, *element, app);
        self->fastIssues_.removeAll(issue);
        self->refresh();
        if (record) {
            fix.confirm();
            done(std::nullopt);
            return;
        }
        done(fix);
    };
    if (!writer_.write(replacement, *found, *element, *value, settled)) {
        done(std::nullopt);
        return false;
    }
    return true;
}

void Coordinator::undo(FixedRow row) {
    if (row.handle) {
        row.handle->withdrawn = true;
        if (row.handle->step) services_.pendingFixes.undo(*row.handle->step);
    }
    services_.card.withdrawFixed(row.id);
    cardState_.unacted(row.issue);
    if (!cardState_.listsAll()) services_.card.update({row.issue});
    QPointer<Coordinator> self(this);
    writer_.runOrQueue([self, row] {
        if (self) self->writeBack(row, FieldWriter::kReadBacks);
    });
}

// An undo that cannot find its words (the field gone or unreadable, the fix edited away) changes
// nothing and says so; a field that fails to answer is asked again for a while first.
void Coordinator::writeBack(const FixedRow& row, int tries) {
    const std::optional<QString> value = field_.element ? ax_.value(*field_.element) : std::nullopt;
    if (field_.element && !value && tries > 0) {
        QPointer<Coordinator> self(this);
        services_.scheduler.after(FieldWriter::kReadBackInterval, this, [self, row, tries] {
            if (self) self->writer_.runOrQueue([self, row, tries] { self->writeBack(row, tries - 1); });
        });
        return;
    }
    const auto found =
        value ? FieldWriter::findWords(*value, row.issue.start, row.replacement, row.replacement.size()) : std::nullopt;
    if (!found) {
        services_.beep.beep();
        return;
    }
    writer_.write(row.issue.original, *found, *field_.element, *value, [](bool) {});
}

}  // namespace quillmore

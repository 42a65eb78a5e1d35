// Writing fixes into the other application's field: the words found again where the text moved
// to, selected only once the application confirms them, replaced over the verified range, pasted
// or deleted by key when the application ignores that, and followed until the field shows the
// change. A fix counts as made only once the field holds the expected text. Writes never
// overlap: later accepts and undos wait in a queue.
#include "checking/Coordinator.h"

#include "core/Log.h"
#include "platform/Beep.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/SyntheticKeys.h"

#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace quillmore {

std::optional<TextRange> Coordinator::findWords(const QString& value, qint64 start, const QString& expected,
                                                qint64 length) {
    if (start >= 0 && start + length <= value.size() && value.mid(start, length) == expected)
        return TextRange{start, length};
    if (expected.isEmpty()) return std::nullopt;
    std::optional<qint64> best;
    for (qsizetype at = value.indexOf(expected); at >= 0; at = value.indexOf(expected, at + expected.size()))
        if (!best || std::abs(at - start) < std::abs(*best - start)) best = at;
    if (!best) return std::nullopt;
    return TextRange{*best, expected.size()};
}

void Coordinator::runOrQueue(std::function<void()> task) {
    if (writing_) {
        writeQueue_.append(std::move(task));
        return;
    }
    task();
    runQueuedWrites();
}

// A task that starts no write leaves nothing to wait for, so the next one runs at once.
void Coordinator::runQueuedWrites() {
    while (!writing_ && !writeQueue_.isEmpty()) writeQueue_.takeFirst()();
}

void Coordinator::acceptFromCard(const Issue& issue, const QString& replacement) {
    auto handle = std::make_shared<FixHandle>();
    const std::optional<FixedRow> row = services_.card.markFixed(issue, replacement, handle);
    cardActed_ << issue;
    QPointer<Coordinator> self(this);
    runOrQueue([self, issue, replacement, row, handle] {
        if (self) self->acceptTask(issue, replacement, row, handle);
    });
}

void Coordinator::acceptTask(const Issue& issue, const QString& replacement, std::optional<FixedRow> row,
                             std::shared_ptr<FixHandle> handle) {
    QPointer<Coordinator> self(this);
    accept(issue, replacement, false, [self, issue, row, handle](std::optional<PendingFix> fix) {
        if (!self) return;
        if (!fix) {
            // Nothing was written (or not what was meant): the issue can be listed again.
            handle->withdrawn = true;
            if (row) self->services_.card.withdrawFixed(row->id);
            self->cardActed_.removeAll(issue);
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
                         std::function<void(std::optional<PendingFix>)> done) {
    const std::optional<AccessibleElement> element = element_;
    const std::optional<QString> value = element ? ax_.value(*element) : std::nullopt;
    if (!value) {
        services_.beep.beep();
        done(std::nullopt);
        return false;
    }
    const auto found = findWords(*value, issue.start, issue.original, issue.end - issue.start);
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
    for (const Issue& other : issues_)
        if (other != issue && other.start >= 0 && other.end <= value->size() &&
            value->mid(other.start, other.end - other.start) == other.original)
            others << other;
    const FeedbackContext context = practiceContext(anchored, *value, others);
    const std::optional<QRectF> flashAt = overlay_.rect(issue);
    const QString text = *value;
    const QString app = bundleID_;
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
    if (!write(replacement, *found, *element, *value, settled)) {
        done(std::nullopt);
        return false;
    }
    return true;
}

bool Coordinator::write(const QString& replacement, TextRange range, const AccessibleElement& element,
                        const QString& current, std::function<void(bool)> settled) {
    const QString old = current.mid(range.location, range.length);
    const auto selected = ax_.select(element, range, old, current, selectionShift_.value(bundleID_));
    if (!selected) {
        Log::info("couldn't select the words to fix in " + bundleID_);
        services_.beep.beep();
        return false;
    }
    if (!old.isEmpty()) selectionShift_[bundleID_] = selected->location - range.location;
    writing_ = true;
    fieldSelection_.reset();
    QString expected = current;
    expected.replace(range.location, range.length, replacement);
    ax_.replace(element, *selected, replacement);
    QPointer<Coordinator> self(this);
    const TextRange sel = *selected;
    services_.scheduler.after(kFirstReadBack, this, [self, element, current, sel, replacement, expected, settled] {
        if (self) self->readBack(element, current, sel, replacement, expected, kReadBacks, settled);
    });
    return true;
}

bool Coordinator::stillTarget(const AccessibleElement& element) {
    const auto front = services_.workspace.frontmostApplication();
    if (!front || front->identifier != bundleID_ || element_ != element) return false;
    const auto application = services_.accessibility.application(front->pid);
    return application && services_.accessibility.focusedElement(*application) == element;
}

// A read that fails (a busy application misses the timeout) says nothing yet: it is made again
// at the next read-back, here and while the write settles.
void Coordinator::readBack(const AccessibleElement& element, const QString& current, TextRange selected,
                           const QString& replacement, const QString& expected, int tries,
                           std::function<void(bool)> settled) {
    const std::optional<QString> now = ax_.value(element);
    if (!now && tries > 0) {
        QPointer<Coordinator> self(this);
        services_.scheduler.after(kReadBackInterval, this,
                                  [self, element, current, selected, replacement, expected, tries, settled] {
                                      if (self)
                                          self->readBack(element, current, selected, replacement, expected,
                                                         tries - 1, settled);
                                  });
        return;
    }
    if (now && *now == current) {
        Log::info("AX replace ignored in " + bundleID_ + "; using paste");
        sendKeys(element, current, selected, replacement, expected, tries, std::move(settled));
        return;
    }
    settle(element, current, expected, tries, std::move(settled));
}

// The keys go out only once the field is confirmed as the one in front: a busy application may
// fail to say so at first, so the check is made again at each read-back until the tries run out.
void Coordinator::sendKeys(const AccessibleElement& element, const QString& current, TextRange selected,
                           const QString& replacement, const QString& expected, int tries,
                           std::function<void(bool)> settled) {
    if (!stillTarget(element)) {
        const std::optional<QString> now = ax_.value(element);
        if (tries > 0 && now && *now == current) {
            QPointer<Coordinator> self(this);
            services_.scheduler.after(kReadBackInterval, this,
                                      [self, element, current, selected, replacement, expected, tries, settled] {
                                          if (self)
                                              self->sendKeys(element, current, selected, replacement, expected,
                                                             tries - 1, settled);
                                      });
            return;
        }
        // The keys would land in whatever has the focus now.
        services_.beep.beep();
        settle(element, current, expected, 0, std::move(settled));
        return;
    }
    const auto range = ax_.selectedRange(element);
    if (!range || *range != selected) services_.accessibility.setSelectedRange(element, selected);
    if (replacement.isEmpty()) {
        services_.keys.press(SyntheticKeys::kKeyDelete, 0);
        settle(element, current, expected, tries, std::move(settled));
        return;
    }
    Pasteboard& pasteboard = services_.pasteboard;
    const PasteboardSnapshot saved = pasteboard.snapshot();
    pasteboard.setText(replacement);
    const quint64 ours = pasteboard.changeCount();
    services_.keys.press(SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag);
    // The application reads the clipboard when it gets to the key: the user's copy comes back
    // once the field shows the paste (or the wait for it ends), and never sooner than the delay.
    const qint64 pastedAt = services_.clock.steadyMs();
    QPointer<Coordinator> self(this);
    settle(element, current, expected, tries, [self, saved, ours, pastedAt, settled](bool ok) {
        if (self) {
            const qint64 left = std::max<qint64>(0, pastedAt + kPasteRestore.count() - self->services_.clock.steadyMs());
            self->services_.scheduler.after(std::chrono::milliseconds(left), self, [self, saved, ours] {
                if (self) self->services_.pasteboard.restoreUnlessChanged(saved, ours);
            });
        }
        settled(ok);
    });
}

void Coordinator::settle(const AccessibleElement& element, const QString& old, const QString& expected, int tries,
                         std::function<void(bool)> settled) {
    const std::optional<QString> now = ax_.value(element);
    if ((!now || *now == old) && tries > 0) {
        QPointer<Coordinator> self(this);
        services_.scheduler.after(kReadBackInterval, this, [self, element, old, expected, tries, settled] {
            if (self) self->settle(element, old, expected, tries - 1, settled);
        });
        return;
    }
    const bool ok = now && *now == expected;
    if (!ok) Log::info("fix wrote unexpected text in " + bundleID_);
    writing_ = false;
    settled(ok);
    textChanged(false);
    runQueuedWrites();
}

void Coordinator::undo(FixedRow row) {
    if (row.handle) {
        row.handle->withdrawn = true;
        if (row.handle->step) services_.pendingFixes.undo(*row.handle->step);
    }
    services_.card.withdrawFixed(row.id);
    cardActed_.removeAll(row.issue);
    if (!cardListsAll_) services_.card.update({row.issue});
    QPointer<Coordinator> self(this);
    runOrQueue([self, row] {
        if (self) self->writeBack(row, kReadBacks);
    });
}

// An undo that cannot find its words (the field gone or unreadable, the fix edited away) changes
// nothing and says so; a field that fails to answer is asked again for a while first.
void Coordinator::writeBack(const FixedRow& row, int tries) {
    const std::optional<QString> value = element_ ? ax_.value(*element_) : std::nullopt;
    if (element_ && !value && tries > 0) {
        QPointer<Coordinator> self(this);
        services_.scheduler.after(kReadBackInterval, this, [self, row, tries] {
            if (self) self->runOrQueue([self, row, tries] { self->writeBack(row, tries - 1); });
        });
        return;
    }
    const auto found =
        value ? findWords(*value, row.issue.start, row.replacement, row.replacement.size()) : std::nullopt;
    if (!found) {
        services_.beep.beep();
        return;
    }
    write(row.issue.original, *found, *element_, *value, [](bool) {});
}

}  // namespace quillmore

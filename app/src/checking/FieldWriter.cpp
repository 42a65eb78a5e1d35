// The words found again where the text moved to, the verified selection, the one edit, the
// keys when the field ignores it, and the read-backs until the field shows the change.
#include "checking/FieldWriter.h"

#include "base/Log.h"
#include "fields/AX.h"
#include "platform/Beep.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "platform/SyntheticKeys.h"
#include "platform/Workspace.h"

#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace quillmore {

FieldWriter::FieldWriter(Services services, QObject* parent) : QObject(parent), services_(services) {}

std::optional<TextRange> FieldWriter::findWords(const QString& value, qint64 start, const QString& expected,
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

TextRange FieldWriter::movedBy(TextRange place, TextRange replaced, qint64 length) {
    const auto moved = [&](qint64 at) {
        if (at <= replaced.location) return at;
        if (at >= replaced.end()) return at + length - replaced.length;
        return replaced.location + length;
    };
    const qint64 from = moved(place.location);
    return TextRange{from, moved(place.end()) - from};
}

void FieldWriter::keyPressed(const KeyPress& press) {
    if (!writing_ || press.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
    static const QList<int> modifierKeys = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt,   Qt::Key_AltGr,
                                            Qt::Key_Meta,  Qt::Key_Super_L, Qt::Key_Super_R};
    if (modifierKeys.contains(press.key)) return;
    if (press.key == Qt::Key_Backspace && ownDeletes_ > 0) {
        --ownDeletes_;
        return;
    }
    ++typed_;
}

void FieldWriter::runOrQueue(std::function<void()> task) {
    if (writing_) {
        queue_.append(std::move(task));
        return;
    }
    task();
    runQueued();
}

// A task that starts no write leaves nothing to wait for, so the next one runs at once.
void FieldWriter::runQueued() {
    while (!writing_ && !queue_.isEmpty()) queue_.takeFirst()();
}

bool FieldWriter::write(const QString& replacement, TextRange range, const AccessibleElement& element,
                        const QString& current, std::function<void(bool)> settled) {
    const QString& app = services_.field.bundleID;
    const QString old = current.mid(range.location, range.length);
    const std::optional<TextRange> users = usersSelection(element);
    const auto selected = services_.ax.select(element, range, old, current, services_.shifts.value(app));
    if (!selected) {
        Log::info("couldn't select the words to fix in " + app);
        services_.beep.beep();
        return false;
    }
    if (!old.isEmpty()) services_.shifts[app] = selected->location - range.location;
    writing_ = true;
    writingApp_ = app;
    under_ = {current, *selected};
    placed_ = false;
    typed_ = 0;
    ownDeletes_ = 0;
    onWriteStarted();
    QString expected = current;
    expected.replace(range.location, range.length, replacement);
    if (users) {
        QPointer<FieldWriter> self(this);
        settled = [self, element, place = movedBy(*users, *selected, replacement.size()),
                   written = TextRange{selected->location, replacement.size()}, settled](bool ok) {
            // Only a caret still where the write left it, just after the fixed words, goes back:
            // the read-back can come after the user's next keys, and a caret they moved (onto the
            // fixed words too) stays where they put it. One already in its place is not set again.
            const TextRange left{written.end(), 0};
            if (self && ok && place != left) self->services_.ax.service().moveSelection(element, left, place);
            settled(ok);
        };
    }
    // A delete followed by an insert is two edits to the application, and its Undo would take
    // them back one at a time; a paste over the selected words is one. A busy application may be
    // slow to confirm that the field is in front, and is asked again rather than written into in
    // two edits.
    if (!services_.ax.service().replacesInOneEdit()) {
        sendKeys(element, current, *selected, replacement, expected, kReadBacks, std::move(settled));
        return true;
    }
    services_.ax.replace(element, *selected, replacement);
    QPointer<FieldWriter> self(this);
    const TextRange sel = *selected;
    services_.scheduler.after(kFirstReadBack, this, [self, element, current, sel, replacement, expected, settled] {
        if (self) self->readBack(element, current, sel, replacement, expected, kReadBacks, settled);
    });
    return true;
}

// By the front process's focused object, not the application's name: a window may change its
// class after it was followed (a new Writer document starts as "soffice").
bool FieldWriter::stillTarget(const AccessibleElement& element) {
    const auto front = services_.workspace.frontmostApplication();
    if (!front || services_.field.element != element) return false;
    Accessibility& service = services_.ax.service();
    const auto application = service.application(front->pid);
    return application && service.focusedElement(*application) == element;
}

// A read that fails (a busy application misses the timeout) says nothing yet: it is made again
// at the next read-back, here and while the write settles.
void FieldWriter::readBack(const AccessibleElement& element, const QString& current, TextRange selected,
                           const QString& replacement, const QString& expected, int tries,
                           std::function<void(bool)> settled) {
    const std::optional<QString> now = services_.ax.value(element);
    if (!now && tries > 0) {
        QPointer<FieldWriter> self(this);
        services_.scheduler.after(kReadBackInterval, this,
                                  [self, element, current, selected, replacement, expected, tries, settled] {
                                      if (self)
                                          self->readBack(element, current, selected, replacement, expected,
                                                         tries - 1, settled);
                                  });
        return;
    }
    if (now && *now == current) {
        Log::info("AX replace ignored in " + writingApp_ + "; using paste");
        sendKeys(element, current, selected, replacement, expected, tries, std::move(settled));
        return;
    }
    settle(element, expected, tries, std::move(settled));
}

// The keys go out only once the field is confirmed as the one in front: a busy application may
// fail to say so at first, so the check is made again at each read-back until the tries run out.
void FieldWriter::sendKeys(const AccessibleElement& element, const QString& current, TextRange selected,
                           const QString& replacement, const QString& expected, int tries,
                           std::function<void(bool)> settled) {
    if (!stillTarget(element)) {
        const std::optional<QString> now = services_.ax.value(element);
        if (tries > 0 && now && *now == current) {
            sendKeysLater(element, current, selected, replacement, expected, tries - 1, std::move(settled));
            return;
        }
        // The keys would land in whatever has the focus now.
        Log::info("the field in " + writingApp_ + " was not confirmed in front; no keys sent");
        services_.beep.beep();
        settle(element, expected, 0, std::move(settled));
        return;
    }
    pressKeys(element, current, selected, replacement, expected, tries, std::move(settled));
}

void FieldWriter::sendKeysLater(const AccessibleElement& element, const QString& current, TextRange selected,
                                const QString& replacement, const QString& expected, int tries,
                                std::function<void(bool)> settled) {
    QPointer<FieldWriter> self(this);
    services_.scheduler.after(kReadBackInterval, this,
                              [self, element, current, selected, replacement, expected, tries, settled] {
                                  if (self)
                                      self->sendKeys(element, current, selected, replacement, expected, tries,
                                                     settled);
                              });
}

// One paste over the selection (the delete key for an empty replacement), for a field
// confirmed in front and once the field says the words are selected: a browser may take a new
// selection late or not at all, and the keys would then write at the caret. The caret goes to
// the words first: a browser puts a paste in at its caret, even with other words selected.
void FieldWriter::pressKeys(const AccessibleElement& element, const QString& current, TextRange selected,
                            const QString& replacement, const QString& expected, int tries,
                            std::function<void(bool)> settled) {
    Accessibility& service = services_.ax.service();
    const auto isSelected = [&] { return service.selectedRange(element) == std::optional<TextRange>(selected); };
    if (!placed_ || !isSelected()) {
        placed_ = true;
        service.setSelectedRange(element, TextRange{selected.location, 0});
        service.setSelectedRange(element, selected);
    }
    if (!isSelected()) {
        if (tries <= 0) {
            Log::info("couldn't select the words to fix in " + writingApp_ + "; no keys sent");
            services_.beep.beep();
            settle(element, expected, 0, std::move(settled));
            return;
        }
        sendKeysLater(element, current, selected, replacement, expected, tries - 1, std::move(settled));
        return;
    }
    if (replacement.isEmpty()) {
        ++ownDeletes_;
        services_.keys.press(SyntheticKeys::kKeyDelete, 0);
        settle(element, expected, kReadBacks, std::move(settled));
        return;
    }
    Pasteboard& pasteboard = services_.pasteboard;
    const auto front = services_.workspace.frontmostApplication();
    const bool heldByTarget = front && front->pid > 0 && pasteboard.ownerPid() == front->pid;
    const PasteboardSnapshot saved = pasteboard.snapshot();
    pasteboard.setText(replacement);
    const quint64 ours = pasteboard.changeCount();
    const quint64 asked = pasteboard.askedCount();
    QPointer<FieldWriter> self(this);
    const auto paste = [self, element, expected, saved, ours, settled] {
        if (!self) return;
        Pasteboard& pasteboard = self->services_.pasteboard;
        // The wait gave the focus time to move on.
        if (!self->stillTarget(element)) {
            Log::info("the field in " + self->writingApp_ + " was not confirmed in front; no keys sent");
            self->services_.beep.beep();
            pasteboard.restoreUnlessChanged(saved, ours);
            self->settle(element, expected, 0, settled);
            return;
        }
        const quint64 taken = pasteboard.takenCount();
        self->onPasteWait(true);
        self->services_.keys.press(SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag);
        // The application reads the clipboard when it gets to the key: the user's copy comes back
        // once the field shows the paste (or the wait for it ends), and never sooner than the delay.
        const qint64 pastedAt = self->services_.clock.steadyMs();
        self->settleAfterPaste(element, expected, taken, [self, saved, ours, pastedAt, settled](bool ok) {
            if (self) {
                const qint64 left =
                    std::max<qint64>(0, pastedAt + kPasteRestore.count() - self->services_.clock.steadyMs());
                self->services_.scheduler.after(std::chrono::milliseconds(left), self, [self, saved, ours] {
                    if (self) self->services_.pasteboard.restoreUnlessChanged(saved, ours);
                });
            }
            settled(ok);
        });
    };
    // An application that held the clipboard pastes its own copy until it has heard that it lost
    // it, which it learns by asking the app what the clipboard now offers: the key waits for that.
    if (!heldByTarget) return paste();
    whenHandedOver(asked, kHandOverWait / kHandOverInterval, paste);
}

void FieldWriter::whenHandedOver(quint64 askedBefore, int polls, std::function<void()> then) {
    const bool asked = services_.pasteboard.askedCount() != askedBefore;
    if (!asked && polls <= 0) Log::info(writingApp_ + " was not seen to give the clipboard up");
    // One interval more once it has asked: the answer goes out as the event loop turns.
    if (asked || polls <= 0) {
        services_.scheduler.after(kHandOverInterval, this, std::move(then));
        return;
    }
    QPointer<FieldWriter> self(this);
    services_.scheduler.after(kHandOverInterval, this, [self, askedBefore, polls, then] {
        if (self) self->whenHandedOver(askedBefore, polls - 1, then);
    });
}

void FieldWriter::whenPasteTaken(Pasteboard& pasteboard, Scheduler& scheduler, QObject* context, quint64 takenBefore,
                                 std::function<void()> then, int polls) {
    if (pasteboard.takenCount() != takenBefore || polls <= 0) return then();
    scheduler.after(kReadBackInterval, context, [&pasteboard, &scheduler, context, takenBefore, then, polls] {
        whenPasteTaken(pasteboard, scheduler, context, takenBefore, then, polls - 1);
    });
}

// The application asks the app for the clipboard as it pastes, and answers no read until it has
// it: the field is read once it has taken it, and no sooner than the first read-back.
void FieldWriter::settleAfterPaste(const AccessibleElement& element, const QString& expected, quint64 takenBefore,
                                   std::function<void(bool)> settled) {
    QPointer<FieldWriter> self(this);
    const qint64 firstRead = services_.clock.steadyMs() + kFirstReadBack.count();
    whenPasteTaken(services_.pasteboard, services_.scheduler, this, takenBefore,
                   [self, element, expected, takenBefore, firstRead, settled] {
                       if (!self) return;
                       self->onPasteWait(false);
                       if (self->services_.pasteboard.takenCount() == takenBefore)
                           Log::info(self->writingApp_ + " did not take the paste");
                       const qint64 wait = std::max<qint64>(0, firstRead - self->services_.clock.steadyMs());
                       self->services_.scheduler.after(std::chrono::milliseconds(wait), self,
                                                       [self, element, expected, settled] {
                                                           if (self)
                                                               self->settle(element, expected, kReadBacks, settled);
                                                       });
                   });
}

// Any text but the fix may be a step on the way: an office suite removes the selected words
// first and puts the paste in once it has fetched it, and a browser shows its field's new text
// some time after it took the paste. It is judged only once the reads are over and it holds
// still (two reads agree); while it still changes it is read for a while longer, the tries
// counting on below zero.
void FieldWriter::settle(const AccessibleElement& element, const QString& expected, int tries,
                         std::function<void(bool)> settled, std::optional<QString> before) {
    const std::optional<QString> now = services_.ax.value(element);
    const bool ok = now && (*now == expected || fixedBesideTyping(*now, expected));
    // A field that cannot be read tells nothing more by being read on.
    const bool changing = now && (!before || *now != *before);
    if (!ok && (tries > 0 || (changing && tries > -kUnsettledReads))) {
        QPointer<FieldWriter> self(this);
        services_.scheduler.after(kReadBackInterval, this, [self, element, expected, tries, settled, now] {
            if (self) self->settle(element, expected, tries - 1, settled, now);
        });
        return;
    }
    // Against the application written into: the field followed may be another one's by now.
    if (!ok) {
        Log::info("fix wrote unexpected text in " + writingApp_);
        if (now && typed_ == 0) takeBack(element, *now);
    }
    finish(ok, std::move(settled));
}

// The user may go on typing before the field is read back: the text then differs from the fix by
// one edit of theirs, which leaves the fixed words whole.
bool FieldWriter::fixedBesideTyping(const QString& now, const QString& expected) const {
    if (typed_ == 0) return false;
    const TextEdit edit = TextEdit::between(expected, now);
    const qint64 from = under_.selected.location;
    const qint64 to = from + expected.size() - (under_.current.size() - under_.selected.length);
    return edit.location >= to || edit.location + edit.oldLength <= from;
}

// Only text that stands where the write went, with the rest of the field as it was before it,
// is the write's own: it is replaced by the words that stood there. Anything else may hold the
// user's own edits, and is left alone, as is any text once the user typed during the write.
void FieldWriter::takeBack(const AccessibleElement& element, const QString& now) {
    const QString& before = under_.current;
    const TextRange range = under_.selected;
    const qint64 kept = before.size() - range.length;
    if (now.size() < kept || !now.startsWith(before.left(range.location)) || !now.endsWith(before.mid(range.end())))
        return;
    const TextRange written{range.location, now.size() - kept};
    const QString words = before.mid(range.location, range.length);
    if (now.mid(written.location, written.length) == words) return;
    Log::info("took the unexpected text back out of " + writingApp_);
    services_.ax.replace(element, written, words);
}

void FieldWriter::finish(bool ok, std::function<void(bool)> settled) {
    writing_ = false;
    settled(ok);
    onWriteEnded();
    runQueued();
}

}  // namespace quillmore

// Check scheduling: every text change carries the shown issues across the edit and queues the
// fast rule check of the whole text and the deep model check of one chunk at a time, the chunks
// the deep cache holds skipped.
#include "base/Log.h"
#include "checking/CheckScope.h"
#include "checking/Coordinator.h"
#include "checking/IssueText.h"
#include "fields/Chunks.h"
#include "platform/Clock.h"
#include "preferences/Settings.h"

#include <QPointer>

namespace quillmore {

// Reads the field's text and, when it differs from the last copy, raises version_, moves the known
// issues across the edit, redraws and replaces the timers of both checks. A fast reply counts only
// while version_ is still the one it was sent with. A deep reply is stored under its chunk's own
// text, so it stays useful after edits elsewhere. deepInFlight_ holds deep checks to one request
// at a time, and a reply that brings a result plans the next round, until a round finds nothing to
// send.
void Coordinator::textChanged(bool immediate) {
    if (!isActive()) return;
    const qint64 readFrom = services_.clock.steadyMs();
    const auto value = ax_.value(*field_.element);
    readMs_ = services_.clock.steadyMs() - readFrom;
    if (!value || *value == field_.text) return;

    if (blind_.textReported(*value, field_.bundleID)) updateAccess();

    if (value->size() > kLongestText) {
        Log::info(QString("field too long (%1 chars), skipping").arg(value->size()));
        // Kept although it is not checked, so that the comparison above ends the next call for the
        // same text at once.
        field_.text = *value;
        fastIssues_.clear();
        // Checks queued for the shorter text would send this one, and replies still on their way
        // belong to a text that is gone.
        fastWork_.cancel();
        deepWork_.cancel();
        ++version_;
        refresh();
        return;
    }

    const QString oldText = field_.text;
    field_.text = *value;
    // Goes up with each change taken over here; runFast and runDeep remember the value they sent
    // with, to tell whether the text moved on meanwhile.
    ++version_;
    vocab().observe(field_.text, *field_.element, field_.bundleID);
    const TextEdit edit = TextEdit::between(oldText, field_.text);
    QList<Issue> carried;
    // An issue that cannot be carried over the edit is dropped here, and comes back only if a
    // later check finds it.
    for (const Issue& issue : fastIssues_)
        if (auto moved = issue.rebased(edit, field_.text)) carried << *moved;
    fastIssues_ = carried;
    deepCache_.rebase(oldText, field_.text, edit);
    // Drawn before any check has answered, so that the underlines follow the words during typing
    // and do not wait for the engine.
    refresh();

    // Replacing the waiting timer means that changes coming faster than kFastDelay lead to one
    // check, after the last of them.
    fastWork_.cancel();
    QPointer<Coordinator> self(this);
    fastWork_ = services_.scheduler.after(immediate ? std::chrono::milliseconds(0) : kFastDelay, this, [self] {
        if (self) self->runFast();
    });
    scheduleDeep(immediate ? kDeepDelayImmediate : kDeepDelay);
}

// The latest delay wins over one still waiting, but a request already sent runs on: a timer firing
// meanwhile ends at runDeep's deepInFlight_ test, and the reply plans the next round.
void Coordinator::scheduleDeep(std::chrono::milliseconds delay) {
    if (!settings_.deepChecks()) return;
    deepWork_.cancel();
    QPointer<Coordinator> self(this);
    deepWork_ = services_.scheduler.after(delay, this, [self] {
        if (self) self->runDeep();
    });
}

void Coordinator::runFast() {
    const qint64 sentVersion = version_;
    // The reply's offsets count in this copy, so the findings are tested against it and not
    // against whatever the field holds later.
    const QString sent = field_.text;
    const qint64 sentAt = services_.clock.steadyMs();
    QPointer<Coordinator> self(this);
    services_.engine.checkFast(sent, settings_.tone(field_.bundleID), [self, sentVersion, sent, sentAt](
                                                                       std::optional<QList<Issue>> found) {
        // Without an engine the issues carried through the edits stand until it is back.
        if (!self || self->version_ != sentVersion || !found) return;
        Clock& clock = self->services_.clock;
        const qint64 answeredAt = clock.steadyMs();
        // Replaces the carried issues instead of adding to them: an empty reply clears the
        // underlines of the fast check, while a missing one leaves them alone.
        self->fastIssues_ = CheckScope::englishOnly(IssueText::soundIssues(*found, sent), sent,
                                                    self->settings_.englishOnly(), self->services_.languageGate);
        self->refresh();
        // Where the time from a change to its underlines goes, application by application.
        Log::info(QString("underlines: %1, %2 chars: text read in %3 ms, engine %4 ms, %5 placed in %6 ms")
                      .arg(self->field_.bundleID)
                      .arg(sent.size())
                      .arg(self->readMs_)
                      .arg(answeredAt - sentAt)
                      .arg(self->overlay_.placed().size())
                      .arg(clock.steadyMs() - answeredAt));
    });
}

// Sends at most one chunk per call. Settings and field are tested again because the timer may fire
// after either has changed.
void Coordinator::runDeep() {
    if (!isActive() || !settings_.deepChecks() || deepInFlight_) return;
    if (field_.text.size() > kLongestText) return;
    syncTone();
    QList<Chunk> chunks = Chunks::of(field_.text);
    if (chunks.isEmpty()) return;
    // An unreadable selection counts as a caret at the start of the text.
    const qint64 caret = ax_.selectedRange(*field_.element).value_or(TextRange{}).location;
    Chunks::sortForCaret(chunks, caret);
    std::optional<Chunk> chosen;
    // Only the first kChunksPerRound chunks in caret order are looked at, and skipped ones count
    // too. If all of those are cached and fresh, the round ends without a request.
    for (qsizetype i = 0; i < std::min<qsizetype>(chunks.size(), kChunksPerRound); ++i) {
        const Chunk& chunk = chunks[i];
        if (deepCache_.contains(chunk.text) && !deepCache_.isStale(chunk.text)) continue;
        if (!CheckScope::worthChecking(chunk.text, settings_.englishOnly(), services_.languageGate)) continue;
        chosen = chunk;
        break;
    }
    if (!chosen) return;

    // A stale chunk is in the cache already, so it is checked again quietly, without the busy
    // sign. The reply needs the same flag to keep the busy count balanced.
    const bool stale = deepCache_.isStale(chosen->text);
    deepInFlight_ = chosen->text;
    const qint64 sentVersion = version_;
    const QString sentTone = deepCache_.tone();
    if (!stale) beginBusy(*field_.element, chosen->text.size());
    QPointer<Coordinator> self(this);
    const QString chunkText = chosen->text;
    services_.engine.checkDeep(chunkText, sentTone, [self, stale, sentVersion, sentTone, chunkText](
                                                         std::optional<QList<Issue>> found) {
        if (!self) return;
        if (!stale) {
            self->busy(-1);
            self->services_.activity.stop();
        }
        // Cleared before the test for a result, since a failed check would otherwise block every
        // later round. After a failure no further round is planned from here.
        self->deepInFlight_.reset();
        if (!found) return;
        // A result for a tone that has changed meanwhile is thrown away, but the next round is
        // still planned, so the chunk can be sent again with the new tone.
        if (sentTone == self->deepCache_.tone()) {
            self->deepCache_.store(chunkText, IssueText::soundIssues(*found, chunkText), false);
            self->refresh();
        }
        // With the text unchanged the next chunk follows after kDeepNextUnchanged; after an edit
        // the usual delay for typing applies.
        self->scheduleDeep(self->version_ == sentVersion ? kDeepNextUnchanged : kDeepDelay);
    });
}

// Counts up even when the activity display is switched off, because runDeep's reply counts down in
// either case. The callback finds the field's frame anew at each call and gives nothing once
// another field is active.
void Coordinator::beginBusy(const AccessibleElement& field, qint64 chars) {
    busy(+1);
    if (!settings_.showActivity()) return;
    QPointer<Coordinator> self(this);
    services_.activity.start(QString("%1 chars").arg(chars), [self, field]() -> std::optional<QRectF> {
        if (!self || !self->isActive() || self->field_.element != field) return std::nullopt;
        const auto frame = self->ax_.frame(field);
        if (!frame) return std::nullopt;
        return self->ax_.toCocoa(*frame);
    });
}

}  // namespace quillmore

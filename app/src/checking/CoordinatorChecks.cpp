// Check scheduling: every text change carries the shown issues across the edit and queues the
// fast rule check of the whole text and the deep model check of one chunk at a time, with a
// cache of deep results by chunk text that outlives edits of other paragraphs.
#include "checking/CheckScope.h"
#include "checking/Coordinator.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "platform/Clock.h"

#include <QPointer>

namespace quillmore {

namespace {

// A character that continues a word: an edit next to it extends the word.
bool continuesWord(QChar c) { return c.isLetterOrNumber() || c.isMark() || c.isSurrogate(); }

}  // namespace

QList<Issue> Coordinator::soundIssues(const QList<Issue>& issues, const QString& text) {
    const auto splitsPair = [&](qint64 at) {
        return at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
    };
    QList<Issue> sound;
    for (const Issue& issue : issues)
        if (issue.start >= 0 && issue.start <= issue.end && issue.end <= text.size() && !splitsPair(issue.start) &&
            !splitsPair(issue.end))
            sound << issue;
    return sound;
}

void Coordinator::textChanged(bool immediate) {
    if (!isActive()) return;
    const qint64 readFrom = services_.clock.steadyMs();
    const auto value = ax_.value(*field_.element);
    readMs_ = services_.clock.steadyMs() - readFrom;
    if (!value || *value == field_.text) return;

    typedLetters_ = 0;
    typedSpaces_ = 0;
    if (!value->isEmpty() && (blindField_ || blindApps_.contains(field_.bundleID))) {
        blindField_ = false;
        blindApps_.remove(field_.bundleID);
        updateAccess();
    }

    if (value->size() > kLongestText) {
        Log::info(QString("field too long (%1 chars), skipping").arg(value->size()));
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
    ++version_;
    vocab().observe(field_.text, *field_.element, field_.bundleID);
    const TextEdit edit = TextEdit::between(oldText, field_.text);
    QList<Issue> carried;
    for (const Issue& issue : fastIssues_)
        if (auto moved = issue.rebased(edit, field_.text)) carried << *moved;
    fastIssues_ = carried;
    rebaseDeep(oldText, field_.text, edit);
    refresh();

    fastWork_.cancel();
    QPointer<Coordinator> self(this);
    fastWork_ = services_.scheduler.after(immediate ? std::chrono::milliseconds(0) : kFastDelay, this, [self] {
        if (self) self->runFast();
    });
    scheduleDeep(immediate ? kDeepDelayImmediate : kDeepDelay);
}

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
    const QString sent = field_.text;
    const qint64 sentAt = services_.clock.steadyMs();
    QPointer<Coordinator> self(this);
    services_.engine.checkFast(sent, settings_.tone(field_.bundleID), [self, sentVersion, sent, sentAt](
                                                                       std::optional<QList<Issue>> found) {
        // Without an engine the issues carried through the edits stand until it is back.
        if (!self || self->version_ != sentVersion || !found) return;
        Clock& clock = self->services_.clock;
        const qint64 answeredAt = clock.steadyMs();
        self->fastIssues_ = CheckScope::englishOnly(soundIssues(*found, sent), sent, self->settings_.englishOnly(),
                                                    self->services_.languageGate);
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

void Coordinator::runDeep() {
    if (!isActive() || !settings_.deepChecks() || deepInFlight_) return;
    if (field_.text.size() > kLongestText) return;
    syncTone();
    QList<Chunk> chunks = Chunks::of(field_.text);
    if (chunks.isEmpty()) return;
    const qint64 caret = ax_.selectedRange(*field_.element).value_or(TextRange{}).location;
    Chunks::sortForCaret(chunks, caret);
    std::optional<Chunk> chosen;
    for (qsizetype i = 0; i < std::min<qsizetype>(chunks.size(), kChunksPerRound); ++i) {
        const Chunk& chunk = chunks[i];
        if (deepResults_.contains(chunk.text) && !deepStale_.contains(chunk.text)) continue;
        if (!CheckScope::worthChecking(chunk.text, settings_.englishOnly(), services_.languageGate)) continue;
        chosen = chunk;
        break;
    }
    if (!chosen) return;

    const bool stale = deepStale_.contains(chosen->text);
    deepInFlight_ = chosen->text;
    const qint64 sentVersion = version_;
    const QString sentTone = deepTone_;
    if (!stale) beginBusy(*field_.element, chosen->text.size());
    QPointer<Coordinator> self(this);
    const QString chunkText = chosen->text;
    services_.engine.checkDeep(chunkText, deepTone_, [self, stale, sentVersion, sentTone, chunkText](
                                                         std::optional<QList<Issue>> found) {
        if (!self) return;
        if (!stale) {
            self->busy(-1);
            self->services_.activity.stop();
        }
        self->deepInFlight_.reset();
        if (!found) return;
        if (sentTone == self->deepTone_) {
            self->storeDeep(chunkText, soundIssues(*found, chunkText), false);
            self->refresh();
        }
        self->scheduleDeep(self->version_ == sentVersion ? kDeepNextUnchanged : kDeepDelay);
    });
}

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

void Coordinator::storeDeep(const QString& chunk, const QList<Issue>& issues, bool stale) {
    if (deepResults_.contains(chunk)) deepOrder_.removeAll(chunk);
    deepResults_.insert(chunk, issues);
    deepOrder_ << chunk;
    if (stale)
        deepStale_.insert(chunk);
    else
        deepStale_.remove(chunk);
    if (deepOrder_.size() > kDeepCacheSize) {
        const QString oldest = deepOrder_.takeFirst();
        deepResults_.remove(oldest);
        deepStale_.remove(oldest);
    }
}

void Coordinator::rebaseDeep(const QString& oldText, const QString& newText, const TextEdit& edit) {
    if (deepResults_.isEmpty()) return;
    const qint64 at = edit.location;
    const qint64 oldEnd = edit.location + edit.oldLength;
    const qint64 newEnd = edit.location + edit.newLength;
    const qint64 shift = edit.newLength - edit.oldLength;
    const qint64 length = newText.size();

    QList<Issue> kept;
    bool touchedCached = false;
    for (const Chunk& chunk : Chunks::of(oldText)) {
        if (chunk.range.location > oldEnd || chunk.range.end() < at) continue;
        const auto cached = deepResults_.constFind(chunk.text);
        if (cached == deepResults_.constEnd()) continue;
        touchedCached = true;
        for (const Issue& issue : *cached) {
            const qint64 oldStart = issue.start + chunk.range.location;
            const qint64 oldStop = issue.end + chunk.range.location;
            qint64 start = oldStart;
            qint64 end = oldStop;
            if (at < oldStop) {
                if (oldStart < oldEnd) continue;  // the edit overlaps it
                start += shift;
                end += shift;
            }
            if (start < 0 || end > length || start > end || newText.mid(start, end - start) != issue.original) continue;
            if (at == oldStop && start < end && end < length && continuesWord(newText[end - 1]) &&
                continuesWord(newText[end]))
                continue;
            if (oldEnd == oldStart && start < end && start > 0 && start < length && continuesWord(newText[start - 1]) &&
                continuesWord(newText[start]))
                continue;
            Issue moved = issue;
            moved.start = start;
            moved.end = end;
            kept << moved;
        }
    }
    if (!touchedCached) return;
    for (const Chunk& chunk : Chunks::of(newText)) {
        if (chunk.range.location > newEnd || chunk.range.end() < at) continue;
        if (deepResults_.contains(chunk.text)) continue;
        QList<Issue> inside;
        for (const Issue& issue : kept) {
            if (issue.start < chunk.range.location || issue.end > chunk.range.end()) continue;
            Issue relative = issue;
            relative.start -= chunk.range.location;
            relative.end -= chunk.range.location;
            inside << relative;
        }
        storeDeep(chunk.text, inside, true);
    }
}

}  // namespace quillmore

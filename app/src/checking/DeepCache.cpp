/*
 * Keeps issue lists under the exact text of their chunk, with offsets counted from the chunk's
 * start, so results stay usable when the chunk moves within a field. issuesIn() turns those
 * offsets back into positions in the text, and rebase() carries issues across an edit into entries
 * marked stale. The results, their age order and the stale marks must change together.
 */
#include "checking/DeepCache.h"

#include "fields/Chunks.h"

namespace quillmore {

namespace {

// A character that continues a word: an edit next to it extends the word.
bool continuesWord(QChar c) { return c.isLetterOrNumber() || c.isMark() || c.isSurrogate(); }

}  // namespace

bool DeepCache::setTone(const QString& tone) {
    if (tone == tone_) return false;
    tone_ = tone;
    results_.clear();
    order_.clear();
    stale_.clear();
    return true;
}

void DeepCache::store(const QString& chunk, const QList<Issue>& issues, bool stale) {
    // Storing a chunk again makes it the newest and keeps its key from standing in the order
    // twice.
    if (results_.contains(chunk)) order_.removeAll(chunk);
    results_.insert(chunk, issues);
    order_ << chunk;
    if (stale)
        stale_.insert(chunk);
    else
        stale_.remove(chunk);
    if (order_.size() > kSize) {
        const QString oldest = order_.takeFirst();
        results_.remove(oldest);
        stale_.remove(oldest);
    }
}

void DeepCache::rebase(const QString& oldText, const QString& newText, const TextEdit& edit) {
    if (results_.isEmpty()) return;
    const qint64 at = edit.location;
    const qint64 oldEnd = edit.location + edit.oldLength;
    const qint64 newEnd = edit.location + edit.newLength;
    const qint64 shift = edit.newLength - edit.oldLength;
    const qint64 length = newText.size();

    // Gathered in full before anything is stored, because store() may evict an entry still to be
    // read.
    QList<Issue> kept;
    bool touchedCached = false;
    for (const Chunk& chunk : Chunks::of(oldText)) {
        // Chunks that merely touch the edit count too, since typing at a boundary can change or
        // join them.
        if (chunk.range.location > oldEnd || chunk.range.end() < at) continue;
        const auto cached = results_.constFind(chunk.text);
        if (cached == results_.constEnd()) continue;
        touchedCached = true;
        for (const Issue& issue : *cached) {
            const qint64 oldStart = issue.start + chunk.range.location;
            const qint64 oldStop = issue.end + chunk.range.location;
            qint64 start = oldStart;
            qint64 end = oldStop;
            // For "teh" at 4 to 7, inserting two characters at 4 moves it to 6 to 9, while
            // inserting at 5 drops it. An edit at 7 or later leaves its offsets alone.
            if (at < oldStop) {
                if (oldStart < oldEnd) continue;  // the edit overlaps it
                start += shift;
                end += shift;
            }
            if (start < 0 || end > length || start > end || newText.mid(start, end - start) != issue.original) continue;
            // Typing "s" right after "teh" makes a longer word, so the issue no longer fits
            // although its own text still matches. The next test does the same for the front.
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
    // Storing empty lists here would make chunks that were never checked look free of issues.
    if (!touchedCached) return;
    for (const Chunk& chunk : Chunks::of(newText)) {
        if (chunk.range.location > newEnd || chunk.range.end() < at) continue;
        // A result already held for this exact text wins over carried issues.
        if (results_.contains(chunk.text)) continue;
        QList<Issue> inside;
        for (const Issue& issue : kept) {
            // An issue that crosses a chunk boundary has no valid offsets in either chunk and is
            // dropped.
            if (issue.start < chunk.range.location || issue.end > chunk.range.end()) continue;
            Issue relative = issue;
            relative.start -= chunk.range.location;
            relative.end -= chunk.range.location;
            inside << relative;
        }
        store(chunk.text, inside, true);
    }
}

// Stale entries are included, and chunks without an entry add nothing. Reading does not renew an
// entry's age.
QList<Issue> DeepCache::issuesIn(const QString& text) const {
    QList<Issue> found;
    for (const Chunk& chunk : Chunks::of(text)) {
        const auto cached = results_.constFind(chunk.text);
        if (cached == results_.constEnd()) continue;
        for (Issue issue : *cached) {
            issue.start += chunk.range.location;
            issue.end += chunk.range.location;
            found << issue;
        }
    }
    return found;
}

}  // namespace quillmore

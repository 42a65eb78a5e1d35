/*
 * Accepted fixes become steps of entries, which wait in `entries_` until they are reported or
 * dropped. `add` joins a fix to the entry whose text it overwrites or starts a new one, and hands
 * back an id for `undo` and a callback that confirms the step. `flush`, run by timers, field
 * changes and confirmations, takes out the entries that are confirmed and due, lets
 * `standsInField` drop what the field no longer holds, and gives the rest to `report_`. The clock
 * and `current_`, the field last told to `fieldChanged`, decide what is due.
 */
#include "checking/PendingFixes.h"

#include "base/Log.h"
#include "engine/EngineClient.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "preferences/Settings.h"

#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace quillmore {

// Steps stand in the order the fixes were made, and `written` and `location` follow the newest. An
// entry in the queue has at least one step, which lets `flush` take the first and last unasked.
struct PendingFixes::Entry {
    struct Step {
        quint64 id;
        Issue issue;
        QString replacement;
        FeedbackContext context;
        bool confirmed = false;
    };
    AccessibleElement element;
    QString app;
    QList<Step> steps;
    QString written;
    qint64 location = 0;
    qint64 due = 0;  // steady milliseconds

    // The new range overlaps the entry's written text where it stands nearest to its location.
    bool landsOn(TextRange range, const QString& text) const {
        // A fix that only deleted left no text to find, so no later fix joins it.
        if (written.isEmpty()) return false;
        std::optional<qsizetype> nearest;
        // Edits elsewhere shift the text, so the closest occurrence counts: with `location` 20 and
        // hits at 5 and 24, the one at 24 is taken.
        for (qsizetype at = text.indexOf(written); at >= 0; at = text.indexOf(written, at + 1))
            if (!nearest || std::abs(at - location) < std::abs(*nearest - location)) nearest = at;
        if (!nearest) return false;
        // Both ranges are half-open: "don't" written at 4 covers 4 to 9, so a fix at 6 lands on it
        // and one at 9 does not.
        return range.location < *nearest + written.size() && *nearest < range.end() && range.length > 0;
    }
};

PendingFixes::PendingFixes(Clock& clock, Scheduler& scheduler, Report report, ReadField read, QObject* parent)
    : QObject(parent), clock_(clock), scheduler_(scheduler), report_(std::move(report)), read_(std::move(read)) {}

PendingFixes::~PendingFixes() = default;

PendingFixes::Report PendingFixes::toEngine(EngineClient& engine, const Settings& settings) {
    // The report does nothing once the engine is gone, but `settings` is held by reference and
    // must outlive it.
    QPointer<EngineClient> client(&engine);
    return [client, &settings](const std::variant<Single, Chain>& report, const QString& app) {
        if (!client) return;
        if (const auto* one = std::get_if<Single>(&report)) {
            std::optional<FeedbackContext> context;
            if (settings.saveSentences()) context = one->context;
            client->feedback(one->issue, one->replacement, "accepted", app, context);
            return;
        }
        const Chain& chain = std::get<Chain>(report);
        client->feedbackChain(chain.fixes, chain.before, chain.after, app);
    };
}

int PendingFixes::entryCount() const { return static_cast<int>(entries_.size()); }

PendingFix PendingFixes::add(const Issue& issue, const QString& replacement, TextRange range, const QString& text,
                             const FeedbackContext& context, const AccessibleElement& element, const QString& app) {
    const qint64 now = clock_.steadyMs();
    const quint64 id = ++lastStep_;
    std::shared_ptr<Entry> entry;
    // Newest first, so a fix that would land on two entries joins the later one. An entry past its
    // time takes no more steps.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const Entry& e = **it;
        if (e.app == app && e.element == element && e.due > now && e.landsOn(range, text)) {
            entry = *it;
            break;
        }
    }
    if (entry) {
        entry->steps.append({id, issue, replacement, context});
        Log::info(QString("chained fix: %1 fixes").arg(entry->steps.size()));
    } else {
        entry = std::make_shared<Entry>();
        entry->element = element;
        entry->app = app;
        entry->steps.append({id, issue, replacement, context});
        entries_.append(entry);
    }
    entry->written = replacement;
    entry->location = range.location;
    entry->due = now + kStandMs;

    QPointer<PendingFixes> self(this);
    // The timer runs half a second past `due`, so its flush finds the entry ripe. A joined fix
    // moves `due` on; the earlier timer then passes the entry by and this one serves it.
    scheduler_.after(std::chrono::milliseconds(kFlushAfterMs), this, [self] {
        if (self) self->flush(nullptr, false);
    });
    // The callback does not keep the entry alive: after a report or an undo of the whole entry it
    // does nothing.
    std::weak_ptr<Entry> weak = entry;
    return {id, [self, weak, id] {
                const auto held = weak.lock();
                if (!held) return;
                for (Entry::Step& step : held->steps)
                    if (step.id == id) step.confirmed = true;
                if (self) self->flush(held.get(), false);
            }};
}

// A field that cannot be read says nothing against the fix, nor does a fix that wrote nothing.
bool PendingFixes::standsInField(Entry& entry) const {
    const std::optional<QString> text = read_(entry.element);
    if (!text) return true;
    // With "dont" made "don't" and then "doesn't", a field holding only "don't" loses the second
    // step and the first is still reported.
    while (!entry.written.isEmpty() && !text->contains(entry.written)) {
        // The log names no word of the user's.
        Log::info("fix undone in the field: its text is no longer there");
        entry.steps.removeLast();
        if (entry.steps.isEmpty()) return false;
        entry.written = entry.steps.last().replacement;
    }
    return true;
}

// By the step itself, not by its text: the same fix made twice stays one undo each.
void PendingFixes::undo(quint64 step) {
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        for (qsizetype s = 0; s < entry.steps.size(); ++s) {
            if (entry.steps[s].id != step) continue;
            // Undoing the newest step of a chain brings back the one before it; undoing an earlier
            // or sole step drops the entire entry.
            if (s > 0 && s == entry.steps.size() - 1) {
                entry.steps.removeAt(s);
                entry.written = entry.steps.last().replacement;
            } else {
                entries_.removeAt(i);
            }
            return;
        }
    }
}

void PendingFixes::fieldChanged(const std::optional<AccessibleElement>& element, const QString& app,
                                const std::optional<QString>& text) {
    current_ = element;
    // An entry whose text shows up in another element of the same application moves there, so the
    // flush below does not take its field for one left behind.
    if (element && text)
        for (const auto& entry : entries_)
            if (entry->app == app && entry->element != *element && !entry->written.isEmpty() &&
                text->contains(entry->written))
                entry->element = *element;
    flush(nullptr, false);
}

void PendingFixes::flush(bool force) { flush(nullptr, force); }

void PendingFixes::flush(const Entry* only, bool force) {
    const qint64 now = clock_.steadyMs();
    QList<std::shared_ptr<Entry>> ready;
    QList<std::shared_ptr<Entry>> kept;
    for (const auto& entry : entries_) {
        const bool named = !only || entry.get() == only;
        // One unconfirmed step holds back its whole chain, and `force` skips only the wait, not
        // this.
        const bool confirmed = std::all_of(entry->steps.begin(), entry->steps.end(),
                                           [](const Entry::Step& s) { return s.confirmed; });
        const bool due = force || now >= entry->due || !current_ || *current_ != entry->element;
        (named && confirmed && due ? ready : kept) << entry;
    }
    // The queue is settled before anything is reported, so no entry is reported twice if a report
    // leads back here.
    entries_ = kept;
    for (const auto& entry : ready) {
        if (!standsInField(*entry)) continue;
        const Entry::Step& first = entry->steps.first();
        if (entry->steps.size() == 1) {
            report_(Single{first.issue, first.replacement, first.context}, entry->app);
            continue;
        }
        Chain chain;
        for (const Entry::Step& s : entry->steps) chain.fixes.append({s.issue, s.replacement});
        const Entry::Step& last = entry->steps.last();
        // The sentence is put together from its parts: "She " + "dont" + " know." before the first
        // fix, and the last fix's replacement in its own surroundings after.
        chain.before = first.context.before + first.issue.original + first.context.after;
        chain.after = last.context.before + last.replacement + last.context.after;
        report_(chain, entry->app);
    }
}

}  // namespace quillmore

// A field's marks only rise: deleting and typing the same words again is not counted twice.
// Results are applied to the field they were asked for, which may have ended meanwhile.
#include "vocabulary/VocabCounter.h"

#include "fields/Chunks.h"
#include "preferences/Settings.h"

#include <QPointer>

namespace quillmore {

// Held by shared pointer, because a scan's callback keeps its field alive after `field_` has moved
// on to another one.
struct VocabCounter::Field {
    AccessibleElement element;
    QString app;
    QHash<QString, qint64> high;  // per group, the highest count seen in this field
    qint64 highWords = 0;
    QSet<QString> seenLong;       // keys of the long sentences seen in this field
    bool baselined = false;       // the first result has set the marks
    bool dropped = false;         // stopped while current: its results are ignored
};

VocabCounter::VocabCounter(CheckingEngine& engine, Settings& settings, Scheduler& scheduler, LanguageGate& gate,
                           QObject* parent)
    : QObject(parent), engine_(engine), settings_(settings), scheduler_(scheduler), gate_(gate) {}

VocabCounter::~VocabCounter() { work_.cancel(); }

// simplified() folds line breaks and runs of spaces first, so "The  Cat\nsat" and "the cat sat"
// give the same key. A sentence of fewer than six words uses all it has.
QString VocabCounter::longKey(const QString& sentence) {
    const QStringList words = sentence.toLower().simplified().split(' ', Qt::SkipEmptyParts);
    return words.mid(0, 6).join(' ');
}

QString VocabCounter::scanText(const QString& text, bool englishOnly, LanguageGate& gate) {
    QStringList kept;
    // The gate is asked only when `englishOnly` is set, and only the verdict `other` drops a
    // chunk.
    for (const Chunk& chunk : Chunks::of(text))
        if (!englishOnly || gate.verdict(chunk.text).kind != LanguageGate::Kind::other) kept << chunk.text;
    return kept.join("\n\n");
}

std::shared_ptr<VocabCounter::Field> VocabCounter::newField(const AccessibleElement& element, const QString& app,
                                                            bool baselined) {
    auto field = std::make_shared<Field>();
    field->element = element;
    field->app = app;
    field->baselined = baselined;
    return field;
}

// The same field goes one of three ways: cleared, grown by a jump, or edited normally, which just
// restarts the quiet period. A different element or application closes the old field and starts
// one whose first result only sets the marks.
void VocabCounter::observe(const QString& text, const AccessibleElement& element, const QString& app) {
    if (field_ && field_->app == app && field_->element == element) {
        if (text.trimmed().isEmpty() && !latest_.trimmed().isEmpty()) {
            // Cleared: everything typed from here on counts in full.
            finish();
            // Starting as baselined with all marks at zero makes the first result count in full
            // instead of being absorbed as old text.
            field_ = newField(element, app, true);
            latest_ = text;
            return;
        }
        // From 100 units, a text of 350 (growth 250) still counts as typing, while 351 starts a
        // new field. Deletions give a negative growth and take the typing path.
        const qint64 growth = text.size() - latest_.size();
        if (growth < kLargeInsertion) {
            latest_ = text;
            schedule();
            return;
        }
        // This must run while `latest_` still holds the text from before the jump, so that what
        // was typed up to then is counted against the old marks.
        finish();
        field_ = newField(element, app, false);
        latest_ = text;
        scan(text, field_, false);
        return;
    }
    finish();
    field_ = newField(element, app, false);
    latest_ = text;
    scan(text, field_, false);
}

void VocabCounter::stop() {
    work_.cancel();
    work_ = {};
    // Resetting `field_` alone would not be enough: a pending callback owns its own pointer to the
    // field and would still apply its result.
    if (field_) field_->dropped = true;
    field_.reset();
    latest_.clear();
}

void VocabCounter::schedule() {
    work_.cancel();
    if (!field_) return;
    QPointer<VocabCounter> self(this);
    // The field is captured so that work set up for one field can never scan the text of its
    // successor.
    std::shared_ptr<Field> target = field_;
    work_ = scheduler_.after(kQuiet, this, [self, target] {
        if (self && self->field_ == target) self->scan(self->latest_, target, false);
    });
}

void VocabCounter::finish() {
    work_.cancel();
    work_ = {};
    // `field_` stays set here; both callers replace it right afterwards.
    if (field_) scan(latest_, field_, true);
}

void VocabCounter::scan(const QString& text, const std::shared_ptr<Field>& target, bool final) {
    QPointer<VocabCounter> self(this);
    engine_.vocabScan(scanText(text, settings_.englishOnly(), gate_), final,
                      [self, target](std::optional<VocabScan> result) {
                          // A failed scan leaves the marks as they were, so the growth it missed
                          // is reported by the next one that succeeds.
                          if (self && result) self->apply(*result, *target);
                      });
}

void VocabCounter::apply(const VocabScan& result, Field& target) {
    if (target.dropped) return;
    if (!target.baselined) {
        target.high = result.counts;
        target.highWords = result.words;
        for (const QString& sentence : result.longSentences) target.seenLong.insert(longKey(sentence));
        target.baselined = true;
        return;
    }
    QStringList fresh;
    for (const QString& sentence : result.longSentences) {
        const QString key = longKey(sentence);
        if (target.seenLong.contains(key)) continue;
        // Inserting at once also drops a second sentence with the same key within this result.
        target.seenLong.insert(key);
        fresh << sentence;
    }
    if (!fresh.isEmpty()) engine_.clarityLong(fresh, target.app);

    QHash<QString, qint64> increments;
    // With a mark of 3 and a count of 5, the increment is 2 and the mark becomes 5; a later count
    // of 4 reports nothing and leaves the mark at 5.
    for (auto it = result.counts.begin(); it != result.counts.end(); ++it) {
        const auto mark = target.high.constFind(it.key());
        const qint64 floor = mark == target.high.constEnd() ? 0 : *mark;
        if (it.value() <= floor) continue;
        increments.insert(it.key(), it.value() - floor);
        target.high.insert(it.key(), it.value());
    }
    const qint64 wordGrowth = result.words - target.highWords;
    target.highWords = std::max(target.highWords, result.words);
    // A group can rise while the total falls, as when a passage is replaced by a shorter one; the
    // word growth is then sent as 0, not as a negative number.
    if (wordGrowth > 0 || !increments.isEmpty()) engine_.vocabCount(increments, std::max<qint64>(wordGrowth, 0));
}

}  // namespace quillmore

// Checking the text selected in the front application on demand: read, cut to its first
// graphemes, checked fast (and deep when short enough), shown corrected in a panel by the
// pointer, and put in place of the selection only in the application and field it came from.
#include "checking/CheckScope.h"
#include "checking/Coordinator.h"

#include "core/Log.h"
#include "core/Settings.h"
#include "platform/Beep.h"
#include "platform/Clock.h"
#include "platform/InputMonitor.h"
#include "platform/Pasteboard.h"
#include "platform/SyntheticKeys.h"

#include <QLocale>
#include <QPointer>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace quillmore {

// Runs as a chain of callbacks, from reading the selection to the feedback sent once a replacement
// is reported as written. The text, its target and its issues travel as copies captured by each
// callback, not as members, and a QPointer guards callbacks that may run after the coordinator is
// gone. The text is split once into a checked start and an untouched tail, joined again only when
// the panel hands back a replacement. Replacing tries accessibility first and falls back to a
// paste, and both wait for the target to be in front before they act.
QString Coordinator::leadingGraphemes(const QString& text, qsizetype count) {
    // A grapheme takes at least one UTF-16 unit, so a text with no more units than count cannot
    // hold more graphemes than that.
    if (text.size() <= count) return text;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> graphemes(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return text;
    // Aliases the string's buffer without copying it, so text must stay unchanged while the
    // iterator is in use. The boundaries are UTF-16 offsets, which left() takes as they are.
    const icu::UnicodeString alias(false, reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    graphemes->setText(alias);
    int32_t end = graphemes->first();
    // With a count of 2 and "e", a combining accent, then "ab", the boundaries are 2 and 3: three
    // units are kept and the accent stays with its letter. Running out of boundaries means the
    // whole text fits.
    for (qsizetype n = 0; n < count; ++n) {
        const int32_t next = graphemes->next();
        if (next == icu::BreakIterator::DONE) return text;
        end = next;
    }
    return text.left(end);
}

// The name comes in the language of locale: "de" with "en_US" gives "German". The bare code is the
// fallback for an empty name.
QString Coordinator::languageName(const QString& code, const QString& locale) {
    icu::UnicodeString name;
    icu::Locale(code.toUtf8().constData()).getDisplayLanguage(icu::Locale(locale.toUtf8().constData()), name);
    const QString shown = QString::fromUtf16(name.getBuffer(), name.length());
    return shown.isEmpty() ? code : shown;
}

// Fills in as much as the application answers, and the gaps decide how a replacement goes: without
// an application it is refused, without an element only the application has to match, and without
// a range the text is pasted over the current selection.
Coordinator::SelectionTarget Coordinator::selectionTarget() {
    SelectionTarget target;
    target.app = services_.workspace.frontmostApplication();
    if (!target.app || target.app->pid <= 0 || target.app->pid == services_.ownPid) return target;
    Accessibility& service = services_.accessibility;
    const auto application = service.application(target.app->pid);
    if (!application) return target;
    target.element = service.focusedElement(*application);
    if (!target.element) return target;
    const auto range = service.selectedRange(*target.element);
    if (!range || range->length <= 0) return target;
    // The range's own text, as the field will be searched for it; some fields give their
    // selected text without its line breaks.
    std::optional<QString> selected = service.text(*target.element, *range);
    if (!selected) selected = service.selectedText(*target.element);
    // The range and its text are set together or not at all, because replaceSelection takes a
    // range to mean that there are words to search for.
    if (selected && !selected->trimmed().isEmpty()) {
        target.range = range;
        target.selected = *selected;
    }
    return target;
}

void Coordinator::checkSelection() {
    QPointer<Coordinator> self(this);
    readSelection([self](std::optional<QString> text) {
        if (!self) return;
        if (!text) {
            Log::info("selection check: no selected text");
            self->services_.beep.beep();
            return;
        }
        // Taken only once there is text: terminals and password fields are never read at all.
        self->runSelectionCheck(*text, self->selectionTarget());
    });
}

void Coordinator::runSelectionCheck(const QString& text, const SelectionTarget& target) {
    const QString checked = leadingGraphemes(text, kSelectionGraphemes);
    // checked is a prefix of text, so its length is where the tail begins and the two joined give
    // back the text that was read.
    const QString tail = text.mid(checked.size());
    // Taken now because the results arrive later, when the pointer may be elsewhere.
    const QPoint near = services_.input.pointerPosition();
    // Decided before any engine call. The notice shows the same text as original and correction,
    // with no issues and a callback that does nothing, so this panel cannot change the field.
    if (settings_.englishOnly())
        if (const auto verdict = services_.languageGate.verdict(checked); verdict.kind == LanguageGate::Kind::other) {
            const QString notice = "This looks like " + languageName(verdict.language, QLocale().name()) +
                                   ", so it wasn't checked. Turn off \u201cOnly check English\u201d in Settings to "
                                   "check it anyway.";
            services_.correction.show(checked, checked, {}, near, notice, [](const QString&) {});
            return;
        }
    const QString app = target.app ? target.app->identifier : bundleID_;
    const QString tone = settings_.tone(app);
    QPointer<Coordinator> self(this);
    services_.engine.checkFast(checked, tone, [self, checked, tail, tone, near, target](QList<Issue> found) {
        if (!self) return;
        const QList<Issue> fast = CheckScope::englishOnly(soundIssues(found, checked), checked,
                                                          self->settings_.englishOnly(), self->services_.languageGate);
        // This limit counts UTF-16 units, while kSelectionGraphemes counts graphemes. A text
        // exactly at the limit still gets the deep check.
        if (!self->settings_.deepChecks() || checked.size() > kSelectionDeepLimit) {
            self->showSelectionResult(checked, tail, fast, {}, near, target);
            return;
        }
        // Paired with the busy(-1) in the deep answer; a return added between the two would leave
        // the coordinator marked busy.
        self->busy(1);
        self->services_.engine.checkDeep(
            checked, tone, [self, checked, tail, fast, near, target](std::optional<QList<Issue>> deep) {
                if (!self) return;
                self->busy(-1);
                // A deep check that gives no answer counts as an empty list, so the fast issues
                // are still shown.
                self->showSelectionResult(checked, tail, fast, soundIssues(deep.value_or(QList<Issue>()), checked),
                                          near, target);
            });
    });
}

void Coordinator::showSelectionResult(const QString& checked, const QString& tail, const QList<Issue>& fast,
                                      const QList<Issue>& deep, const QPoint& near, const SelectionTarget& target) {
    QList<Issue> merged = Issue::merge(fast, deep);
    // Must come before apply(), since written is matched to merged by index. Issues with the same
    // start keep the order the merge gave them.
    std::stable_sort(merged.begin(), merged.end(), [](const Issue& a, const Issue& b) { return a.start < b.start; });
    QList<bool> written;
    const QString corrected = apply(merged, checked, &written);
    QPointer<Coordinator> self(this);
    services_.correction.show(
        checked, corrected, merged, near, std::nullopt,
        [self, checked, tail, merged, written, target](const QString& replacement) {
            if (!self) return;
            // Only the checked start was corrected; the rest of the selection goes back as it was.
            self->replaceSelection(target, replacement + tail, [self, checked, merged, written, target] {
                if (!self) return;
                const QString app = target.app ? target.app->identifier : self->bundleID_;
                // Feedback waits for the written callback, so a replacement that was refused
                // reports nothing as accepted. Issues that apply() left out of the corrected text
                // are skipped.
                for (qsizetype i = 0; i < merged.size(); ++i) {
                    if (!written[i]) continue;
                    const Issue& issue = merged[i];
                    std::optional<FeedbackContext> context;
                    if (self->settings_.saveSentences()) context = practiceContext(issue, checked, merged);
                    self->services_.engine.feedback(issue, issue.suggestions.first(), "accepted", app, context);
                }
            });
        });
}

// Both the process id and the identifier must match, because the system can reuse an id after an
// application quits. A denylisted application is refused even when the selection came from it.
bool Coordinator::selectionInFront(const SelectionTarget& target) {
    const auto front = services_.workspace.frontmostApplication();
    if (!front || !target.app || front->pid != target.app->pid || front->identifier != target.app->identifier)
        return false;
    if (Settings::defaultDenylist().contains(front->identifier)) return false;
    if (!target.element) return true;
    const auto application = services_.accessibility.application(front->pid);
    return application && services_.accessibility.focusedElement(*application) == target.element;
}

// Runs action at most once: at once if the target is in front, later if it gets there in time,
// otherwise not at all, with a beep. With tries at 2 there are up to three looks,
// kReadBackInterval apart. Another application in front ends the wait immediately.
void Coordinator::whenInFront(const SelectionTarget& target, int tries, std::function<void()> action) {
    if (selectionInFront(target)) return action();
    const auto front = services_.workspace.frontmostApplication();
    const bool sameApplication = front && target.app && front->pid == target.app->pid &&
                                 front->identifier == target.app->identifier &&
                                 !Settings::defaultDenylist().contains(front->identifier);
    // A busy application may not answer which element has its focus at first: it is asked
    // again while it stays in front.
    if (sameApplication && tries > 0) {
        QPointer<Coordinator> self(this);
        services_.scheduler.after(kReadBackInterval, this, [self, target, tries, action] {
            if (self) self->whenInFront(target, tries - 1, action);
        });
        return;
    }
    Log::info("selection check: the selection's field no longer has the focus; nothing replaced");
    services_.beep.beep();
}

void Coordinator::replaceSelection(const SelectionTarget& target, const QString& text, std::function<void()> written) {
    QPointer<Coordinator> self(this);
    whenInFront(target, kReadBacks, [self, target, text, written] {
        if (!self) return;
        const std::optional<QString> value =
            target.element && target.range ? self->ax_.value(*target.element) : std::optional<QString>();
        // Without a readable value or a known range the words cannot be located, so the text goes
        // over whatever the field has selected.
        if (!value) return self->pasteSelection(target, text, written);
        const AccessibleElement element = *target.element;
        // Text typed or deleted before the selection moves it: the words are sought where they went.
        const auto found = findWords(*value, target.range->location, target.selected, target.selected.size());
        // findWords prefers the old location, then the nearest occurrence: words at 10 with three
        // characters typed before them are found at 13. Failing here stops the replacement instead
        // of pasting, since a paste could overwrite other text.
        const auto selected = found ? self->ax_.select(element, *found, target.selected, *value, 0) : std::nullopt;
        if (!selected) {
            Log::info("selection check: the selected words are no longer in the field; nothing replaced");
            self->services_.beep.beep();
            return;
        }
        self->ax_.replace(element, *selected, text);
        const QString before = *value;
        const TextRange range = *selected;
        // The field is compared with its earlier value after a pause, because an application can
        // ignore the replace request and shows that only by staying the same.
        self->services_.scheduler.after(kFirstReadBack, self, [self, target, element, before, range, text, written] {
            if (!self) return;
            if (self->ax_.value(element) != before) return written();
            Log::info("selection check: AX replace ignored in " + target.app->identifier + "; using paste");
            // The paste replaces the current selection, so the words are selected again in case
            // the ignored request left something else selected.
            self->services_.accessibility.setSelectedRange(element, range);
            self->pasteSelection(target, text, written);
        });
    });
}

void Coordinator::pasteSelection(const SelectionTarget& target, const QString& text, std::function<void()> written) {
    QPointer<Coordinator> self(this);
    // Checked again even after replaceSelection did so: time has passed since, and the keys would
    // land in whatever has the focus now.
    whenInFront(target, kReadBacks, [self, target, text, written] {
        if (!self) return;
        Pasteboard& pasteboard = self->services_.pasteboard;
        // The snapshot must precede setText(), which overwrites the user's content. The change
        // count must follow it, so that it identifies this paste.
        const PasteboardSnapshot saved = pasteboard.snapshot();
        const std::optional<QString> before = target.element ? self->ax_.value(*target.element) : std::nullopt;
        pasteboard.setText(text);
        const quint64 ours = pasteboard.changeCount();
        self->services_.keys.press(SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag);
        const qint64 pastedAt = self->services_.clock.steadyMs();
        // The application reads the clipboard only when it gets to the key: the user's content
        // comes back once the field shows the paste (or the wait for it ends), never sooner than
        // the delay, and only while the clipboard still holds this paste.
        const auto restore = [self, saved, ours, pastedAt] {
            if (!self) return;
            // If kPasteRestore were 500 ms, a paste seen after 120 ms would leave 380 ms to wait,
            // and one seen after 700 ms would leave none.
            const qint64 left = std::max<qint64>(0, pastedAt + kPasteRestore.count() - self->services_.clock.steadyMs());
            self->services_.scheduler.after(std::chrono::milliseconds(left), self, [self, saved, ours] {
                if (self) self->services_.pasteboard.restoreUnlessChanged(saved, ours);
            });
        };
        // With no earlier value there is nothing to compare, so the paste is taken as done and
        // only the delay protects the clipboard.
        if (!before) {
            written();
            return restore();
        }
        self->awaitPaste(*target.element, *before, kReadBacks, [written, restore](bool changed) {
            // A paste the field never shows made no fix.
            if (changed) written();
            restore();
        });
    });
}

// Waits before the first read, so tries of 3 means reads after one, two and three intervals, then
// done(false). The element and the old value are captured as copies because the references end
// with this call.
void Coordinator::awaitPaste(const AccessibleElement& element, const QString& before, int tries,
                             std::function<void(bool)> done) {
    QPointer<Coordinator> self(this);
    services_.scheduler.after(kReadBackInterval, this, [self, element, before, tries, done] {
        if (!self) return;
        if (self->ax_.value(element) != before) return done(true);
        if (tries <= 1) return done(false);
        self->awaitPaste(element, before, tries - 1, done);
    });
}

}  // namespace quillmore

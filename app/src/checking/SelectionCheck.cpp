// The check of a selection, its result panel and Replace.
#include "checking/SelectionCheck.h"

#include "base/Formatting.h"
#include "base/Log.h"
#include "cards/CorrectionPanel.h"
#include "checking/CheckScope.h"
#include "checking/CheckingParts.h"
#include "checking/FieldWriter.h"
#include "checking/IssueText.h"
#include "fields/AX.h"
#include "platform/Beep.h"
#include "platform/Clock.h"
#include "platform/InputMonitor.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "platform/SyntheticKeys.h"
#include "preferences/Settings.h"

#include <QLocale>
#include <QPointer>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace quillmore {

SelectionCheck::SelectionCheck(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

const QString SelectionCheck::kNotAnswered =
    "The checker isn't running right now, so this text wasn't checked. Try again in a moment.";

// The sentence that tells the user why no AI check stands behind the result; `offer` adds it to
// the panel when `rulesOnly` is set.
QString SelectionCheck::rulesOnlyNote(RulesOnly why) {
    static const QString only = "Checked by the spelling and grammar rules only: ";
    switch (why) {
    case RulesOnly::aiChecksOff:
        return only + QString::fromUtf8("AI checks are off in Settings \u2192 Checking.");
    case RulesOnly::tooLong:
        return only + "the AI check takes up to " + Formatting::integer(kSelectionDeepLimit) + " characters at a time.";
    case RulesOnly::aiUnavailable:
        return only + "the AI check was not available.";
    }
    return only;
}

// Cuts after `count` whole characters as a reader sees them, so no accent or surrogate pair is
// split. "e" with a combining accent followed by "ab" is four code units; with a count of 2 the
// first three are kept.
QString SelectionCheck::leadingGraphemes(const QString& text, qsizetype count) {
    // A text never has more graphemes than UTF-16 units, so a short one needs no iterator.
    if (text.size() <= count) return text;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> graphemes(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return text;
    // This only borrows the characters of `text`, without a copy, so `text` must stay unchanged
    // while the iterator is in use.
    const icu::UnicodeString alias(false, reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    graphemes->setText(alias);
    int32_t end = graphemes->first();
    for (qsizetype n = 0; n < count; ++n) {
        const int32_t next = graphemes->next();
        // The text ended before the count was reached, so all of it is kept.
        if (next == icu::BreakIterator::DONE) return text;
        end = next;
    }
    return text.left(end);
}

// The language's name as written in `locale`: "de" for "en_US" gives "German". The bare code
// stands in when ICU has no name to give.
QString SelectionCheck::languageName(const QString& code, const QString& locale) {
    icu::UnicodeString name;
    icu::Locale(code.toUtf8().constData()).getDisplayLanguage(icu::Locale(locale.toUtf8().constData()), name);
    const QString shown = QString::fromUtf16(name.getBuffer(), name.length());
    return shown.isEmpty() ? code : shown;
}

// The selection comes through a callback that may find this object gone, which is why it holds a
// guarded pointer, as the later callbacks here do.
void SelectionCheck::checkSelection() {
    QPointer<SelectionCheck> self(this);
    services_.reader.read([self](std::optional<SelectionReader::Selection> selection) {
        if (!self) return;
        if (!selection) {
            self->services_.beep.beep();
            // This panel belongs to no application, so `windowsChanged` must not close it.
            self->shownFor_.clear();
            self->services_.correction.show({}, {}, {}, QRect(self->services_.input.pointerPosition(), QSize(0, 0)),
                                            self->services_.reader.nothingRead(), std::nullopt, [](const QString&) {});
            return;
        }
        self->run(selection->text, selection->target);
    });
}

// Starts the chain of a check: the language gate, the rules, the AI check where allowed, then
// `showResult`. The text is split into `checked` and `tail`; only the first is checked, and the
// second travels along untouched so that `offer` can put it back behind the correction.
void SelectionCheck::run(const QString& text, const SelectionReader::Target& target) {
    Settings& settings = services_.settings;
    const QString checked = leadingGraphemes(text, kSelectionGraphemes);
    const QString tail = text.mid(checked.size());
    // Taken before the checks start, so the panel opens where the selection stood when asked for,
    // even if the pointer has moved by the time the answers come.
    const QRect anchor = anchorOf(target);
    if (settings.englishOnly())
        if (const auto verdict = services_.languageGate.verdict(checked); verdict.kind == LanguageGate::Kind::other) {
            const QString notice = "This looks like " + languageName(verdict.language, QLocale().name()) +
                                   ", so it wasn't checked. Turn off \u201cOnly check English\u201d in Settings to "
                                   "check it anyway.";
            shownFor_ = applicationOf(target);
            // The text is given as its own correction, with no issues and a callback that does
            // nothing, so this panel can show the notice but replaces nothing.
            services_.correction.show(checked, checked, {}, anchor, notice, std::nullopt, [](const QString&) {});
            return;
        }
    const QString tone = settings.tone(applicationOf(target));
    QPointer<SelectionCheck> self(this);
    services_.engine.checkFast(checked, tone, [self, checked, tail, tone, anchor, target](std::optional<QList<Issue>> answer) {
        if (!self) return;
        // No answer differs from an empty list: the first means nothing was checked and says so,
        // the second goes on as a text without faults.
        if (!answer) {
            self->shownFor_ = self->applicationOf(target);
            self->services_.correction.show(checked, checked, {}, anchor, kNotAnswered, std::nullopt,
                                            [](const QString&) {});
            return;
        }
        Settings& settings = self->services_.settings;
        const QList<Issue> fast = CheckScope::englishOnly(IssueText::soundIssues(*answer, checked), checked,
                                                          settings.englishOnly(), self->services_.languageGate);
        // The limit counts UTF-16 units of the checked part, not graphemes. With AI checks on,
        // getting here means the text was too long, which is how the reason is chosen.
        if (!settings.deepChecks() || checked.size() > kSelectionDeepLimit) {
            self->showResult(checked, tail, fast, {},
                             settings.deepChecks() ? RulesOnly::tooLong : RulesOnly::aiChecksOff, tone, anchor, target);
            return;
        }
        // Counted up only when an AI check really starts, and counted down again by its answer.
        self->services_.busy(1);
        self->services_.engine.deepCheck(
            checked, tone, [self, checked, tail, fast, tone, anchor, target](EngineClient::DeepCheck deep) {
                if (!self) return;
                self->services_.busy(-1);
                // A deep check that failed, was superseded or had no model to run on checked nothing.
                self->showResult(checked, tail, fast,
                                 IssueText::soundIssues(deep.issues.value_or(QList<Issue>()), checked),
                                 deep.byModel ? std::nullopt : std::optional(RulesOnly::aiUnavailable), tone, anchor,
                                 target);
            });
    });
}

void SelectionCheck::showResult(const QString& checked, const QString& tail, const QList<Issue>& fast,
                                const QList<Issue>& deep, std::optional<RulesOnly> rulesOnly, const QString& tone,
                                const QRect& anchor, const SelectionReader::Target& target) {
    Pass first{checked, Issue::merge(fast, deep), {}, {}};
    // The order must be settled before `apply`, as `written` holds one flag for each issue by its
    // index; sorting later would pair flags with the wrong issues. Issues with the same start keep
    // their merged order.
    std::stable_sort(first.issues.begin(), first.issues.end(),
                     [](const Issue& a, const Issue& b) { return a.start < b.start; });
    first.corrected = IssueText::apply(first.issues, checked, &first.written);
    QPointer<SelectionCheck> self(this);
    // The panel waits for the rechecks, so it opens once, with the final text.
    recheck({first}, tone, kRecheckPasses, [self, tail, rulesOnly, anchor, target](const QList<Pass>& passes) {
        if (self) self->offer(tail, passes, rulesOnly, anchor, target);
    });
}

// A fix can make a sentence the rules find fault with again ("dont" becomes "don't" after
// "She"); only the rules look again, and an unanswered check keeps what was found so far.
void SelectionCheck::recheck(QList<Pass> passes, const QString& tone, int left,
                             std::function<void(const QList<Pass>&)> done) {
    const QString text = passes.last().corrected;
    // Ends at the limit of passes, or at once when the last pass changed nothing, since the same
    // text would get the same check.
    if (left == 0 || text == passes.last().text) return done(passes);
    QPointer<SelectionCheck> self(this);
    services_.engine.checkFast(text, tone, [self, passes, tone, left, done, text](std::optional<QList<Issue>> answer) mutable {
        if (!self) return;
        if (!answer) return done(passes);
        Pass next{text,
                  CheckScope::englishOnly(IssueText::soundIssues(*answer, text), text,
                                          self->services_.settings.englishOnly(), self->services_.languageGate),
                  {}, {}};
        next.corrected = IssueText::apply(next.issues, text, &next.written);
        // A pass that writes nothing is left out. "She dont" becomes "She don't", then "She
        // doesn't"; a third check with nothing to fix ends it with two passes.
        if (next.corrected == text) return done(passes);
        passes.append(std::move(next));
        self->recheck(std::move(passes), tone, left - 1, std::move(done));
    });
}

void SelectionCheck::offer(const QString& tail, const QList<Pass>& passes, std::optional<RulesOnly> rulesOnly,
                           const QRect& anchor, const SelectionReader::Target& target) {
    // The first check's issues, all of them, then what each later check wrote in.
    QList<Issue> shown = passes.first().issues;
    // Issues of later passes have positions in that pass's own text, not in the first one. Those
    // not written in are left out, as they would name faults the correction does not mend.
    for (qsizetype p = 1; p < passes.size(); ++p)
        for (qsizetype i = 0; i < passes[p].issues.size(); ++i)
            if (passes[p].written[i]) shown.append(passes[p].issues[i]);
    QPointer<SelectionCheck> self(this);
    shownFor_ = applicationOf(target);
    // The panel compares the text before the first pass with the text after the last, whatever
    // number of passes lies between.
    services_.correction.show(
        passes.first().text, passes.last().corrected, shown, anchor, std::nullopt,
        rulesOnly ? std::optional(rulesOnlyNote(*rulesOnly)) : std::nullopt,
        [self, tail, passes, target](const QString& replacement) {
            if (!self) return;
            // Only the checked start was corrected; the rest of the selection goes back as it was.
            self->replace(target, replacement + tail, [self, passes, target] {
                if (!self) return;
                const QString app = self->applicationOf(target);
                for (const Pass& pass : passes)
                    for (qsizetype i = 0; i < pass.issues.size(); ++i) {
                        // Reported only after the replacement counts as written, and only for
                        // fixes that went into the corrected text. They come from the passes, not
                        // from the `replacement` the panel hands back.
                        if (!pass.written[i]) continue;
                        const Issue& issue = pass.issues[i];
                        std::optional<FeedbackContext> context;
                        // Each context is cut from the text of its own pass, because the issue's
                        // positions hold only there.
                        if (self->services_.settings.saveSentences())
                            context = IssueText::practiceContext(issue, pass.text, pass.issues);
                        self->services_.engine.feedback(issue, issue.suggestions.first(), "accepted", app, context);
                    }
            });
        });
}

// Closes the panel once the application it was shown for has stopped running; another running copy
// with the same identifier keeps it open.
void SelectionCheck::windowsChanged() {
    if (shownFor_.isEmpty()) return;
    for (const RunningApplication& running : services_.workspace.runningApplications())
        if (running.identifier == shownFor_) return;
    shownFor_.clear();
    services_.correction.hide();
}

QString SelectionCheck::applicationOf(const SelectionReader::Target& target) const {
    return target.app ? target.app->identifier : services_.field.bundleID;
}

// The selection's rectangle, widened to whole pixels: 10.4 to 15.4 becomes 10 to 16. Without an
// element, a non-empty range or an answer, it is an empty rectangle at the pointer.
QRect SelectionCheck::anchorOf(const SelectionReader::Target& target) {
    if (target.element && target.range && target.range->length > 0)
        if (const auto rect = services_.ax.bounds(*target.range, *target.element)) return rect->toAlignedRect();
    return QRect(services_.input.pointerPosition(), QSize(0, 0));
}

// Guards each write, since keys and edits go to whatever has the focus. Process id and identifier
// must both match, so a restarted application does not pass for the one the selection came from.
bool SelectionCheck::inFront(const SelectionReader::Target& target) {
    const auto front = services_.workspace.frontmostApplication();
    if (!front || !target.app || front->pid != target.app->pid || front->identifier != target.app->identifier)
        return false;
    if (Settings::defaultDenylist().contains(front->identifier)) return false;
    if (!target.element) return true;
    // An application that names no focused field compares unequal to the element, so it counts as
    // not in front and `whenInFront` may ask again.
    return services_.reader.focusedField(*front) == target.element;
}

// Runs `action` at once when the target is in front, otherwise looks again up to `tries` times:
// with 2 there are three looks in all. If another application has come forward it gives up without
// waiting, and `action` is never called, so no fix is reported.
void SelectionCheck::whenInFront(const SelectionReader::Target& target, int tries, std::function<void()> action) {
    if (inFront(target)) return action();
    const auto front = services_.workspace.frontmostApplication();
    const bool sameApplication = front && target.app && front->pid == target.app->pid &&
                                 front->identifier == target.app->identifier &&
                                 !Settings::defaultDenylist().contains(front->identifier);
    // A busy application may not answer which element has its focus at first: it is asked
    // again while it stays in front.
    if (sameApplication && tries > 0) {
        QPointer<SelectionCheck> self(this);
        services_.scheduler.after(FieldWriter::kReadBackInterval, this, [self, target, tries, action] {
            if (self) self->whenInFront(target, tries - 1, action);
        });
        return;
    }
    Log::info("selection check: the selection's field no longer has the focus; nothing replaced");
    services_.beep.beep();
}

// Tries the accessibility edit first and falls back to `paste`. `written` is called only from the
// branch that takes the change as made.
void SelectionCheck::replace(const SelectionReader::Target& target, const QString& text, std::function<void()> written) {
    QPointer<SelectionCheck> self(this);
    whenInFront(target, FieldWriter::kReadBacks, [self, target, text, written] {
        if (!self) return;
        AX& ax = self->services_.ax;
        const std::optional<QString> value = target.element && target.range ? ax.value(*target.element) : std::nullopt;
        // With no element, range or readable value the words cannot be sought, so the paste goes
        // over whatever the application has selected.
        if (!value) return self->paste(target, text, written);
        const AccessibleElement element = *target.element;
        // Text typed or deleted before the selection moves it: the words are sought where they went.
        const auto found =
            FieldWriter::findWords(*value, target.range->location, target.selected, target.selected.size());
        const auto selected = found ? ax.select(element, *found, target.selected, *value, 0) : std::nullopt;
        // Writing now would overwrite other words, so the user hears a beep and the field stays as
        // it is.
        if (!selected) {
            Log::info("selection check: the selected words are no longer in the field; nothing replaced");
            self->services_.beep.beep();
            return;
        }
        // A delete and an insert would be two edits to the application, and its first Undo would
        // leave the selection emptied; a paste over the selected words is one.
        if (!ax.service().replacesInOneEdit()) return self->paste(target, text, written);
        ax.replace(element, *selected, text);
        const QString before = *value;
        const TextRange range = *selected;
        self->services_.scheduler.after(FieldWriter::kFirstReadBack, self,
                                        [self, target, element, before, range, text, written] {
                                            if (!self) return;
                                            // Some applications accept the edit and do nothing, so
                                            // the field is read back and compared with its earlier
                                            // value. A field that gives no value here also differs
                                            // from `before`, and is not written a second time.
                                            if (self->services_.ax.value(element) != before) return written();
                                            Log::info("selection check: AX replace ignored in " +
                                                      target.app->identifier + "; using paste");
                                            // The ignored edit may have moved the selection, and
                                            // the paste replaces only what is selected.
                                            self->services_.ax.service().setSelectedRange(element, range);
                                            self->paste(target, text, written);
                                        });
    });
}

void SelectionCheck::paste(const SelectionReader::Target& target, const QString& text, std::function<void()> written) {
    QPointer<SelectionCheck> self(this);
    // The focus is checked again even when coming from `replace`, as time may have passed since
    // its check and the key press reaches whatever is in front.
    whenInFront(target, FieldWriter::kReadBacks, [self, target, text, written] {
        if (!self) return;
        Pasteboard& pasteboard = self->services_.pasteboard;
        // The order matters: the user's clipboard is saved before it is overwritten, and the field
        // is read before the key press so that a change can be seen.
        const PasteboardSnapshot saved = pasteboard.snapshot();
        const std::optional<QString> before = target.element ? self->services_.ax.value(*target.element) : std::nullopt;
        pasteboard.setText(text);
        // Taken after `setText`, this count marks the clipboard as holding this paste; if it has
        // moved on by the restore, newer content is there and stays.
        const quint64 ours = pasteboard.changeCount();
        // Noted before the key press, so that a read of the clipboard caused by the key shows up
        // as a change from it.
        const quint64 taken = pasteboard.takenCount();
        self->services_.keys.press(SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag);
        const qint64 pastedAt = self->services_.clock.steadyMs();
        // The application reads the clipboard only when it gets to the key: the user's content
        // comes back once the field shows the paste (or the wait for it ends), never sooner than
        // the delay, and only while the clipboard still holds this paste.
        const auto restore = [self, saved, ours, pastedAt] {
            if (!self) return;
            // Only the rest of the delay is waited out: nothing is left when the field took longer
            // than `kPasteRestore` to show the paste.
            const qint64 left =
                std::max<qint64>(0, pastedAt + FieldWriter::kPasteRestore.count() - self->services_.clock.steadyMs());
            self->services_.scheduler.after(std::chrono::milliseconds(left), self, [self, saved, ours] {
                if (self) self->services_.pasteboard.restoreUnlessChanged(saved, ours);
            });
        };
        FieldWriter::whenPasteTaken(pasteboard, self->services_.scheduler, self, taken, [self, target, before, written, restore] {
            if (!self) return;
            // There is no earlier text to compare with, so the end of the wait for the clipboard
            // has to do as the sign that the paste was made.
            if (!before) {
                written();
                return restore();
            }
            self->awaitPaste(*target.element, *before, FieldWriter::kReadBacks, [written, restore](bool changed) {
                // A paste the field never shows made no fix.
                if (changed) written();
                restore();
            });
        });
    });
}

// Looks at the field once per interval and reports whether its value moved away from `before`. The
// first look comes after one interval, so `tries` of 3 means looks after one, two and three, and
// then false.
void SelectionCheck::awaitPaste(const AccessibleElement& element, const QString& before, int tries,
                                std::function<void(bool)> done) {
    QPointer<SelectionCheck> self(this);
    services_.scheduler.after(FieldWriter::kReadBackInterval, this, [self, element, before, tries, done] {
        if (!self) return;
        if (self->services_.ax.value(element) != before) return done(true);
        if (tries <= 1) return done(false);
        self->awaitPaste(element, before, tries - 1, done);
    });
}

}  // namespace quillmore

// The coordinator's wiring, its activity test, focus and settings changes, the access level of
// the focused field and the watch for applications that do not report typed text.
#include "checking/Coordinator.h"

#include "base/Log.h"
#include "platform/InputMonitor.h"
#include "preferences/Settings.h"
#include "vocabulary/DictionaryEvents.h"

#include <QGuiApplication>
#include <QPointer>

namespace quillmore {

namespace {

QString accessName(TextAccess access) {
    // There is no default case, so compilers can warn when a new access level lacks a name here.
    switch (access) {
        case TextAccess::full: return "full";
        case TextAccess::noPositions: return "noPositions";
        case TextAccess::unreadable: return "unreadable";
    }
    return {};
}

}  // namespace

// Members are built in the header's order of declaration, not in the order written here. The parts
// below are handed ax_, overlay_, field_ and selectionShifts_, so these must stay declared before
// writer_, hover_ and the rest.
Coordinator::Coordinator(CoordinatorServices services, QObject* parent)
    : QObject(parent),
      services_(services),
      settings_(services.settings),
      ax_(services.accessibility, services.clock, services.primaryScreenHeight),
      tracker_(ax_, services.workspace, services.scheduler, services.ownPid),
      overlay_(ax_, services.clock, services.scheduler, services.badge),
      writer_({ax_, services.workspace, services.scheduler, services.clock, services.pasteboard, services.keys,
               services.beep, field_, selectionShifts_}),
      hover_({ax_, services.card, overlay_, services.input, services.scheduler, field_, selectionShifts_}),
      shortcuts_({services.card, hover_, writer_, services.beep, field_,
                  [this](const Issue& issue) { acceptByKey(issue); }}),
      reader_({ax_, services.workspace, services.pasteboard, services.keys, services.scheduler, services.ownPid,
               [this] { return tracker_.element(); }}),
      selectionCheck_({services.settings, services.engine, reader_, ax_, services.workspace, services.input,
                       services.scheduler, services.clock, services.pasteboard, services.keys, services.beep,
                       services.languageGate, services.correction, field_, [this](int delta) { busy(delta); }}) {}

Coordinator::~Coordinator() = default;

void Coordinator::start() {
    // A second call would register the input monitors and the settings connections again, and each
    // key or change would then be handled twice.
    if (started_) return;
    started_ = true;
    // The callbacks below are stored in services the coordinator does not own and may be called
    // after it is gone. The guarded pointer is null by then, and they do nothing.
    QPointer<Coordinator> self(this);

    tracker_.onFocusChange = [self](const std::optional<AccessibleElement>& element,
                                    const std::optional<RunningApplication>& app) {
        if (self) self->focusChanged(element, app);
    };
    tracker_.onTextChange = [self](const AccessibleElement&) {
        if (self) self->textChanged(false);
    };
    // Moving the selection leaves the text as it was, so only the deep check is scheduled.
    tracker_.onSelectionChange = [self](const AccessibleElement&) {
        if (self) self->scheduleDeep(kDeepAfterSelection);
    };
    tracker_.onGeometryChange = [self](bool placeKnown) {
        if (self) self->overlay_.windowMoved(placeKnown);
    };

    overlay_.onBadgeClick = [self] {
        if (self) self->showIssueList();
    };
    overlay_.onPositionsChange = [self] {
        if (self) self->updateAccess();
    };
    overlay_.frontWindowPlace = [self] {
        return self ? self->services_.workspace.frontWindowPlace() : std::optional<WindowPlace>();
    };

    SuggestionCard& card = services_.card;
    // Wraps a card action so that cardState_ learns of the issue before the action runs, since the
    // action itself may change the card. Accept takes a replacement as well and has its own path.
    const auto acting = [self](std::function<void(Coordinator&, const Issue&)> action) {
        return [self, action](const Issue& issue) {
            if (!self) return;
            self->cardState_.acted(issue);
            action(*self, issue);
        };
    };
    card.actions.dismiss = acting([](Coordinator& c, const Issue& i) { c.dismiss(i, "dismissed"); });
    card.actions.acknowledge = acting([](Coordinator& c, const Issue& i) { c.dismiss(i, "acknowledged"); });
    card.actions.never = acting([](Coordinator& c, const Issue& i) { c.never(i); });
    card.actions.addWord = acting([](Coordinator& c, const Issue& i) { c.addWord(i); });
    card.actions.accept = [self](const Issue& issue, const QString& replacement) {
        if (self) self->acceptFromCard(issue, replacement);
    };
    card.actions.undo = [self](const FixedRow& row) {
        if (self) self->undo(row);
    };
    card.actions.focus = [self](const Issue& issue, bool focused) {
        if (self) self->cardFocus(issue, focused);
    };
    card.onFixedExpired = [self] {
        if (self) self->syncCard();
    };
    // Runs whenever the card goes away, whoever hid it: the card's state, the highlighted
    // underline and the selection made in the field are all put back here.
    card.onHide = [self] {
        if (!self) return;
        self->cardState_.hidden();
        self->overlay_.highlight(std::nullopt);
        self->hover_.restoreFieldSelection();
    };
    hover_.onShowCard = [self](const Issue& issue, const QRectF& anchor) {
        if (self) self->showCard(issue, anchor);
    };
    // Polling is held from here until onWriteEnded releases it, so a half-finished write is not
    // picked up as the user's own text. The two callbacks must stay a pair.
    writer_.onWriteStarted = [self] {
        if (!self) return;
        self->tracker_.holdPoll(true);
        self->hover_.dropFieldSelection();
    };
    // The events first: the text they bring is laid out at the overlay's release.
    writer_.onPasteWait = [self](bool waiting) {
        if (!self) return;
        self->tracker_.holdEvents(waiting);
        self->overlay_.holdLayout(waiting);
    };
    writer_.usersSelection = [self](const AccessibleElement& element) -> std::optional<TextRange> {
        if (!self) return std::nullopt;
        return self->hover_.usersSelection(element);
    };
    // Polling resumes first, then the field is read again, so the issues are brought in line with
    // the text the write left behind.
    writer_.onWriteEnded = [self] {
        if (!self) return;
        self->tracker_.holdPoll(false);
        self->textChanged(false);
    };

    // The tracker starts only after its callbacks are set; a focus change reported earlier would
    // reach nobody.
    tracker_.start();

    services_.input.addKeyDownMonitor([self](const KeyPress& press) {
        if (!self) return;
        self->writer_.keyPressed(press);
        self->keyTyped(press);
    });
    services_.input.addMouseMoveMonitor([self](const QPoint& at) {
        // The pointer comes in y-down coordinates. It passes through toCocoa as a rectangle of
        // zero size, whose top left is still the point itself after the flip.
        if (self) self->hover_.mouseMoved(self->ax_.toCocoa(QRectF(at, QSizeF(0, 0))).topLeft());
    });
    services_.input.addMouseDownMonitor([self](const QPoint& at) {
        if (self) self->hover_.mouseDown(self->ax_.toCocoa(QRectF(at, QSizeF(0, 0))).topLeft());
    });
    hover_.followPointer();

    observeMuteAndDictionaryEdits();
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "appTones") {
            // The key does not say which application's tone was edited. syncTone is true only when
            // the focused one's tone differs from before, so editing another application's tone
            // causes no new check.
            if (syncTone()) settingsChanged();
        } else if (key == "disabledApps") {
            // Turned off or on for an application, from the panel or the settings window.
            settingsChanged();
        }
    });
}

void Coordinator::observeMuteAndDictionaryEdits() {
    // A word added or removed changes what the engine flags: check again. A rule or category
    // turned on or off changes only what is shown.
    connect(&DictionaryEvents::shared(), &DictionaryEvents::dictionaryChanged, this, [this] { settingsChanged(); });
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if ((key == "ignored" || key == "mutedCategories") && isActive()) refresh();
    });
}

VocabCounter& Coordinator::vocab() {
    if (!vocab_)
        vocab_ = std::make_unique<VocabCounter>(services_.engine, settings_, services_.scheduler, services_.languageGate);
    return *vocab_;
}

bool Coordinator::isActive() const {
    return !settings_.paused() && !Settings::defaultDenylist().contains(field_.bundleID) &&
           !settings_.disabledApps().contains(field_.bundleID) && field_.element.has_value();
}

void Coordinator::settingsChanged() {
    if (isActive()) {
        // The remembered text is emptied so that the same words in the field count as new and are
        // checked under the changed settings.
        field_.text.clear();
        textChanged(true);
    } else {
        overlay_.hide();
        services_.card.hide();
        services_.activity.stop();
        vocab().stop();
        // Forced, so that confirmed fixes not yet due are reported now instead of waiting while
        // checking is off.
        services_.pendingFixes.flush(true);
    }
    updateAccess();
}

void Coordinator::engineReturned() {
    if (!isActive()) return;
    field_.text.clear();
    textChanged(true);
}

void Coordinator::focusChanged(const std::optional<AccessibleElement>& element,
                               const std::optional<RunningApplication>& app) {
    // What belongs to the field being left is taken down first, while field_ still names it; only
    // then are the new element and application stored.
    services_.card.hide();
    overlay_.hide();
    services_.activity.stop();
    writer_.clear();
    hover_.dropFieldSelection();
    field_.element = element;
    field_.bundleID = app ? app->identifier : QString();
    services_.pendingFixes.fieldChanged(field_.element, field_.bundleID, field_.element ? ax_.value(*field_.element) : std::nullopt);
    // Only the verdict on the field and the key counts are reset; an application marked blind
    // stays so until it reports text.
    blind_.focusChanged();
    syncTone();
    field_.text.clear();
    fastIssues_.clear();
    field_.issues.clear();
    // The owner hears zero before any check of the new field, so the old field's count does not
    // linger, even where checking is off.
    onIssuesChanged(0);
    updateAccess();
    if (isActive()) textChanged(true);
}

bool Coordinator::syncTone() { return deepCache_.setTone(settings_.tone(field_.bundleID)); }

// Works out the level afresh from the current state, so it can be called after any change that may
// affect it. Excluded applications and a paused app count as full.
void Coordinator::updateAccess() {
    TextAccess access = TextAccess::full;
    const bool excluded = settings_.paused() || Settings::defaultDenylist().contains(field_.bundleID) ||
                          settings_.disabledApps().contains(field_.bundleID);
    if (!excluded) {
        if (!field_.element) {
            // An application's verdict applies only while its window itself has the focus; with
            // another role focused, the missing field says nothing about typed text.
            if (blind_.appIsBlind(field_.bundleID) && tracker_.focusedRole() == AccessibleRole::window)
                access = TextAccess::unreadable;
        } else if (blind_.fieldIsBlind()) {
            access = TextAccess::unreadable;
        } else if (overlay_.lacksPositions()) {
            access = TextAccess::noPositions;
        }
    }
    // Only a change of level goes further, so repeated calls neither log nor notify the owner nor
    // offer the hint again.
    if (access == textAccess_) return;
    // Stored before the callback, so an owner that asks textAccess() from inside it gets the new
    // level.
    textAccess_ = access;
    Log::info("text access: " + field_.bundleID + " " + accessName(access));
    onAccessChange(access);
    services_.accessHint.offer(access, field_.bundleID, Settings::appName(field_.bundleID, services_.workspace),
                               accessFrame(access));
}

// Prefers the field's own frame when only positions are missing, and otherwise falls back to the
// application's focused window. Any step without an answer gives none, as does an unknown process
// or this one.
std::optional<QRectF> Coordinator::accessFrame(TextAccess access) {
    if (access == TextAccess::noPositions && field_.element)
        if (const auto frame = ax_.frame(*field_.element)) return ax_.toCocoa(*frame);
    const auto app = tracker_.app();
    if (!app || app->pid == 0 || app->pid == services_.ownPid) return std::nullopt;
    const auto element = ax_.service().application(app->pid);
    if (!element) return std::nullopt;
    const auto window = ax_.service().focusedWindow(*element);
    if (!window) return std::nullopt;
    const auto frame = ax_.frame(*window);
    if (!frame) return std::nullopt;
    return ax_.toCocoa(*frame);
}

void Coordinator::keyTyped(const KeyPress& press) {
    if (textAccess_ == TextAccess::unreadable || settings_.paused() ||
        Settings::defaultDenylist().contains(field_.bundleID) || settings_.disabledApps().contains(field_.bundleID))
        return;
    // Shift is not in the list, so capitals count as typing while shortcuts do not.
    if (press.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
    // The desktop reports every key, those typed into the app's own windows too; the tracker
    // keeps the field it had meanwhile, and that field never hears them.
    if (QGuiApplication::focusWindow()) return;
    if (!field_.element && tracker_.focusedRole() != AccessibleRole::window) return;
    const QList<uint> scalars = press.text.toUcs4();
    if (scalars.isEmpty()) return;
    // Typing "hello there friend" first gets past this at the "r" of "friend": 5 + 5 + 2 letters
    // make 12, with 2 spaces. Later keys pass too, until text is reported or the focus changes.
    if (!blind_.typed(scalars.first())) return;
    if (field_.element) {
        // The keys come on a connection of their own, and the field's news of its text may still
        // be on its way (a busy moment here, on its bus or in the application): the field is
        // blind only if it says now that its text is still the one last heard. A read that gets
        // no answer tells nothing; the next key asks again.
        const auto value = ax_.value(*field_.element);
        if (!value) return;
        if (*value != field_.text) {
            textChanged(false);
            return;
        }
        blind_.markField();
    } else {
        // With no field to blame, the verdict goes to the application and outlives focus changes.
        blind_.markApp(field_.bundleID);
    }
    updateAccess();
}

void Coordinator::busy(int delta) {
    const bool before = busyCount_ > 0;
    // Floored at zero, so a surplus decrement cannot swallow the next start: from 0, -1 stays at 0
    // and +1 gives 1, which is reported as busy.
    busyCount_ = std::max<qint64>(0, busyCount_ + delta);
    const bool after = busyCount_ > 0;
    // Overlapping work is reported once: +1, +1, -1, -1 gives a single true at the first step and
    // a single false at the last.
    if (before != after) onBusyChange(after);
}

}  // namespace quillmore

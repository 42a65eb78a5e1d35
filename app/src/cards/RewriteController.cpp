/*
 * Takes text selected in another application through a card and back into its field. start() reads
 * the selection through a callback and passes it to begin(), which sets target_ and model_, shows
 * the card and wires its actions to run(), replace() and hide(). replace() tries the gentlest
 * write first: separate edits through locate() and write(), then replaceWhole(), then paste().
 * Waits are scheduler callbacks that hold a QPointer and give up once the controller is gone.
 * hide() clears target_ and model_, so the write-back steps work on their own copy of the target.
 */
#include "cards/RewriteController.h"

#include "base/Log.h"
#include "cards/IcuRegex.h"
#include "cards/RewriteCardView.h"
#include "engine/ModelState.h"
#include "fields/LanguageGate.h"
#include "platform/Beep.h"
#include "platform/SyntheticKeys.h"
#include "platform/Workspace.h"
#include "preferences/Settings.h"
#include "widgets/CardPanel.h"

#include <QPointer>
#include <QRegularExpression>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace quillmore {

// The parameter has been moved from by the time reader_ is built, so reader_ takes its references
// from services_. That relies on the class declaring services_ before reader_.
RewriteController::RewriteController(RewriteServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      reader_({services_.ax, services_.workspace, services_.pasteboard, services_.keys, services_.scheduler,
               services_.ownPid, services_.followedField}),
      panel_(std::make_unique<CardPanel>()) {
    panel_->setAccessibleName("Rewrite card");
}

// hide() empties monitors_, so tokens are left here only when the controller goes while a card is
// open.
RewriteController::~RewriteController() {
    for (InputMonitor::Token token : monitors_) services_.input.remove(token);
}

// With marker "- ", both "- Hello" and "1. Hello" become "Hello". An empty marker returns the
// rewrite untouched, so a list the rewrite itself begins with is kept when the selection had no
// marker.
QString RewriteController::droppingListMarker(const QString& marker, const QString& from) {
    if (marker.isEmpty()) return from;
    if (from.startsWith(marker)) return from.mid(marker.size());
    // White space after the marker is required, so "-5 degrees" keeps its sign, and four digits,
    // as in "2024. ", are no marker.
    static const IcuRegex anyMarker(QString::fromUtf16(u"^\\s*(\\d{1,3}[.)]|[-*\u2022\u2013])\\s+"));
    if (const auto match = anyMarker.firstMatch(from)) return from.mid(match->end);
    return from;
}

QString RewriteController::languageName(const QString& identifier, const QLocale& locale) {
    // A language code, maybe with a script and a region ("fr", "zh-Hans", "pt_BR"); anything
    // else ("non-latin") is no language and keeps its identifier.
    static const QRegularExpression code("^([A-Za-z]{2,3})(?:[-_][A-Za-z]{4})?(?:[-_](?:[A-Za-z]{2}|[0-9]{3}))?$");
    const QRegularExpressionMatch match = code.match(identifier);
    if (!match.hasMatch()) return identifier;
    // Only the first capture goes to ICU, so "pt_BR" is named as plain Portuguese, without the
    // region.
    const icu::Locale language(match.captured(1).toLatin1().constData());
    const icu::Locale where(locale.name().toLatin1().constData());
    icu::UnicodeString name;
    language.getDisplayLanguage(where, name);
    const QString shown = QString::fromUtf16(reinterpret_cast<const char16_t*>(name.getBuffer()), name.length());
    // ICU hands back the code itself when it has no name for it. That case returns the whole
    // identifier, script and region included, rather than the bare code.
    return shown.isEmpty() || shown.compare(match.captured(1), Qt::CaseInsensitive) == 0 ? identifier : shown;
}

// Asks the static default list, not the services_.settings object.
bool RewriteController::isNeverChecked(const QString& app) const { return Settings::defaultDenylist().contains(app); }

// The application and the pointer position are taken before the read, because the selection
// arrives in a callback and both may have changed by then.
void RewriteController::start() {
    const auto front = services_.workspace.frontmostApplication();
    const QString app = front ? front->identifier : QString();
    // Terminals and password managers are never read, not even by a copy.
    if (isNeverChecked(app)) {
        Log::info("rewrite: " + app + " is never read");
        return services_.beep.beep();
    }
    const QList<ExplainScreen> screens = services_.screens();
    const qreal primaryHeight = screens.isEmpty() ? 0 : screens.first().frame.height();
    const QPoint mouse = services_.input.pointerPosition();
    // The pointer counts y downwards and the card's rectangles upwards: on a primary screen 900
    // high, a pointer at y 200 becomes 700. The empty rectangle marks a point to place the card
    // by.
    const QRectF atMouse(QPointF(mouse.x(), primaryHeight - mouse.y()), QSizeF(0, 0));

    QPointer<RewriteController> self(this);
    reader_.read([self, app, atMouse](std::optional<SelectionReader::Selection> selection) {
        if (!self) return;
        if (!selection || selection->text.trimmed().isEmpty()) return self->services_.beep.beep();
        const SelectionReader::Target& target = selection->target;
        // Written back only into the field it was read from, where the field says which that is.
        const bool fromField = target.element && target.range;
        // The pointer stays the anchor when the field gives no bounds for the selection, or when
        // there is no field to ask.
        QRectF anchor = atMouse;
        if (fromField) {
            AX& ax = self->services_.ax;
            auto rect = ax.ownBounds(*target.range, *target.element);
            if (!rect) rect = ax.runBounds(*target.range, *target.element);
            if (rect) anchor = ax.toCocoa(*rect);
        }
        // Element and range are passed on together or not at all; replace() takes a missing one as
        // a sign to paste.
        self->begin(selection->listMarker, fromField ? target.element : std::nullopt,
                    fromField ? target.range : std::nullopt, selection->text, app, anchor);
    });
}

void RewriteController::begin(const QString& listMarker, const std::optional<AccessibleElement>& element,
                              const std::optional<TextRange>& range, const QString& text, const QString& app,
                              const QRectF& anchor) {
    // Must come before anything below is set: hide() resets model_ and target_, removes the
    // monitors and reports this card closed, which would undo the new card.
    hide();
    services_.openCard.opens(this, [this] { hide(); });
    // The text is kept twice: as read, to check in replace() that the field still holds it, and as
    // FieldText, whose text is sent and diffed and whose rawEdits() leads back to the field's own
    // text.
    target_ = Target{element, range, text, FieldText(text), app, listMarker};
    // The same string that run() sends, marker included, so the card shows what was asked about.
    model_ = std::make_shared<RewriteModel>(listMarker + target_->field.text);
    // A stored style that is no longer recognised falls back to natural.
    model_->setStyle(rewriteStyleFromRaw(services_.settings.lastRewriteStyle()).value_or(RewriteStyle::natural));

    // The view and the monitors keep these callbacks, so they hold a QPointer and do nothing once
    // the controller has been destroyed.
    QPointer<RewriteController> self(this);
    RewriteCardActions actions;
    actions.pick = [self](RewriteStyle style) {
        if (self) self->run(style);
    };
    actions.replace = [self](const QString& rewrite) {
        if (self) self->replace(rewrite);
    };
    actions.close = [self] {
        if (self) self->hide();
    };
    actions.moved = [self] {
        if (self) self->moved();
    };
    actions.setUpModel = [self] {
        if (!self) return;
        self->hide();
        self->services_.model.openSettings();
    };
    // The old card leaves the panel at once, so the panel's one child is the new card.
    if (QWidget* old = panel_->content()) old->setParent(nullptr);
    auto* view = new RewriteCardView(model_, actions);
    const QSize fitting = view->fittingSize();
    panel_->setContent(view);
    setFrame(ExplainController::place(anchor, fitting, services_.screens()));
    // In y-up coordinates QRectF's bottom() is the upper edge: y 300 with height 200 gives 500.
    // relayout() keeps this edge in place as the card changes height.
    top_ = frame_.bottom();
    // The comparison is true when the card lies wholly below the anchor, whose top() is its lower
    // edge here.
    motion_.present(panel_.get(), top_ <= anchor.top(), true);
    // Presses over the app's own windows (the card) never reach this monitor.
    if (auto token = services_.input.addMouseMonitor([self](const MouseEvent& event) {
            if (self && (event.kind == MouseEvent::Kind::leftDown || event.kind == MouseEvent::Kind::rightDown))
                self->hide();
        }))
        monitors_ << *token;
    // The card never takes the keyboard from the field, so its Escape is heard from anywhere.
    if (auto token = services_.input.addKeyDownMonitor([self](const KeyPress& press) {
            if (self && press.key == Qt::Key_Escape && press.modifiers == Qt::NoModifier) self->hide();
        }))
        monitors_ << *token;
    firstRun();
}

// Works with no card open too, as begin() relies on: the resets do nothing then and the monitor
// list is empty. Dropping model_ is also what makes run() discard an answer that is still on its
// way.
void RewriteController::hide() {
    services_.openCard.closed(this);
    model_.reset();
    target_.reset();
    if (panel_->isVisible()) motion_.dismiss(panel_.get());
    // The list is emptied as the tokens are taken, so the destructor can't remove one a second
    // time.
    for (InputMonitor::Token token : std::exchange(monitors_, {})) services_.input.remove(token);
}

// Only a verdict of another language holds back the first request. The notice is stored as a
// RewriteFailed for the current style, and run() asks again for failed styles, so picking that
// same style goes ahead without passing this check.
void RewriteController::firstRun() {
    if (services_.settings.englishOnly()) {
        const LanguageGate::Verdict verdict = services_.languageGate.verdict(model_->original());
        if (verdict.kind == LanguageGate::Kind::other) {
            const QString name = languageName(verdict.language, QLocale());
            model_->setResult(model_->style(),
                              RewriteFailed{"This looks like " + name +
                                            ". Rewrite is made for English text, so it may translate it. Try again "
                                            "or pick a style to rewrite it anyway."});
            relayout();
            return;
        }
    }
    run(model_->style());
}

// The style is saved before any result is known, so the next card opens with it even if this
// request fails.
void RewriteController::run(RewriteStyle style) {
    if (!model_ || !target_) return;
    model_->setStyle(style);
    model_->setCopied(false);
    services_.settings.setLastRewriteStyle(rawValue(style));
    const auto known = model_->results().find(style);
    // A finished rewrite is shown again, and a RewriteLoading entry stops a second request for a
    // style still in progress. Only a failure or a style not yet tried goes on.
    if (known != model_->results().end() && !std::holds_alternative<RewriteFailed>(*known)) {
        relayout();
        return;
    }
    if (!services_.model.ready()) {
        model_->setResult(style, RewriteFailed{ModelState::needs("Rewrite", services_.model.view()), true});
        relayout();
        return;
    }
    // Has to be stored before the request: a completion that came at once would otherwise have its
    // outcome overwritten by the loading state.
    model_->setResult(style, RewriteLoading{});
    relayout();
    // Raised before the request, so that even an immediate completion leaves the last call as
    // false.
    onBusy(true);
    QPointer<RewriteController> self(this);
    std::weak_ptr<RewriteModel> sent = model_;
    services_.rewrite(target_->listMarker + target_->field.text, style, target_->app,
                      [self, sent, style](RewriteOutcome outcome) {
                          if (!self) return;
                          // Comes before the check on the model, so a request whose card has
                          // closed still ends its busy state.
                          self->onBusy(false);
                          const auto model = sent.lock();
                          // A live model is not enough, since the old view may still share it
                          // after hide(). The answer counts only if its model is the open card's.
                          if (!model || model != self->model_) return;
                          model->setResult(style, std::move(outcome));
                          self->relayout();
                      });
}

// Window geometry counts y from the top, so the y-up frame is flipped by its upper edge: on a
// screen 900 high, y 300 and height 200 put the window at 900 - 500 = 400.
void RewriteController::setFrame(const QRectF& frame) {
    frame_ = frame;
    const QList<ExplainScreen> screens = services_.screens();
    const qreal primaryHeight = screens.isEmpty() ? 0 : screens.first().frame.height();
    panel_->setGeometry(QRectF(frame.x(), primaryHeight - frame.bottom(), frame.width(), frame.height()).toRect());
}

// The inverse of setFrame(): a window at y 400 and 200 high on a screen of 900 gives y 300.
// Updating top_ too makes later resizes start from where the card was moved; otherwise it would
// jump back.
void RewriteController::moved() {
    const QList<ExplainScreen> screens = services_.screens();
    const qreal primaryHeight = screens.isEmpty() ? 0 : screens.first().frame.height();
    const QRect shown = panel_->geometry();
    frame_ = QRectF(shown.x(), primaryHeight - shown.y() - shown.height(), shown.width(), shown.height());
    top_ = frame_.bottom();
}

// Resizes the card from its upper edge: with top_ at 500, a new height of 260 gives y 240. The
// work runs from the scheduler, by when the card may be hidden or replaced, so visibility and
// content are looked up then.
void RewriteController::relayout() {
    QPointer<RewriteController> self(this);
    services_.scheduler.after(std::chrono::milliseconds(0), this, [self] {
        if (!self || !self->panel_->isVisible()) return;
        auto* view = qobject_cast<RewriteCardView*>(self->panel_->content());
        if (!view) return;
        const QSize size = view->fittingSize();
        // An equal size is skipped only while the motion is presenting; at other times the frame
        // is set again and the screen limit below applied anew.
        if (self->motion_.isPresenting() && size == self->frame_.size().toSize()) return;
        qreal y = self->top_ - size.height();
        const QRectF frame = self->frame_;
        // visible.top() is the screen's lower edge here. With that edge at 0, top_ at 200 and
        // height 260, y would be -60; it is raised to the margin, and top_ moves up with it so the
        // next resize starts from the edge really shown.
        const auto chosen = WindowPlacement::screenFor(frame, self->services_.screens());
        if (chosen && y < chosen->visible.top() + ExplainController::kMargin) {
            y = chosen->visible.top() + ExplainController::kMargin;
            self->top_ = y + size.height();
        }
        self->setFrame({frame.x(), y, qreal(size.width()), qreal(size.height())});
    });
}

// The three answers steer whenStillTarget(): true acts, false gives up at once, none asks again.
// An application that is not the target's gives false, so waiting ends as soon as the user
// switches away.
std::optional<bool> RewriteController::focusIsTarget(const Target& target) {
    const auto front = services_.workspace.frontmostApplication();
    if (!front || front->identifier != target.app || isNeverChecked(front->identifier)) return false;
    // Text that came through the clipboard has no field to compare, so the application alone
    // decides.
    if (!target.element) return true;
    Accessibility& service = services_.ax.service();
    const auto application = front->pid > 0 ? service.application(front->pid) : std::nullopt;
    const auto focused = application ? service.focusedElement(*application) : std::nullopt;
    if (!focused) return std::nullopt;
    return *focused == *target.element;
}

void RewriteController::whenStillTarget(const Target& target, int tries, std::function<void()> action,
                                        std::function<void()> lost) {
    const std::optional<bool> still = focusIsTarget(target);
    // Compared with true on purpose: testing the optional itself would take a known false for a
    // yes.
    if (still == true) return action();
    if (!still && tries > 0) {
        QPointer<RewriteController> self(this);
        services_.scheduler.after(kSettleInterval, this, [self, target, tries, action, lost] {
            if (self) self->whenStillTarget(target, tries - 1, action, lost);
        });
        return;
    }
    lost();
}

void RewriteController::replace(const QString& rewrite) {
    if (!target_) return;
    // Copied because hide() resets target_. The card closes before any writing, and the later
    // steps outlive this call.
    const Target target = *target_;
    hide();
    // The request put the marker in front of the text, but range covers the text alone. A marker
    // left in the rewrite would appear twice in the field.
    const QString replacement = droppingListMarker(target.listMarker, rewrite);
    if (!target.element || !target.range) return paste(replacement, target);
    const std::optional<QString> value = services_.ax.value(*target.element);
    if (!value) return paste(replacement, target);
    const TextRange range = *target.range;
    // The field changed since the selection was read: its words there are no longer ours to diff.
    if (range.location < 0 || value->size() < range.end() || value->mid(range.location, range.length) != target.original)
        return paste(replacement, target);
    // The edits are found in field.text and turned into edits of the text as read. If that gives
    // none, or locate() fails, the whole selection is replaced instead.
    const auto raw = target.field.rawEdits(RewriteDiff::edits(target.field.text, replacement));
    if (raw)
        if (const auto located = locate(*raw, range.location, *target.element, *value)) {
            Log::info(QString("rewrite: writing %1 changes in %2").arg(located->size()).arg(target.app));
            write(*located, target, std::nullopt);
            return;
        }
    replaceWhole(target, replacement, *value);
}

// Finds the place of each edit before anything is written, so a failure leaves the field's text
// whole for replaceWhole(). The result runs from last to first: edits at 2 and 10 come out as 10,
// 2, so writing one does not shift those still to come.
std::optional<QList<RewriteDiff::Edit>> RewriteController::locate(const QList<RewriteDiff::Edit>& edits, qint64 at,
                                                                  const AccessibleElement& element,
                                                                  const QString& current) {
    // An empty list counts as a failure too, so a rewrite equal to the text goes through
    // replaceWhole().
    if (edits.isEmpty() || edits.size() > kMostEdits) return std::nullopt;
    // The distance between where a word was expected and where it was found: expected at 40 and
    // found at 38 gives -2 for the next edit. A pure insertion has no text to recognise and leaves
    // it as it was.
    qint64 hint = 0;
    QList<RewriteDiff::Edit> out;
    for (qsizetype i = edits.size() - 1; i >= 0; --i) {
        const RewriteDiff::Edit& edit = edits[i];
        const qint64 p = at + edit.range.location;
        const QString expected = current.mid(p, edit.range.length);
        const auto found = services_.ax.select(element, {p, edit.range.length}, expected, current, hint);
        if (!found) {
            Log::info("rewrite: couldn't find a changed word in the field; replacing the whole selection");
            return std::nullopt;
        }
        // A field that counts line breaks its own way is off by the same amount at earlier edits.
        if (!expected.isEmpty()) hint = found->location - p;
        out.append({*found, edit.replacement});
    }
    return out;
}

// The write itself reports nothing used here, so the field's value is compared after 80 ms. Only a
// readable and unchanged value leads to the paste; pasting after a write that did land could put
// the text in twice.
void RewriteController::replaceWhole(const Target& target, const QString& replacement, const QString& before) {
    const AccessibleElement element = *target.element;
    const TextRange range = *target.range;
    services_.ax.replace(element, range, replacement);
    QPointer<RewriteController> self(this);
    services_.scheduler.after(kWriteCheck, this, [self, target, element, range, replacement, before] {
        if (!self) return;
        const auto now = self->services_.ax.value(element);
        if (!now || *now != before) return;
        Log::info("rewrite: AX replace ignored in " + target.app + "; using paste");
        // The paste replaces whatever is selected, so the range has to be selected again if the
        // write moved it.
        if (self->services_.ax.selectedRange(element) != range)
            self->services_.ax.service().setSelectedRange(element, range);
        self->paste(replacement, target);
    });
}

// Does the first edit and calls itself with the rest once the field has changed or the wait has
// run out. The edits must come last to first, as locate() returns them. `pasted` carries the
// user's clipboard along the chain and is empty until an edit needs a paste.
void RewriteController::write(QList<RewriteDiff::Edit> edits, const Target& target, std::optional<Borrowed> pasted) {
    if (edits.isEmpty()) {
        if (pasted) restoreLater(*pasted);
        return;
    }
    const RewriteDiff::Edit edit = edits.takeFirst();
    const AccessibleElement element = *target.element;
    // Read afresh for each edit, since the one before has changed the field.
    const std::optional<QString> before = services_.ax.value(element);
    services_.ax.replace(element, edit.range, edit.replacement);
    QPointer<RewriteController> self(this);
    services_.scheduler.after(kWriteCheck, this, [self, edits, target, pasted, edit, element, before] {
        if (!self) return;
        AX& ax = self->services_.ax;
        if (ax.value(element) != before) return self->write(edits, target, pasted);
        if (!pasted) Log::info("rewrite: AX replace ignored in " + target.app + "; using paste");
        if (ax.selectedRange(element) != edit.range) ax.service().setSelectedRange(element, edit.range);
        // Keys land wherever the focus is now; the rest of the chain would too.
        self->whenStillTarget(
            target, kSettleTries,
            [self, edits, target, pasted, edit, element, before] {
                if (!self) return;
                std::optional<Borrowed> borrowed = pasted;
                // A deletion has no text to paste, so the delete key removes the selected range
                // and the clipboard is left alone.
                if (!edit.replacement.isEmpty()) borrowed = self->pasteKeeping(edit.replacement, borrowed);
                else self->services_.keys.press(SyntheticKeys::kKeyDelete, 0);
                // The next edit waits for this one to show, because the application handles the
                // posted key in its own time.
                self->settle(element, before, kSettleTries, [self, edits, target, borrowed] {
                    if (self) self->write(edits, target, borrowed);
                });
            },
            [self, pasted] {
                if (!self) return;
                // The edits still left are dropped, while those already written stay. The
                // clipboard needs restoring only if an earlier edit borrowed it.
                self->services_.beep.beep();
                if (pasted) self->restoreLater(*pasted);
            });
    });
}

// Looks at the field every 50 ms until its value differs from `before`. `then` runs after the last
// try as well, so callers can't take it as proof that the key had an effect.
void RewriteController::settle(const AccessibleElement& element, const std::optional<QString>& before, int tries,
                               std::function<void()> then) {
    QPointer<RewriteController> self(this);
    services_.scheduler.after(kSettleInterval, this, [self, element, before, tries, then] {
        if (!self) return;
        const int left = tries - 1;
        if (self->services_.ax.value(element) != before || left < 1) return then();
        self->settle(element, before, left, then);
    });
}

RewriteController::Borrowed RewriteController::pasteKeeping(const QString& text, std::optional<Borrowed> borrowed) {
    Pasteboard& pasteboard = services_.pasteboard;
    // The snapshot is taken once per chain: by the second paste the clipboard holds our own text,
    // and saving that would lose the user's.
    Borrowed out = borrowed ? *borrowed : Borrowed{pasteboard.snapshot(), 0};
    pasteboard.setText(text);
    // Read after setText(), so the counter stands for our write and restoreUnlessChanged() can
    // tell a later one from it.
    out.ours = pasteboard.changeCount();
    services_.keys.press(SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag);
    return out;
}

void RewriteController::restoreLater(const Borrowed& borrowed) {
    QPointer<RewriteController> self(this);
    // Only while the clipboard still holds our write: a copy the user made meanwhile stays.
    services_.scheduler.after(kPasteRestore, this, [self, borrowed] {
        if (self) self->services_.pasteboard.restoreUnlessChanged(borrowed.saved, borrowed.ours);
    });
}

void RewriteController::paste(const QString& text, const Target& target) {
    QPointer<RewriteController> self(this);
    whenStillTarget(
        target, kSettleTries,
        [self, text, target] {
            if (!self) return;
            // Read just before the key is posted, so any difference settle() sees is measured from
            // there. Without an element there is nothing to watch, and only the fixed delay of
            // restoreLater() applies.
            const std::optional<QString> before = target.element ? self->services_.ax.value(*target.element)
                                                                 : std::nullopt;
            const Borrowed borrowed = self->pasteKeeping(text, std::nullopt);
            // The application reads the clipboard only when it gets to the key: the user's copy
            // comes back once the field shows the paste (or the wait for it ends).
            if (!before) return self->restoreLater(borrowed);
            self->settle(*target.element, before, kSettleTries, [self, borrowed] {
                if (self) self->restoreLater(borrowed);
            });
        },
        [self] {
            // The clipboard has not been touched at this point, so there is nothing to restore.
            if (self) self->services_.beep.beep();
        });
}

}  // namespace quillmore

/*
 * Runs the explain card from the hotkey or a selection to the answer. show puts a new model and
 * view in the floating panel and calls explain, whose reply goes through readMeaning into the
 * model and, on success, starts fetching the translation ahead of need. The requests are
 * asynchronous, so each callback holds weak references and checks that its model is still the
 * current one before it touches the card. Model changes are followed by relayout, which fits the
 * panel to the new content. Frames are kept y-up and turned into Qt's y-down coordinates only in
 * setFrame.
 */
#include "cards/ExplainController.h"

#include "engine/NoModel.h"

#include "widgets/CardParts.h"
#include "cards/ExplainCardView.h"
#include "engine/ModelState.h"
#include "engine/EngineClient.h"
#include "engine/EngineFailure.h"
#include "preferences/Settings.h"

#include <QJsonArray>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QWidget>

namespace quillmore {

namespace {

// A missing field and one of another type both become an empty string, so an incomplete reply
// still gives a card.
QString textOr(const QJsonObject& reply, const char* key) {
    const QJsonValue value = reply.value(key);
    return value.isString() ? value.toString() : QString();
}

// Whole milliseconds of a reply; 0 when absent or not a count.
qint64 msOf(const QJsonObject& reply) {
    const QJsonValue value = reply.value("ms");
    if (!value.isDouble()) return 0;
    const double ms = value.toDouble();
    // The upper bound keeps the conversion to qint64 in range; fractions are cut off, so 850.9
    // becomes 850.
    return ms >= 0 && ms < 1e12 ? qint64(ms) : 0;
}

bool nativeLanguageSet(const Settings& settings) { return !settings.nativeLanguage().trimmed().isEmpty(); }

}  // namespace

ExplainController::ExplainController(ExplainServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    panel_ = cardparts::floatingPanel("Explain card");
}

ExplainController::~ExplainController() {
    // The monitor is there only while a card is open, so a controller destroyed with its card up
    // has to take it back here.
    if (monitor_) services_.input.remove(*monitor_);
}

QString ExplainController::meaningError(const QJsonObject& reply) {
    const QJsonValue error = reply.value("error");
    if (!error.isString()) return "The explanation failed.";
    return EngineFailure::message(EngineFailure::Task::meaning, error.toString());
}

// The range is a start and a length. In "One. Two three. Four." the range (9, 5) is "three": the
// start moves back to 5, the end moves on from 14 to 16, and trimming leaves "Two three.". An
// empty, negative or too long range gives an empty context.
QString ExplainController::context(const std::optional<QString>& value,
                                   const std::optional<std::pair<qint64, qint64>>& range) {
    if (!value || !range || range->second <= 0 || range->first < 0 || value->size() < range->first + range->second)
        return {};
    QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, *value);
    sentences.setPosition(range->first);
    // A position already on a boundary is kept, because toPreviousBoundary would step on to the
    // sentence before. The same goes for the end, which would otherwise take in the next sentence.
    const qsizetype start = sentences.isAtBoundary() ? range->first : std::max<qsizetype>(0, sentences.toPreviousBoundary());
    sentences.setPosition(range->first + range->second);
    const qsizetype end =
        sentences.isAtBoundary() ? range->first + range->second : sentences.toNextBoundary();
    // toNextBoundary gives -1 when there is none left; the context then runs to the end of the
    // text.
    return value->mid(start, (end < 0 ? value->size() : end) - start).trimmed();
}

QRectF ExplainController::place(const QRectF& anchor, const QSizeF& size, const QList<ExplainScreen>& screens) {
    // y-up: the anchor's "bottom" is its smaller y.
    const QRectF below(QPointF(anchor.left(), anchor.top() - size.height() - kGap), size);
    const std::optional<ExplainScreen> screen = WindowPlacement::screenFor(anchor, screens);
    // Without a screen there is nothing to fit the card to, so it simply hangs below the anchor.
    if (!screen) return below;
    const QRectF above(QPointF(anchor.left(), anchor.bottom() + kGap), size);
    return WindowPlacement::fittedUp(below, above, screen->visible, kMargin, WindowPlacement::Keeps::bottom);
}

std::optional<ExplainScreen> ExplainController::screenFor(const QRectF& rect) const {
    return WindowPlacement::screenFor(rect, services_.screens());
}

void ExplainController::setFrame(const QRectF& frame) {
    frame_ = frame;
    const QList<ExplainScreen> screens = services_.screens();
    const qreal primaryHeight = screens.isEmpty() ? 0 : screens.first().frame.height();
    // In y-up terms bottom() is the upper edge. On a primary screen 1080 high, a frame from 300 to
    // 500 gets the Qt y 1080 - 500 = 580.
    panel_->setGeometry(QRectF(frame.x(), primaryHeight - frame.bottom(), frame.width(), frame.height()).toRect());
}

void ExplainController::show(const QString& text, const QString& context, const QRectF& anchor) {
    // Ends the card before this one: its model is dropped, so its late replies no longer count,
    // and its mouse monitor is removed before a new one is added. It also reports this card as
    // closed, so it has to run before opens below.
    hide();
    services_.openCard.opens(this, [this] { hide(); });
    model_ = std::make_shared<ExplainModel>(text, context);
    // The view keeps these actions, so they hold the controller through a QPointer and do nothing
    // once it is gone.
    QPointer<ExplainController> self(this);
    const auto weakly = [self](void (ExplainController::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    ExplainCardActions actions;
    actions.retry = weakly(&ExplainController::explain);
    actions.translate = weakly(&ExplainController::translate);
    actions.listen = [self] {
        if (self && self->model_) self->speak(self->model_->text());
    };
    actions.openSettings = [self] {
        if (!self) return;
        self->hide();
        self->openSettings();
    };
    actions.setUpModel = [self] {
        if (!self) return;
        self->hide();
        self->services_.model.openSettings();
    };
    actions.close = weakly(&ExplainController::hide);
    // hide leaves the old view in the panel, so it is removed here before the new one takes its
    // place.
    delete PanelMotion::content(panel_.get());
    auto* view = new ExplainCardView(model_, services_.settings, services_.shortcutLabel(), actions, panel_.get());
    const QSize fitting = view->fittingSize();
    view->setGeometry(0, 0, fitting.width(), fitting.height());
    view->show();
    setFrame(place(anchor, fitting, services_.screens()));
    // The card's upper edge in y-up coordinates. relayout holds on to it, so that the card grows
    // downwards.
    top_ = frame_.bottom();
    // The card lies under the anchor when its top is at or below the anchor's bottom.
    motion_.present(panel_.get(), top_ <= anchor.top(), true);
    // Presses over the app's own windows (the card, the explain button) never reach this monitor.
    monitor_ = services_.input.addMouseMonitor([self](const MouseEvent& event) {
        if (self && (event.kind == MouseEvent::Kind::leftDown || event.kind == MouseEvent::Kind::rightDown))
            self->hide();
    });
    // Comes last because it needs the new model, and its relayout acts only on a visible panel
    // that has its view.
    explain();
}

// May be called with no card open: the panel and the monitor are checked first, and resetting an
// empty model does nothing.
void ExplainController::hide() {
    services_.openCard.closed(this);
    model_.reset();
    if (panel_->isVisible()) motion_.dismiss(panel_.get());
    // Empties monitor_ before the removal, so neither a second hide nor the destructor hands in
    // the same token again.
    if (monitor_) services_.input.remove(*std::exchange(monitor_, std::nullopt));
}

void ExplainController::explain() {
    if (!model_) return;
    if (!services_.model.ready()) {
        // Not retryable and in need of a model: the view then offers the set-up link and leaves
        // out the translation row.
        model_->setMeaning(Meaning::Failed{ModelState::needs("Explain", services_.model.view()), false, true});
        relayout();
        return;
    }
    model_->setMeaning(Meaning::Loading{});
    relayout();
    onBusy(true);
    QPointer<ExplainController> self(this);
    std::weak_ptr<ExplainModel> sent = model_;
    services_.meaning(model_->text(), model_->context(), false, QString(), [self, sent](const QJsonObject& reply) {
        if (!self) return;
        // Reported before the check for an outdated reply, so that onBusy(true) gets its
        // counterpart even when the card was closed or replaced in the meantime.
        self->onBusy(false);
        const auto model = sent.lock();
        // The view shares ownership of the model, so the lock can succeed after hide. Only the
        // comparison with model_ tells a closed or replaced card from the current one.
        if (!model || model != self->model_) return;
        self->readMeaning(reply);
    });
}

// Expects model_ to be set, which the caller has checked. A good reply of any kind other than
// "word" is shown as a text.
void ExplainController::readMeaning(const QJsonObject& reply) {
    model_->setMs(msOf(reply));
    if (EngineClient::replyOk(reply) && reply.value("kind") == QJsonValue("word")) {
        model_->setMeaning(Meaning::Word{textOr(reply, "part_of_speech"), textOr(reply, "meaning"), textOr(reply, "example")});
    } else if (EngineClient::replyOk(reply)) {
        QList<MeaningPhrase> phrases;
        for (const QJsonValue& entry : reply.value("phrases").toArray()) {
            const QJsonObject object = entry.toObject();
            // An entry without both strings is left out. One that is not an object turns into an
            // empty object and drops out the same way.
            if (object.value("phrase").isString() && object.value("meaning").isString())
                phrases.append({object.value("phrase").toString(), object.value("meaning").toString()});
        }
        model_->setMeaning(Meaning::Text{textOr(reply, "meaning"), phrases});
    } else {
        model_->setMeaning(Meaning::Failed{meaningError(reply), !nomodel::isNoModel(reply.value("error").toString())});
    }
    relayout();
    if (!std::holds_alternative<Meaning::Failed>(model_->meaning())) prefetchTranslation();
}

void ExplainController::prefetchTranslation() {
    // Once per model, and only while the translation is hidden: if the user asked for it during
    // the explanation, translate has already sent that request.
    if (!model_ || model_->prefetched || !std::holds_alternative<Translation::Hidden>(model_->translation()) ||
        !nativeLanguageSet(services_.settings))
        return;
    // Set before the request goes out, so that translate finds it under way and waits for it
    // instead of sending a second one.
    model_->prefetched = Translation::Loading{};
    QPointer<ExplainController> self(this);
    std::weak_ptr<ExplainModel> sent = model_;
    fetchTranslation([self, sent](TranslationOutcome outcome) {
        const auto model = sent.lock();
        if (!self || !model) return;
        model->prefetched = outcome;
        // Loading means the user asked while this request was running, so the outcome is shown at
        // once. Otherwise it stays in prefetched, unseen, until translate picks it up.
        if (std::holds_alternative<Translation::Loading>(model->translation())) {
            model->setTranslation(outcome);
            self->relayout();
        }
    });
}

// Takes the quickest way to a translation: one fetched ahead is shown directly, one under way is
// waited for, and otherwise, also after a failed prefetch, a new request is sent.
void ExplainController::translate() {
    if (!model_ || std::holds_alternative<Translation::Loading>(model_->translation())) return;
    if (model_->prefetched && std::holds_alternative<Translation::Done>(*model_->prefetched)) {
        model_->setTranslation(*model_->prefetched);
        relayout();
        return;
    }
    model_->setTranslation(Translation::Loading{});
    relayout();
    // The callback in prefetchTranslation sees the Loading state just set and fills in the
    // outcome.
    if (model_->prefetched && std::holds_alternative<Translation::Loading>(*model_->prefetched)) return;
    QPointer<ExplainController> self(this);
    std::weak_ptr<ExplainModel> sent = model_;
    fetchTranslation([self, sent](TranslationOutcome outcome) {
        const auto model = sent.lock();
        if (!self || !model) return;
        model->setTranslation(outcome);
        self->relayout();
    });
}

// Needs a model. The word's meaning goes along if it is known, and an empty string if not. `done`
// is not called when the card has been closed or replaced by the time the reply comes.
void ExplainController::fetchTranslation(std::function<void(TranslationOutcome)> done) {
    onBusy(true);
    const auto* word = std::get_if<Meaning::Word>(&model_->meaning());
    QPointer<ExplainController> self(this);
    std::weak_ptr<ExplainModel> sent = model_;
    services_.meaning(model_->text(), model_->context(), true, word ? word->meaning : QString(),
                      [self, sent, done](const QJsonObject& reply) {
                          if (!self) return;
                          self->onBusy(false);
                          const auto model = sent.lock();
                          if (!model || model != self->model_) return;
                          if (EngineClient::replyOk(reply) && reply.value("translation").isString())
                              done(Translation::Done{reply.value("translation").toString()});
                          else
                              done(Translation::Failed{meaningError(reply)});
                      });
}

void ExplainController::relayout() {
    QPointer<ExplainController> self(this);
    // Puts the measuring off to a later turn of the event loop, so it sees the content as it is
    // then. By that time the card may be gone, hence the checks.
    services_.scheduler.after(std::chrono::milliseconds(0), this, [self] {
        if (!self || !self->panel_->isVisible()) return;
        auto* view = qobject_cast<ExplainCardView*>(PanelMotion::content(self->panel_.get()));
        if (!view) return;
        const QSize size = view->fittingSize();
        if (self->motion_.isPresenting() && size == self->frame_.size().toSize()) return;
        // The upper edge stays put: with top_ at 500, growing from 200 to 260 moves y from 300 to
        // 240. If that passes the screen's lower margin, the card moves up and top_ with it, so
        // later changes start from the new edge.
        qreal y = self->top_ - size.height();
        if (const auto screen = self->screenFor(self->frame_); screen && y < screen->visible.top() + kMargin) {
            y = screen->visible.top() + kMargin;
            self->top_ = y + size.height();
        }
        view->setGeometry(0, 0, size.width(), size.height());
        self->setFrame({self->frame_.x(), y, qreal(size.width()), qreal(size.height())});
    });
}

void ExplainController::hotkey() {
    // With a card open and its translation still hidden, the hotkey shows the translation. In
    // every other case it starts a new explanation.
    if (panel_->isVisible() && !motion_.isHiding() && model_ &&
        std::holds_alternative<Translation::Hidden>(model_->translation()) && nativeLanguageSet(services_.settings)) {
        translate();
        return;
    }
    // Taken now and not in the callback below, so the card opens where the pointer was when the
    // key was pressed.
    const QPoint mouse = services_.input.pointerPosition();
    const QList<ExplainScreen> screens = services_.screens();
    const qreal primaryHeight = screens.isEmpty() ? 0 : screens.first().frame.height();
    // The pointer in y-up coordinates.
    const QRectF atMouse(QPointF(mouse.x(), primaryHeight - mouse.y()), QSizeF(0, 0));
    if (const auto selection = services_.focusedSelection(); selection && !selection->text.trimmed().isEmpty()) {
        show(selection->text, selection->context, selection->bounds.value_or(atMouse));
        return;
    }
    QPointer<ExplainController> self(this);
    // The second way to the text, for when the focused field gives none. It brings neither context
    // nor bounds, so the card goes to the pointer, and blank text only beeps.
    services_.readSelection([self, atMouse](std::optional<QString> text) {
        if (!self) return;
        if (text && !text->trimmed().isEmpty()) self->show(*text, QString(), atMouse);
        else self->services_.beep();
    });
}

}  // namespace quillmore

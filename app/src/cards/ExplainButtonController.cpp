/*
 * Watches the mouse and keyboard of the whole system for gestures that select text, reads the
 * selection shortly afterwards and floats a button beside it. A gesture leads through readSoon and
 * read to show; a press, a key or the wheel leads to hide, which cancels pending work and forgets
 * the selection. Points and frames are kept with y growing upwards from the bottom of the first
 * screen, and are converted where Qt's downward y comes in or goes out.
 */
#include "cards/ExplainButtonController.h"

#include "cards/ExplainButtonView.h"
#include "platform/Workspace.h"
#include "preferences/Settings.h"
#include "widgets/CardParts.h"

#include <QLineF>
#include <QPointer>
#include <QTextBoundaryFinder>

namespace quillmore {

namespace {

qreal primaryHeight(const QList<ExplainScreen>& screens) {
    return screens.isEmpty() ? 0 : screens.first().frame.height();
}

}  // namespace

ExplainButtonController::ExplainButtonController(ExplainButtonServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    panel_ = cardparts::floatingPanel("Explain button");
}

ExplainButtonController::~ExplainButtonController() {
    // The monitors belong to the input service, not to this object, so their tokens are handed
    // back here.
    for (InputMonitor::Token token : monitors_) services_.input.remove(token);
}

void ExplainButtonController::start() {
    // Once a monitor is held, further calls do nothing, so events are not handled twice. A monitor
    // that gave no token is not recorded.
    if (!monitors_.empty()) return;
    QPointer<ExplainButtonController> self(this);
    if (auto token = services_.input.addMouseMonitor([self](const MouseEvent& event) {
            if (!self) return;
            switch (event.kind) {
            case MouseEvent::Kind::leftDown: return self->mouseDown();
            case MouseEvent::Kind::leftUp: return self->mouseUp(event.clickCount);
            case MouseEvent::Kind::rightDown:
            case MouseEvent::Kind::wheel: return self->hide();
            }
        }))
        monitors_.push_back(*token);
    if (auto token = services_.input.addKeyDownMonitor([self](const KeyPress& press) {
            if (self) self->keyDown(press);
        }))
        monitors_.push_back(*token);
}

QPointF ExplainButtonController::pointer() {
    const QPoint at = services_.input.pointerPosition();
    // On a first screen 1080 high, a pointer 100 from the top becomes y 980.
    return {qreal(at.x()), primaryHeight(services_.screens()) - at.y()};
}

bool ExplainButtonController::enabled() {
    const Settings& settings = services_.settings;
    if (!settings.explainButton() || settings.paused()) return false;
    const auto front = services_.workspace.frontmostApplication();
    // An ownPid of 0 turns off the test for this very process.
    if (!front || front->identifier.isEmpty() || (services_.ownPid && front->pid == services_.ownPid)) return false;
    return !Settings::defaultDenylist().contains(front->identifier) && !settings.disabledApps().contains(front->identifier);
}

void ExplainButtonController::hide() {
    // Both timers are cancelled first, so that a read still waiting cannot bring the button back
    // after it was hidden.
    readWork_.cancel();
    hideWork_.cancel();
    selection_.reset();
    hovering_ = false;
    motion_.dismiss(panel_.get());
}

void ExplainButtonController::mouseDown() {
    hide();
    downPoint_ = pointer();
    // Cleared even when the button is not enabled, so that the next drag is not compared with a
    // selection from an earlier press.
    selectionAtDown_.reset();
    if (enabled()) selectionAtDown_ = services_.field.selectedText();
}

void ExplainButtonController::mouseUp(int clickCount) {
    const QPointF p = pointer();
    const qreal distance = QLineF(downPoint_, p).length();
    // A plain click ends here. A double click passes without movement because it selects a word,
    // and a drag passes by its length.
    if (!enabled() || (distance <= kDragSlop && clickCount < 2)) return;
    readWork_.cancel();
    readSoon([p] { return p; }, distance > kDragSlop, kSelectionReads);
}

void ExplainButtonController::keyDown(const KeyPress& press) {
    hide();
    // Exactly Control: Ctrl+A is Select All here.
    if (!enabled() || press.modifiers != Qt::ControlModifier) return;
    const QString typed = press.text.toLower();
    if (typed.isEmpty()) return;
    const bool nonLatin = std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.unicode() > 0x7f; });
    // The typed letter decides, not the key: "q" from the A key is refused. Only text with a
    // character beyond ASCII falls back on isAKey, as when a Cyrillic layout types "ф" there.
    if (typed != "a" && !(nonLatin && press.isAKey)) return;
    QPointer<ExplainButtonController> self(this);
    readWork_.cancel();
    // The position is worked out when the button is about to be shown, as the selection may not
    // exist yet. The closure uses self unchecked because it is called only from read, on a live
    // controller.
    readSoon(
        [self] { return selectionEnd(self->services_.field.geometry()).value_or(self->pointer()); }, false,
        kSelectionReads);
}

// Each read comes after its own delay, as the application may need a moment to update its
// selection. With tries at 3, two false results lead to a third and last read.
void ExplainButtonController::readSoon(std::function<QPointF()> where, bool dragged, int tries) {
    QPointer<ExplainButtonController> self(this);
    readWork_ = services_.scheduler.after(kReadDelay, this, [self, where = std::move(where), dragged, tries] {
        if (self && !self->read(where, dragged) && tries > 1) self->readSoon(where, dragged, tries - 1);
    });
}

std::optional<QPointF> ExplainButtonController::selectionEnd(const FieldSelection::Geometry& geometry) {
    if (!geometry.hasRange) return std::nullopt;
    std::optional<QRectF> r = geometry.lastCharacter;
    const std::optional<QRectF>& f = geometry.field;
    if (!r) {
        if (!f) return std::nullopt;
        // With no rectangle for the last character, the field's own lower right corner is used.
        r = f;
    } else if (f && !f->isEmpty() && !f->contains(*r)) {
        r = QRectF(f->topLeft(), QSizeF(0, 0));  // y-up: the field's bottom-left corner
    }
    // With y upwards, top() is the lower edge. A last character at (100, 500), 8 wide, gives (108,
    // 500), its lower right corner.
    return QPointF(r->right(), r->top());
}

bool ExplainButtonController::worthExplaining(const QString& trimmed) {
    if (trimmed.isEmpty()) return false;
    if (std::none_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isLetter(); })) return false;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    qsizetype count = 0;
    while (graphemes.toNextBoundary() >= 0)
        if (++count > kMaxCharacters) return false;
    return true;
}

// False means there is nothing usable yet and makes readSoon try again. True ends the attempts,
// also for a selection that is not worth a button.
bool ExplainButtonController::read(const std::function<QPointF()>& where, bool dragged) {
    const std::optional<QString> selected = services_.field.selectedText();
    if (!selected || selected->trimmed().isEmpty()) return false;
    // A drag that leaves the selection as it was moved something else (a window, a scroll bar),
    // unless the application has yet to make the new one.
    if (dragged && selectionAtDown_ == selected) return false;
    const QString trimmed = selected->trimmed();
    if (!worthExplaining(trimmed)) return true;
    selection_ = std::pair{trimmed, services_.field.context()};
    show(where());
    return true;
}

QRectF ExplainButtonController::place(const QPointF& p, const QSizeF& size, const QList<ExplainScreen>& screens) {
    // For a point at (200, 500) and a button 30 high, this spans y 460 to 490, 10 under the point,
    // while the one above starts at 514.
    const QRectF below(QPointF(p.x() + 6, p.y() - size.height() - 10), size);
    const std::optional<ExplainScreen> screen = WindowPlacement::screenFor(QRectF(p, QSizeF()), screens);
    if (!screen) return below;
    const QRectF above(QPointF(p.x() + 6, p.y() + 14), size);
    return WindowPlacement::fittedUp(below, above, screen->visible, 4);
}

QAbstractButton* ExplainButtonController::button() const {
    return isShown() ? panel_->findChild<ExplainButtonView*>() : nullptr;
}

void ExplainButtonController::show(const QPointF& at) {
    QPointer<ExplainButtonController> self(this);
    // The panel is reused, so the previous button goes first; button() looks up the view by type
    // and should find just one.
    delete PanelMotion::content(panel_.get());
    auto* view = new ExplainButtonView(
        [self] {
            if (!self || !self->selection_) return;
            // Text, context and frame are copied before hide, which resets selection_.
            const auto [text, context] = *self->selection_;
            const QRectF anchor = self->frame_;
            self->hide();
            self->onExplain(text, context, anchor);
        },
        [self](bool inside) {
            if (!self) return;
            self->hovering_ = inside;
            if (!inside) self->scheduleHide();
        },
        services_.shortcutLabel(), panel_.get());
    const QSize size = view->sizeHint();
    view->setGeometry(0, 0, size.width(), size.height());
    view->show();
    const QList<ExplainScreen> screens = services_.screens();
    frame_ = place(at, size, screens);
    panel_->setGeometry(
        QRectF(frame_.x(), primaryHeight(screens) - frame_.bottom(), frame_.width(), frame_.height()).toRect());
    motion_.present(panel_.get(), true, true);
    scheduleHide();
}

void ExplainButtonController::scheduleHide() {
    // Each call starts the delay anew. Entering the button does not stop the timer; the timer
    // finds hovering_ set and leaves the button, and going out calls this again.
    hideWork_.cancel();
    QPointer<ExplainButtonController> self(this);
    hideWork_ = services_.scheduler.after(kHideDelay, this, [self] {
        if (self && !self->hovering_) self->hide();
    });
}

}  // namespace quillmore

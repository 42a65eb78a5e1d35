/*
 * Keeps one panel that shows open issues and just-fixed rows in a single list, and moves and sizes
 * it in y-up coordinates. show() places the card afresh against its anchor; later changes pass
 * through setRows(), which rebuilds the list from shownIssues_ and fixed_ and schedules refits
 * that resize the card while holding one edge still. A fixed row stays in fixed_ until its time
 * runs out, it is withdrawn, or the card is shown again or hidden. Code that commits a row takes
 * it out of fixed_ first, and the expiry timer looks it up by id, so a row already gone is left
 * alone.
 */
#include "cards/SuggestionCardController.h"

#include "cards/CardList.h"
#include "cards/ExplainStore.h"
#include "platform/InputMonitor.h"
#include "platform/Scheduler.h"
#include "widgets/CardPanel.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace quillmore {

SuggestionCardController::SuggestionCardController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), panel_(std::make_unique<CardPanel>()) {
    panel_->setWindowTitle("Quillmore issue card");
    // The card follows rows whose explanation arrives, grows or goes.
    connect(&services_.explain, &ExplainStore::aboutToChange, this, [this] { scheduleRefits(true, 100); });
}

SuggestionCardController::~SuggestionCardController() = default;

int SuggestionCardController::fixedRowMs() {
    // Read once, on the first call; a later change of the variable has no effect in this process.
    static const int ms = fixedRowMsFrom(qEnvironmentVariable("QUILLMORE_UNDO_SECONDS"));
    return ms;
}

int SuggestionCardController::fixedRowMsFrom(const QString& seconds) {
    bool ok = false;
    const double value = seconds.trimmed().toDouble(&ok);
    // Written as !(value > 0) so that NaN is refused too. "1.5" gives 1500 ms, and a value that
    // rounds to 0 ms, such as "0.0001", is raised to 1 ms below.
    if (!ok || !(value > 0) || value > 3600) return kFixedRowMs;
    return static_cast<int>(std::max(1L, std::lround(value * 1000)));
}

bool SuggestionCardController::isShown() const { return panel_->isVisible() && !motion_.isHiding(); }

// The panel's geometry is y-down; the card's callers speak y-up.
void SuggestionCardController::setFrame(const QRectF& frame) {
    // On a primary screen 1000 high, a frame at y 300 with height 200 gets the y-down top 500, and
    // frame() turns that back into 300. toRect() rounds to whole units, so a fractional frame does
    // not read back exactly.
    const qreal height = services_.primaryScreenHeight();
    panel_->setGeometry(QRectF(frame.x(), height - frame.y() - frame.height(), frame.width(), frame.height()).toRect());
}

QRectF SuggestionCardController::frame() const {
    const QRectF g = panel_->geometry();
    return QRectF(g.x(), services_.primaryScreenHeight() - g.y() - g.height(), g.width(), g.height());
}

std::optional<SuggestionCardController::Screen> SuggestionCardController::mainScreen() const {
    const QList<Screen> screens = services_.screens();
    if (screens.isEmpty()) return std::nullopt;
    return screens.first();
}

std::optional<SuggestionCardController::Screen> SuggestionCardController::screenOf(const QRectF& rect) const {
    // An empty rectangle, such as a caret of no width, never intersects anything in Qt, so it is
    // matched by its corner. A rectangle across two screens goes to the first in the list.
    for (const Screen& screen : services_.screens())
        if (screen.frame.intersects(rect) || (rect.isEmpty() && screen.frame.contains(rect.topLeft())))
            return screen;
    return std::nullopt;
}

QPointF SuggestionCardController::placement(const QRectF& anchor, const QSizeF& size,
                                            const std::optional<QRectF>& visible) {
    // y-up: the anchor's bottom edge is its top().
    const QRectF below(QPointF(anchor.left(), anchor.top() - size.height() - kGap), size);
    if (!visible) return below.topLeft();
    const QRectF above(QPointF(anchor.left(), anchor.bottom() + kGap), size);
    return WindowPlacement::fittedUp(below, above, *visible, kMargin).topLeft();
}

std::optional<int> SuggestionCardController::heightLimit(qreal natural, const QRectF& visible) {
    // A visible height of 1000 gives a limit of 600: rows of 700 are held to 595, while rows of
    // 598 keep their natural height.
    const qreal limit = std::max(240.0, std::round(0.6 * visible.height()));
    if (natural > limit) return static_cast<int>(limit - 5);
    return std::nullopt;
}

QPointF SuggestionCardController::dragClamp(QPointF origin, const QSizeF& size, const QRectF& visible) {
    // For a card of 300 by 200 on a visible frame of 1200 by 800 at the origin, x stays within
    // -240 to 1140 and y within -160 to 600.
    qreal x = std::max(origin.x(), visible.left() - size.width() + 60);
    qreal y = std::max(origin.y(), visible.top() - size.height() + 40);
    x = std::min(x, visible.right() - 60);
    y = std::min(y, visible.bottom() - size.height());
    return {x, y};
}

void SuggestionCardController::show(const QList<Issue>& issues, const QRectF& anchor) {
    if (issues.isEmpty()) return;
    services_.openCard.opens(this, [this] { hide(); });
    // Rows left from the previous showing are committed now; their timers will then find nothing
    // to do.
    commitFixed();
    shownIssues_ = issues;
    anchor_ = anchor;
    moved_ = false;
    dragStart_.reset();

    // The rows are kept from one showing to the next: most come back for the same issues.
    if (!list_) {
        list_ = new CardList(actions, services_.settings, services_.explain);
        QPointer<SuggestionCardController> self(this);
        list_->drag = [self](bool ended) {
            if (self) self->drag(ended);
        };
        panel_->setContent(list_);
    }
    list_->restart();
    // The order matters from here: the height limit is worked out from the new rows, and the size
    // is read once the limit is set. No refit is scheduled, since the frame is set below.
    setRows(false);

    std::optional<Screen> screen = screenOf(anchor);
    if (!screen) screen = mainScreen();
    updateScrolling(screen);

    const QSizeF size = list_->sizeHint();
    const QPointF at = placement(anchor, size, screen ? std::optional<QRectF>(screen->visible) : std::nullopt);
    setFrame(QRectF(at, size));
    motion_.present(panel_.get(), at.y() < anchor.top(), true);
}

void SuggestionCardController::update(const QList<Issue>& issues) {
    if (!isShown()) return;
    // This would leave an empty card, so the call is ignored and the old rows stay until hide().
    if (issues.isEmpty() && fixed_.isEmpty()) return;
    if (issues == shownIssues_) return;
    shownIssues_ = issues;
    setRows(true);
}

void SuggestionCardController::hide() {
    services_.openCard.closed(this);
    // The rows are not rebuilt after the lists are emptied, so the panel fades with its last
    // content. onHide() already sees both lists empty.
    commitFixed();
    shownIssues_.clear();
    onHide();
    motion_.dismiss(panel_.get());
}

void SuggestionCardController::commitFixed() {
    // Taken out before any commit runs, so a commit that leads back here cannot commit the same
    // row twice.
    const QList<FixedRow> taken = fixed_;
    fixed_.clear();
    for (const FixedRow& row : taken) row.commit();
}

std::optional<FixedRow> SuggestionCardController::markFixed(const Issue& issue, const QString& replacement,
                                                            std::shared_ptr<FixHandle> handle) {
    if (!isShown()) return std::nullopt;
    // `handle` must not be null, as the commit calls through it; the lambda's copy keeps it alive
    // as long as the row or a copy of it exists.
    FixedRow row{QUuid::createUuid(), issue, replacement, [handle] { handle->commit(); }, handle};
    fixed_.append(row);
    setRows(true);
    QPointer<SuggestionCardController> self(this);
    const QUuid id = row.id;
    services_.scheduler.after(std::chrono::milliseconds(fixedRowMs()), this, [self, id] {
        if (!self) return;
        const auto found = std::find_if(self->fixed_.begin(), self->fixed_.end(),
                                        [&](const FixedRow& r) { return r.id == id; });
        if (found == self->fixed_.end()) return;
        // Copied because erasing ends the life of the element, and erased before the commit so
        // that the hide() below does not commit it again.
        const FixedRow expired = *found;
        self->fixed_.erase(found);
        expired.commit();
        // With nothing left the card goes with its last row in it, never fading as an empty outline.
        if (self->fixed_.isEmpty() && self->shownIssues_.isEmpty())
            self->hide();
        else
            self->setRows(true);
        self->onFixedExpired();
    });
    return row;
}

void SuggestionCardController::withdrawFixed(const QUuid& id) {
    fixed_.removeIf([&](const FixedRow& row) { return row.id == id; });
    setRows(true);
}

void SuggestionCardController::failFixed(const QUuid& id, const QString& why) {
    for (FixedRow& row : fixed_) {
        if (row.id != id) continue;
        row.failure = why;
        // The timer from markFixed() still removes the row on time, but its commit now does
        // nothing, so the handle is never marked committed by it.
        row.commit = [] {};
    }
    setRows(true);
}

void SuggestionCardController::setRows(bool animated) {
    if (!list_) return;
    list_->setRows(CardItem::build(shownIssues_, fixed_));
    if (animated && panel_->isVisible()) scheduleRefits(false, 350);
}

// At once the card grows to new rows; it shrinks only once the rows have settled.
void SuggestionCardController::scheduleRefits(bool shrinkFirst, int laterMs) {
    QPointer<SuggestionCardController> self(this);
    services_.scheduler.after(std::chrono::milliseconds(0), this, [self, shrinkFirst] {
        if (self) self->refit(shrinkFirst);
    });
    services_.scheduler.after(std::chrono::milliseconds(laterMs), this, [self] {
        if (self) self->refit(true);
    });
}

void SuggestionCardController::updateScrolling(const std::optional<Screen>& screen) {
    std::optional<Screen> s = screen ? screen : mainScreen();
    const QRectF visible = s ? s->visible : QRectF(0, 0, 1200, 800);
    list_->setMaxHeight(heightLimit(list_->naturalHeight(), visible));
}

void SuggestionCardController::refit(bool shrink) {
    if (!panel_->isVisible() || !list_) return;
    const QRectF current = frame();
    std::optional<Screen> screen = screenOf(current);
    updateScrolling(screen);
    const QSizeF size = list_->sizeHint();
    const qreal w = size.width();
    const qreal h = size.height();
    if (std::abs(h - current.height()) <= 0.5 && std::abs(w - current.width()) <= 0.5) return;
    if (!shrink && h < current.height()) return;

    const bool keepsTop = moved_ || current.bottom() <= anchor_.top() + 1;  // y-up bottom() is the top edge
    qreal x = current.left();
    // A card under its anchor keeps its top edge: with that edge at 494, growing from 200 to 260
    // moves y from 294 to 234. One above the anchor keeps y and grows upwards.
    qreal y = keepsTop ? current.bottom() - h : current.top();
    if (!screen) screen = mainScreen();
    if (screen) {
        const QRectF v = screen->visible;
        if (moved_) {
            y = std::max(y, v.top() - 1);
        } else {
            // Grown past the bottom, the card moves above the anchor if it fits there: with an
            // anchor from 200 to 220, a height of 250 and a visible frame from 0 to 800, y goes
            // from -56 to 226. Later refits then see it above and leave it on that side.
            if (keepsTop && y < v.top() && v.bottom() >= h + anchor_.bottom() + kGap) y = anchor_.bottom() + kGap;
            return setFrame(WindowPlacement::fittedUp({x, y, w, h}, std::nullopt, v, kMargin,
                                                      WindowPlacement::Keeps::bottom));
        }
    }
    setFrame(QRectF(x, y, w, h));
}

void SuggestionCardController::drag(bool ended) {
    if (ended) {
        dragStart_.reset();
        return;
    }
    const QPoint raw = services_.input.pointerPosition();
    const QPointF mouse(raw.x(), services_.primaryScreenHeight() - raw.y());
    if (!dragStart_) {
        // The first call only records where the drag began, so a press without movement leaves the
        // card tied to its anchor.
        dragStart_ = DragStart{mouse, frame().topLeft()};
        return;
    }
    moved_ = true;
    // Measured from the start of the drag, not from the last position, so a card held at a limit
    // rejoins the pointer when it comes back.
    QPointF origin = dragStart_->origin + (mouse - dragStart_->pointer);
    std::optional<Screen> screen;
    // The screen under the pointer sets the limits, which lets the card be carried from one screen
    // to another.
    for (const Screen& s : services_.screens())
        if (s.frame.contains(mouse)) {
            screen = s;
            break;
        }
    if (!screen) screen = screenOf(frame());
    const QSizeF size = frame().size();
    if (screen) origin = dragClamp(origin, size, screen->visible);
    setFrame(QRectF(origin, size));
}

}  // namespace quillmore

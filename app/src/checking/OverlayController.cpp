// Layout of the underlines, the missing-positions state, the highlight fade and the drawing.
#include "checking/OverlayController.h"

#include "fields/AX.h"
#include "platform/Clock.h"
#include "preferences/Theme.h"
#include "ui/FloatingLayers.h"
#include "ui/WindowShape.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPolygonF>

#include <cmath>

namespace quillmore {
namespace {

qreal midY(const QRectF& r) { return r.y() + r.height() / 2; }

// A dot of the marks: a 16-sided polygon looks the same as a circle at this size, and is filled
// without flattening curves, the most of a repaint's cost with 60 underlines.
const QPolygonF& dot() {
    static const QPolygonF polygon = [] {
        constexpr int sides = 16;
        QPolygonF points;
        for (int i = 0; i < sides; ++i)
            points << QPointF(1.25 * std::cos(2 * M_PI * i / sides), 1.25 * std::sin(2 * M_PI * i / sides));
        return points;
    }();
    return polygon;
}

}  // namespace

// --- The view -----------------------------------------------------------------------------

UnderlineView::UnderlineView(Scheduler& scheduler, QWidget* parent) : QWidget(parent), fadeTimer_(scheduler) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UnderlineView::setHighlighted(const std::optional<Issue>& issue) {
    if (issue == highlighted_) return;
    highlighted_ = issue;
    fade();
    update();
}

std::optional<PlacedIssue> UnderlineView::placedMatch(const Issue& issue) const {
    for (const PlacedIssue& p : placed)
        if (p.issue == issue) return p;
    std::optional<PlacedIssue> nearest;
    for (const PlacedIssue& p : placed) {
        if (p.issue.original != issue.original) continue;
        if (!nearest || std::llabs(p.issue.start - issue.start) < std::llabs(nearest->issue.start - issue.start))
            nearest = p;
    }
    return nearest;
}

void UnderlineView::fade() {
    if (Theme::reduceMotion()) {
        lit_.clear();
        if (highlighted_) lit_.insert(*highlighted_, 1.0);
        update();
        return;
    }
    if (highlighted_ && !lit_.contains(*highlighted_)) lit_.insert(*highlighted_, 0.0);
    if (!fadeTimer_.isActive()) fadeTimer_.start(kFadeTick, this, [this] { tick(); });
}

void UnderlineView::tick() {
    constexpr double step = 1.0 / kFadeSteps;
    QHash<Issue, double> next;
    for (auto it = lit_.cbegin(); it != lit_.cend(); ++it) {
        const bool rising = highlighted_ && it.key() == *highlighted_;
        const double strength = rising ? std::min(1.0, it.value() + step) : it.value() - step;
        // Within rounding of a full step, a strength has arrived.
        if (strength > 1e-9) next.insert(it.key(), strength > 1 - 1e-9 ? 1.0 : strength);
    }
    lit_ = next;
    update();
    const bool settled = lit_.isEmpty() || (lit_.size() == 1 && highlighted_ && lit_.value(*highlighted_) == 1.0);
    if (settled) fadeTimer_.stop();
}

QList<QPointF> UnderlineView::dotCentres(const QRectF& r, qreal baselineY) {
    constexpr qreal diameter = 2.5;
    const int count = static_cast<int>((r.width() - diameter) / 5) + 1;
    QList<QPointF> centres;
    if (count < 2) {
        centres << QPointF(r.center().x(), baselineY);
        return centres;
    }
    const qreal spacing = (r.width() - diameter) / (count - 1);
    for (int j = 0; j < count; ++j) centres << QPointF(r.left() + diameter / 2 + j * spacing, baselineY);
    return centres;
}

QRectF UnderlineView::inView(const QRectF& screen) const {
    return {screen.x() - origin.x(), height() - (screen.y() - origin.y()) - screen.height(), screen.width(),
            screen.height()};
}

QHash<Issue, double> UnderlineView::glow() const {
    QHash<Issue, double> glow;
    for (auto it = lit_.cbegin(); it != lit_.cend(); ++it)
        if (const auto match = placedMatch(it.key())) glow[match->issue] = std::max(glow.value(match->issue), it.value());
    return glow;
}

QRegion UnderlineView::drawingArea() const {
    const QHash<Issue, double> glowing = glow();
    QRegion area;
    for (const PlacedIssue& p : placed)
        for (const QRectF& screen : p.rects) {
            const QRectF r = inView(screen);
            // A lit issue's pill around its words, else its mark on the baseline alone.
            area |= (glowing.value(p.issue) > 0 ? r.adjusted(-5, -3, 5, 3)
                                                : QRectF(r.left() - 1, r.bottom() - 2, r.width() + 2, 5))
                        .toAlignedRect();
        }
    return area;
}

void UnderlineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without blending, the soft edge of a dot would show as darker specks: crisp dots instead.
    painter.setRenderHint(QPainter::Antialiasing, WindowShape::composited());
    const QHash<Issue, double> glowing = glow();
    for (const PlacedIssue& p : placed) {
        const double g = glowing.value(p.issue);
        const double t = 1 - (1 - g) * (1 - g);
        const QColor colour = Theme::hueForKind(p.issue.kind).strong.current();
        for (const QRectF& screen : p.rects) {
            const QRectF r = inView(screen);
            const qreal baseline = r.bottom() + 0.5;
            if (t > 0) {
                const QRectF pill = r.adjusted(-4, -2, 4, 2);
                QColor fill = colour;
                fill.setAlphaF(WindowShape::opacity(0.16 * t));
                painter.setPen(Qt::NoPen);
                painter.setBrush(fill);
                painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
                QColor line = colour;
                line.setAlphaF(WindowShape::opacity(0.9 * t));
                painter.setPen(QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(QPointF(r.left() + 1.25, baseline),
                                 QPointF(std::max(r.right() - 1.25, r.left() + 1.25), baseline));
            }
            if (t < 1) {
                QColor mark = colour;
                mark.setAlphaF(WindowShape::opacity(0.9 * (1 - t)));
                if (p.issue.kind == "logic") {
                    QPen pen(mark, 2, Qt::CustomDashLine, Qt::RoundCap);
                    pen.setDashPattern({3.0 / 2, 5.0 / 2});  // in units of the pen's width
                    painter.setPen(pen);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawLine(QPointF(r.left() + 1, baseline), QPointF(r.right() - 1, baseline));
                } else {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(mark);
                    for (const QPointF& c : dotCentres(r, baseline)) painter.drawPolygon(dot().translated(c));
                }
            }
        }
    }
}

// --- The controller ---------------------------------------------------------------------------

OverlayController::OverlayController(AX& ax, Clock& clock, Scheduler& scheduler, IssueBadge& badge, QObject* parent)
    : QObject(parent), ax_(ax), clock_(clock), scheduler_(scheduler), badge_(badge), layoutTimer_(scheduler) {
    // Above other windows, never focused, and every click goes through to the field.
    window_ = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                                     Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                                                     Qt::BypassWindowManagerHint);
    window_->setAttribute(Qt::WA_TranslucentBackground);
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setAttribute(Qt::WA_TransparentForMouseEvents);
    window_->setWindowTitle("Quillmore underlines");
    FloatingLayers::set(*window_, FloatingLayer::underlines);
    view_ = new UnderlineView(scheduler, window_.get());
    // The view fills the window: where it draws is where the window draws.
    WindowShape::follow(*window_, {.drawsWithin = [this] { return view_->drawingArea(); }});
    QPointer<OverlayController> self(this);
    badge_.onClick = [self] {
        if (self) self->onBadgeClick();
    };
}

OverlayController::~OverlayController() = default;

void OverlayController::show(const QList<Issue>& issues, const std::optional<AccessibleElement>& element,
                             const QString& text) {
    if (!element_ || !element || *element != *element_) {
        badge_.resetDragOffset();
        findFieldWindow(element);
        judged_ = {};
    }
    element_ = element;
    text_ = text;
    issues_ = issues.mid(0, kMaxIssues);
    relayout();
    if (!layoutTimer_.isActive()) layoutTimer_.start(kLayoutInterval, this, [this] { relayout(); });
}

void OverlayController::orderOut() {
    window_->hide();
    badge_.orderOut();
}

void OverlayController::windowMoved(bool placeKnown) {
    moving_ = true;
    orderOut();
    placed_.clear();
    stillWork_.cancel();
    // Until the window is told where it stands, its application puts the words where they were.
    if (!placeKnown) return;
    stillWork_ = scheduler_.after(kStillFor, this, [this] {
        moving_ = false;
        relayout();
    });
}

void OverlayController::holdLayout(bool held) {
    layoutHeld_ = held;
    if (held || !layoutWaiting_) return;
    layoutWaiting_ = false;
    relayout();
}

void OverlayController::relayout() {
    if (layoutHeld_) {
        layoutWaiting_ = true;
        return;
    }
    // Where the window was is no place for them, and where it is the field does not say yet.
    if (moving_) return;
    const auto nothing = [this] {
        orderOut();
        placed_.clear();
        setMissing(element_.has_value() && !issues_.isEmpty());
    };
    if (!element_ || issues_.isEmpty()) return nothing();
    const quint64 timeoutsBefore = ax_.service().timeouts();
    // Without its window, where the field reckons from cannot be judged: nothing of this field
    // is drawn until the window is found or the application says it has none.
    if (windowUnanswered_) {
        findFieldWindow(element_);
        if (windowUnanswered_) {
            orderOut();
            placed_.clear();
            return;
        }
    }
    const auto frame = ax_.frame(*element_);
    // A field too busy to answer in time has not moved: what is shown stays, and the next layout
    // asks again.
    if (!frame && ax_.service().timeouts() != timeoutsBefore) return;
    if (!frame) return nothing();
    QRectF field = ax_.toCocoa(*frame);
    QRectF area = field.adjusted(-2, -4, 2, 4);
    // Only the part of the field inside its window shows: nothing is drawn over the windows
    // behind where the window cuts the field off.
    const std::optional<QRectF> frameOfWindow = fieldWindow_ ? ax_.frame(*fieldWindow_) : std::nullopt;
    std::optional<QRectF> windowFrame;
    if (frameOfWindow) windowFrame = ax_.toCocoa(*frameOfWindow);
    // An application reckons its window's places from one origin (where a place on screen and
    // the same place in the window differ). A field reckoned from the corner of the window
    // manager's frame in a window reckoned from elsewhere has been given the frame's corner for
    // its content's (Writer, until the pointer passes over its window, and again after each
    // move): its words stand lower by what the display server cannot tell, and no underline is
    // drawn until the application knows.
    // An application that gives no places in the window cannot be misled this way; one too busy
    // to give them in time has not said yet: what is shown stays, and the next layout asks again.
    std::optional<QRectF> fieldInWindow, windowInWindow;
    const std::optional<WindowPlace> place = frameOfWindow ? frontWindowPlace() : std::nullopt;
    const bool framed = place && place->frame.topLeft() != place->window.topLeft();
    if (framed) {
        fieldInWindow = ax_.service().frameInWindow(*element_);
        windowInWindow = ax_.service().frameInWindow(*fieldWindow_);
        if (ax_.service().timeouts() != timeoutsBefore) return;
    }
    const bool placeKnown = !framed || !fieldInWindow || !windowInWindow ||
                            frame->topLeft() - fieldInWindow->topLeft() != place->frame.topLeft() ||
                            frameOfWindow->topLeft() - windowInWindow->topLeft() == place->frame.topLeft();
    if (windowFrame) {
        field = field.intersected(*windowFrame);
        area = area.intersected(*windowFrame);
        if (field.isEmpty()) {
            orderOut();
            placed_.clear();
            return;
        }
    }
    // A line the text's own line breaks put below another line must be drawn lower than that
    // line: some fields give every line the first line's height, which would put the marks of
    // later lines on the first line's words.
    QHash<qint64, std::optional<QRectF>> lineEnds;
    const auto belowTheLineBefore = [&](qint64 start, const QRectF& firstLine) {
        qint64 before = std::min<qint64>(start, text_.size()) - 1;
        while (before >= 0 && !AX::isLineBreak(text_[before].unicode())) --before;
        while (before >= 0 && AX::isLineBreak(text_[before].unicode())) --before;
        if (before < 0) return true;
        if (!lineEnds.contains(before)) lineEnds.insert(before, ax_.bounds({before, 1}, *element_));
        const std::optional<QRectF> above = lineEnds.value(before);
        return !above || midY(firstLine) - midY(*above) >= above->height() / 2;
    };

    QList<QRectF> own;
    for (const QRect& window : FloatingLayers::ownWindows()) own << ax_.toCocoa(window);
    const auto truthful = [&](const QRectF& r) {
        // A line cut by the field's edge (a word scrolled partly out of view) would get its mark
        // on the edge, away from its word; one under the app's own window would be drawn over it.
        if (r.top() < area.top() || r.bottom() > area.bottom() || !r.intersects(area)) return false;
        for (const QRectF& window : own)
            if (window.intersects(r)) return false;
        return true;
    };

    QList<PlacedIssue> placed;
    // A field whose words are only misplaced still has positions.
    bool anyRects = !placeKnown;
    for (qsizetype i = 0; placeKnown && i < issues_.size(); ++i) {
        const Issue& issue = issues_[i];
        const QList<QRectF> lines = lineRects(ax_, {issue.start, issue.end - issue.start}, *element_);
        // A field that stops answering keeps what this layout placed so far, and the issues it
        // did not reach where the last layout put them; the next layout tries again.
        if (ax_.service().timeouts() != timeoutsBefore) {
            for (qsizetype j = i; j < issues_.size(); ++j)
                for (const PlacedIssue& before : placed_)
                    if (before.issue == issues_[j]) placed << before;
            anyRects = anyRects || !placed.isEmpty();
            break;
        }
        anyRects = anyRects || !lines.isEmpty();
        if (!lines.isEmpty() && !belowTheLineBefore(issue.start, lines.first())) continue;
        QList<QRectF> kept;
        for (const QRectF& line : lines) {
            const QRectF r = ax_.toCocoa(line);
            if (truthful(r)) kept << r.intersected(area);
        }
        if (!kept.isEmpty()) placed << PlacedIssue{issue, kept};
    }
    placed_ = placed;
    setMissing(!anyRects);
    if (!placed_.isEmpty()) {
        window_->setGeometry(ax_.fromCocoa(area).toAlignedRect());
        view_->setGeometry(QRect(QPoint(0, 0), window_->size()));
        view_->origin = area.topLeft();
        view_->placed = placed_;
        view_->update();
        window_->show();
        FloatingLayers::raise(*window_);
    } else {
        window_->hide();
    }
    badge_.update(static_cast<int>(issues_.size()), field, windowFrame,
                  [this, field, windowFrame](const QRectF& place) { return clearOfOtherContent(place, field, windowFrame); });
    if (badge_.isVisible())
        for (const QRectF& window : own)
            if (window.intersects(badge_.frame())) badge_.orderOut();
}

void OverlayController::findFieldWindow(const std::optional<AccessibleElement>& element) {
    const quint64 timeoutsBefore = ax_.service().timeouts();
    fieldWindow_ = element ? ax_.service().window(*element) : std::nullopt;
    windowUnanswered_ = ax_.service().timeouts() != timeoutsBefore;
}

bool OverlayController::clearOfOtherContent(const QRectF& place, const QRectF& field,
                                            const std::optional<QRectF>& window) {
    if (!element_ || !fieldWindow_) return true;
    if (judged_.field != field || judged_.window != window) judged_ = {field, window, {}};
    for (const auto& [judged, clear] : judged_.clear)
        if (judged == place) return clear;
    const quint64 timeoutsBefore = ax_.service().timeouts();
    const QRectF down = ax_.fromCocoa(place);
    const QRectF fieldDown = ax_.fromCocoa(field);
    // Its middle and, 2 points in, its corners: a check box is smaller than the badge.
    const QPointF points[] = {down.center(), down.topLeft() + QPointF(2, 2), down.topRight() + QPointF(-2, 2),
                              down.bottomLeft() + QPointF(2, -2), down.bottomRight() + QPointF(-2, -2)};
    bool clear = true;
    for (const QPointF& point : points) {
        const std::optional<AccessibleElement> there = ax_.service().elementAt(*fieldWindow_, point);
        if (!there || *there == *fieldWindow_ || *there == *element_) continue;
        // What the field stands in (a panel, a scroll pane, the page) holds nothing there.
        const std::optional<QRectF> frame = ax_.service().frame(*there);
        if (frame && frame->contains(fieldDown)) continue;
        clear = false;
        break;
    }
    // A window too busy to answer is judged again at the next layout.
    if (ax_.service().timeouts() != timeoutsBefore) return false;
    judged_.clear << std::pair{place, clear};
    return clear;
}

void OverlayController::hide() {
    issues_.clear();
    text_.clear();
    placed_.clear();
    element_.reset();
    layoutTimer_.stop();
    stillWork_.cancel();
    moving_ = false;
    orderOut();
    missingSinceMs_.reset();
    if (lacksPositions_) {
        lacksPositions_ = false;
        onPositionsChange();
    }
}

void OverlayController::setMissing(bool missing) {
    const bool before = lacksPositions_;
    if (missing) {
        const qint64 now = clock_.steadyMs();
        if (!missingSinceMs_) missingSinceMs_ = now;
        lacksPositions_ = now - *missingSinceMs_ >= kMissingAfterMs;
    } else {
        missingSinceMs_.reset();
        lacksPositions_ = false;
    }
    if (lacksPositions_ != before) onPositionsChange();
}

bool OverlayController::highlight(const std::optional<Issue>& issue) {
    view_->setHighlighted(issue);
    if (!issue) return false;
    return view_->placedMatch(*issue).has_value();
}

std::optional<Issue> OverlayController::issue(const QPointF& point) const {
    for (const PlacedIssue& p : placed_)
        for (const QRectF& r : p.rects)
            if (r.adjusted(-1, -3, 1, 3).contains(point)) return p.issue;
    return std::nullopt;
}

std::optional<QRectF> OverlayController::rect(const Issue& issue) const {
    for (const PlacedIssue& p : placed_)
        if (p.issue == issue) return p.rects.value(0);
    return std::nullopt;
}

QList<QRectF> OverlayController::lineRects(AX& ax, TextRange range, const AccessibleElement& element) {
    if (range.length <= 0) return {};
    const auto whole = ax.bounds(range, element);
    if (!whole) return {};
    if (range.length == 1) return {*whole};
    const auto first = ax.bounds({range.location, 1}, element);
    const auto last = ax.bounds({range.end() - 1, 1}, element);
    if (!first || !last) return {*whole};
    const qreal distance = std::abs(midY(*first) - midY(*last));
    const bool oneLine = first->height() <= 4 ? distance < 2 : distance < first->height() / 2;
    if (oneLine) {
        const qreal width = last->right() - first->left();
        return {QRectF(first->x(), first->y(), width <= 2 ? 2 : width, first->height())};
    }
    QList<QRectF> lines;
    const qint64 walked = std::min<qint64>(range.length, kMaxWalkedCharacters);
    for (qint64 i = range.location; i < range.location + walked; ++i) {
        const auto unit = ax.bounds({i, 1}, element);
        if (!unit || unit->width() <= 0) continue;
        if (!lines.isEmpty() && std::abs(midY(lines.last()) - midY(*unit)) < unit->height() / 2)
            lines.last() = lines.last().united(*unit);
        else
            lines << *unit;
    }
    if (lines.isEmpty()) return {*whole};
    return lines;
}

}  // namespace quillmore

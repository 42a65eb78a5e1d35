// The underlines of the focused field's issues where their words stand on screen: one
// transparent window that lets every click through, laid over the field, with a dotted or dashed
// mark under each issue and a soft pill under the one the card shows. The rectangles come from
// the accessibility service, one per text line, laid out again every 0.3 s while shown, and are
// kept only where they can be true: inside the part of the field its window shows, and below
// the lines the text's own line breaks put above them, and only while the application knows
// where its window's content stands. The
// overlay also answers which issue lies under the pointer, owns the count badge and notices
// fields that give no word positions at all. While the field's window moves, nothing is shown.
// Geometry is y-up screen coordinates.
#pragma once

#include "base/RepeatingTimer.h"
#include "checking/CheckingParts.h"
#include "engine/Models.h"
#include "platform/Accessibility.h"
#include "platform/Workspace.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class AX;
class Clock;
class Scheduler;

// One issue with its rectangles on screen, one per text line, clipped to the layout area.
struct PlacedIssue {
    Issue issue;
    QList<QRectF> rects;
    bool operator==(const PlacedIssue&) const = default;
};

// Draws the placed issues; rectangles are turned into the view's own coordinates through
// `origin`, the window's y-up origin.
class UnderlineView : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFadeTick{16};  // 60 a second
    static constexpr int kFadeSteps = 9;

    UnderlineView(Scheduler& scheduler, QWidget* parent = nullptr);

    QList<PlacedIssue> placed;
    QPointF origin;
    const std::optional<Issue>& highlighted() const { return highlighted_; }
    const QHash<Issue, double>& lit() const { return lit_; }
    // A new highlight fades in while the old one fades out.
    void setHighlighted(const std::optional<Issue>& issue);
    // The placed issue that is `issue`, else the nearest placed one with its words.
    std::optional<PlacedIssue> placedMatch(const Issue& issue) const;

    // Where the dots under a rectangle stand: the first and last touch its ends, 5 to 10 points
    // apart (one in the middle of a narrow one); on the line `baselineY`.
    static QList<QPointF> dotCentres(const QRectF& rect, qreal baselineY);
    // Where the marks and pills of the placed issues can fall, in the view's own coordinates.
    QRegion drawingArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fade();
    void tick();
    // A y-up screen rectangle in the view's own coordinates, y down.
    QRectF inView(const QRectF& screen) const;
    // How lit each placed issue is: the strongest highlight that matches it.
    QHash<Issue, double> glow() const;

    RepeatingTimer fadeTimer_;
    std::optional<Issue> highlighted_;
    QHash<Issue, double> lit_;
};

class OverlayController : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxIssues = 60;
    static constexpr std::chrono::milliseconds kLayoutInterval{300};
    static constexpr qint64 kMissingAfterMs = 2000;
    static constexpr int kMaxWalkedCharacters = 160;
    static constexpr std::chrono::milliseconds kStillFor{250};

    OverlayController(AX& ax, Clock& clock, Scheduler& scheduler, IssueBadge& badge, QObject* parent = nullptr);
    ~OverlayController() override;

    IssueBadge& badge() { return badge_; }
    std::function<void()> onBadgeClick = [] {};
    std::function<void()> onPositionsChange = [] {};
    // Where the focused window stands as the display server knows it, to judge the field's own
    // account of its window's place by.
    std::function<std::optional<WindowPlace>()> frontWindowPlace = [] { return std::optional<WindowPlace>(); };
    // The field has given no rectangle for any issue for 2 seconds.
    bool lacksPositions() const { return lacksPositions_; }

    // `text` is the field's text the issues were found in.
    void show(const QList<Issue>& issues, const std::optional<AccessibleElement>& element, const QString& text);
    void hide();
    void relayout();
    // While held a layout waits, and is made once at the release.
    void holdLayout(bool held);
    // The field's window moves or changes its size: the underlines and the badge go at once, as
    // the field's answers lag behind a window being dragged, and come back laid out again once
    // the window, knowing its place, has stood still for kStillFor.
    void windowMoved(bool placeKnown);
    // Makes `issue` the highlighted underline; true when it is placed on screen.
    bool highlight(const std::optional<Issue>& issue);
    // The first placed issue with a rectangle, grown a little, under `point`.
    std::optional<Issue> issue(const QPointF& point) const;
    // The first line's rectangle of the placed issue.
    std::optional<QRectF> rect(const Issue& issue) const;
    // One rectangle per line of the range (top-left screen coordinates).
    static QList<QRectF> lineRects(AX& ax, TextRange range, const AccessibleElement& element);

    const QList<PlacedIssue>& placed() const { return placed_; }
    const QList<Issue>& issues() const { return issues_; }
    QWidget* window() { return window_.get(); }
    UnderlineView* view() { return view_; }

private:
    void setMissing(bool missing);
    void orderOut();
    // Asks for the field's window, noting whether the application answered in time.
    void findFieldWindow(const std::optional<AccessibleElement>& element);
    // Whether a place of the badge outside the field (y-up) covers none of the field window's
    // other content: an object there is the window, the field or one round the field.
    bool clearOfOtherContent(const QRectF& place, const QRectF& field, const std::optional<QRectF>& window);

    AX& ax_;
    Clock& clock_;
    Scheduler& scheduler_;
    IssueBadge& badge_;
    std::unique_ptr<QWidget> window_;
    UnderlineView* view_;
    std::optional<AccessibleElement> element_;
    std::optional<AccessibleElement> fieldWindow_;
    bool windowUnanswered_ = false;  // the field's window was asked for and not told in time
    QList<Issue> issues_;
    QString text_;
    QList<PlacedIssue> placed_;
    RepeatingTimer layoutTimer_;
    ScheduledWork stillWork_;
    bool moving_ = false;
    bool layoutHeld_ = false;
    bool layoutWaiting_ = false;
    bool lacksPositions_ = false;
    std::optional<qint64> missingSinceMs_;
    // The places judged for the badge, for the field and window frames they were judged in: what
    // stands by the field stays while those do.
    struct JudgedPlaces {
        QRectF field;
        std::optional<QRectF> window;
        QList<std::pair<QRectF, bool>> clear;
    };
    JudgedPlaces judged_;
};

}  // namespace quillmore

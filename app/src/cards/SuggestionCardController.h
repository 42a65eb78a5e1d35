// The issue card: shown under an underline (or the badge, or the caret), kept inside the screen,
// following the field's issues, turning an accepted issue into a fixed row with Undo for 3 s,
// scrolling past a height limit, dragged by its body, and hidden. Rectangles are y-up screen
// coordinates (origin at the bottom left of the primary screen), like the checking code's.
#pragma once

#include "cards/CardItems.h"
#include "cards/OpenCard.h"
#include "cards/SuggestionCard.h"
#include "ui/Motion.h"
#include "ui/WindowPlacement.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class CardList;
class CardPanel;
class ExplainStore;
class InputMonitor;
class Scheduler;
class Settings;

class SuggestionCardController final : public QObject, public SuggestionCard {
    Q_OBJECT

public:
    static constexpr int kFixedRowMs = 3000;
    // How long a fixed row offers Undo: 3 s, or the seconds QUILLMORE_UNDO_SECONDS gives (a
    // positive number up to an hour), for tests whose clicks may take longer than 3 s on a busy
    // machine. fixedRowMsFrom reads that value; anything else keeps 3 s.
    static int fixedRowMs();
    static int fixedRowMsFrom(const QString& seconds);
    static constexpr qreal kGap = 6;          // between the anchor and the card
    static constexpr qreal kMargin = 4;       // kept from the visible frame's sides

    // A screen in y-up coordinates: its whole frame and the part windows may use.
    using Screen = WindowPlacement::Screen;
    struct Services {
        const Settings& settings;
        Scheduler& scheduler;
        InputMonitor& input;  // the pointer, for drags
        ExplainStore& explain;
        std::function<QList<Screen>()> screens;
        std::function<qreal()> primaryScreenHeight;
        OpenCard& openCard;
    };

    explicit SuggestionCardController(Services services, QObject* parent = nullptr);
    ~SuggestionCardController() override;

    bool isShown() const override;
    const QList<Issue>& shownIssues() const override { return shownIssues_; }
    const QList<FixedRow>& fixed() const override { return fixed_; }
    QRectF anchor() const override { return anchor_; }
    QRectF frame() const override;
    void show(const QList<Issue>& issues, const QRectF& anchor) override;
    void update(const QList<Issue>& issues) override;
    void hide() override;
    std::optional<FixedRow> markFixed(const Issue& issue, const QString& replacement,
                                      std::shared_ptr<FixHandle> handle) override;
    void withdrawFixed(const QUuid& id) override;
    void failFixed(const QUuid& id, const QString& why) override;
    void setRows(bool animated);

    CardPanel& panel() { return *panel_; }
    CardList* list() const { return list_; }
    const PanelMotion& motion() const { return motion_; }
    bool isMoved() const { return moved_; }

    // Where a card of `size` goes under `anchor`: 6 points below it, above it when it would pass
    // the visible frame's bottom, and 4 points inside the frame's sides.
    static QPointF placement(const QRectF& anchor, const QSizeF& size, const std::optional<QRectF>& visible);
    // The list's height limit on a visible frame: 5 points under the larger of 240 and 60 % of
    // its height, when the rows are taller than that.
    static std::optional<int> heightLimit(qreal natural, const QRectF& visible);
    // Where a drag leaves the card: 60 points of its width and 40 of its height stay on screen,
    // and its top never rises above the visible frame.
    static QPointF dragClamp(QPointF origin, const QSizeF& size, const QRectF& visible);
    // The drag callback of the list.
    void drag(bool ended);

private:
    void commitFixed();
    void refit(bool shrink);
    void updateScrolling(const std::optional<Screen>& screen);
    void scheduleRefits(bool shrinkFirst, int laterMs);
    std::optional<Screen> screenOf(const QRectF& rect) const;
    std::optional<Screen> mainScreen() const;
    void setFrame(const QRectF& frame);

    Services services_;
    std::unique_ptr<CardPanel> panel_;
    CardList* list_ = nullptr;
    PanelMotion motion_;
    QList<Issue> shownIssues_;
    QRectF anchor_;
    bool moved_ = false;
    struct DragStart {
        QPointF pointer;
        QPointF origin;
    };
    std::optional<DragStart> dragStart_;
    QList<FixedRow> fixed_;
};

}  // namespace quillmore

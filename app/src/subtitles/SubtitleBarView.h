// The caption bar's content: a dark rounded box with the last finished caption lines, word by
// word, and the line still being recognised; above it, while the pointer is over the bar or
// something needs saying, a pill-shaped toolbar with the sound dot, a status or hint, the source
// chooser, the settings button and the close button. Lines may start with a speaker chip and
// carry the speaker-debug reasons. Clicking a word, Shift-clicking or dragging across words asks
// for their meaning; while the pointer is over the captions new lines are held back.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QUuid>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace quillmore {

class SubtitleBarButton;
class SubtitleSettings;
class SubtitlesModel;

class SubtitleBarView : public QWidget {
    Q_OBJECT

public:
    // `controls`: whether the toolbar shows from the start, as it does while hovered.
    SubtitleBarView(SubtitlesModel& model, SubtitleSettings& settings, bool controls, QWidget* parent = nullptr);

    // What the view shows now, from the model and settings.
    void refresh();
    // The drawn bar (toolbar and caption box) in the view's coordinates; empty when nothing shows.
    QRect drawnRect() const;

    // The word at `point` among a line's word frames: one whose frame, widened by 3 left and
    // right and 2 above and below, holds it; else, unless `exact`, the nearest by dx + 2·dy.
    static std::optional<int> wordAt(const QList<QRectF>& frames, QPointF point, bool exact);
    // The chip's text and colours for a voice: "🦊 Person 1" on #FF7A9A, "…" without one.
    static QString chipText(std::optional<int> voice);
    static QColor chipColor(std::optional<int> voice);
    // The toolbar's status text and dot colour for the model's state.
    static QString statusText(const SubtitlesModel& model);
    static QColor dotColor(const SubtitlesModel& model);
    static bool showsStatus(const SubtitlesModel& model);
    // "2 new lines waiting. Move the mouse away to continue."
    static QString waitingText(int count);

    bool isToolbarShown() const;
    bool isCaptionBoxShown() const;
    bool isHovering() const { return hovering_; }
    // The word widgets of a line, in order; empty for a line not shown.
    QList<QWidget*> wordsOf(const QUuid& line) const;
    QWidget* chipOf(const QUuid& line) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Row;
    class Words;
    friend class Words;
    void setHovering(bool hovering);
    void layoutStack();

    SubtitlesModel& model_;
    SubtitleSettings& settings_;
    bool hovering_;
    bool dragging_ = false;  // a drag across words is under way
    std::optional<QPoint> moveFrom_;  // a drag of the window: where it began, in global points

    QWidget* stack_;
    QWidget* toolbar_;
    QWidget* dot_;
    QLabel* statusLabel_;
    QWidget* hint_;
    SubtitleBarButton* source_;
    SubtitleBarButton* gear_;
    QWidget* box_;
    QLabel* speakerDebug_;
    QVBoxLayout* rows_;
    QLabel* waiting_;
    QLabel* partial_;
    QHash<QUuid, Row*> rowById_;
};

}  // namespace quillmore

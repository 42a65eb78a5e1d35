// The explain button: after the user selects text with the mouse in another application (a
// drag, a double or triple click) or selects all with Ctrl+A, a small button appears by the
// pointer or the selection's end for four seconds; a click on it opens the explain card.
// Rectangles and points are y-up screen coordinates. Main thread only.
#pragma once

#include "cards/ExplainController.h"
#include "platform/InputMonitor.h"
#include "platform/Scheduler.h"
#include "ui/Motion.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;

namespace quillmore {

class Settings;
class Workspace;

// The focused field's selection as the button reads it.
class FieldSelection {
public:
    struct Geometry {
        bool hasRange = false;                // a selected range longer than 0
        std::optional<QRectF> lastCharacter;  // of the selection
        std::optional<QRectF> field;
    };
    virtual ~FieldSelection() = default;
    // The focused field's selected text; none without a field or a selection.
    virtual std::optional<QString> selectedText() = 0;
    virtual Geometry geometry() = 0;
    // The sentence around the selection; may be empty.
    virtual QString context() = 0;
};

struct ExplainButtonServices {
    Settings& settings;
    InputMonitor& input;
    Scheduler& scheduler;
    Workspace& workspace;
    FieldSelection& field;
    std::function<QList<ExplainScreen>()> screens;
    std::function<std::optional<QString>()> shortcutLabel;
    qint64 ownPid = 0;
};

class ExplainButtonController : public QObject {
    Q_OBJECT

public:
    explicit ExplainButtonController(ExplainButtonServices services, QObject* parent = nullptr);
    ~ExplainButtonController() override;

    // Called with the selection's text, its context and the button's frame after a click.
    std::function<void(const QString&, const QString&, const QRectF&)> onExplain =
        [](const QString&, const QString&, const QRectF&) {};

    // Starts watching the mouse and the keyboard; once.
    void start();
    void hide();

    QWidget* panel() const { return panel_.get(); }
    PanelMotion& motion() { return motion_; }
    bool isShown() const { return panel_->isVisible() && !motion_.isHiding(); }
    QRectF frame() const { return frame_; }
    // What the shown button explains.
    const std::optional<std::pair<QString, QString>>& selection() const { return selection_; }
    // The button, while it is shown.
    QAbstractButton* button() const;

    // Where a selection ends on screen: the right and bottom edges of its last character, the
    // field's bottom-left corner when that character lies outside the field, the field's
    // bottom-right corner when the character cannot be measured; none without either.
    static std::optional<QPointF> selectionEnd(const FieldSelection::Geometry& geometry);
    // The frame of a button of `size` at the point `p` on `screens`.
    static QRectF place(const QPointF& p, const QSizeF& size, const QList<ExplainScreen>& screens);
    // Offered for this selected text: trimmed, 1 to 800 characters, with a letter.
    static bool worthExplaining(const QString& trimmed);

    static constexpr std::chrono::milliseconds kReadDelay{120};
    // How long a gesture's selection is asked for again, every kReadDelay, while the field shows
    // none yet: a busy application makes it late, and a busy accessibility bus answers late.
    static constexpr std::chrono::milliseconds kSelectionWait{3000};
    static constexpr int kSelectionReads = int(kSelectionWait / kReadDelay);
    static constexpr std::chrono::milliseconds kHideDelay{4000};
    static constexpr qreal kDragSlop = 4;
    static constexpr qsizetype kMaxCharacters = 800;

private:
    bool enabled();
    void mouseDown();
    void mouseUp(int clickCount);
    void keyDown(const KeyPress& press);
    // Reads the selection after kReadDelay, and again until it is there or kSelectionWait ends.
    void readSoon(std::function<QPointF()> where, bool dragged, int tries);
    // Shows the button at `where` for the selection; false while the field has none yet.
    bool read(const std::function<QPointF()>& where, bool dragged);
    void show(const QPointF& at);
    void scheduleHide();
    QPointF pointer();

    ExplainButtonServices services_;
    std::unique_ptr<QWidget> panel_;
    PanelMotion motion_;
    std::vector<InputMonitor::Token> monitors_;
    QPointF downPoint_;
    std::optional<QString> selectionAtDown_;
    std::optional<std::pair<QString, QString>> selection_;
    ScheduledWork hideWork_;
    ScheduledWork readWork_;
    bool hovering_ = false;
    QRectF frame_;
};

}  // namespace quillmore

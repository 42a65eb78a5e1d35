// The pieces the setup's steps share: the step title and its explanation, the button row with its
// Back link, the round marker of a step or task (done, current, ahead), a button whose content is
// a row of views over a painted surface, a page made again at each change, and emptying a rebuilt
// part.
#pragma once

#include "onboarding/SetupModel.h"
#include "preferences/Theme.h"
#include "ui/Controls.h"

#include <QBoxLayout>
#include <QLabel>

#include <functional>

class QPainter;

namespace quillmore {

class DefaultAction;

namespace setupparts {

// 20-point heavy.
QLabel* title(const QString& text);
// 13-point medium in the soft ink, wrapping.
QLabel* explanation(const QString& text);
// The button row of a step: its items 10 points apart, centred vertically.
QHBoxLayout* buttonRow();
StickerButton* button(const QString& text, bool primary);
// Puts the Back link to the step before at the head of a button row, pushing what follows to
// the row's end.
void addBack(QBoxLayout* row, SetupModel& model);
// Takes everything out of `layout` and deletes it later, so a button may delete its own row.
void clear(QLayout* layout);

// A done step or task: a mint disc with a check mark; the current one: a butter disc in an ink
// ring; one ahead: a ring of soft ink.
void paintMarker(QPainter& painter, const QRectF& rect, bool current, bool done);

class Marker : public QWidget {
    Q_OBJECT

public:
    Marker(bool current, bool done, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {18, 18}; }
    bool isCurrent() const { return current_; }
    bool isDone() const { return done_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool current_;
    bool done_;
};

// A pressable button laid out like a view: its content is `layout()`, drawn over `surface`.
// Selected buttons read as checked to assistive tools.
class SurfaceButton : public PressableButton {
    Q_OBJECT

public:
    using Surface = std::function<void(QPainter&, const QRectF&)>;
    SurfaceButton(PressableStyle style, Surface surface, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }

protected:
    void paintContent(QPainter& painter, const QRectF& rect) override;
    void nextCheckState() override {}

private:
    Surface surface_;
};

// A step's page made again from the model at each of its changes and each change of appearance.
class RebuiltPage : public QWidget {
    Q_OBJECT

public:
    explicit RebuiltPage(SetupModel& model, QWidget* parent = nullptr);

protected:
    // Fills page() anew; a page's own constructor calls refresh() once it is made.
    virtual void build() = 0;
    void refresh();
    QVBoxLayout* page() const { return page_; }

    SetupModel& model_;

private:
    QVBoxLayout* page_;
};

// The face of the setup's stickers: the plate `drop` below, the face in `fill`, the ink border.
SurfaceButton::Surface stickerSurface(DynamicColor fill, qreal radius, qreal drop, qreal border);

}  // namespace setupparts
}  // namespace quillmore

// The content of the lesson window: while the lesson's exercises run, the practice view of its
// own practice session; otherwise one screen for the phase: the loading screen with its running
// timer, the failure with a retry, the lesson itself (title, explanation, tips and the learner's
// own mistakes) and the summary. Every button calls the lesson model or closes the window.
#pragma once

#include "lessons/LessonModel.h"
#include "practice/PracticeView.h"
#include "ui/Controls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace quillmore {

class Clock;
class DefaultAction;
class ModelState;
class RepeatingTimer;
class Scheduler;

class LessonView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 540;

    // `close` closes the window the view is in.
    LessonView(LessonModel& model, ModelState& modelState, Clock& clock, Scheduler& scheduler,
               std::function<void()> close, QWidget* parent = nullptr);
    ~LessonView() override;

    PracticeView& practiceView() { return *practiceView_; }
    // The buttons Return and Escape press now; none when the key does nothing.
    QAbstractButton* defaultButton() const;
    QAbstractButton* cancelButton() const;
    // The loading screen's bar and its seconds; none on the other screens.
    StickerProgress* loadingBar() const { return loadingBar_; }
    QLabel* elapsedLabel() const { return elapsed_; }

    // The loading bar after `seconds` of waiting: full in 25 s, but held at 0.95.
    static qreal loadingValue(qreal seconds);
    // The seconds cut to a whole number: "12 s".
    static QString elapsedText(qreal seconds);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    void tick();

    LessonModel& model_;
    ModelState& modelState_;
    Clock& clock_;
    std::function<void()> close_;
    QStackedLayout* stack_;
    QWidget* page_;
    PracticeView* practiceView_;
    DefaultAction* actions_;
    std::unique_ptr<RepeatingTimer> timer_;
    QPointer<QWidget> content_;
    QPointer<StickerProgress> loadingBar_;
    QPointer<QLabel> elapsed_;
};

}  // namespace quillmore

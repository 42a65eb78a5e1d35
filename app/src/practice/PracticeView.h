// The content of the practice window and of a lesson's exercise phase: one practice session as
// the model has it. A spinner while the session loads, the empty state, each exercise (header,
// progress, card, feedback and buttons) and the summary. It is built again on every change of
// the model's state; typing and hovering only touch the pieces they change.
#pragma once

#include "practice/ExerciseCards.h"
#include "practice/PracticeModel.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace quillmore {

class DefaultAction;

class PracticeView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 540;

    // `close` closes the window the view is in (the empty state and the summary offer it).
    PracticeView(PracticeModel& model, std::function<void()> close, QWidget* parent = nullptr);

    PracticeModel& model() { return model_; }
    std::optional<qsizetype> hoveredWord() const { return hover_.word(); }
    // The button Return presses now; none when Return does nothing.
    QAbstractButton* defaultButton() const;
    // How often the content was built, for the benchmarks.
    int builds() const { return builds_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    QWidget* exerciseView(const Exercise& exercise);
    QWidget* card(const Exercise& exercise);
    QLayout* buttonRow(const Exercise& exercise);
    void followInput();

    PracticeModel& model_;
    std::function<void()> close_;
    WordHover hover_;
    DefaultAction* defaultAction_;
    QPointer<QWidget> content_;
    QPointer<QAbstractButton> check_;
    std::optional<PracticeModel::Phase> shownPhase_;
    qsizetype shownIndex_ = -1;
    int builds_ = 0;
};

}  // namespace quillmore

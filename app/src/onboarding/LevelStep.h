// The setup's second step: five level cards to pick the closest from, or, while the level check
// runs, the check in their place. The choice is the model's level; Continue saves it.
#pragma once

#include "onboarding/SetupModel.h"
#include "onboarding/SetupParts.h"

#include <QWidget>

#include <functional>

namespace quillmore {

class DefaultAction;

class LevelStep : public setupparts::RebuiltPage {
    Q_OBJECT

public:
    LevelStep(SetupModel& model, DefaultAction& defaultAction, QWidget* parent = nullptr);

protected:
    void build() override;

private:
    void showCards();

    DefaultAction& defaultAction_;
};

// The level check's pages: a question with its three options, or the result.
class LevelCheckView : public QWidget {
    Q_OBJECT

public:
    LevelCheckView(SetupModel& model, DefaultAction& defaultAction, QWidget* parent = nullptr);

    // "1-MINUTE CHECK · 3 OF 6".
    static QString header(const LevelCheck& check);
    // "You got 4 of 6 right".
    static QString score(const LevelCheck& check);

private:
    void showQuestion(const LevelCheck& check);
    void showResult(const LevelCheck& check);
    void change(const std::function<void(LevelCheck&)>& edit);

    SetupModel& model_;
    DefaultAction& defaultAction_;
};

}  // namespace quillmore

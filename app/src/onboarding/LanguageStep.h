// The setup's first step: the learner's native language, picked from the fifteen languages with
// notes, typed in, or English; a preview of the hints it brings, and explaining in it too.
// The search text is the step's own and starts empty each time the step is made; the choice
// lives in the setup model and is saved only by Continue.
#pragma once

#include "onboarding/SetupModel.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace quillmore {

class DefaultAction;
class ModelState;

// What the language step shows for the model and the search text.
namespace LanguageChoices {

// The fifteen languages, by English name, in the order of the list.
const QStringList& supported();
// The languages listed: the computer's first, then filtered by the search.
QStringList matches(const SetupModel& model, const QString& query);
// A typed-in language that is already the choice.
std::optional<QString> customLanguage(const SetupModel& model);
// A typed-in language that could become the choice.
std::optional<QString> typed(const QString& query);
bool isSelected(const SetupModel& model, const QString& english);
// The note that the computer's language is picked, while it is.
std::optional<QString> computerNote(const SetupModel& model);
QString detail(const SetupModel& model, const QString& english);
QString hint(const SetupModel& model);
// What the language is for, under the title; translating needs the AI model.
QString explanation(bool modelReady);
QString checkboxLabel(const SetupModel& model);

}  // namespace LanguageChoices

class LanguageStep : public QWidget {
    Q_OBJECT

public:
    LanguageStep(SetupModel& model, const ModelState& modelState, DefaultAction& defaultAction,
                 QWidget* parent = nullptr);
    QLineEdit* search() const { return search_; }

private:
    void refresh();

    SetupModel& model_;
    DefaultAction& defaultAction_;
    QLineEdit* search_;
    QVBoxLayout* note_;
    QVBoxLayout* list_;
    QScrollArea* scroll_;
    QVBoxLayout* bottom_;
};

}  // namespace quillmore

// The feedback card under a graded exercise: correct or not, the engine's note and explanation,
// and when the exercise comes back.
#pragma once

#include "engine/Models.h"
#include "practice/PracticeModel.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace quillmore::FeedbackView {

QString title(const Grade& grade, const std::optional<QString>& chosen);
// The note shown under the title; none for an empty note or the bare "Correct.".
std::optional<QString> note(const Grade& grade);
// When a missed exercise comes back; none for a right answer, a lesson's exercise, or an answer
// the engine never graded (it was not scheduled again).
std::optional<QString> returnLine(const Exercise& exercise, const Grade& grade, bool wasGraded);

QWidget* make(const Exercise& exercise, const Grade& grade, const PracticeModel& model);

}  // namespace quillmore::FeedbackView

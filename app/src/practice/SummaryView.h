// The two screens that end or replace a session: the summary (score badge, what to review, and
// "Practice more" or "Done") and the empty state when the engine had nothing to practise.
#pragma once

#include "core/Models.h"
#include "practice/PracticeModel.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quillmore::SummaryView {

// "7/10": right answers against the exercises of the session.
QString score(const PracticeModel& model);
QString verdict(const PracticeModel& model);
// The empty state's line on what the learner is working on; none without a profile or with
// nothing being learnt.
std::optional<QString> learningLine(const std::optional<Profile>& profile);

// Each fills `view` (a vertical stack is set on it) and returns the button Return presses.
QAbstractButton* doneView(QWidget& view, PracticeModel& model, const std::function<void()>& close);
QAbstractButton* emptyView(QWidget& view, const PracticeModel& model, const std::function<void()>& close);

}  // namespace quillmore::SummaryView

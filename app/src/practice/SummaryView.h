// The two screens that end or replace a session: the summary (score badge, what to review, and
// "Practice more" or "Done") and the empty state when the engine had nothing to practise.
#pragma once

#include "engine/Models.h"
#include "practice/PracticeModel.h"
#include "preferences/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QList>
#include <QString>
#include <QVBoxLayout>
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

// The score ("3/5") on a butter disc with an ink ring and its drop, tilted a little, over
// "correct".
QWidget* scoreBadge(const QString& score);
// The narrow capsule in a category's strong colour at the left of a review or correction row.
QWidget* categoryCapsule(DynamicColor fill);

// The summary's top: the score badge beside the title and the verdict under it.
QHBoxLayout* scoreHeader(const QString& score, const QString& title, const QString& verdict);
// "To review" over the cards in a scroll area that takes the room left; with no cards, only that
// room.
void addReview(QVBoxLayout& stack, const QList<QWidget*>& cards);

// Each fills `view` (a vertical stack is set on it) and returns the button Return presses.
QAbstractButton* doneView(QWidget& view, PracticeModel& model, const std::function<void()>& close);
QAbstractButton* emptyView(QWidget& view, const PracticeModel& model, const std::function<void()>& close);

}  // namespace quillmore::SummaryView

// The insights tab of the progress window: the learner profile as one column. The week's line
// with the practice button, four number tiles, and the cards that have something to show: focus
// areas with their lessons, recurring mistakes, clarity, the words the learner leans on, the kinds
// of mistake, the suggestions the learner usually rejects (each category can be muted or turned on
// again from there) and the applications the mistakes are made in.
#pragma once

#include "preferences/Theme.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

namespace quillmore {

class ProgressModel;
class Settings;
class Workspace;

namespace InsightsTab {

inline constexpr const char* emptyText = "No data yet. Accept a few suggestions while you write and your profile appears here.";

struct Built {
    QWidget* tab;
    QAbstractButton* practice;  // the window's default button; none without a profile
};
// `vocabulary`, the "Words you lean on" card, is placed in the tab when it has a profile to show;
// the card loads its own data.
Built make(ProgressModel& model, Settings& settings, Workspace& workspace, QWidget* vocabulary);

// The header button: "Practice" with nothing due, else "Practice now · 3".
QString practiceTitle(qint64 due);
// The name an application is listed under: its installed name, else its identifier as it stands.
QString appName(const QString& identifier, Workspace& workspace);
// The fill of the tag of the application at `position` in the list.
DynamicColor appFill(qsizetype position);

}  // namespace InsightsTab
}  // namespace quillmore

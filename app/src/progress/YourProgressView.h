// The top view of the progress window: the two tab pills over the tab shown, each tab in a
// scroll area of its own. The insights tab follows the profile and the muted categories (its
// vocabulary card asks for the words the learner leans on with each profile), the history tab
// the statistics; Return presses the insights tab's practice button.
#pragma once

#include "progress/ProgressModel.h"
#include "progress/TabPill.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QWidget>

namespace quillmore {

class DefaultAction;
class Settings;
class VocabInsightsSection;
class Workspace;

class YourProgressView : public QWidget {
    Q_OBJECT

public:
    using Tab = ProgressTab;
    static constexpr int kWidth = 680;
    static constexpr int kHeight = 640;

    YourProgressView(ProgressModel& model, Settings& settings, Workspace& workspace, QWidget* parent = nullptr);

    TabPill* pill(Tab tab) const { return tab == Tab::insights ? insightsPill_ : historyPill_; }
    QScrollArea* scrollArea(Tab tab) const { return tab == Tab::insights ? insightsScroll_ : historyScroll_; }
    VocabInsightsSection& vocabulary() const { return *vocabulary_; }
    // The button Return presses now; none when Return does nothing.
    QAbstractButton* defaultButton() const;

    // Builds the tab again from the model, as a change of its data does.
    void rebuildInsights();
    void rebuildHistory();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showTab();

    ProgressModel& model_;
    Settings& settings_;
    Workspace& workspace_;
    TabPill* insightsPill_;
    TabPill* historyPill_;
    QStackedWidget* tabs_;
    QScrollArea* insightsScroll_;
    QScrollArea* historyScroll_;
    QPointer<QAbstractButton> practice_;
    DefaultAction* defaultAction_;
    // The "Words you lean on" card, kept across the insights tab's rebuilds; it loads once when
    // first shown and again with every later profile.
    VocabInsightsSection* vocabulary_;
    bool vocabularyPlaced_ = false;
};

}  // namespace quillmore

// The setup window's rail: the steps of this run in their two sections, each marked current,
// done or ahead, with the answer of a done step; a click goes back to any step reached so far.
#pragma once

#include "onboarding/SetupModel.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace quillmore {

class ModelDownload;

class SetupRail : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 238;
    struct Section {
        const char* title;
        QList<SetupModel::Step> steps;
    };
    static const QList<Section>& sections();
    static QString title(SetupModel::Step step);
    // The answer shown under a done step's title.
    static std::optional<QString> answer(const SetupModel& model, SetupModel::Step step);
    // A step left without an answer: the language step passed with none chosen. It shows
    // "Skipped" in place of the tick.
    static bool skipped(const SetupModel& model, SetupModel::Step step);

    // `download`: the model download whose card the rail shows; none shows none.
    SetupRail(SetupModel& model, ModelDownload* download, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();

    SetupModel& model_;
    QVBoxLayout* rows_;
};

}  // namespace quillmore

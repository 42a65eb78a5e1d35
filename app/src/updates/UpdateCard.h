// The menu panel's card of an update that a scheduled check found: "Quillmore <version> is
// available", a line on what to do, and the Update action, which asks the updater to show it.
// Hidden while no update waits.
#pragma once

#include <QWidget>

class QLabel;

namespace quillmore {

class LinkAction;
class Updater;

class UpdateCard : public QWidget {
    Q_OBJECT

public:
    explicit UpdateCard(Updater& updater, QWidget* parent = nullptr);

    QString headline() const;
    LinkAction* updateAction() const { return update_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();

    Updater& updater_;
    QLabel* headline_;
    QLabel* detail_;
    LinkAction* update_;
};

}  // namespace quillmore

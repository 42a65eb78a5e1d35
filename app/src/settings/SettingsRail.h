// The settings window's rail: the three groups of panes, a row for each pane with its icon chip
// and title, the selected one standing on a sticker. Clicking a row chooses its pane.
#pragma once

#include "preferences/SettingsPane.h"
#include "ui/Controls.h"

#include <QList>
#include <QWidget>

namespace quillmore {

class SettingsModel;

class SettingsRail : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 222;

    class Row : public PressableButton {
    public:
        Row(SettingsPane pane, QWidget* parent);
        SettingsPane pane() const { return pane_; }
        bool isSelected() const { return isChecked(); }
        QSize sizeHint() const override;

    protected:
        void paintContent(QPainter& painter, const QRectF& rect) override;
        // The model decides the selection, not the click.
        void nextCheckState() override {}

    private:
        SettingsPane pane_;
    };

    explicit SettingsRail(SettingsModel& model, QWidget* parent = nullptr);
    const QList<Row*>& rows() const { return rows_; }
    Row* row(SettingsPane pane) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void select();

    SettingsModel& model_;
    QList<Row*> rows_;
};

}  // namespace quillmore

// The settings window's content, 800 × 620 points: the rail, a 2-point rule, and the chosen
// pane's title, caption and card, whose grouped form scrolls. Choosing another pane builds a
// fresh form, so its scroll position and its sections' passing state start anew.
#pragma once

#include "settings/SettingsPaneContent.h"

#include <QWidget>

class QScrollArea;
class QStyle;

namespace quillmore {

class SettingsCaption;
class SettingsModel;
class SettingsRail;
class Sticker;

class SettingsView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 620;

    SettingsView(SettingsModel& model, SettingsServices services, QWidget* parent = nullptr);

    SettingsRail* rail() const { return rail_; }
    SettingsCaption* title() const { return title_; }
    SettingsCaption* caption() const { return caption_; }
    // The form of the pane shown.
    QWidget* form() const { return form_; }
    QScrollArea* scrollArea() const { return scroll_; }

    // The form's palette in the current appearance, for the standard controls.
    static QPalette formPalette();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPane();

    SettingsModel& model_;
    SettingsServices services_;
    SettingsRail* rail_;
    SettingsCaption* title_;
    SettingsCaption* caption_;
    Sticker* card_;
    QScrollArea* scroll_;
    QWidget* form_ = nullptr;
    QStyle* boxStyle_;
};

}  // namespace quillmore

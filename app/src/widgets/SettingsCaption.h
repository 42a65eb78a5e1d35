// The small explanatory text of the settings window's rows, in a colour the caller picks.
#pragma once

#include "preferences/Theme.h"

#include <QLabel>

namespace quillmore {

class SettingsCaption : public QLabel {
    Q_OBJECT

public:
    // The text is shown as it is, wrapping onto as many lines as it needs.
    SettingsCaption(const QString& text, DynamicColor color, QWidget* parent = nullptr);
    DynamicColor color() const { return color_; }
    void setColor(DynamicColor color) {
        color_ = color;
        update();
    }

protected:
    // The colour is taken from the appearance at each drawing, so it follows light and dark.
    void paintEvent(QPaintEvent* event) override;

private:
    DynamicColor color_;
};

}  // namespace quillmore

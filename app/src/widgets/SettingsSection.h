// One section of the settings window's grouped form: a header (its title, and a control at its
// trailing end when the section has one), the rows in a grouped box, and a caption under the box.
// The row shapes every section uses are here too: a switch labelled by a settings label, and a
// label or caption with a control at the trailing edge.
#pragma once

#include "preferences/Theme.h"

#include <QWidget>

#include <optional>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;

namespace quillmore {

class Settings;
class SettingsCaption;
class SettingsLabel;

class SettingsSection : public QWidget {
    Q_OBJECT

public:
    // An empty title leaves the section without a header.
    explicit SettingsSection(const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* rows() const { return rows_; }
    // Placed at the header's trailing end.
    void setAccessory(QWidget* accessory);
    void setFooter(const QString& text, DynamicColor color = Theme::inkSoft);
    SettingsCaption* header() const { return header_; }
    SettingsCaption* footer() const { return footer_; }

    // A switch at the trailing edge of `label`, named for the label's title.
    QCheckBox* addToggle(SettingsLabel* label);
    // `label`, flexible space, then `control` at the trailing edge.
    QHBoxLayout* addRow(QWidget* label, QWidget* control);

private:
    QHBoxLayout* headerRow_;
    SettingsCaption* header_;
    QGroupBox* box_;
    QVBoxLayout* rows_;
    SettingsCaption* footer_ = nullptr;
};

// Keeps `toggle` on the stored Boolean under `key` (also when another part of the app changes
// it) and stores every click at once.
void bindToggle(QCheckBox* toggle, Settings& settings, const QString& key, bool (Settings::*get)() const,
                void (Settings::*set)(bool));

}  // namespace quillmore

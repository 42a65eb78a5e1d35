// The section's parts in one column; the look of the box comes from the form's style.
#include "widgets/SettingsSection.h"

#include "preferences/Settings.h"
#include "widgets/SettingsCaption.h"
#include "widgets/SettingsLabel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillmore {

SettingsSection::SettingsSection(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    headerRow_ = new QHBoxLayout;
    headerRow_->setContentsMargins(4, 0, 4, 0);
    header_ = new SettingsCaption(title, Theme::inkSoft, this);
    header_->setWordWrap(false);
    header_->setFont(Theme::roundedFont(13, Theme::Weight::bold));
    // Only the title is hidden; the header row remains, so an accessory can be placed in a section
    // without a title.
    header_->setVisible(!title.isEmpty());
    headerRow_->addWidget(header_, 0, Qt::AlignVCenter);
    headerRow_->addStretch(1);
    column->addLayout(headerRow_);
    box_ = new QGroupBox(this);
    rows_ = new QVBoxLayout(box_);
    rows_->setSpacing(12);
    column->addWidget(box_);
}

void SettingsSection::setAccessory(QWidget* accessory) {
    accessory->setParent(this);
    // Added after the stretch, which pushes it to the trailing end; a second accessory would
    // follow the first.
    headerRow_->addWidget(accessory, 0, Qt::AlignVCenter);
}

void SettingsSection::setFooter(const QString& text, DynamicColor color) {
    // The first call makes the footer and puts it last in the column, under the box; later calls
    // reuse it and change only text and colour. The cast relies on the constructor having
    // installed a QVBoxLayout.
    if (!footer_) {
        footer_ = new SettingsCaption(text, color, this);
        footer_->setContentsMargins(4, 0, 4, 0);
        static_cast<QVBoxLayout*>(layout())->addWidget(footer_);
    }
    footer_->setText(text);
    footer_->setColor(color);
}

QCheckBox* SettingsSection::addToggle(SettingsLabel* label) {
    auto* toggle = new QCheckBox(box_);
    toggle->setAccessibleName(label->title());
    addRow(label, toggle);
    return toggle;
}

QHBoxLayout* SettingsSection::addRow(QWidget* label, QWidget* control) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    label->setParent(box_);
    // The stretch of 1 gives the label all spare width, which keeps the control at the trailing
    // edge. With a null control the row holds the label alone, and the caller can add to the
    // returned layout.
    row->addWidget(label, 1);
    if (control) {
        control->setParent(box_);
        row->addWidget(control, 0, Qt::AlignVCenter);
    }
    rows_->addLayout(row);
    return row;
}

void bindToggle(QCheckBox* toggle, Settings& settings, const QString& key, bool (Settings::*get)() const,
                void (Settings::*set)(bool)) {
    const auto show = [toggle, &settings, get] {
        // Keeps setChecked from emitting toggled, so a refresh from the store is not taken for a
        // change by the user.
        const QSignalBlocker quiet(toggle);
        toggle->setChecked((settings.*get)());
    };
    show();
    // clicked comes from the user's action and not from setChecked, so showing a stored value
    // never writes it back. `settings` is held by reference and must outlive the toggle.
    QObject::connect(toggle, &QCheckBox::clicked, toggle, [&settings, set](bool on) { (settings.*set)(on); });
    QObject::connect(&settings, &Settings::changed, toggle, [show, key](const QString& changed) {
        if (changed == key) show();
    });
}

}  // namespace quillmore

/*
 * Keeps a combo box and a free-text field in step with one stored text, reached only through the
 * binding's get and set. A pick or a keystroke writes the text first and then calls refresh(),
 * which works out the row from the text and updates both widgets. otherMode_ is the one piece of
 * state besides the text: it holds "Other…" open when the text alone would point to another row.
 */
#include "vocabulary/NativeLanguagePicker.h"

#include "learner/NativeNotes.h"
#include "preferences/Settings.h"
#include "vocabulary/SettingsLists.h"
#include "widgets/SettingsLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillmore {

NativeLanguagePicker::NativeLanguagePicker(Binding binding, QWidget* parent)
    : QWidget(parent), binding_(std::move(binding)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(new SettingsLabel("My native language", std::nullopt, this), 1, Qt::AlignVCenter);
    picker_ = new QComboBox(this);
    picker_->setAccessibleName("My native language");
    picker_->addItem("Not set", QString());
    for (const QString& language : NativeNotes::languages()) {
        const QString endonym = NativeNotes::endonyms().value(language);
        picker_->addItem(endonym.isEmpty() ? language : language + " \u00B7 " + endonym, language);
    }
    picker_->addItem("Other\u2026", kOtherTag);
    row->addWidget(picker_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    name_ = new QLineEdit(this);
    name_->setPlaceholderText("Language name");
    column->addWidget(name_);

    // activated comes only from the learner's own choice and textEdited only from typing, so the
    // changes refresh() makes to the widgets are never written back.
    connect(picker_, &QComboBox::activated, this, [this](int index) { select(picker_->itemData(index).toString()); });
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        binding_.set(text);
        refresh();
    });
    refresh();
}

// The binding holds the settings by reference, so they must outlive the picker.
NativeLanguagePicker::NativeLanguagePicker(Settings& settings, QWidget* parent)
    : NativeLanguagePicker(Binding{[&settings] { return settings.nativeLanguage(); },
                                   [&settings](const QString& text) { settings.setNativeLanguage(text); }},
                           parent) {
    connect(&settings, &Settings::changed, this, [this](const QString& key) {
        if (key == "nativeLanguage") refresh();
    });
}

QString NativeLanguagePicker::selection() const {
    // Right after "Other…" is picked the text may be empty, which would read as "Not set". Typing
    // "Spanish" in the field would likewise jump to that row and hide the field.
    if (otherMode_) return kOtherTag;
    const QString text = binding_.get();
    if (SettingsLists::trimmedFilter(text).isEmpty()) return QString();
    return NativeNotes::canonicalLanguage(text).value_or(kOtherTag);
}

void NativeLanguagePicker::select(const QString& tag) {
    if (tag != kOtherTag) {
        otherMode_ = false;
        binding_.set(tag);
    } else {
        // The field opens empty rather than showing the language that was chosen.
        if (NativeNotes::canonicalLanguage(binding_.get())) binding_.set(QString());
        otherMode_ = true;
    }
    refresh();
}

void NativeLanguagePicker::refresh() {
    const QString shown = selection();
    {
        // Keeps listeners of the combo box's index from taking this update for a change.
        const QSignalBlocker quiet(picker_);
        picker_->setCurrentIndex(picker_->findData(shown));
    }
    name_->setVisible(shown == kOtherTag);
    const QString text = binding_.get();
    // Setting the same text again would move the cursor to the end in the middle of typing.
    if (name_->text() != text) name_->setText(text);
}

}  // namespace quillmore

// A pop-up of tagged rows and, under it while "Other…" is selected, the free-text field.
#include "vocabulary/NativeLanguagePicker.h"

#include "core/Settings.h"
#include "settings/SettingsLabel.h"
#include "vocabulary/NativeNotes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillmore {

namespace {

// The row a stored text selects while "Other…" was not chosen.
QString rowOf(const QString& text) {
    if (text.trimmed().isEmpty()) return QString();
    return NativeNotes::canonicalLanguage(text).value_or(NativeLanguagePicker::kOtherTag);
}

}  // namespace

NativeLanguagePicker::NativeLanguagePicker(Settings& settings, QWidget* parent)
    : NativeLanguagePicker(Binding{[&settings] { return settings.nativeLanguage(); },
                                   [&settings](const QString& text) { settings.setNativeLanguage(text); }},
                           parent) {
    connect(&settings, &Settings::changed, this, [this](const QString& key) {
        if (key == "nativeLanguage") refresh();
    });
}

NativeLanguagePicker::NativeLanguagePicker(Binding binding, QWidget* parent)
    : QWidget(parent), binding_(std::move(binding)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new SettingsLabel("My native language", std::nullopt, this), 1);
    picker_ = new QComboBox(this);
    picker_->setAccessibleName("My native language");
    picker_->addItem("Not set", QString());
    for (const QString& language : NativeNotes::languages()) {
        const QString own = NativeNotes::endonyms().value(language);
        picker_->addItem(own.isEmpty() ? language : language + " \u00B7 " + own, language);
    }
    picker_->addItem("Other\u2026", kOtherTag);
    row->addWidget(picker_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    field_ = new QLineEdit(this);
    field_->setPlaceholderText("Language name");
    field_->setAccessibleName("Language name");
    column->addWidget(field_);

    connect(picker_, &QComboBox::activated, this, [this](int index) { select(picker_->itemData(index).toString()); });
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& typed) { binding_.set(typed); });
    refresh();
}

QString NativeLanguagePicker::selection() const { return otherMode_ ? kOtherTag : rowOf(binding_.get()); }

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
    const QString text = binding_.get();
    const QString tag = selection();
    {
        const QSignalBlocker quiet(picker_);
        picker_->setCurrentIndex(picker_->findData(tag));
    }
    field_->setVisible(tag == kOtherTag);
    if (field_->text() != text) field_->setText(text);
}

}  // namespace quillmore

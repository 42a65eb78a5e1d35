// The choice of the learner's native language: "Not set", the 15 languages the notes know (each
// with its own name for itself) or "Other…" with a field for any other name. The row shown is
// worked out from the stored text; the stored text changes only when the learner picks a row or
// types. Placed with NativeLanguagePicker(settings) in the settings window's About-you section;
// onboarding binds it to its own value.
#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;

namespace quillmore {

class Settings;

class NativeLanguagePicker : public QWidget {
    Q_OBJECT

public:
    // The stored value the picker reads and writes.
    struct Binding {
        std::function<QString()> get;
        std::function<void(const QString&)> set;
    };
    // The tag of "Other…": neither empty nor a language name.
    static inline const QString kOtherTag = QStringLiteral("\u0001other");

    NativeLanguagePicker(Binding binding, QWidget* parent = nullptr);
    // Bound to the learner's stored native language, and following its changes.
    explicit NativeLanguagePicker(Settings& settings, QWidget* parent = nullptr);

    // The row selected: "" for "Not set", a language name, or kOtherTag.
    QString selection() const;
    void select(const QString& tag);
    // Shows the stored value again (after it changed elsewhere).
    void refresh();

    QComboBox* picker() const { return picker_; }
    QLineEdit* nameField() const { return name_; }

private:
    Binding binding_;
    bool otherMode_ = false;
    QComboBox* picker_;
    QLineEdit* name_;
};

}  // namespace quillmore

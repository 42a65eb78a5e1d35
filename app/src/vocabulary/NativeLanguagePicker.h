// The learner's native language picked from the fifteen the notes know ("Spanish · Español"),
// cleared ("Not set"), or typed when it is another ("Other…" and a field). It reads and writes
// only through its binding; which row it shows is worked out from the text each time, except
// while the learner has chosen "Other…" and types. The settings window binds it to the stored
// native language; the first-run setup can bind it to a value of its own.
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
    // The tag of the "Other…" row: neither empty nor a language name.
    static inline const QString kOtherTag = QStringLiteral("\u0001other");

    explicit NativeLanguagePicker(Binding binding, QWidget* parent = nullptr);
    // Bound to the learner's stored native language, and following its changes.
    explicit NativeLanguagePicker(Settings& settings, QWidget* parent = nullptr);

    // The row selected: "" for "Not set", a language name, or kOtherTag.
    QString selection() const;
    // Picks the row with `tag`, as the learner would.
    void select(const QString& tag);
    // Shows the bound text again (after it changed elsewhere).
    void refresh();

    QComboBox* picker() const { return picker_; }
    QLineEdit* nameField() const { return field_; }

private:
    Binding binding_;
    bool otherMode_ = false;
    QComboBox* picker_;
    QLineEdit* field_;
};

}  // namespace quillmore

// A note for speakers of the learner's native language under an issue, and where it comes from.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace quillmore {

class Settings;

namespace NativeNotes {

// The note for this mistake in the learner's native language; none while native notes are off
// or no native language is set. The table of notes comes with the vocabulary features; until
// then no mistake has one.
std::optional<QString> forUser(const Settings& settings, const QString& category, const QString& original,
                               const std::optional<QString>& fix);

}  // namespace NativeNotes

class NativeNoteLabel : public QWidget {
    Q_OBJECT

public:
    explicit NativeNoteLabel(const QString& text, QWidget* parent = nullptr);
};

}  // namespace quillmore

// A note for speakers of the learner's native language (learner/NativeNotes) under an
// explanation: the issue card's rows, the practice feedback and onboarding show it the same way.
#pragma once

#include <QString>
#include <QWidget>

namespace quillmore {

class NativeNoteLabel : public QWidget {
    Q_OBJECT

public:
    // The note wraps onto as many lines as it needs; for accessibility the label is one element
    // that says what the note is.
    explicit NativeNoteLabel(const QString& text, QWidget* parent = nullptr);
};

}  // namespace quillmore

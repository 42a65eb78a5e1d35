// The optional 1-minute level check of the first-run setup: six questions of rising difficulty,
// each three versions of one sentence of which one is right, and the level the score suggests.
// A plain value kept by the setup model while the check runs; nothing of it is ever stored.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmore {

struct LevelCheck {
    struct Question {
        QStringList options;  // shown as A, B and C
        int answer;           // the right option's position
        QString rule;         // shown once an option is picked
    };
    static const QList<Question>& questions();
    static inline const QString prompt = "Which one would you send?";
    // The level code the number of right answers suggests (capped at all of them).
    static QString suggestedCode(int right);

    int index = 0;              // the current question; the number of questions on the result page
    std::optional<int> picked;  // the option picked on the current question
    int right = 0;

    bool isDone() const { return index >= questions().size(); }
    // Question `index`, the last one on the result page.
    const Question& question() const;
    // The first pick on a question is final; a later one does nothing.
    void pick(int option);
    // On to the next question, or to the result page after the last.
    void next();
    bool operator==(const LevelCheck&) const = default;
};

}  // namespace quillmore

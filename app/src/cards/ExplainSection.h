// The part of an issue row that explains the issue at greater length on demand: "Explain more",
// the wait, the explanation with its example, or the error with "Try again".
#pragma once

#include "cards/ExplainStore.h"

#include <QWidget>

class QVBoxLayout;

namespace quillmore {

class ExplainSection : public QWidget {
    Q_OBJECT

public:
    enum class Shown { ask, loading, failed, done };

    ExplainSection(const Issue& issue, ExplainStore& store, QWidget* parent = nullptr);
    Shown shown() const { return shown_; }
    // The same issue where it stands now (its explanation does not depend on the place).
    void setIssue(const Issue& issue) { issue_ = issue; }
    // A failure that asking again cannot mend shows no "Try again".
    static bool canRetry(const ExplainError& error);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();

    Issue issue_;
    ExplainStore& store_;
    QVBoxLayout* layout_;
    Shown shown_ = Shown::ask;
    std::optional<ExplainStore::State> state_;
};

}  // namespace quillmore

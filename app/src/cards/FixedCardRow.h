// The row that stands in for an issue for a few seconds after its fix was written: the change,
// and Undo; or, when the write failed, the change that was not made and why.
#pragma once

#include "cards/SuggestionCard.h"

#include <QWidget>

#include <functional>

namespace quillmore {

class LinkAction;

class FixedCardRow : public QWidget {
    Q_OBJECT

public:
    FixedCardRow(const FixedRow& row, std::function<void()> undo, QWidget* parent = nullptr);
    // None on a row whose write failed.
    LinkAction* undoButton() const { return undo_; }
    // "removed" for a deletion, else the replacement.
    static QString shownReplacement(const QString& replacement);

private:
    LinkAction* undo_ = nullptr;
};

}  // namespace quillmore

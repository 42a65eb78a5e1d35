// The card bodies of the five exercise types, each built for the model's current state: choose
// (options by click or digit key), fill (a word typed into the gap), fix (the whole sentence
// edited), find (click the word) and split (click the word the first sentence ends with, with a
// preview of the cut under the pointer). They act only through the model.
#pragma once

#include "engine/Models.h"
#include "practice/PracticeModel.h"

#include <QObject>
#include <QWidget>

#include <optional>

namespace quillmore {

// The word under the pointer in a split exercise, kept by the practice view so that a hover
// restyles the words without building the card again.
class WordHover : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    std::optional<qsizetype> word() const { return word_; }
    void set(std::optional<qsizetype> word);

signals:
    void changed();

private:
    std::optional<qsizetype> word_;
};

QWidget* chooseView(const Exercise& exercise, PracticeModel& model);
QWidget* fillView(const Exercise& exercise, PracticeModel& model);
QWidget* fixView(const Exercise& exercise, PracticeModel& model);
QWidget* wordsView(const Exercise& exercise, PracticeModel& model);
QWidget* splitView(const Exercise& exercise, PracticeModel& model, WordHover& hover);

}  // namespace quillmore

// The settings section of the personal dictionary: an add field, a filter from 9 words on, the
// words as removable chips (at most 60, then a note counting the rest) and what removing does.
// It reads the list again each time it comes on screen. Placed with
// PersonalDictionarySection(engine) in the settings window's "Words and rules" pane.
#pragma once

#include "vocabulary/DictionaryModel.h"

#include <QGroupBox>
#include <QHash>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace quillmore {

class EngineClient;
class StickerButton;
class WordChip;

class PersonalDictionarySection : public QGroupBox {
    Q_OBJECT

public:
    explicit PersonalDictionarySection(EngineClient& engine, QWidget* parent = nullptr);

    DictionaryModel& model() { return model_; }
    QLineEdit* addField() const { return newWord_; }
    StickerButton* addButton() const { return addButton_; }
    // Hidden below 9 words.
    QLineEdit* filterField() const { return filter_; }
    // The chips shown, in order.
    QList<WordChip*> chips() const;
    // The empty-dictionary text and the more-note; none while not shown.
    QLabel* emptyText() const { return empty_; }
    QLabel* more() const { return more_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void add();
    void rebuild();

    DictionaryModel model_;
    QLineEdit* newWord_;
    StickerButton* addButton_;
    QLineEdit* filter_;
    QLabel* empty_;
    QWidget* grid_;
    QMultiHash<QString, WordChip*> chips_;  // the chips in the grid, by word
    QLabel* more_ = nullptr;
    QVBoxLayout* list_;
};

}  // namespace quillmore

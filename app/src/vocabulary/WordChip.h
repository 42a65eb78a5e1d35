// One word of the personal dictionary: the word on a mint capsule with a button that removes it.
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace quillmore {

class ElidedLabel;

class WordChip : public QWidget {
    Q_OBJECT

public:
    WordChip(const QString& word, std::function<void()> remove, QWidget* parent = nullptr);
    const QString& word() const { return word_; }
    ElidedLabel* label() const { return label_; }
    QAbstractButton* removeButton() const { return removeButton_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString word_;
    ElidedLabel* label_;
    QAbstractButton* removeButton_;
};

}  // namespace quillmore

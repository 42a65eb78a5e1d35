// One word of the personal dictionary: the word on a mint capsule with a button that removes it.
// The chip draws the word itself, so that a list of 60 chips is quick to build anew.
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace quillmore {

class WordChip : public QWidget {
    Q_OBJECT

public:
    WordChip(const QString& word, std::function<void()> remove, QWidget* parent = nullptr);
    const QString& word() const { return word_; }
    // The word as drawn at the current width: cut in the middle where it does not fit.
    QString shownText() const;
    QAbstractButton* removeButton() const { return removeButton_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QRect textRect() const;

    QString word_;
    int textWidth_;  // the word's width in the chip's font, measured once
    QAbstractButton* removeButton_;
};

}  // namespace quillmore

// Small pieces the cards share: a symbol drawn as a link-like button, the indeterminate progress
// indicator and a rounded box of one colour around its content.
#pragma once

#include "core/Theme.h"

#include <QAbstractButton>
#include <QVariantAnimation>
#include <QWidget>

namespace quillmore {

class SymbolButton : public QAbstractButton {
    Q_OBJECT

public:
    // `tip` is the tooltip and the accessible name.
    SymbolButton(QString symbol, const QString& tip, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString symbol_;
};

class Spinner : public QWidget {
    Q_OBJECT

public:
    explicit Spinner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVariantAnimation turn_;
};

class RoundedBox : public QWidget {
    Q_OBJECT

public:
    explicit RoundedBox(DynamicColor fill, QWidget* parent = nullptr) : QWidget(parent), fill_(fill) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DynamicColor fill_;
};

}  // namespace quillmore

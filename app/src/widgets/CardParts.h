// Small pieces the cards share: a symbol drawn as a link-like button and the few layout helpers
// the cards build their views with.
#pragma once

#include "preferences/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace quillmore {

class LinkAction;

namespace cardparts {

// A row or column without margins, laid out on `owner` when there is one.
QHBoxLayout* row(int spacing, QWidget* owner = nullptr);
QVBoxLayout* column(QWidget* owner, int spacing);
QWidget* holding(QLayout* layout);
LinkAction* link(const QString& text, std::function<void()> action);
// A card's own window: frameless, above the others, never activated and never given the
// keyboard, so the user keeps typing where they were.
std::unique_ptr<QWidget> floatingPanel(const QString& accessibleName);
// The card's face: a rounded, outlined card with its drop shadow `drop` points below it.
void paintCardFace(QWidget& card, int drop);

}  // namespace cardparts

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

}  // namespace quillmore

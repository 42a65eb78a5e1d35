// What the menu panel's sections are made of: their layouts, symbols and links, the outlined
// plate behind a banner, a note or a row, and the kit the card hands every section, which keeps
// the labels in the theme's colours and shows and hides rows with the panel's row transition.
#pragma once

#include "preferences/Theme.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace quillmore {

class LinkAction;

namespace SectionParts {

// The card's padding. Each row outside the body keeps the right one itself, and the body keeps it
// for its sections, so that the body's scroll bar can stand in it.
constexpr int kPadding = 14;
// The semibold cut the sections ask for is drawn with the typeface's bold.
constexpr Theme::Weight semibold = Theme::Weight::bold;

// A row or column laid out on `owner` without margins.
inline QHBoxLayout* hbox(QWidget* owner, int spacing) { return cardparts::row(spacing, owner); }
inline QVBoxLayout* vbox(QWidget* owner, int spacing) { return cardparts::column(owner, spacing); }
// A symbol drawn as a label's pixmap.
QLabel* symbolLabel(QWidget* parent, const QString& name, const QColor& color, qreal size);
void setSymbol(QLabel* label, const QString& name, const QColor& color, qreal size);
// A link that never takes the keyboard (the panel never has it), with a tooltip unless `help` is empty.
LinkAction* link(QWidget* parent, const QString& text, const QString& help, std::function<void()> action);

}  // namespace SectionParts

// A widget that paints a filled, outlined rounded rectangle behind its content; an infinite
// radius rounds its ends whole, and no outline draws none.
class OutlinedPlate : public QWidget {
public:
    OutlinedPlate(qreal radius, std::function<QColor()> fill, std::function<QColor()> outline, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal radius_;
    std::function<QColor()> fill_;
    std::function<QColor()> outline_;
};

// What the card shares with its sections: the labels whose colours are the theme's, given them
// again at each refresh, and the rows' transition, which shows and hides at once until the card
// is built.
class SectionKit {
public:
    QLabel* label(QWidget* parent, qreal size, Theme::Weight weight, DynamicColor color);
    // A label made elsewhere, kept in the theme's colour like the kit's own.
    void tint(QLabel* label, DynamicColor color);
    // Gives every label its colour as the theme has it now.
    void retint();
    // Shows or hides a row with the panel's row transition (at once before the card is built).
    void reveal(QWidget* row, bool shown) const;
    void setBuilt() { built_ = true; }

private:
    QList<std::pair<QPointer<QLabel>, DynamicColor>> coloured_;
    bool built_ = false;
};

}  // namespace quillmore

// The issue card's content: the rounded card with its rows one under another (a rule between
// rows), scrolling inside a height limit when it has one, and dragged by its body.
#pragma once

#include "cards/CardItems.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace quillmore {

class ExplainStore;
class Settings;

class CardList : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 340;
    static constexpr int kPlate = 5;          // the lift plate under the card's face
    static constexpr qreal kDragDistance = 3;

    CardList(CardActions actions, const Settings& settings, ExplainStore& store, QWidget* parent = nullptr);

    // Called with false at every step of a drag of the card and with true at its end.
    std::function<void(bool ended)> drag = [](bool) {};

    // Keeps the row of an id that stays (updated in place); makes rows for new ids, drops the rest.
    void setRows(const QList<CardItem>& items);
    // For a card shown again: scrolled to its top, no drag under way.
    void restart();
    // None: as tall as the rows; a value: the rows scroll inside that height.
    void setMaxHeight(std::optional<int> height);
    std::optional<int> maxHeight() const { return maxHeight_; }
    // The rows' whole height, whatever the limit.
    int naturalHeight() const;
    QSize sizeHint() const override;
    // The row shown for an item id.
    QWidget* row(const QString& id) const { return units_.value(id); }
    QStringList ids() const { return order_; }
    // Whether the unit of an id draws the rule above its row.
    bool hasRule(const QString& id) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* makeUnit(const CardItem& item);
    void fit();

    CardActions actions_;
    const Settings& settings_;
    ExplainStore& store_;
    QScrollArea* scroll_;
    QWidget* stack_;
    QVBoxLayout* rows_;
    QHash<QString, QWidget*> units_;
    QStringList order_;
    std::optional<int> maxHeight_;
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
};

}  // namespace quillmore

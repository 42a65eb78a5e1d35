// A layout that places its items left to right at their ideal sizes and starts a new line when
// the next one would pass the width; `spacing` separates neighbours and lines, and each item is
// centred vertically in its line. An item wider than the width is given the width and measured
// again at it (a wrapping label grows taller).
#pragma once

#include <QLayout>
#include <QList>

namespace quillmore {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(qreal spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // The frames of items of these sizes in a width, from the top-left corner.
    static QList<QRect> arrange(const QList<QSize>& sizes, int width, int spacing);

private:
    QList<QSize> measure(int width) const;

    QList<QLayoutItem*> items_;
    int gap_;
};

}  // namespace quillmore

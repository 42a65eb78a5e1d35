// The app's mark as a chip for its own windows: the coloured mark on a butter-yellow rounded
// square with an ink outline.
#pragma once

#include <QWidget>

namespace quillmore {

class AppChip : public QWidget {
    Q_OBJECT

public:
    explicit AppChip(qreal size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal size_;
};

}  // namespace quillmore

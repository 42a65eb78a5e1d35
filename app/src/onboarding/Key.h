// A key cap: a shortcut's label on a small sticker card.
#pragma once

#include <QWidget>

namespace quillmore {

class Key : public QWidget {
    Q_OBJECT

public:
    explicit Key(QString label, QWidget* parent = nullptr);
    const QString& label() const { return label_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString label_;
};

}  // namespace quillmore

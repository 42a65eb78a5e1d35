// The switch between coaching after every answer ("Live") and at the end ("At the end").
#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace quillmore {

class ChatSegments : public QWidget {
    Q_OBJECT

public:
    // `set` is called with the value of the segment pressed, also when it is already on.
    ChatSegments(bool live, std::function<void(bool)> set, QWidget* parent = nullptr);
    QAbstractButton* segment(bool live) const { return live ? live_ : end_; }
    bool live() const { return isLive_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool isLive_;
    QAbstractButton* live_;
    QAbstractButton* end_;
};

}  // namespace quillmore

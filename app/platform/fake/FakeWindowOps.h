// Window-system operations in memory: the screens and pointer a test sets, and a record of what
// was asked of each window.
#pragma once

#include "platform/WindowOps.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace quillmore {

class FakeWindowOps final : public WindowOps {
public:
    QPoint at{100, 100};
    QList<ScreenArea> areas{{QRect(0, 0, 1920, 1080), QRect(0, 32, 1920, 1048)}};
    QHash<const QWidget*, bool> floating;
    int raises = 0;
    int activations = 0;

    bool isFloating(const QWidget* window) const { return floating.value(window, false); }

    void setFloating(QWidget* window, bool value) override { floating.insert(window, value); }
    QPoint pointer() override { return at; }
    QList<ScreenArea> screens() override { return areas; }
    void raise(QWidget*) override { ++raises; }
    void activate(QWidget*) override { ++activations; }
};

}  // namespace quillmore

// A tray that keeps what it was last shown, for tests.
#pragma once

#include "platform/StatusItem.h"

namespace quillmore {

class FakeStatusItem final : public StatusItem {
public:
    QIcon icon;
    QString toolTip;
    int shows = 0;
    bool trayAvailable = true;
    std::optional<QRect> rect;

    void show(const QIcon& i, const QString& tip) override {
        icon = i;
        toolTip = tip;
        ++shows;
    }
    bool isTrayAvailable() const override { return trayAvailable; }
    std::optional<QRect> geometry() const override { return rect; }
    void click() {
        if (onActivate) onActivate();
    }
};

}  // namespace quillmore

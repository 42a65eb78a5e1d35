// The setup window's window-system operations through Qt on X11: the stays-on-top hint (the
// window manager's _NET_WM_STATE_ABOVE), the pointer, the screens' available geometry.
#pragma once

#include "platform/WindowOps.h"

namespace quillmore {

class QtWindowOps final : public WindowOps {
public:
    void setFloating(QWidget* window, bool floating) override;
    QPoint pointer() override;
    QList<ScreenArea> screens() override;
    void raise(QWidget* window) override;
    void activate(QWidget* window) override;
};

}  // namespace quillmore

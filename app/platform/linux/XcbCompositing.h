// The compositing manager of an X11 screen: the owner of the _NET_WM_CM_S<screen> selection,
// followed through XFixes selection-owner events on a connection of its own.
#pragma once

#include "platform/Compositing.h"

#include <QString>

#include <memory>

class QSocketNotifier;

namespace quillmore {

class XcbCompositing final : public Compositing {
public:
    // Connects to `display` (the DISPLAY variable when empty); without a connection, or without
    // XFixes, the screen counts as not composited and no change is ever reported.
    explicit XcbCompositing(const QString& display = QString());
    ~XcbCompositing() override;

    bool isComposited() override { return composited_; }

private:
    struct Connection;
    bool ownerPresent() const;
    void readEvents();

    std::unique_ptr<Connection> x_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool composited_ = false;
};

}  // namespace quillmore

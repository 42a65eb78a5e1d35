// A compositing manager a test starts and stops by hand.
#pragma once

#include "platform/Compositing.h"

namespace quillmore {

class FakeCompositing final : public Compositing {
public:
    explicit FakeCompositing(bool composited = true) : composited_(composited) {}
    bool isComposited() override { return composited_; }
    void set(bool composited) {
        if (composited == composited_) return;
        composited_ = composited;
        if (onChange) onChange();
    }

private:
    bool composited_;
};

}  // namespace quillmore

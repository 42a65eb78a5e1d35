// What the screen tests share: the folder their pictures go to, set by their common main, and the
// desktop's compositing as the app follows it.
#pragma once

#include "platform/linux/XcbCompositing.h"
#include "ui/WindowShape.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTest>

namespace quillmore::testing {

extern QString shotsFolder;

// The windows follow the desktop's compositing for as long as this lives; screens_test.sh says
// whether it started a compositing manager.
struct DesktopCompositing {
    DesktopCompositing() { WindowShape::setCompositing(&compositing); }
    ~DesktopCompositing() { WindowShape::setCompositing(nullptr); }
    // Once the app sees the compositing that was started.
    ::testing::AssertionResult settled() {
        if (QTest::qWaitFor([&] { return compositing.isComposited() == composited; }, 10'000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (composited ? "no compositing manager came" : "a compositing manager runs");
    }

    const bool composited = qgetenv("QUILLMORE_SCREENS_COMPOSITED") == "1";
    XcbCompositing compositing;
};

}  // namespace quillmore::testing

// An update framework a test drives by hand: it records what the app asked of it, and the test
// calls the delegate as the framework would.
#pragma once

#include "platform/UpdateFramework.h"

namespace quillmore {

class FakeUpdateFramework final : public UpdateFramework {
public:
    QUrl feed{"https://updates.example.org/quillmore/feed.json"};
    bool started = false;
    bool canCheck = true;
    bool automatic = true;
    int checks = 0;

    void start() override { started = true; }
    bool canCheckForUpdates() const override { return canCheck; }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool on) override { automatic = on; }
    void checkForUpdates() override { ++checks; }
    QUrl feedURL() const override { return feed; }

    void setCanCheck(bool can) {
        canCheck = can;
        if (onCanCheckChange) onCanCheckChange(can);
    }
};

}  // namespace quillmore

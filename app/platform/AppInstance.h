// One copy of the app per user session. The first copy claims the app's name on the session;
// a later launch finds it there, asks it to show its menu panel and ends, so that no second copy
// rewrites the settings or opens the learner store beside the first.
#pragma once

#include <functional>

namespace quillmore {

class AppInstance {
public:
    enum class Claim {
        claimed,           // this copy is the app
        runningElsewhere,  // another copy holds the name
        unavailable,       // no session to claim it on: this copy runs alone
    };

    virtual ~AppInstance() = default;
    virtual Claim claim() = 0;
    // Asks the copy that holds the name to show its menu panel; false when it gave no answer.
    virtual bool showRunning() = 0;

    // Run on the main thread when a later launch asked this copy to show its panel.
    std::function<void()> onShowPanel;
};

}  // namespace quillmore

// Opening the app when the user logs in: whether it is registered to, and registering or
// unregistering it.
#pragma once

#include <QString>

#include <optional>

namespace quillmore {

// The values keep the numbers the log shows for them.
enum class LoginItemStatus {
    notRegistered = 0,
    enabled = 1,
    requiresApproval = 2,  // registered, waiting for the user's consent
    notFound = 3,          // the app to register cannot be found
};

class LoginItemService {
public:
    virtual ~LoginItemService() = default;
    virtual LoginItemStatus status() = 0;
    // Each returns the reason when the change failed.
    virtual std::optional<QString> registerApp() = 0;
    virtual std::optional<QString> unregisterApp() = 0;
};

}  // namespace quillmore

// A login-item service in memory that counts its calls and can be told to fail them.
#pragma once

#include "platform/LoginItem.h"

namespace quillmore {

class FakeLoginItem final : public LoginItemService {
public:
    LoginItemStatus current = LoginItemStatus::notRegistered;
    // What a successful registration leads to (the desktop may want the user's consent first).
    LoginItemStatus afterRegister = LoginItemStatus::enabled;
    std::optional<QString> failure;  // the next calls fail with this
    int registers = 0;
    int unregisters = 0;

    LoginItemStatus status() override { return current; }
    std::optional<QString> registerApp() override {
        ++registers;
        if (failure) return failure;
        current = afterRegister;
        return std::nullopt;
    }
    std::optional<QString> unregisterApp() override {
        ++unregisters;
        if (failure) return failure;
        current = LoginItemStatus::notRegistered;
        return std::nullopt;
    }
};

}  // namespace quillmore

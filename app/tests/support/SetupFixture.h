// What the first-run setup is made with in the tests and benchmarks: a settings store in a
// folder of its own, the shortcuts and the login item over it, a manual clock, and fakes of the
// accessibility service and its settings page.
#pragma once

#include "shortcuts/HotkeyStore.h"
#include "preferences/Settings.h"
#include "onboarding/SetupController.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeAccessibilitySettings.h"
#include "platform/fake/FakeLoginItem.h"
#include "platform/fake/ManualTime.h"
#include "login/LaunchAtLogin.h"
#include "ReadyModel.h"

#include <QTemporaryDir>

namespace quillmore::testing {

struct SetupFixture {
    SetupFixture() : settings(folder.filePath("settings.json")), hotkeys(settings), login(loginItem, settings) {}

    // The controller's services over `store` (this fixture's settings unless another is given).
    SetupControllerServices services(WindowOps& windows, QStringList languages = {}, Settings* store = nullptr) {
        return {store ? *store : settings, accessibility, accessibilitySettings, windows, time, hotkeys, login, model,
                nullptr, std::move(languages)};
    }
    SetupServices viewServices(bool canOpenSettings = true) {
        return {hotkeys, login, time, model, nullptr, canOpenSettings};
    }

    QTemporaryDir folder;
    Settings settings;
    HotkeyStore hotkeys;
    FakeLoginItem loginItem;
    LaunchAtLogin login;
    ManualTime time;
    FakeAccessibility accessibility;
    FakeAccessibilitySettings accessibilitySettings;
    ReadyModel model;
};

}  // namespace quillmore::testing

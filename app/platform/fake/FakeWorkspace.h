// A scriptable workspace for tests and the demo field.
#pragma once

#include "platform/Workspace.h"

#include <QHash>

namespace quillmore {

class FakeWorkspace final : public Workspace {
public:
    std::optional<RunningApplication> frontmost;
    QList<RunningApplication> running;
    QHash<QString, InstalledApplication> installed;  // by identity
    std::optional<WindowPlace> frontPlace;

    std::optional<RunningApplication> frontmostApplication() override { return frontmost; }
    QList<RunningApplication> runningApplications() override { return running; }
    std::optional<InstalledApplication> installedApplication(const QString& identifier) override {
        if (auto it = installed.find(identifier); it != installed.end()) return *it;
        return std::nullopt;
    }
    std::optional<WindowPlace> frontWindowPlace() override { return frontPlace; }

    // Another application's window takes the focus.
    void activate(std::optional<RunningApplication> app) {
        frontmost = app;
        if (onActivate) onActivate(app);
    }
    void moveFrontWindow(bool placeKnown = true) {
        if (onFrontWindowMoved) onFrontWindowMoved(placeKnown);
    }
    // Windows open or close, leaving these applications running.
    void changeWindows(QList<RunningApplication> now) {
        running = std::move(now);
        if (onWindowsChanged) onWindowsChanged();
    }
};

}  // namespace quillmore

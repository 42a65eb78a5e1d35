// The settings window's state: the pane shown (stored under "settingsPane" at every assignment,
// so the next launch opens it again), the engine's model status and the applications the
// learner profile names, both asked anew each time the window is shown. Main thread only.
#pragma once

#include "preferences/SettingsPane.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace quillmore {

class EngineClient;
class Settings;

class SettingsModel : public QObject {
    Q_OBJECT

public:
    // Starts on the stored pane when it names one, else on "About you"; restoring writes nothing.
    SettingsModel(EngineClient& engine, Settings& settings, QObject* parent = nullptr);

    SettingsPane pane() const { return pane_; }
    // Stores the pane's raw value even when it is the one shown.
    void setPane(SettingsPane pane);
    // "…" until the engine first answers; "unknown" when it could not.
    const QString& llmStatus() const { return llmStatus_; }
    // The profile's applications, in its order; empty until it answers or when it could not.
    const QStringList& recentApps() const { return recentApps_; }
    EngineClient& engine() { return engine_; }

    // What "Show Setup Again" runs; nothing until the owner sets it.
    std::function<void()> showSetup = [] {};

    // Asks the engine for "status" and "profile" at once; each answer sets only its own value.
    void reload();

signals:
    void paneChanged();
    void llmStatusChanged();
    void recentAppsChanged();

private:
    EngineClient& engine_;
    Settings& settings_;
    SettingsPane pane_;
    QString llmStatus_ = QStringLiteral("\u2026");
    QStringList recentApps_;
};

}  // namespace quillmore

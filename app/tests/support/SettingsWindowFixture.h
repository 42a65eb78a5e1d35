// The settings window's shared objects over fakes: an engine the test answers, installed
// applications, the hot keys, notifications, the login item, a build without updates, the file
// manager, the beep and a request log in memory; private settings in a temporary folder.
#pragma once

#include "cards/Speaker.h"
#include "shortcuts/HotkeyStore.h"
#include "checking/LanguageGate.h"
#include "network/NetworkLog.h"
#include "platform/fake/FakeFileReveal.h"
#include "platform/fake/FakeKeys.h"
#include "platform/fake/FakeLanguageRecognizer.h"
#include "platform/fake/FakeLoginItem.h"
#include "platform/fake/FakeNotifications.h"
#include "platform/fake/FakeSpeechSynthesizer.h"
#include "platform/fake/FakeWorkspace.h"
#include "settings/SettingsPaneContent.h"
#include "login/LaunchAtLogin.h"
#include "base/NotificationAccess.h"
#include "updates/Updater.h"
#include "ReadyModel.h"
#include "ScriptedEngine.h"

#include <QJsonDocument>

namespace quillmore::testing {

struct SettingsWindowFixture {
    SettingsServices services() {
        return {settings,
                workspace,
                hotkeys,
                access,
                login,
                updater,
                reveal,
                beep,
                [this] { return std::make_unique<Speaker>(std::make_unique<FakeSpeechSynthesizer>(), settings, gate); },
                modelState,
                nullptr,
                nullptr,
                &networkLog,
                [this] { ++networkShown; }};
    }

    // A profile answer naming these applications, in this order.
    static QJsonObject profile(const QStringList& apps) {
        QJsonArray list;
        for (const QString& app : apps) list.append(QJsonObject{{"app", app}, {"count", 1}});
        QJsonObject profile = QJsonDocument::fromJson(R"({"due":0,"learning":0,"mastered":0,"streak_days":0,
            "week_mistakes":0,"prev_week_mistakes":0,"categories":[],"recurring":[],"rejected":[],"focus":[]})")
                                  .object();
        profile.insert("apps", list);
        return {{"ok", true}, {"profile", profile}};
    }

    ScriptedEngine engine;
    Settings& settings = engine.settings;
    FakeWorkspace workspace;
    HotkeyStore hotkeys{settings};
    FakeNotifications notifications;
    NotificationAccess access{notifications};
    FakeLoginItem loginItem;
    LaunchAtLogin login{loginItem, settings};
    Updater updater{nullptr, nullptr};
    FakeFileReveal reveal;
    FakeBeep beep;
    ReadyModel modelState;
    FakeLanguageRecognizer recognizer;
    CachedLanguageGate gate{recognizer};
    NetworkLog networkLog{std::nullopt};
    int networkShown = 0;
};

}  // namespace quillmore::testing

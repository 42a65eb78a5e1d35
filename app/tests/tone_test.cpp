// Per-application tone: the user's choice, the built-in defaults, and display names.
#include "platform/fake/FakeWorkspace.h"
#include "preferences/KnownApps.h"
#include "preferences/Settings.h"
#include "preferences/Tone.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace quillmore;

namespace {

// Checks how Settings picks a tone for an application id: the stored choice first, then the
// default from KnownApps, then neutral. Choices live under "appTones" in a JSON file, which each
// test keeps in its own temporary directory. onDisk reads that file back, so a test sees what was
// saved and not what Settings holds in memory; an unreadable file gives an empty object. The
// default denylist and the order of sources for an application's display name are checked here
// too.
QJsonObject onDisk(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

}  // namespace

TEST(Tone, RawValuesRoundTripAndNothingElseParses) {
    for (Tone t : allTones) EXPECT_EQ(toneFromRaw(rawValue(t)), t);
    // Parsing is exact: another case, a trailing space or an empty string gives no tone.
    for (const char* other : {"spoken", "Casual", "", "neutral "}) EXPECT_FALSE(toneFromRaw(other)) << other;
}

TEST(Tone, LookupPrefersTheChoiceThenTheDefault) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    Settings s(path);
    // With no application known the tone is neutral, as for an id that has no default.
    EXPECT_EQ(s.tone(std::nullopt), "neutral");
    EXPECT_EQ(s.tone(QString("org.example.Unknown")), "neutral");
    EXPECT_EQ(s.tone(QString("slack")), "casual");
    EXPECT_EQ(s.tone(QString("thunderbird")), "neutral");

    s.setTone(Tone::formal, "slack");
    EXPECT_EQ(s.tone(QString("slack")), "formal");
    EXPECT_EQ(onDisk(path).value("appTones").toObject(), (QJsonObject{{"slack", "formal"}}));
    // Casual is the default for this id, so choosing it removes the stored entry and leaves
    // "appTones" empty instead of storing "casual".
    s.setTone(Tone::casual, "slack");
    EXPECT_EQ(s.tone(QString("slack")), "casual");
    EXPECT_TRUE(onDisk(path).value("appTones").toObject().isEmpty());

    s.setTone(Tone::formal, "org.example.Unknown");
    EXPECT_EQ(s.tone(QString("org.example.Unknown")), "formal");
    // The same holds for an id without a default of its own, where neutral counts as the default.
    s.setTone(Tone::neutral, "org.example.Unknown");
    EXPECT_TRUE(s.appTones().isEmpty());
}

TEST(Tone, AStoredToneThatIsNoToneGivesTheDefault) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first entry is a word that is no tone, the second a valid choice that the bad
        // neighbour must not disturb.
        f.write(R"({"appTones":{"org.telegram.desktop":"spoken","abiword":"formal"}})");
    }
    Settings s(path);
    EXPECT_EQ(s.tone(QString("org.telegram.desktop")), "casual");
    EXPECT_EQ(s.tone(QString("abiword")), "formal");
    // Choosing the default also clears the unusable entry.
    s.setTone(Tone::casual, "org.telegram.desktop");
    EXPECT_FALSE(s.appTones().contains("org.telegram.desktop"));
}

TEST(Tone, EveryApplicationFamilyHasTheIntendedDefault) {
    // The ids come in several forms, reverse-domain names as well as plain ones, and each has to
    // be found as written.
    const std::pair<const char*, Tone> cases[] = {
        {"com.slack.Slack", Tone::casual},     {"signal-desktop", Tone::casual},
        {"org.telegram.desktop", Tone::casual}, {"com.discordapp.Discord", Tone::casual},
        {"teams-for-linux", Tone::casual},     {"org.mozilla.Thunderbird", Tone::neutral},
        {"org.gnome.Evolution", Tone::neutral}, {"libreoffice-writer", Tone::neutral},
    };
    for (auto [id, tone] : cases) EXPECT_EQ(KnownApps::defaultTones().value(id), tone) << id;
    // As no default is formal, a choice of formal always differs from the default and is stored.
    for (Tone t : KnownApps::defaultTones()) EXPECT_NE(t, Tone::formal);
}

TEST(Tone, TerminalsPasswordManagersAndTheAppAreNeverChecked) {
    for (const char* id : {"org.gnome.Terminal", "org.kde.konsole", "xterm", "kitty", "Alacritty",
                           "org.keepassxc.KeePassXC", "com.bitwarden.desktop", "org.gnome.seahorse.Application",
                           "app.quillmore.Quillmore"})
        EXPECT_TRUE(Settings::defaultDenylist().contains(id)) << id;
    // A browser is the counterexample: it must stay off the list.
    EXPECT_FALSE(Settings::defaultDenylist().contains("org.mozilla.firefox"));
}

TEST(Tone, AppNamePrefersTheRunningApplication) {
    FakeWorkspace workspace;
    // The second application runs without a name, so its name has to come from the installed
    // entry, "Nameless App".
    workspace.running = {{"org.gnome.TextEditor", "Text Editor", 42}, {"nameless", "", 7}};
    workspace.installed = {{"org.gnome.TextEditor", {"Installed Editor"}}, {"thunderbird", {"Thunderbird Mail"}},
                           {"nameless", {"Nameless App"}}, {"no-name", {"", "no-name-icon"}}};
    EXPECT_EQ(Settings::appName("org.gnome.TextEditor", workspace), "Text Editor");
    EXPECT_EQ(Settings::appName("thunderbird", workspace), "Thunderbird Mail");
    EXPECT_EQ(Settings::appName("nameless", workspace), "Nameless App");
    // An id neither running nor installed is shown as it stands.
    EXPECT_EQ(Settings::appName("org.example.Unknown", workspace), "org.example.Unknown");
    EXPECT_EQ(Settings::appName("no-name", workspace), "no-name") << "an installed application without a name";
}

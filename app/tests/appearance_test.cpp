// The desktop appearance: reading the settings portal's values, and falling back to the app's own
// settings when the portal does not answer.
#include "core/Settings.h"
#include "core/SettingsAppearance.h"
#include "platform/linux/PortalAppearance.h"

#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace quillmore;

TEST(PortalAppearance, ReadsThePortalsValues) {
    EXPECT_EQ(PortalAppearance::schemeFrom(QVariant(1u)), ColorScheme::dark);
    EXPECT_EQ(PortalAppearance::schemeFrom(QVariant(2u)), ColorScheme::light);
    EXPECT_EQ(PortalAppearance::schemeFrom(QVariant(0u)), ColorScheme::noPreference);
    EXPECT_EQ(PortalAppearance::schemeFrom(QVariant::fromValue(QDBusVariant(QVariant(1u)))), ColorScheme::dark);
    EXPECT_FALSE(PortalAppearance::schemeFrom(QVariant(QString("dark"))));

    const QString gnome = "org.gnome.desktop.interface", kde = "org.kde.kdeglobals.KDE";
    EXPECT_EQ(PortalAppearance::reduceMotionFrom(gnome, "enable-animations", QVariant(false)), true);
    EXPECT_EQ(PortalAppearance::reduceMotionFrom(gnome, "enable-animations", QVariant(true)), false);
    EXPECT_EQ(PortalAppearance::reduceMotionFrom(kde, "AnimationDurationFactor", QVariant(0.0)), true);
    EXPECT_EQ(PortalAppearance::reduceMotionFrom(kde, "AnimationDurationFactor", QVariant(0.5)), false);
    EXPECT_FALSE(PortalAppearance::reduceMotionFrom(gnome, "font-name", QVariant(false)));
    EXPECT_FALSE(PortalAppearance::reduceMotionFrom(gnome, "enable-animations", QVariant(QString("no"))));
}

TEST(PortalAppearance, WithoutAPortalTheAppsOwnSettingsDecide) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    SettingsAppearance ownAppearance(settings);
    PortalAppearance appearance(ownAppearance);
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::light);
    EXPECT_FALSE(appearance.reduceMotion());
    int changes = 0;
    appearance.onChange = [&] { ++changes; };
    settings.setDarkAppearance(true);
    EXPECT_EQ(changes, 1);
    settings.setReduceMotion(true);
    EXPECT_EQ(changes, 2);
    settings.setReduceMotion(true);
    EXPECT_EQ(changes, 2) << "nothing changed";
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::dark);
    EXPECT_TRUE(appearance.reduceMotion());
}

namespace {

// A private session bus with the stand-in portal on it, for one test.
class PortalBus {
public:
    PortalBus(const QString& scheme, const QString& animations, const QString& theme = {}) {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty()) return;
        daemon_.start(daemon, {"--session", "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
        portal_.setProcessEnvironment(env);
        portal_.start(FAKE_PORTAL_PATH, {scheme, animations, theme});
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, "appearance-test-" + scheme + animations + theme));
        ready_ = bus_->isConnected() && quillmore::testing::waitUntil([&] {
            return bus_->interface()->isServiceRegistered("org.freedesktop.portal.Desktop").value();
        });
    }
    ~PortalBus() {
        for (QProcess* p : {&portal_, &daemon_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            p->waitForFinished(3000);
        }
        if (bus_) QDBusConnection::disconnectFromBus(bus_->name());
    }
    bool ready() const { return ready_; }
    QDBusConnection& bus() { return *bus_; }

    void change(const QString& group, const QString& key, const QVariant& value) {
        QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                           "org.freedesktop.portal.Settings", "Change");
        call << group << key << QVariant::fromValue(QDBusVariant(value));
        bus_->call(call);
    }

private:
    QProcess daemon_;
    QProcess portal_;
    QString address_;
    std::unique_ptr<QDBusConnection> bus_;
    bool ready_ = false;
};

}  // namespace

TEST(PortalAppearance, FollowsThePortalAndItsChanges) {
    PortalBus portal("1", "false");
    if (!portal.ready()) GTEST_SKIP() << "no private D-Bus";
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    SettingsAppearance ownAppearance(settings);
    PortalAppearance appearance(ownAppearance, portal.bus());
    int changes = 0;
    appearance.onChange = [&] { ++changes; };
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::dark);
    EXPECT_TRUE(appearance.reduceMotion());
    settings.setReduceMotion(false);
    EXPECT_TRUE(appearance.reduceMotion()) << "the desktop's answer wins over the app's setting";
    EXPECT_EQ(changes, 0);

    portal.change("org.freedesktop.appearance", "color-scheme", QVariant(2u));
    EXPECT_TRUE(quillmore::testing::waitUntil([&] { return appearance.colorScheme() == ColorScheme::light; }));
    EXPECT_EQ(changes, 1);
    portal.change("org.gnome.desktop.interface", "enable-animations", QVariant(true));
    EXPECT_TRUE(quillmore::testing::waitUntil([&] { return !appearance.reduceMotion(); }));
    EXPECT_EQ(changes, 2);
}

TEST(PortalAppearance, NoPreferenceAndMissingKeysLeaveItToTheApp) {
    PortalBus portal("0", "absent");
    if (!portal.ready()) GTEST_SKIP() << "no private D-Bus";
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    settings.setDarkAppearance(true);
    settings.setReduceMotion(true);
    SettingsAppearance ownAppearance(settings);
    PortalAppearance appearance(ownAppearance, portal.bus());
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::dark);
    EXPECT_TRUE(appearance.reduceMotion());
}

TEST(PortalAppearance, TheDesktopsOwnSchemeIgnoresTheAppsSetting) {
    // The tray follows this: the desktop's scheme, else its GTK theme's name, never the app's choice.
    const struct {
        const char* scheme;
        const char* theme;
        ColorScheme desktop;
    } cases[] = {
        {"1", "", ColorScheme::dark},
        {"2", "Adwaita-dark", ColorScheme::light},
        {"0", "Adwaita-dark", ColorScheme::dark},
        {"0", "Arc", ColorScheme::light},
        {"0", "", ColorScheme::noPreference},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + c.theme);
        PortalBus portal(c.scheme, "absent", c.theme);
        if (!portal.ready()) GTEST_SKIP() << "no private D-Bus";
        QTemporaryDir dir;
        Settings settings(dir.filePath("settings.json"));
        settings.setDarkAppearance(c.desktop != ColorScheme::dark);
        SettingsAppearance ownAppearance(settings);
        PortalAppearance appearance(ownAppearance, portal.bus());
        EXPECT_EQ(appearance.desktopColorScheme(), c.desktop);
    }
    EXPECT_EQ(PortalAppearance::schemeFromThemeName("Adwaita:dark"), ColorScheme::dark);
    EXPECT_EQ(PortalAppearance::schemeFromThemeName("  "), std::nullopt);
}

// The desktop appearance: reading the settings portal's values, and falling back to the app's own
// settings when the portal does not answer.
#include "platform/linux/PortalAppearance.h"
#include "preferences/Settings.h"
#include "preferences/SettingsAppearance.h"

#include "support/EngineHarness.h"
#include "support/PrivateBus.h"
#include "support/Requirements.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>

using namespace quillmore;

TEST(PortalAppearance, ReadsThePortalsValues) {
    EXPECT_EQ(PortalAppearance::schemeFrom(QVariant(1u)), ColorScheme::dark);
    EXPECT_EQ(PortalAppearance::schemeFrom(QVariant(2u)), ColorScheme::light);
    EXPECT_EQ(PortalAppearance::schemeFrom(QVariant(0u)), ColorScheme::noPreference);
    // The value may come wrapped in another variant and is then unwrapped.
    EXPECT_EQ(PortalAppearance::schemeFrom(QVariant::fromValue(QDBusVariant(QVariant(1u)))), ColorScheme::dark);
    // No answer at all, unlike 0, which is the answer "no preference".
    EXPECT_FALSE(PortalAppearance::schemeFrom(QVariant(QString("dark"))));

    const QString gnome = "org.gnome.desktop.interface", kde = "org.kde.kdeglobals.KDE";
    // The meaning is turned round: animations off means reduced motion on.
    EXPECT_EQ(PortalAppearance::reduceMotionFrom(gnome, "enable-animations", QVariant(false)), true);
    EXPECT_EQ(PortalAppearance::reduceMotionFrom(gnome, "enable-animations", QVariant(true)), false);
    // Only a factor of 0 asks for reduced motion; 0.5 merely shortens the animations.
    EXPECT_EQ(PortalAppearance::reduceMotionFrom(kde, "AnimationDurationFactor", QVariant(0.0)), true);
    EXPECT_EQ(PortalAppearance::reduceMotionFrom(kde, "AnimationDurationFactor", QVariant(0.5)), false);
    // Another key, or a value of the wrong type, gives no answer, so the caller can look
    // elsewhere.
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
    // The change reaches onChange through the app's own appearance, as no portal takes part.
    settings.setDarkAppearance(true);
    EXPECT_EQ(changes, 1);
    settings.setReduceMotion(true);
    EXPECT_EQ(changes, 2);
    // Writing the value that is already set must not notify, so the count stays at 2.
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
        // Without a bus the object stays not ready, and the test gives up at its requirement
        // check.
        if (!bus_.ready()) return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Puts the portal on the private bus, so it neither meets nor replaces the one of the
        // running desktop.
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
        portal_.setProcessEnvironment(env);
        portal_.start(FAKE_PORTAL_PATH, {scheme, animations, theme});
        connection_ = bus_.connect();
        // The process has started but may not own its name yet. An appearance made before that
        // would find no portal and fall back to the app's settings.
        ready_ = connection_.isConnected() && bus_.waitForName(connection_, "org.freedesktop.portal.Desktop");
    }
    ~PortalBus() {
        // Also the case when the bus was not ready and the process was never started.
        if (portal_.state() == QProcess::NotRunning) return;
        // Runs before the members are destroyed, so the portal ends while its bus is still there.
        portal_.terminate();
        portal_.waitForFinished(3000);
    }
    bool ready() const { return ready_; }
    QDBusConnection& bus() { return connection_; }

    void change(const QString& group, const QString& key, const QVariant& value) {
        QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                           "org.freedesktop.portal.Settings", "Change");
        // Wrapped so that the value travels as a D-Bus variant, whatever its type.
        call << group << key << QVariant::fromValue(QDBusVariant(value));
        // Waits for the reply to the call, which does not mean that the appearance has handled the
        // change yet.
        connection_.call(call);
    }

private:
    // Declared first and so destroyed last, after the process and the connection that use it.
    quillmore::testing::PrivateBus bus_;
    QProcess portal_;
    // Not connected until the constructor replaces it, so isConnected() is false before that.
    QDBusConnection connection_{"none"};
    bool ready_ = false;
};

}  // namespace

TEST(PortalAppearance, FollowsThePortalAndItsChanges) {
    // Scheme 1 is dark, and animations "false" means reduced motion.
    PortalBus portal("1", "false");
    QUILLMORE_REQUIRE(portal.ready(), "private D-Bus");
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
    // Checked once the new scheme is visible: one change on the desktop gives one notification.
    EXPECT_EQ(changes, 1);
    portal.change("org.gnome.desktop.interface", "enable-animations", QVariant(true));
    EXPECT_TRUE(quillmore::testing::waitUntil([&] { return !appearance.reduceMotion(); }));
    EXPECT_EQ(changes, 2);
}

TEST(PortalAppearance, NoPreferenceAndMissingKeysLeaveItToTheApp) {
    PortalBus portal("0", "absent");
    QUILLMORE_REQUIRE(portal.ready(), "private D-Bus");
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    // Both values differ from the defaults, light and full motion, so the results below can only
    // come from these settings.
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
        // A new bus and portal for each row, since the values are given when the portal starts.
        PortalBus portal(c.scheme, "absent", c.theme);
        QUILLMORE_REQUIRE(portal.ready(), "private D-Bus");
        QTemporaryDir dir;
        Settings settings(dir.filePath("settings.json"));
        // The app is set against the expected result: light where the desktop is dark, dark
        // otherwise. If the app's choice slipped through, the row would fail.
        settings.setDarkAppearance(c.desktop != ColorScheme::dark);
        SettingsAppearance ownAppearance(settings);
        PortalAppearance appearance(ownAppearance, portal.bus());
        // Scheme 2 wins over the name Adwaita-dark and gives light. With scheme 0 the name
        // decides, so Adwaita-dark is dark and Arc is light, and with no name there is no
        // preference.
        EXPECT_EQ(appearance.desktopColorScheme(), c.desktop);
    }
    EXPECT_EQ(PortalAppearance::schemeFromThemeName("Adwaita:dark"), ColorScheme::dark);
    // A name of blanks counts as no name and gives no answer, not light.
    EXPECT_EQ(PortalAppearance::schemeFromThemeName("  "), std::nullopt);
}

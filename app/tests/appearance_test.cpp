// The desktop appearance: reading the settings portal's values, and falling back to the app's own
// settings when the portal does not answer.
#include "Settings.h"
#include "platform/linux/PortalAppearance.h"

#include <gtest/gtest.h>

#include <QDBusVariant>
#include <QTemporaryDir>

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
    PortalAppearance appearance(settings);
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::light);
    EXPECT_FALSE(appearance.reduceMotion());
    settings.setDarkAppearance(true);
    settings.setReduceMotion(true);
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::dark);
    EXPECT_TRUE(appearance.reduceMotion());
}

// Appearance from the desktop's settings portal (org.freedesktop.portal.Settings): the colour
// scheme (for the desktop's own scheme, else the GTK theme's name: a "…-dark" theme is dark),
// and reduce-motion from the desktop's animation switch (GNOME's enable-animations,
// KDE's animation speed). A preference the portal does not answer comes from the fallback (the
// app's own settings).
#pragma once

#include "platform/Appearance.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

#include <optional>
#include <tuple>
#include <utility>

namespace quillmore {

class PortalAppearance final : public QObject, public Appearance {
    Q_OBJECT

public:
    // Asks the portal on `bus` (the session bus normally).
    explicit PortalAppearance(Appearance& fallback, QDBusConnection bus = QDBusConnection::sessionBus(),
                              QObject* parent = nullptr);

    ColorScheme colorScheme() override;
    ColorScheme desktopColorScheme() override;
    bool reduceMotion() override;

    // How the portal's values read.
    static std::optional<ColorScheme> schemeFrom(const QVariant& colorScheme);
    static std::optional<bool> reduceMotionFrom(const QString& group, const QString& key, const QVariant& value);
    // The scheme a GTK theme's name suggests; none for no name.
    static std::optional<ColorScheme> schemeFromThemeName(const QString& name);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    std::optional<QVariant> read(const QString& group, const QString& key);
    void readPortal();
    // Runs onChange when the preferences differ from those last announced.
    void announce();

    Appearance& fallback_;
    QDBusConnection bus_;
    std::optional<ColorScheme> scheme_;
    std::optional<ColorScheme> themeScheme_;
    std::optional<bool> reduceMotion_;
    // As last announced: the app's scheme, the desktop's, reduce-motion.
    std::tuple<ColorScheme, ColorScheme, bool> shown_{ColorScheme::light, ColorScheme::noPreference, false};
};

}  // namespace quillmore

// The portal is asked once at start (with a short timeout) and followed through its
// SettingChanged signal afterwards, so a drawing never waits for D-Bus.
#include "platform/linux/PortalAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace quillmore {
namespace {

// Answers questions about colours and motion from values held in memory, so the getters make no
// D-Bus call. The constructor fills scheme_, themeScheme_ and reduceMotion_ through readPortal(),
// and settingChanged() updates them later; an empty one means that no usable answer came. Changes
// from the portal and from the fallback both end in announce(), which compares the resulting
// preferences with shown_ and calls onChange only when they differ.
const char* const kService = "org.freedesktop.portal.Desktop";
const char* const kPath = "/org/freedesktop/portal/desktop";
const char* const kInterface = "org.freedesktop.portal.Settings";
// Applies to each call. readPortal() makes at most four, so a portal that does not answer delays
// the start by about 2 s.
constexpr int kTimeoutMs = 500;

// The portal wraps values in one or two variant layers.
QVariant unwrap(QVariant value) {
    // Checks the exact type on each round, so the loop ends at the first value that is not a D-Bus
    // variant, however many layers there were.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

}  // namespace

// The fallback is held by reference and must outlive this object. Its onChange is taken over here,
// so listeners belong on this object instead.
PortalAppearance::PortalAppearance(Appearance& fallback, QDBusConnection bus, QObject* parent)
    : QObject(parent), fallback_(fallback), bus_(std::move(bus)) {
    // The app's own setting decides where the desktop does not.
    fallback_.onChange = [this] { announce(); };
    // A first value from the environment; "Adwaita:dark" gives dark. A theme name from the portal
    // replaces it.
    themeScheme_ = schemeFromThemeName(qEnvironmentVariable("GTK_THEME"));
    if (bus_.isConnected()) readPortal();
    // Recorded without calling onChange: the starting values count as already announced.
    shown_ = {colorScheme(), desktopColorScheme(), reduceMotion()};
}

void PortalAppearance::readPortal() {
    if (auto v = read("org.freedesktop.appearance", "color-scheme")) scheme_ = schemeFrom(*v);
    // The inner test keeps the environment's value when the portal's theme name is blank.
    if (auto v = read("org.gnome.desktop.interface", "gtk-theme"))
        if (auto fromName = schemeFromThemeName(v->toString())) themeScheme_ = fromName;
    if (auto v = read("org.gnome.desktop.interface", "enable-animations"))
        reduceMotion_ = reduceMotionFrom("org.gnome.desktop.interface", "enable-animations", *v);
    // KDE's setting is asked for only when GNOME's gave no usable answer.
    if (!reduceMotion_) {
        if (auto v = read("org.kde.kdeglobals.KDE", "AnimationDurationFactor"))
            reduceMotion_ = reduceMotionFrom("org.kde.kdeglobals.KDE", "AnimationDurationFactor", *v);
    }
    // QtDBus matches the slot by the parameter types written here, so they must stay in step with
    // settingChanged().
    bus_.connect(kService, kPath, kInterface, "SettingChanged", this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void PortalAppearance::announce() {
    const std::tuple now{colorScheme(), desktopColorScheme(), reduceMotion()};
    if (now == shown_) return;
    // Stored before the callback, so a change that arrives while onChange runs is compared with
    // the new values.
    shown_ = now;
    if (onChange) onChange();
}

std::optional<QVariant> PortalAppearance::read(const QString& group, const QString& key) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Read");
    call << group << key;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kTimeoutMs);
    // An error, a timeout and an unknown key all look the same to the caller: no answer.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return unwrap(reply.arguments().first());
}

std::optional<ColorScheme> PortalAppearance::schemeFrom(const QVariant& colorScheme) {
    bool ok = false;
    const uint value = unwrap(colorScheme).toUInt(&ok);
    if (!ok) return std::nullopt;
    switch (value) {
        case 1: return ColorScheme::dark;
        case 2: return ColorScheme::light;
        // 0 and unknown numbers are a real answer, not a missing one, so they replace an earlier
        // dark or light in scheme_.
        default: return ColorScheme::noPreference;
    }
}

std::optional<bool> PortalAppearance::reduceMotionFrom(const QString& group, const QString& key,
                                                       const QVariant& raw) {
    const QVariant value = unwrap(raw);
    if (group == "org.gnome.desktop.interface" && key == "enable-animations" && value.typeId() == QMetaType::Bool)
        return !value.toBool();
    if (group == "org.kde.kdeglobals.KDE" && key == "AnimationDurationFactor") {
        bool ok = false;
        const double factor = value.toDouble(&ok);
        // Only exactly 0 means no animation; a factor of 0.5 is still motion and returns false,
        // which is different from having no answer.
        if (ok) return factor == 0.0;
    }
    return std::nullopt;
}

void PortalAppearance::settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    if (group == "org.freedesktop.appearance" && key == "color-scheme") {
        // A value that cannot be read leaves the last good one in place; the other settings below
        // are handled the same way.
        if (auto read = schemeFrom(value.variant())) scheme_ = read;
    } else if (group == "org.gnome.desktop.interface" && key == "gtk-theme") {
        if (auto read = schemeFromThemeName(unwrap(value.variant()).toString())) themeScheme_ = read;
    } else if (auto read = reduceMotionFrom(group, key, value.variant())) {
        reduceMotion_ = read;
    }
    announce();
}

ColorScheme PortalAppearance::colorScheme() {
    // A desktop without a preference leaves the choice to the app's own setting.
    if (scheme_ && *scheme_ != ColorScheme::noPreference) return *scheme_;
    // The result is dark or light, never noPreference: a fallback without a preference counts as
    // light. The theme's name plays no part here, only in desktopColorScheme().
    return fallback_.colorScheme() == ColorScheme::dark ? ColorScheme::dark : ColorScheme::light;
}

ColorScheme PortalAppearance::desktopColorScheme() {
    if (scheme_ && *scheme_ != ColorScheme::noPreference) return *scheme_;
    return themeScheme_.value_or(ColorScheme::noPreference);
}

std::optional<ColorScheme> PortalAppearance::schemeFromThemeName(const QString& name) {
    // A blank name must not count as light, or an unset GTK_THEME would look like a choice. Other
    // names without "dark" in them, such as "Adwaita", do give light.
    if (name.trimmed().isEmpty()) return std::nullopt;
    return name.contains("dark", Qt::CaseInsensitive) ? ColorScheme::dark : ColorScheme::light;
}

bool PortalAppearance::reduceMotion() { return reduceMotion_.value_or(fallback_.reduceMotion()); }

}  // namespace quillmore

// A stand-in for the desktop's settings portal on a private bus, for the appearance tests:
// fake_portal <color-scheme> <enable-animations: true|false|absent> [gtk-theme]. Its Change method sets a value
// and announces it with SettingChanged, as the real portal does.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>

#include <cstdio>

// Answers reads of three desktop settings over D-Bus from values given on the command line, and
// sends the change signal when asked. main builds the object from its arguments, exports its slots
// on the session bus, takes the portal's name and runs the event loop. From then on Read and
// Change run as D-Bus calls, under the interface name in the class info.
class Portal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    Portal(uint scheme, QString animations, QString theme)
        : scheme_(scheme), animations_(std::move(animations)), theme_(std::move(theme)) {}

public slots:
    // Values go out as a variant inside a variant, the shape of the portal's Read, so a caller
    // unwraps twice. Qt fills in the message parameter, which is no part of the D-Bus signature.
    QDBusVariant Read(const QString& group, const QString& key, const QDBusMessage& message) {
        if (group == "org.freedesktop.appearance" && key == "color-scheme")
            return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme_)));
        if (group == "org.gnome.desktop.interface" && key == "enable-animations" && animations_ != "absent")
            return QDBusVariant(QVariant::fromValue(QDBusVariant(animations_ == "true")));
        if (group == "org.gnome.desktop.interface" && key == "gtk-theme" && !theme_.isEmpty())
            return QDBusVariant(QVariant::fromValue(QDBusVariant(theme_)));
        // The delayed reply stops Qt from sending the return value, so the caller gets just the
        // error. An "absent" animations setting and an empty theme end here too.
        message.setDelayedReply(true);
        QDBusConnection::sessionBus().send(
            message.createErrorReply("org.freedesktop.portal.Error.NotFound", "Requested setting not found"));
        return {};
    }

    void Change(const QString& group, const QString& key, const QDBusVariant& value) {
        QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                         "org.freedesktop.portal.Settings", "SettingChanged");
        // One layer of variant here, where Read has two.
        signal << group << key << QVariant::fromValue(value);
        QDBusConnection::sessionBus().send(signal);
    }

private:
    uint scheme_;
    QString animations_;
    QString theme_;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    Portal portal(QString(argv[1]).toUInt(), argv[2], argc > 3 ? argv[3] : "");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes first, so a client that waits for the name finds it there.
    if (!bus.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots) ||
        !bus.registerService("org.freedesktop.portal.Desktop")) {
        std::fprintf(stderr, "fake_portal: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    return app.exec();
}

#include "fake_portal.moc"

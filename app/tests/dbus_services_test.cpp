// The D-Bus backends against stand-in services on a private bus: the notification server, the
// session's sleep, wake and lock signals, and the time-date service's new time zone.
#include "platform/linux/DBusNotifications.h"
#include "platform/linux/DBusSessionEvents.h"
#include "platform/linux/SystemTimeChanges.h"
#include "support/PrivateBus.h"

#include <gtest/gtest.h>

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>

#include <unistd.h>

using namespace quillmore;
using quillmore::testing::PrivateBus;
using quillmore::testing::waitUntil;

namespace {

// A notification server that keeps what it is asked.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notified {
        QString app;
        uint replaces;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Notified> notified;
    QList<uint> closed;
    QStringList capabilities{"body", "body-markup", "actions"};
    int capabilityQuestions = 0;

public slots:
    // The slot's name and parameter types form the D-Bus signature that clients call, so the
    // unnamed icon and timeout must stay. The call is recorded before the id is made: the first
    // new notification gets 1 + 40 = 41, and a replacement keeps the id it names.
    uint Notify(const QString& app, uint replaces, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int) {
        notified.append({app, replaces, summary, body, actions, hints});
        return replaces ? replaces : uint(notified.size()) + 40;
    }
    void CloseNotification(uint id) { closed.append(id); }
    QStringList GetCapabilities() {
        ++capabilityQuestions;
        return capabilities;
    }
};

// Runs the event loop for a while, so that replies already sent are taken in.
void takeInReplies(int ms = 100) {
    QElapsedTimer timer;
    timer.start();
    // Runs for the full time even when nothing comes, which suits a check that no further signal
    // arrives. The short sleep keeps the loop from spinning, as processEvents returns when nothing
    // is pending.
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

void emitSignal(QDBusConnection& bus, const QString& path, const QString& interface, const QString& name,
                const QVariantList& arguments) {
    // The signal's sender is the connection it goes out on, so the choice of bus decides who seems
    // to speak. The variants' types become the D-Bus signature, which is why callers write 41u for
    // an unsigned id.
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal.setArguments(arguments);
    bus.send(signal);
}

// Members are built in this order and destroyed in reverse: the daemon must run before the server
// connects. Without a daemon the connection is an unconnected one named "none", so the fixture can
// still be built and start() returns false.
struct NotificationBus {
    PrivateBus bus;
    QDBusConnection server = bus.ready() ? bus.connect() : QDBusConnection("none");
    NotificationServer service;

    bool start() {
        // The object is registered before the name, so that a client that finds the name can
        // already reach the object.
        return bus.ready() &&
               server.registerObject("/org/freedesktop/Notifications", &service, QDBusConnection::ExportAllSlots) &&
               server.registerService("org.freedesktop.Notifications");
    }
};

}  // namespace

TEST(DBusNotifications, PostsReplacesWithdrawsAndHearsClicks) {
    NotificationBus fixture;
    QUILLMORE_REQUIRE(fixture.start(), "D-Bus daemon");
    DBusNotifications notifications(fixture.bus.connect());
    ASSERT_TRUE(notifications.isAvailable());

    std::optional<NotificationAuthorization> status;
    notifications.authorizationStatus([&](NotificationAuthorization a) { status = a; });
    ASSERT_TRUE(waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, NotificationAuthorization::authorized) << "a running server needs no permission";

    int done = 0;
    const NotificationRequest request{"quillmore.reminder.practice", "Time to practise",
                                      "3 mistakes are ready for review. <b>&</b>", true, {{"folder", "/x"}}};
    notifications.add(request, [&](std::optional<QString> error) {
        EXPECT_FALSE(error);
        ++done;
    });
    ASSERT_TRUE(waitUntil([&] { return done == 1; }));
    ASSERT_EQ(fixture.service.notified.size(), 1);
    // This is a reference into the list that Notify appends to. The next add may move the
    // elements, so everything about the first notification is read before it.
    const auto& first = fixture.service.notified.first();
    EXPECT_EQ(first.app, "Quillmore");
    EXPECT_EQ(first.replaces, 0u);
    EXPECT_EQ(first.summary, "Time to practise");
    EXPECT_EQ(first.body, "3 mistakes are ready for review. &lt;b&gt;&amp;&lt;/b&gt;") << "shown as plain text";
    EXPECT_EQ(first.actions, (QStringList{"default", "Open"}));
    EXPECT_EQ(first.hints.value("sound-name").toString(), "message-new-instant");
    EXPECT_EQ(first.hints.value("desktop-entry").toString(), "app.quillmore.Quillmore");

    // The server gave 41 for the first post and gets it back as the id to replace. It answers 41
    // again, so the click and the removal below still use that id.
    notifications.add(request, [&](std::optional<QString>) { ++done; });
    ASSERT_TRUE(waitUntil([&] { return done == 2; }));
    EXPECT_EQ(fixture.service.notified.last().replaces, 41u) << "the same identifier replaces its predecessor";

    std::optional<std::pair<QString, QVariantMap>> clicked;
    notifications.onClick = [&](const QString& id, const QVariantMap& info) { clicked = {id, info}; };
    emitSignal(fixture.server, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked",
               {41u, QString("default")});
    ASSERT_TRUE(waitUntil([&] { return clicked.has_value(); }));
    EXPECT_EQ(clicked->first, "quillmore.reminder.practice");
    EXPECT_EQ(clicked->second.value("folder").toString(), "/x");

    clicked.reset();
    // No post was given id 7, so this click must not reach onClick.
    emitSignal(fixture.server, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked",
               {7u, QString("default")});
    // The streak reminder was never posted and so has no server id: a single CloseNotification,
    // for 41, is expected.
    notifications.removeDelivered({"quillmore.reminder.practice", "quillmore.reminder.streak"});
    ASSERT_TRUE(waitUntil([&] { return !fixture.service.closed.isEmpty(); }));
    EXPECT_EQ(fixture.service.closed, (QList<uint>{41u}));
    EXPECT_FALSE(clicked) << "another program's notification is not ours";
}

TEST(DBusNotifications, AServerWithoutMarkupGetsTheTextAsItIs) {
    NotificationBus fixture;
    QUILLMORE_REQUIRE(fixture.start(), "D-Bus daemon");
    fixture.service.capabilities = {"body"};
    DBusNotifications notifications(fixture.bus.connect());
    ASSERT_TRUE(notifications.isAvailable());
    // Posted at once, before the server's capabilities are in: it waits for them.
    int done = 0;
    notifications.add({"quillmore.meeting.a", "Report ready", "Notes & <plans>", false, {}},
                      [&](std::optional<QString>) { ++done; });
    ASSERT_TRUE(waitUntil([&] { return done == 1; }));
    EXPECT_EQ(fixture.service.notified.first().body, "Notes & <plans>");
    EXPECT_FALSE(fixture.service.notified.first().hints.contains("sound-name"));
}

TEST(DBusNotifications, WithoutAServerNothingIsAvailable) {
    PrivateBus bus;
    QUILLMORE_REQUIRE(bus.ready(), "D-Bus daemon");
    DBusNotifications notifications(bus.connect());
    EXPECT_FALSE(notifications.isAvailable());
    std::optional<bool> granted;
    // The callback must come even though there is no server to ask: a refusal, not silence.
    notifications.requestAuthorization([&](bool g, std::optional<QString>) { granted = g; });
    ASSERT_TRUE(waitUntil([&] { return granted.has_value(); }));
    EXPECT_FALSE(*granted);
    // No socket exists at this path, so the connection object is there but not connected. Qt keeps
    // it under its name until disconnectFromBus drops it.
    DBusNotifications offline(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "notify-offline"));
    EXPECT_FALSE(offline.isAvailable());
    QDBusConnection::disconnectFromBus("notify-offline");
}

TEST(DBusNotifications, BodyTextIsEscapedOnlyForMarkup) {
    // Each character is escaped once: the ampersand that begins a new entity is not itself escaped
    // again.
    EXPECT_EQ(DBusNotifications::bodyText("a < b & c", true), "a &lt; b &amp; c");
    EXPECT_EQ(DBusNotifications::bodyText("a < b & c", false), "a < b & c");
}

namespace {

// logind's manager as far as the app asks it: which session this process belongs to.
class Login1 : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public slots:
    // Any process id gets session _31, so a Lock on that path belongs to this process and one on
    // _32 does not.
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath("/org/freedesktop/login1/session/_31"); }
};

}  // namespace

TEST(DBusSessionEvents, SleepWakeAndLockFromLogindAndTheScreenSaver) {
    PrivateBus bus;
    QUILLMORE_REQUIRE(bus.ready(), "D-Bus daemon");
    QDBusConnection logind = bus.connect();
    Login1 manager;
    ASSERT_TRUE(logind.registerObject("/org/freedesktop/login1", &manager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));
    QDBusConnection saver = bus.connect();

    // QDBusConnection is a handle to a shared connection, so the copy passed on and this variable
    // speak over the same one. The test needs it to make its own call after the subscriptions.
    QDBusConnection listened = bus.connect();
    DBusSessionEvents events(bus.connect(), listened);
    QStringList heard;
    events.onWillSleep = [&] { heard << "sleep"; };
    events.onDidWake = [&] { heard << "wake"; };
    events.onScreenLocked = [&] { heard << "lock"; };

    const QString manager1 = "org.freedesktop.login1.Manager", session = "org.freedesktop.login1.Session";
    // The bus has read the screen savers' subscriptions once it answers a call made after them on
    // their connection. The session's Lock is subscribed to only once logind has said which session
    // is this process's: it is sent until it is heard, then a wake, which comes after every Lock
    // sent before it (one sender's signals keep their order), and what was heard is forgotten.
    ASSERT_TRUE(listened.interface()->isServiceRegistered("org.freedesktop.login1").value());
    // The bus does not keep a signal for later subscribers, so the Lock goes out again at each
    // try.
    ASSERT_TRUE(waitUntil([&] {
        emitSignal(logind, "/org/freedesktop/login1/session/_31", session, "Lock", {});
        return heard.contains("lock");
    }));
    // PrepareForSleep carries true before the sleep and false after the wake.
    emitSignal(logind, "/org/freedesktop/login1", manager1, "PrepareForSleep", {false});
    ASSERT_TRUE(waitUntil([&] { return heard.contains("wake"); }));
    heard.clear();

    emitSignal(logind, "/org/freedesktop/login1", manager1, "PrepareForSleep", {true});
    emitSignal(logind, "/org/freedesktop/login1", manager1, "PrepareForSleep", {false});
    emitSignal(saver, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {false});
    emitSignal(saver, "/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", {true});
    emitSignal(saver, "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", {true});
    emitSignal(logind, "/org/freedesktop/login1/session/_32", session, "Lock", {});  // someone else's session
    emitSignal(logind, "/org/freedesktop/login1/session/_31", session, "Lock", {});
    emitSignal(saver, "/org/freedesktop/login1", manager1, "PrepareForSleep", {true});  // not from logind
    // Five are expected: one sleep, one wake and three locks, from two screen savers and the
    // process's own session. The time allowed afterwards lets an unwanted sixth show up before the
    // counts.
    ASSERT_TRUE(waitUntil([&] { return heard.size() >= 5; }));
    takeInReplies();
    // Signals of different senders may arrive in either order; each sender's keep theirs.
    EXPECT_EQ(heard.count("sleep"), 1);
    EXPECT_EQ(heard.count("wake"), 1);
    EXPECT_LT(heard.indexOf("sleep"), heard.indexOf("wake"));
    EXPECT_EQ(heard.count("lock"), 3) << heard.join(' ').toStdString();
}

TEST(SystemTimeChanges, ANewTimeZoneFromTheTimeDateService) {
    PrivateBus bus;
    QUILLMORE_REQUIRE(bus.ready(), "D-Bus daemon");
    QDBusConnection timedate = bus.connect();
    // Signals can be sent without a registered object, so owning the name is enough here.
    ASSERT_TRUE(timedate.registerService("org.freedesktop.timedate1"));
    QDBusConnection stranger = bus.connect();
    QDBusConnection listened = bus.connect();
    SystemTimeChanges changes(listened);
    int zones = 0;
    changes.onTimeZoneChange = [&] { ++zones; };
    // The bus has read the subscription once it answers a call made after it on that connection.
    ASSERT_TRUE(listened.interface()->isServiceRegistered("org.freedesktop.timedate1").value());

    const QString path = "/org/freedesktop/timedate1", properties = "org.freedesktop.DBus.Properties";
    const QString service = "org.freedesktop.timedate1";
    const QVariantMap zone{{"Timezone", "Europe/Berlin"}};
    // Two of these five signals count: the one from the service whose changed values hold
    // Timezone, and the one that lists Timezone as invalidated, without a value. This first one
    // changes NTP alone, the second names another interface, and the third comes from a connection
    // that does not own the service's name.
    emitSignal(timedate, path, properties, "PropertiesChanged", {service, QVariantMap{{"NTP", true}}, QStringList{}});
    emitSignal(timedate, path, properties, "PropertiesChanged", {"org.example.other", zone, QStringList{}});
    emitSignal(stranger, path, properties, "PropertiesChanged", {service, zone, QStringList{}});  // not the service
    emitSignal(timedate, path, properties, "PropertiesChanged", {service, zone, QStringList{}});
    emitSignal(timedate, path, properties, "PropertiesChanged", {service, QVariantMap{}, QStringList{"Timezone"}});
    // Waiting for two and then a while longer lets a wrongly counted signal raise the number
    // before it is compared.
    EXPECT_TRUE(waitUntil([&] { return zones >= 2; }));
    takeInReplies();
    EXPECT_EQ(zones, 2);
}

#include "dbus_services_test.moc"

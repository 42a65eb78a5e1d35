// Opening at login: the first-launch default, the changes and their log lines, and the XDG
// autostart entry that carries it on the desktop.
#include "base/Log.h"
#include "login/LaunchAtLogin.h"
#include "platform/fake/FakeLoginItem.h"
#include "platform/linux/XdgAutostart.h"
#include "preferences/Settings.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace quillmore;

namespace {

// Flushes first, so that lines just logged are in the file when it is read. Everything up to the
// first space of the last line is cut off, which leaves the message to compare.
QString lastLogLine() {
    Log::flush();
    const QStringList lines = quillmore::testing::readLines(QDir(Log::directory()).filePath("app.log"));
    return lines.isEmpty() ? QString() : lines.last().section(' ', 1);
}

class LoginItemTest : public ::testing::Test {
protected:
    // Must stay above `settings`, whose initializer takes its path from here; members are built in
    // this order and destroyed in reverse, so the folder outlives the settings.
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    FakeLoginItem service;
};

}  // namespace

// The default is marked as applied before the service is called, so a registration that fails or
// never returns is not tried again at the next launch.
TEST_F(LoginItemTest, FirstLaunchMarksTheDefaultThenRegisters) {
    bool markedBeforeTheCall = false;
    LaunchAtLogin login(service, settings);
    // Connected without a receiver, the lambda runs directly inside the emission, so it sees the
    // count of registrations at the very moment the mark is set.
    QObject::connect(&settings, &Settings::changed, [&](const QString& key) {
        if (key == "launchAtLoginDefaulted") markedBeforeTheCall = service.registers == 0;
    });
    login.applyDefault();
    EXPECT_TRUE(markedBeforeTheCall);
    EXPECT_TRUE(settings.launchAtLoginDefaulted());
    EXPECT_EQ(service.registers, 1);
    EXPECT_EQ(login.status(), LoginItemStatus::enabled);
    EXPECT_TRUE(login.isOn());
    // The number in the log line is the status as an integer: 0 not registered, 1 enabled, 2
    // waiting for approval.
    EXPECT_EQ(lastLogLine(), "launch at login on (status 1)");
}

TEST_F(LoginItemTest, LaterLaunchesOnlyRefreshAndKeepTheUsersChoice) {
    settings.setLaunchAtLoginDefaulted(true);
    LaunchAtLogin login(service, settings);
    login.applyDefault();
    // The mark is set and the item is off, which is how things stand after a user turns it off.
    // Registering here would undo that choice.
    EXPECT_EQ(service.registers, 0);
    EXPECT_FALSE(login.isOn());
    service.current = LoginItemStatus::enabled;  // switched on outside the app
    // Once the default has been applied, the call still reads the status again, and so notices a
    // switch made elsewhere.
    login.applyDefault();
    EXPECT_EQ(login.status(), LoginItemStatus::enabled);
}

TEST_F(LoginItemTest, AFailedFirstLaunchIsNotRepeated) {
    service.failure = "no autostart folder";
    LaunchAtLogin login(service, settings);
    login.applyDefault();
    EXPECT_EQ(login.error(), "no autostart folder");
    EXPECT_EQ(lastLogLine(), "launch at login on failed: no autostart folder");
    // A second object over the same settings and service stands for the next launch.
    LaunchAtLogin next(service, settings);
    next.applyDefault();
    // The fake counts the failed attempt too, so 1 means that the second launch did not try.
    EXPECT_EQ(service.registers, 1);
}

// The service is called only when the wanted state differs from the present one. Turning on
// registers from every status but enabled, so a request still waiting for approval is sent again.
// Turning off unregisters an item that waits for approval as well as an enabled one.
TEST_F(LoginItemTest, ChangesCallTheServiceOnlyWhenNeeded) {
    const struct {
        LoginItemStatus before;
        bool on;
        int registers;
        int unregisters;
        LoginItemStatus after;
        const char* log;
    } cases[] = {
        {LoginItemStatus::notRegistered, true, 1, 0, LoginItemStatus::enabled, "launch at login on (status 1)"},
        {LoginItemStatus::enabled, true, 0, 0, LoginItemStatus::enabled, "launch at login on (status 1)"},
        {LoginItemStatus::requiresApproval, true, 1, 0, LoginItemStatus::enabled, "launch at login on (status 1)"},
        {LoginItemStatus::notFound, true, 1, 0, LoginItemStatus::enabled, "launch at login on (status 1)"},
        {LoginItemStatus::notRegistered, false, 0, 0, LoginItemStatus::notRegistered, "launch at login off (status 0)"},
        {LoginItemStatus::enabled, false, 0, 1, LoginItemStatus::notRegistered, "launch at login off (status 0)"},
        {LoginItemStatus::requiresApproval, false, 0, 1, LoginItemStatus::notRegistered, "launch at login off (status 0)"},
    };
    for (const auto& c : cases) {
        // A new service for each row keeps the counts from adding up across rows.
        FakeLoginItem item;
        item.current = c.before;
        LaunchAtLogin login(item, settings);
        login.set(c.on);
        EXPECT_EQ(item.registers, c.registers) << int(c.before) << c.on;
        EXPECT_EQ(item.unregisters, c.unregisters) << int(c.before) << c.on;
        EXPECT_EQ(login.status(), c.after) << int(c.before) << c.on;
        EXPECT_EQ(lastLogLine(), c.log);
    }
}

TEST_F(LoginItemTest, WaitingForConsentCountsAsOn) {
    service.afterRegister = LoginItemStatus::requiresApproval;
    LaunchAtLogin login(service, settings);
    login.set(true);
    EXPECT_TRUE(login.isOn());
    EXPECT_EQ(lastLogLine(), "launch at login on (status 2)");
    service.current = LoginItemStatus::enabled;
    // Made after `set`, so that it counts only the changes that `refresh` announces.
    QSignalSpy changes(&login, &LaunchAtLogin::changed);
    login.refresh();
    // The item counted as on before and after, but its status went from waiting to enabled, and
    // that is enough to be announced.
    EXPECT_EQ(changes.count(), 1);
    login.refresh();
    EXPECT_EQ(changes.count(), 1) << "only real changes are announced";
}

TEST_F(LoginItemTest, AnErrorLastsUntilTheNextChangeSucceeds) {
    LaunchAtLogin login(service, settings);
    service.failure = "read-only folder";
    login.set(true);
    EXPECT_EQ(login.error(), "read-only folder");
    // With the failure set, the fake stays unregistered, so what shows is the real status and not
    // the one asked for.
    EXPECT_FALSE(login.isOn()) << "the status is read again after a failure";
    service.failure.reset();
    login.set(true);
    EXPECT_FALSE(login.error());
    EXPECT_TRUE(login.isOn());
}

namespace {

class Autostart : public ::testing::Test {
protected:
    // The entry's status depends on the app's file being there, so an empty executable is made in
    // the temporary folder. The autostart folder is not made here, which leaves `registerApp` to
    // create it and its parent.
    void SetUp() override {
        executable = dir.filePath("bin/Quillmore");
        QDir().mkpath(dir.filePath("bin"));
        QFile exe(executable);
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString folder() const { return dir.filePath("config/autostart"); }
    void writeEntry(const QString& text) {
        QDir().mkpath(folder());
        // The file object is local, so the text is flushed and the file closed on return, before a
        // test reads the status.
        QFile f(XdgAutostart(folder(), executable).entryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    QTemporaryDir dir;
    QString executable;
};

}  // namespace

TEST_F(Autostart, RegisteringWritesAnEntryThatStartsThisApp) {
    XdgAutostart item(folder(), executable);
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
    // `registerApp` and `unregisterApp` return an optional error, so false means that the call
    // succeeded.
    EXPECT_FALSE(item.registerApp());
    EXPECT_EQ(item.status(), LoginItemStatus::enabled);
    EXPECT_EQ(QFileInfo(item.entryPath()).fileName(), "app.quillmore.Quillmore.desktop");
    QFile entry(item.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    // The line breaks on both sides make this match the whole line, with nothing after the closing
    // quote. The path is expected to need no escaping.
    EXPECT_TRUE(text.contains("\nExec=\"" + executable + "\"\n"));
    EXPECT_FALSE(item.unregisterApp());
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
    EXPECT_FALSE(item.unregisterApp()) << "nothing to remove is no failure";
}

// An entry counts as enabled only if its `[Desktop Entry]` group starts this executable and does
// not switch itself off. The last row shows what is passed over: comments, leading blanks, and a
// `Hidden=true` that belongs to another group.
TEST_F(Autostart, StatusOfEntriesTheDesktopOrAnOlderCopyLeft) {
    const QString ours = "Exec=" + XdgAutostart::execLine(executable) + "\n";
    const struct {
        QString entry;
        LoginItemStatus status;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\n" + ours, LoginItemStatus::enabled},
        {"[Desktop Entry]\n" + ours + "Hidden=true\n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\n" + ours + "X-GNOME-Autostart-enabled=false\n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\nExec=\"/old/build/Quillmore\"\n", LoginItemStatus::notRegistered},
        {"[Other Group]\n" + ours, LoginItemStatus::notRegistered},
        {"# comment\n[Desktop Entry]\n  " + ours + "[Desktop Action x]\nHidden=true\n", LoginItemStatus::enabled},
    };
    for (const auto& c : cases) {
        writeEntry(c.entry);
        EXPECT_EQ(XdgAutostart(folder(), executable).status(), c.status) << c.entry.toStdString();
    }
    // An entry for another path reads as not registered, yet the file exists, so registering has
    // to replace it.
    writeEntry("[Desktop Entry]\nExec=\"/old/build/Quillmore\"\n");
    XdgAutostart item(folder(), executable);
    EXPECT_FALSE(item.registerApp());
    EXPECT_EQ(item.status(), LoginItemStatus::enabled) << "registering again points the entry at this app";
}

// Under a umask that takes nothing away, the entry and the folders made for it are still safe
// from other users; a folder others could write in, left by an earlier copy, is closed to them.
TEST_F(Autostart, TheEntryIsWritableByItsOwnerOnlyWhateverTheUmask) {
    // The umask belongs to the whole process. It is put back before the first ASSERT, since a
    // failed ASSERT returns at once and would leave 0 in force for the tests that follow.
    const mode_t was = ::umask(0);
    XdgAutostart item(folder(), executable);
    const auto first = item.registerApp();
    // Qt's permission flags use one hex digit each for owner, user, group and other, so 0x7777
    // opens the folder to everyone. The second registration has to take the write bits away again,
    // not only set them on folders it makes.
    QFile::setPermissions(folder(), QFile::Permissions(0x7777));
    const auto again = item.registerApp();
    ::umask(was);
    ASSERT_FALSE(first);
    ASSERT_FALSE(again);
    const QFile::Permissions others = QFile::WriteGroup | QFile::WriteOther;
    // This is mode 0644. Qt reports the owner's bits a second time as those of the current user,
    // so both sets are expected.
    EXPECT_EQ(QFileInfo(item.entryPath()).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(QFileInfo(folder()).permissions() & others) << "autostart folder";
    // `config` did not exist before, so with a umask of 0 it would be open to everyone unless the
    // registration restricts each folder it creates.
    EXPECT_FALSE(QFileInfo(dir.filePath("config")).permissions() & others) << "the folder made above it";
    EXPECT_EQ(item.status(), LoginItemStatus::enabled);
}

TEST_F(Autostart, AnAppThatCannotBeFoundIsNotRegistered) {
    XdgAutostart missing(folder(), dir.filePath("bin/gone"));
    EXPECT_EQ(missing.status(), LoginItemStatus::notFound);
    // Here the error is the wanted result, and the next check makes sure that no entry was left
    // for a program that does not exist.
    EXPECT_TRUE(missing.registerApp());
    EXPECT_FALSE(QFile::exists(missing.entryPath()));
    // An empty path is treated like one that leads nowhere.
    EXPECT_EQ(XdgAutostart(folder(), QString()).status(), LoginItemStatus::notFound);
}

TEST_F(Autostart, AFolderThatCannotBeMadeIsReported) {
    QFile blocker(dir.filePath("config"));
    // A path cannot go through a plain file, so making the folder fails whatever rights the test
    // runs with.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder would go
    XdgAutostart item(folder(), executable);
    const auto error = item.registerApp();
    ASSERT_TRUE(error);
    // The message names the folder, so that the user can tell which path failed.
    EXPECT_TRUE(error->contains(folder()));
    // The executable does exist, so the status is that of a missing entry and not `notFound`.
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
}

// Two layers of escaping apply. Inside the quotes a backslash goes before `"`, `$`, a back-quote
// and a backslash; then each backslash is doubled, as in any string value of a desktop file. So
// `$` becomes `\\$`, and one backslash becomes four. A percent sign is doubled because it would
// otherwise start a field code.
TEST(AutostartExecLine, QuotesAndEscapesAsDesktopFilesRequire) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/Quillmore/Quillmore", R"("/opt/Quillmore/Quillmore")"},
        {"/home/a b/Quillmore", R"("/home/a b/Quillmore")"},
        {"/x/100%/Q", R"("/x/100%%/Q")"},
        {"/x/$HOME/Q", R"("/x/\\$HOME/Q")"},
        {"/x/\"q\"/Q", R"("/x/\\"q\\"/Q")"},
        {"/x/back\\slash/Q", R"("/x/back\\\\slash/Q")"},
        {"/x/`tick`/Q", R"("/x/\\`tick\\`/Q")"},
    };
    for (const auto& c : cases) EXPECT_EQ(XdgAutostart::execLine(c.path), c.exec) << c.path;
}

// The environment is passed in, so the test does not touch that of the process. The XDG rules
// allow only absolute paths in this variable, so a relative one is ignored and the folder under
// the home directory is used.
TEST(AutostartExecLine, FolderFollowsXdgConfigHome) {
    QProcessEnvironment env;
    env.insert("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(XdgAutostart::autostartFolder(env), "/tmp/cfg/autostart");
    env.insert("XDG_CONFIG_HOME", "relative/cfg");
    EXPECT_EQ(XdgAutostart::autostartFolder(env), QDir::homePath() + "/.config/autostart");
}

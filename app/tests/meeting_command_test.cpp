// Meeting commands from other programs: which texts are accepted, the folder check of "process:",
// and the D-Bus method that carries them.
#include "platform/linux/DBusAppInstance.h"
#include "platform/linux/DBusMeetingCommands.h"
#include "shell/MeetingCommand.h"
#include "support/PrivateBus.h"
#include "support/Requirements.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quillmore;
using quillmore::testing::PrivateBus;
using quillmore::testing::waitUntil;
using CommandAction = MeetingCommand::Action;

namespace {

// A real tree on disk for the folder check: a meeting folder with another nested in it, a folder
// outside, a sibling that shares the name's beginning, two links and a plain file. GoogleTest
// builds a new fixture, and so a new tree, for each test.
class MeetingCommandText : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"data/meetings/2025-01-07 1030", "data/meetings/2025-01-07 1030/nested",
                                   "data/elsewhere", "data/meetings-other"})
            ASSERT_TRUE(QDir().mkpath(dir.filePath(folder)));
        // The two links pull in opposite directions: "escape" is spelled inside the meetings
        // folder but resolves outside it, "shortcut" is spelled outside but resolves to a meeting.
        // A check on the spelled path alone would get both wrong.
        QFile::link(dir.filePath("data/elsewhere"), dir.filePath("data/meetings/escape"));
        QFile::link(dir.filePath("data/meetings/2025-01-07 1030"), dir.filePath("data/shortcut"));
        QFile file(dir.filePath("data/meetings/notes.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString meetings() const { return dir.filePath("data/meetings"); }
    // Links and dots are resolved, so the expected value also holds when the temporary folder is
    // itself reached through a link.
    QString meeting() const { return QFileInfo(dir.filePath("data/meetings/2025-01-07 1030")).canonicalFilePath(); }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(MeetingCommandText, TheListedWordsAreAcceptedExactly) {
    // An empty action means the text must be refused. The whole text has to match: another case or
    // a space at either end is enough to refuse it, and "process" needs both the colon and a path.
    const struct {
        const char* text;
        std::optional<CommandAction> action;
    } cases[] = {
        {"start", CommandAction::start}, {"stop", CommandAction::stop}, {"open", CommandAction::open}, {"sleep", CommandAction::sleep},
        {"lock", CommandAction::lock},   {"Start", {}},          {" start", {}},         {"start ", {}},
        {"", {}},                 {"record", {}},         {"process", {}},        {"process:", {}},
    };
    for (const auto& c : cases) {
        const auto command = MeetingCommand::parse(c.text, meetings());
        EXPECT_EQ(command.has_value(), c.action.has_value()) << c.text;
        // Both sides are checked before they are dereferenced, so a wrong answer is reported by
        // the line above and the loop goes on.
        if (command && c.action) {
            EXPECT_EQ(command->action, *c.action) << c.text;
        }
    }
}

TEST_F(MeetingCommandText, ProcessTakesOnlyAMeetingFolderDirectlyInsideTheMeetingsFolder) {
    const struct {
        QString path;
        bool accepted;
    } cases[] = {
        {dir.filePath("data/meetings/2025-01-07 1030"), true},
        {dir.filePath("data/meetings/2025-01-07 1030/"), true},
        {dir.filePath("data/meetings/./2025-01-07 1030"), true},
        {dir.filePath("data/shortcut"), true},  // a link to a meeting folder: its target is inside
        {dir.filePath("data/meetings/escape"), false},  // a link inside that leads out
        {dir.filePath("data/meetings/../elsewhere"), false},
        {dir.filePath("data/meetings-other"), false},  // a sibling whose name starts the same
        {dir.filePath("data/meetings"), false},
        {dir.filePath("data/meetings/2025-01-07 1030/nested"), false},
        {dir.filePath("data/meetings/notes.txt"), false},
        {dir.filePath("data/meetings/missing"), false},
        {"data/meetings/2025-01-07 1030", false},  // relative: the sender's folder is not the app's
    };
    for (const auto& c : cases) {
        const auto command = MeetingCommand::parse("process:" + c.path, meetings());
        EXPECT_EQ(command.has_value(), c.accepted) << c.path.toStdString();
        if (command && c.accepted) {
            // Four spellings are accepted (plain, trailing slash, "/./" and the link from
            // outside), and each must come back as the same canonical path, so a meeting has one
            // name however it was written.
            EXPECT_EQ(*command, (MeetingCommand{CommandAction::process, meeting()}));
        }
    }
}

TEST_F(MeetingCommandText, WithoutAMeetingsFolderNothingIsProcessed) {
    // The meeting folder itself does exist, so the refusal comes from the absent meetings folder.
    // A word such as "stop" does not depend on it.
    EXPECT_FALSE(MeetingCommand::parse("process:" + meeting(), dir.filePath("data/none")));
    EXPECT_TRUE(MeetingCommand::parse("stop", dir.filePath("data/none")));
}

namespace {

QDBusPendingCall callMeeting(QDBusConnection& bus, const QString& command) {
    QDBusMessage call = QDBusMessage::createMethodCall(DBusMeetingCommands::service, DBusMeetingCommands::path,
                                                       "app.quillmore.Quillmore", "Meeting");
    call << command;
    // The call is sent without waiting. Sender and receiver share a thread here, so a blocking
    // call would hold up the event loop that has to answer it; callers use waitUntil instead.
    return bus.asyncCall(call);
}

}  // namespace

TEST(DBusMeetingCommands, AcceptedCommandsAreAnsweredAndOthersRefused) {
    PrivateBus bus;
    QUILLMORE_REQUIRE(bus.ready(), "D-Bus daemon");
    DBusMeetingCommands channel(bus.connect());
    QStringList heard;
    // No value accepts the command; a text refuses it and becomes the message of the error reply.
    // The handler is set before listen(), so the first call already finds it.
    channel.onCommand = [&](const QString& command) -> std::optional<QString> {
        heard << command;
        if (command == "start") return std::nullopt;
        return "Unknown meeting command: " + command;
    };
    ASSERT_TRUE(channel.listen());
    QDBusConnection sender = bus.connect();

    QDBusPendingCall accepted = callMeeting(sender, "start");
    ASSERT_TRUE(waitUntil([&] { return accepted.isFinished(); }));
    EXPECT_FALSE(accepted.isError()) << accepted.error().message().toStdString();

    QDBusPendingCall refused = callMeeting(sender, "format disk");
    ASSERT_TRUE(waitUntil([&] { return refused.isFinished(); }));
    EXPECT_TRUE(refused.isError());
    EXPECT_EQ(refused.error().type(), QDBusError::InvalidArgs);
    EXPECT_EQ(refused.error().message(), "Unknown meeting command: format disk");
    EXPECT_EQ(heard, (QStringList{"start", "format disk"}));
}

TEST(DBusMeetingCommands, OneAppHoldsTheChannel) {
    PrivateBus bus;
    QUILLMORE_REQUIRE(bus.ready(), "D-Bus daemon");
    DBusMeetingCommands first(bus.connect());
    ASSERT_TRUE(first.listen());
    DBusMeetingCommands second(bus.connect());
    EXPECT_FALSE(second.listen()) << "the name is taken";
    // No bus answers at this address, so listen() must report failure. Qt keeps connections by
    // name for the whole process, which is why this name is dropped again at the end.
    DBusMeetingCommands offline(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "meeting-offline"));
    EXPECT_FALSE(offline.listen());
    QDBusConnection::disconnectFromBus("meeting-offline");
}

TEST(DBusAppInstance, TheFirstCopyHoldsTheNameAndALaterOneAsksItForThePanel) {
    PrivateBus bus;
    QUILLMORE_REQUIRE(bus.ready(), "D-Bus daemon");
    QDBusConnection firstBus = bus.connect();
    DBusAppInstance first(firstBus);
    int shown = 0;
    first.onShowPanel = [&] { ++shown; };
    ASSERT_EQ(first.claim(), AppInstance::Claim::claimed);
    // The meeting channel shares the name the instance holds.
    DBusMeetingCommands meetings(firstBus);
    // listen() succeeds although the name is taken, because its holder is this same connection; on
    // a second connection it fails, as the test above shows.
    EXPECT_TRUE(meetings.listen());

    DBusAppInstance later(bus.connect());
    EXPECT_EQ(later.claim(), AppInstance::Claim::runningElsewhere);
    EXPECT_TRUE(later.showRunning());
    // Nothing waits between the request and this check, so the first copy's handler must have run
    // by the time showRunning() returns.
    EXPECT_EQ(shown, 1);

    DBusAppInstance offline(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "instance-offline"));
    EXPECT_EQ(offline.claim(), AppInstance::Claim::unavailable) << "without a session the copy runs alone";
    EXPECT_FALSE(offline.showRunning());
    QDBusConnection::disconnectFromBus("instance-offline");
}

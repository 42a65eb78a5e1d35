// The notification permission as the app sees it: unavailable without a notification service,
// read at creation, and following every answer to a request.
#include "base/Log.h"
#include "base/NotificationAccess.h"
#include "platform/fake/FakeNotifications.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

using namespace quillmore;
using AccessState = NotificationAccess::State;

// Runs NotificationAccess over a fake service whose fields decide what it reports and how it
// answers. The state is read once when the object is built, then moves only through request or
// refresh, so each test sets the fake up before building the access object, unless a later change
// is the point. The fake answers before request returns, so no test here has to wait.
TEST(NotificationAccess, StartsFromWhatTheServiceSays) {
    // The first row is authorized and still unavailable, which shows that availability is judged
    // before the authorization. Provisional permission counts as allowed.
    const struct {
        bool available;
        NotificationAuthorization authorization;
        AccessState state;
    } cases[] = {
        {false, NotificationAuthorization::authorized, AccessState::unavailable},
        {true, NotificationAuthorization::notDetermined, AccessState::notDetermined},
        {true, NotificationAuthorization::authorized, AccessState::allowed},
        {true, NotificationAuthorization::provisional, AccessState::allowed},
        {true, NotificationAuthorization::denied, AccessState::denied},
    };
    for (const auto& c : cases) {
        FakeNotifications notifications;
        notifications.available = c.available;
        notifications.authorization = c.authorization;
        NotificationAccess access(notifications);
        EXPECT_EQ(access.isAvailable(), c.available);
        EXPECT_EQ(access.state(), c.state) << int(c.authorization);
    }
}

TEST(NotificationAccess, RequestFollowsTheAnswer) {
    for (const bool grants : {true, false}) {
        FakeNotifications notifications;
        notifications.grants = grants;
        NotificationAccess access(notifications);
        // Attached after construction, so it counts only the changes that requests cause, not the
        // state read at the start.
        QSignalSpy changes(&access, &NotificationAccess::stateChanged);
        std::optional<bool> answer;
        access.request([&](bool granted) { answer = granted; });
        EXPECT_EQ(answer, grants);
        EXPECT_EQ(access.state(), grants ? AccessState::allowed : AccessState::denied);
        EXPECT_EQ(changes.count(), 1);
        // The callback may be left out. The state is still updated from the answer.
        access.request();
        EXPECT_EQ(changes.count(), 1) << "the same answer again announces nothing";
    }
}

TEST(NotificationAccess, UnavailableNeverAsks) {
    FakeNotifications notifications;
    notifications.available = false;
    NotificationAccess access(notifications);
    bool called = false;
    // Without a service the callback is not called at all, not even with false, so a caller must
    // not wait for it.
    access.request([&](bool) { called = true; });
    access.refresh();
    EXPECT_FALSE(called);
    EXPECT_EQ(notifications.requests, 0);
    EXPECT_EQ(access.state(), AccessState::unavailable);
}

TEST(NotificationAccess, AnErrorWithTheAnswerIsLogged) {
    FakeNotifications notifications;
    notifications.grants = false;
    notifications.requestError = "the service went away";
    NotificationAccess access(notifications);
    access.request();
    // The log has to be flushed before its file is read, or the line may not be there yet.
    Log::flush();
    const QStringList lines = quillmore::testing::readLines(QDir(Log::directory()).filePath("app.log"));
    ASSERT_FALSE(lines.isEmpty());
    // Only the end of the last line is compared, so what precedes the message does not matter.
    EXPECT_TRUE(lines.last().endsWith(" notification permission: the service went away"));
    EXPECT_EQ(access.state(), AccessState::denied);
}

TEST(NotificationAccess, RefreshPicksUpAChangeMadeElsewhere) {
    FakeNotifications notifications;
    notifications.authorization = NotificationAuthorization::authorized;
    NotificationAccess access(notifications);
    notifications.authorization = NotificationAuthorization::denied;
    // The state is a kept copy: the service's change stays unseen until refresh asks again.
    EXPECT_EQ(access.state(), AccessState::allowed);
    access.refresh();
    EXPECT_EQ(access.state(), AccessState::denied);
}

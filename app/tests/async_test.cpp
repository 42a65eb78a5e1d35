// The awaitable layer: tasks that await tasks and completions, answered at once or later, sleeps
// on the manual clock that a cancellation ends, and a task destroyed while it waits, which a late
// completion or timer must not resume.
#include "base/Async.h"

#include "platform/fake/ManualTime.h"

#include <gtest/gtest.h>

using namespace quillmore;
using namespace std::chrono_literals;

namespace {

// A callback API whose completions the test calls.
struct Later {
    QList<std::function<void(int)>> waiting;
    async::Completion<int> ask() {
        return async::Completion<int>([this](auto done) { waiting.append(std::move(done)); });
    }
};

async::Task<int> twice(Later& api) {
    const int first = co_await api.ask();
    const int second = co_await api.ask();
    co_return first + second;
}

async::Task<> outer(Later& api, QList<int>& log) {
    log.append(co_await twice(api));
    const int now = co_await async::Completion<int>([](auto done) { done(7); });
    log.append(now);
}

async::Task<> sleeper(ManualTime& time, QStringList& log) {
    log.append("asleep");
    co_await async::Sleep(time, 5000ms);
    log.append("awake");
    co_await async::Sleep(time, 5000ms);
    log.append("done");
}

TEST(Async, TasksAwaitTasksAndCompletionsInOrder) {
    Later api;
    QList<int> log;
    bool finished = false;
    auto task = outer(api, log);
    EXPECT_TRUE(api.waiting.isEmpty());  // nothing runs before it is started
    task.start([&] { finished = true; });
    ASSERT_EQ(api.waiting.size(), 1);
    api.waiting[0](2);
    ASSERT_EQ(api.waiting.size(), 2);
    EXPECT_TRUE(log.isEmpty());
    api.waiting[1](3);
    EXPECT_EQ(log, (QList<int>{5, 7}));  // the answer given at once goes straight on
    EXPECT_TRUE(finished);
    EXPECT_TRUE(task.isDone());
}

TEST(Async, SleepsRunOnTheSchedulerAndEndAtOnceWhenCancelled) {
    ManualTime time;
    QStringList log;
    auto task = sleeper(time, log);
    task.start();
    time.advance(4999);
    EXPECT_EQ(log, QStringList{"asleep"});
    time.advance(1);
    EXPECT_EQ(log, (QStringList{"asleep", "awake"}));
    task.cancel();
    EXPECT_EQ(log, (QStringList{"asleep", "awake", "done"}));
    EXPECT_EQ(time.pendingCount(), 0);
    EXPECT_TRUE(task.isCancelled());
}

TEST(Async, ADestroyedTaskIsNotResumedByALateCompletionOrTimer) {
    Later api;
    QList<int> log;
    {
        auto task = outer(api, log);
        task.start();
        ASSERT_EQ(api.waiting.size(), 1);
    }
    api.waiting[0](1);  // its coroutine is gone: nothing runs
    EXPECT_EQ(api.waiting.size(), 1);
    EXPECT_TRUE(log.isEmpty());

    ManualTime time;
    QStringList slept;
    {
        auto task = sleeper(time, slept);
        task.start();
    }
    time.advance(20'000);
    EXPECT_EQ(slept, QStringList{"asleep"});
}

}  // namespace

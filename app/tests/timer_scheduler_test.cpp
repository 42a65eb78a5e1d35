// The app's scheduler on Qt's own timers: a call never runs before its delay has passed, also
// for the long delays Qt would otherwise time coarsely.
#include "platform/linux/SystemTime.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <vector>

using namespace quillmore;
using namespace std::chrono_literals;

namespace {

TEST(TimerScheduler, ALongDelayIsNeverCutShort) {
    // Qt times a delay of 2 s or more coarsely: it moves the wake-up to a round fraction of a
    // second up to 5 % away, often earlier. Delays 25 ms apart end at every part of a second.
    TimerScheduler scheduler;
    QObject context;
    QEventLoop loop;
    QElapsedTimer waited;
    constexpr int count = 40;
    std::vector<qint64> late(count, -1);
    int left = count;
    waited.start();
    for (int i = 0; i < count; ++i) {
        const auto delay = std::chrono::milliseconds(2000 + 25 * i);
        scheduler.after(delay, &context, [&, i, delay] {
            late[i] = waited.nsecsElapsed() - std::chrono::nanoseconds(delay).count();
            if (--left == 0) loop.quit();
        });
    }
    loop.exec();
    for (int i = 0; i < count; ++i) EXPECT_GE(late[i], -1'000'000) << "delay " << 2000 + 25 * i << " ms";
}

TEST(TimerScheduler, ACancelledCallOrOneWhoseContextIsGoneDoesNotRun) {
    TimerScheduler scheduler;
    QObject context;
    auto gone = std::make_unique<QObject>();
    QStringList ran;
    QEventLoop loop;
    scheduler.after(10ms, &context, [&] { ran.append("kept"); }).cancel();
    scheduler.after(10ms, gone.get(), [&] { ran.append("gone"); });
    gone.reset();
    scheduler.after(30ms, &context, [&] {
        ran.append("last");
        loop.quit();
    });
    loop.exec();
    EXPECT_EQ(ran, QStringList{"last"});
}

}  // namespace

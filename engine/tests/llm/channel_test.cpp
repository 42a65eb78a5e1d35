// The job channel: order, never waiting on send, and closing from either end.
#include "llm/channel.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace quillmore_engine::llm {
namespace {

// All five sends finish before the first recv on the same thread, so a send that waited for the
// receiver would hang here.
TEST(Channel, DeliversInSendingOrder) {
    auto [tx, rx] = make_channel<int>();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(tx.send(i));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rx.recv(), i);
}

TEST(Channel, TryRecvTellsEmptyFromClosed) {
    auto [tx, rx] = make_channel<int>();
    // std::get throws when the variant holds the other alternative, so a value in place of a
    // ChannelEmpty also fails the test.
    EXPECT_EQ(std::get<ChannelEmpty>(rx.try_recv()), ChannelEmpty::Empty);
    tx.send(3);
    {
        auto gone = std::move(tx);
    }
    // What was sent before the last sender went is still received; then the channel is closed.
    EXPECT_EQ(std::get<int>(rx.try_recv()), 3);
    EXPECT_EQ(std::get<ChannelEmpty>(rx.try_recv()), ChannelEmpty::Closed);
    EXPECT_EQ(rx.recv(), std::nullopt);
}

TEST(Channel, StaysOpenWhileACopyOfTheSenderLives) {
    auto [tx, rx] = make_channel<int>();
    auto copy = tx;
    {
        // The moved-from tx must no longer count as a sender, and the copy alone keeps the channel
        // open.
        auto gone = std::move(tx);
    }
    EXPECT_EQ(std::get<ChannelEmpty>(rx.try_recv()), ChannelEmpty::Empty);
    copy.send(1);
    EXPECT_EQ(rx.recv(), 1);
}

TEST(Channel, SendFailsOnceTheReceiverIsClosedOrGone) {
    auto [tx, rx] = make_channel<int>();
    tx.send(1);
    // Closing refuses new values but leaves the queued 1 to be received.
    rx.close();
    EXPECT_FALSE(tx.send(2));
    EXPECT_EQ(std::get<int>(rx.try_recv()), 1);

    auto [tx2, rx2] = make_channel<int>();
    {
        auto gone = std::move(rx2);
    }
    EXPECT_FALSE(tx2.send(1));
}

TEST(Channel, RecvWakesWhenTheLastSenderGoes) {
    auto [tx, rx] = make_channel<int>();
    // The sender may go before recv starts or while it waits, and both must end in nullopt.
    std::thread closer([sender = std::move(tx)]() mutable { auto gone = std::move(sender); });
    EXPECT_EQ(rx.recv(), std::nullopt);
    closer.join();
}

TEST(Channel, ManyProducersLoseNothing) {
    auto [tx, rx] = make_channel<int>();
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p) {
        producers.emplace_back([sender = tx, p] {
            for (int i = 0; i < 1000; ++i) sender.send(p * 1000 + i);
        });
    }
    {
        // This sender has to go too, or recv would wait forever after the last value.
        auto gone = std::move(tx);
    }
    // A value carries its producer and index: 2345 is index 345 of producer 2. Starting at -1 lets
    // index 0 pass the comparison.
    std::vector<int> last(4, -1);
    int count = 0;
    while (auto value = rx.recv()) {
        const int p = *value / 1000;
        EXPECT_GT(*value % 1000, last[p]);  // each producer's values keep their order
        last[p] = *value % 1000;
        ++count;
    }
    for (auto& t : producers) t.join();
    EXPECT_EQ(count, 4000);
}

}  // namespace
}  // namespace quillmore_engine::llm

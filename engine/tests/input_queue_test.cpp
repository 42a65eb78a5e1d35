// The queue of request lines between the reader thread and the main thread: what a look at the
// waiting lines takes out of their turn, what it leaves in order, and where it stops.
#include "input_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace quillmore_engine {
namespace {

using Verdict = InputQueue::Verdict;

// Takes lines that start with "take", stops at those that start with "stop", leaves the others.
Verdict by_first_word(const InputQueue::Entry& entry) {
    if (entry.line.starts_with("take")) return Verdict::Take;
    if (entry.line.starts_with("stop")) return Verdict::Stop;
    return Verdict::Leave;
}

std::vector<std::string> lines_of(const std::vector<InputQueue::Entry>& entries) {
    std::vector<std::string> lines;
    for (const InputQueue::Entry& entry : entries) lines.push_back(entry.line);
    return lines;
}

TEST(InputQueue, TakesWhatItMayUpToAStopAndLeavesTheRestInOrder) {
    InputQueue queue;
    for (const char* line : {"leave 1", "take 2", "leave 3", "take 4", "stop 5", "take 6"}) {
        queue.push(InputQueue::Outcome::Line, line);
    }
    queue.begin_judging();
    EXPECT_EQ(lines_of(queue.take_judged(by_first_word)), (std::vector<std::string>{"take 2", "take 4"}));

    // A line that comes later is judged alone, and after the stop nothing is: the wait ends only
    // when it is woken.
    queue.push(InputQueue::Outcome::Line, "take 7");
    queue.wake();
    EXPECT_TRUE(queue.take_judged(by_first_word).empty());

    // A new look starts again at the front.
    queue.begin_judging();
    queue.pop();
    EXPECT_EQ(queue.pop().line, "leave 3");
    queue.pop();
    EXPECT_EQ(lines_of(queue.take_judged(by_first_word)), (std::vector<std::string>{"take 6", "take 7"}));
    queue.push(InputQueue::Outcome::End, "");
    EXPECT_EQ(queue.pop().outcome, InputQueue::Outcome::End);
}

TEST(InputQueue, TheLookWaitsForANewLineOrAWakeUp) {
    InputQueue queue;
    queue.push(InputQueue::Outcome::Line, "leave 1");
    queue.begin_judging();
    EXPECT_TRUE(queue.take_judged(by_first_word).empty());
    std::thread reader([&queue] { queue.push(InputQueue::Outcome::Line, "take 2"); });
    EXPECT_EQ(lines_of(queue.take_judged(by_first_word)), (std::vector<std::string>{"take 2"}));
    reader.join();
    std::thread waker([&queue] { queue.wake(); });
    EXPECT_TRUE(queue.take_judged(by_first_word).empty());
    waker.join();
    EXPECT_EQ(queue.pop().line, "leave 1");
}

TEST(InputQueue, ReadsEveryLineAndTheEndThroughABoundedQueue) {
    std::string input;
    for (int k = 0; k < 3 * static_cast<int>(InputQueue::kMaxLines); ++k) input += "line " + std::to_string(k) + "\n";
    std::FILE* stream = fmemopen(input.data(), input.size(), "r");
    protocol::LineReader lines(stream);
    InputQueue queue;
    std::thread reader([&] { read_into(lines, queue); });
    for (int k = 0; k < 3 * static_cast<int>(InputQueue::kMaxLines); ++k) {
        EXPECT_EQ(queue.pop().line, "line " + std::to_string(k));
    }
    EXPECT_EQ(queue.pop().outcome, InputQueue::Outcome::End);
    reader.join();
    std::fclose(stream);
}

}  // namespace
}  // namespace quillmore_engine

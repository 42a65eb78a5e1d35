// The request lines, read ahead of the main thread by a reader thread of their own, so that the
// main thread can look at the lines that wait while a long check runs.
#pragma once

#include "protocol/line_reader.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quillmore_engine {

class InputQueue {
public:
    using Outcome = protocol::LineReader::Outcome;
    struct Entry {
        Outcome outcome = Outcome::End;
        std::string line;  // empty unless the outcome is a line
    };
    // What the main thread does with a waiting entry while a check runs: take it out of its turn,
    // leave it for its turn, or leave it and every entry after it.
    enum class Verdict { Take, Leave, Stop };
    // Reading waits while this many lines, or this many bytes, wait to be handled, as a full pipe
    // would hold the writer.
    static constexpr std::size_t kMaxLines = 64;
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

    // The reader thread's side: waits for room, then queues what was read.
    void push(Outcome outcome, std::string line);
    // The next entry in the order read; waits for one.
    Entry pop();

    // Starts a new look at the waiting entries: none has been judged yet.
    void begin_judging();
    // Waits until an entry that was not judged yet waits, or wake() was called; then judges each
    // entry not judged before, in order, up to the first judged Stop (nothing after it is judged
    // until the next begin_judging), and gives back those judged Take, taken out of the queue.
    // `judge` runs with the queue locked: it must not use the queue.
    std::vector<Entry> take_judged(const std::function<Verdict(const Entry&)>& judge);
    // Ends the current or the next wait of take_judged.
    void wake();

private:
    bool has_room() const;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry> entries_;
    std::size_t bytes_ = 0;   // the bytes of the lines in entries_
    std::size_t judged_ = 0;  // the entries at the front judged Leave since begin_judging
    bool stopped_ = false;    // an entry was judged Stop since begin_judging
    bool woken_ = false;
};

// Reads `input` into `queue` up to and including the end of input.
void read_into(protocol::LineReader& input, InputQueue& queue);

}  // namespace quillmore_engine

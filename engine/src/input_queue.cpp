// Queueing request lines between the reader thread and the main thread.
#include "input_queue.h"

#include <utility>

namespace quillmore_engine {

// Callers hold mutex_. The byte limit is tested before the new line is added, so bytes_ can pass
// kMaxBytes by the length of one line.
bool InputQueue::has_room() const {
    // One line always fits, however long, so that the queue never holds the reader for ever.
    return entries_.empty() || (entries_.size() < kMaxLines && bytes_ < kMaxBytes);
}

void InputQueue::push(Outcome outcome, std::string line) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return has_room(); });
    bytes_ += line.size();
    entries_.push_back({outcome, std::move(line)});
    changed_.notify_all();
}

InputQueue::Entry InputQueue::pop() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !entries_.empty(); });
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    bytes_ -= entry.line.size();
    // judged_ is also the index of the first entry not judged yet, so it moves down with the
    // front: with two entries left in place, a pop makes it 1.
    if (judged_ > 0) --judged_;
    changed_.notify_all();
    return entry;
}

void InputQueue::begin_judging() {
    std::lock_guard lock(mutex_);
    judged_ = 0;
    stopped_ = false;
    woken_ = false;
}

std::vector<InputQueue::Entry> InputQueue::take_judged(const std::function<Verdict(const Entry&)>& judge) {
    std::unique_lock lock(mutex_);
    // After a Stop, new entries no longer end this wait, but wake() still does. The flag also
    // holds a wake() that came before the wait began.
    changed_.wait(lock, [&] { return woken_ || (!stopped_ && judged_ < entries_.size()); });
    woken_ = false;
    std::vector<Entry> taken;
    while (!stopped_ && judged_ < entries_.size()) {
        // Take erases at this index without raising judged_, so the next entry slides into it. For
        // Leave, Take, Leave the indexes judged are 0, 1 and 1.
        const auto at = entries_.begin() + static_cast<std::ptrdiff_t>(judged_);
        switch (judge(*at)) {
        case Verdict::Take:
            // The size is subtracted before the move, which leaves the line's content unspecified.
            bytes_ -= at->line.size();
            taken.push_back(std::move(*at));
            entries_.erase(at);
            break;
        case Verdict::Leave: ++judged_; break;
        case Verdict::Stop: stopped_ = true; break;
        }
    }
    if (!taken.empty()) changed_.notify_all();
    return taken;
}

void InputQueue::wake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    changed_.notify_all();
}

void read_into(protocol::LineReader& input, InputQueue& queue) {
    for (;;) {
        const InputQueue::Outcome read = input.next();
        // The end of input is queued like a line, so whoever pops learns of it after the lines
        // before it.
        queue.push(read, read == InputQueue::Outcome::Line ? input.line() : std::string());
        if (read == InputQueue::Outcome::End) return;
    }
}

}  // namespace quillmore_engine

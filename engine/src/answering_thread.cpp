// Handing a piece of work to the answering thread and its end back.
#include "answering_thread.h"

#include <utility>

namespace quillmore_engine {

// Runs work on one long-lived thread: run() puts a piece into the slot next_, loop() takes it out
// and fulfils its promise, and mutex_ guards the slot and ending_.
AnsweringThread::AnsweringThread() : thread_([this] { loop(); }) {}

AnsweringThread::~AnsweringThread() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::future<void> AnsweringThread::run(std::function<void()> work) {
    Work next{std::move(work), {}};
    // The future has to be taken before `next` is moved into the slot.
    std::future<void> done = next.done.get_future();
    {
        std::lock_guard lock(mutex_);
        next_.emplace(std::move(next));
    }
    changed_.notify_all();
    return done;
}

void AnsweringThread::loop() {
    for (;;) {
        Work current;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return ending_ || next_; });
            // Reached with an empty slot only when ending_ is set, so work handed over before the
            // end is still done.
            if (!next_) return;
            current = std::move(*next_);
            next_.reset();
        }
        // Runs without the lock, so the destructor can set ending_ meanwhile.
        current.work();
        current.done.set_value();
    }
}

}  // namespace quillmore_engine

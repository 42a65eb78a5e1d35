// A thread kept for the whole run that does one piece of work at a time for the main thread: it
// answers the requests that may be answered while the main thread checks a long text.
#pragma once

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace quillmore_engine {

class AnsweringThread {
public:
    AnsweringThread();
    // Waits for the work that runs, then ends the thread.
    ~AnsweringThread();
    AnsweringThread(const AnsweringThread&) = delete;
    AnsweringThread& operator=(const AnsweringThread&) = delete;

    // Runs `work` on the thread; the future is ready once it has ended.
    // One piece at a time: the caller waits for the future before it gives the next.
    std::future<void> run(std::function<void()> work);

private:
    struct Work {
        std::function<void()> work;
        std::promise<void> done;
    };
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Work> next_;
    bool ending_ = false;
    std::thread thread_;  // last, so that it starts once the rest is built
};

}  // namespace quillmore_engine

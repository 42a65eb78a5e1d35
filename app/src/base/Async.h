// Asynchronous work written as suspending steps on the main thread: a coroutine task, an awaitable
// for any completion callback (an engine reply), and a cancellable sleep on the scheduler's
// monotonic timer. Everything resumes on the main thread, from the completion or the timer that
// ended the wait. A cancelled task's sleeps end at once and it begins no new completion: it stops
// at its next wait. Destroying a task while it waits ends it there: a completion or timer that
// comes later finds nobody waiting and resumes nothing.
#pragma once

#include "platform/Scheduler.h"

#include <QObject>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace quillmore::async {

// The cancellation shared by a task and every task it awaits: a flag and the waits to end at once
// when it is raised.
class Cancellation {
public:
    bool isCancelled() const { return cancelled_; }
    // Raises the flag and ends the waits that listen for it.
    void cancel() {
        if (cancelled_) return;
        cancelled_ = true;
        auto listeners = std::exchange(listeners_, {});
        for (auto& [id, listener] : listeners) listener();
    }
    int listen(std::function<void()> listener) {
        listeners_.emplace(++lastID_, std::move(listener));
        return lastID_;
    }
    void forget(int id) { listeners_.erase(id); }

private:
    bool cancelled_ = false;
    int lastID_ = 0;
    std::map<int, std::function<void()>> listeners_;
};

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::shared_ptr<Cancellation> cancellation = std::make_shared<Cancellation>();
    std::function<void()> onFinished;  // a started task's own end

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> done) noexcept {
            PromiseBase& promise = done.promise();
            if (promise.onFinished) std::exchange(promise.onFinished, {})();
            return promise.continuation ? promise.continuation : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { std::terminate(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() {}
};

}  // namespace detail

// A lazily started coroutine: it runs when awaited (inheriting the awaiter's cancellation) or
// when started; its owner keeps it, and destroying it ends the work wherever it waits.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Promise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { reset(); }

    // Runs the task as a top-level one until its first wait; `finished` runs when it returns.
    void start(std::function<void()> finished = {}) {
        handle_.promise().onFinished = std::move(finished);
        handle_.resume();
    }
    bool isDone() const { return !handle_ || handle_.done(); }
    // The waits of this task, and of every task it awaits, end at once from now on.
    void cancel() {
        if (handle_) handle_.promise().cancellation->cancel();
    }
    bool isCancelled() const { return handle_ && handle_.promise().cancellation->isCancelled(); }

    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        handle_.promise().cancellation = awaiting.promise().cancellation;
        return handle_;
    }
    T await_resume() {
        if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
    }

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    std::coroutine_handle<promise_type> handle_;
};

// Waits for a callback API: `begin` is called with the completion to hand on, which the API calls
// exactly once, at once or later, with the value that co_await gives.
template <class T>
class Completion {
public:
    using Done = std::function<void(T)>;
    explicit Completion(std::function<void(Done)> begin) : begin_(std::move(begin)) {}
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;
    ~Completion() {
        if (slot_) slot_->waiting = {};
    }
    Completion(Completion&&) = delete;

    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting) {
        // A cancelled task asks nothing more: it waits here until its owner destroys it.
        if (awaiting.promise().cancellation->isCancelled()) return true;
        slot_ = std::make_shared<Slot>();
        begin_([slot = slot_](T value) {
            if (slot->value) return;
            slot->value = std::move(value);
            if (auto waiting = std::exchange(slot->waiting, {})) waiting.resume();
        });
        if (slot_->value) return false;  // answered at once: go straight on
        slot_->waiting = awaiting;
        return true;
    }
    T await_resume() { return std::move(*slot_->value); }

private:
    struct Slot {
        std::optional<T> value;
        std::coroutine_handle<> waiting;
    };
    std::function<void(Done)> begin_;
    std::shared_ptr<Slot> slot_;
};

// Sleeps `delay` on the scheduler's monotonic timer; ends at once when the task is cancelled,
// before or during the sleep.
class Sleep {
public:
    Sleep(Scheduler& scheduler, std::chrono::milliseconds delay) : scheduler_(scheduler), delay_(delay) {}
    Sleep(const Sleep&) = delete;
    Sleep& operator=(const Sleep&) = delete;
    ~Sleep() { stopListening(); }

    bool await_ready() const noexcept { return delay_.count() <= 0; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting) {
        cancellation_ = awaiting.promise().cancellation;
        if (cancellation_->isCancelled()) return false;
        waiting_ = awaiting;
        context_ = std::make_unique<QObject>();
        work_ = scheduler_.after(delay_, context_.get(), [this] { wake(); });
        listener_ = cancellation_->listen([this] { wake(); });
        return true;
    }
    void await_resume() noexcept {}

private:
    void wake() {
        stopListening();
        work_.cancel();
        if (auto waiting = std::exchange(waiting_, {})) waiting.resume();
    }
    void stopListening() {
        if (listener_) cancellation_->forget(std::exchange(listener_, 0));
    }

    Scheduler& scheduler_;
    std::chrono::milliseconds delay_;
    std::shared_ptr<Cancellation> cancellation_;
    std::coroutine_handle<> waiting_;
    std::unique_ptr<QObject> context_;  // gone with the sleep, so its timer cannot fire later
    ScheduledWork work_;
    int listener_ = 0;
};

}  // namespace quillmore::async

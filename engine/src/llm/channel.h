// An unbounded multi-producer, single-consumer channel: sending never waits; the channel closes
// for the receiver when every sender is gone, and for senders when the receiver is gone.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

namespace quillmore_engine::llm {

template <class T>
class Sender;
template <class T>
class Receiver;

namespace channel_detail {

template <class T>
struct State {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<T> queue;
    std::size_t senders = 0;
    bool receiver_open = true;
};

}  // namespace channel_detail

// What try_recv found when it did not find a value.
enum class ChannelEmpty { Empty, Closed };

template <class T>
class Sender {
public:
    Sender(const Sender& other) : state_(other.state_) { attach(); }
    Sender(Sender&& other) noexcept : state_(std::move(other.state_)) {}
    Sender& operator=(Sender other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Sender() { detach(); }

    // Hands the value to the receiver. Fails, dropping the value, once the receiver is gone.
    bool send(T value) const {
        {
            std::lock_guard<std::mutex> guard(state_->mutex);
            if (!state_->receiver_open) return false;
            state_->queue.push_back(std::move(value));
        }
        state_->ready.notify_one();
        return true;
    }

private:
    explicit Sender(std::shared_ptr<channel_detail::State<T>> state) : state_(std::move(state)) { attach(); }

    void attach() {
        std::lock_guard<std::mutex> guard(state_->mutex);
        ++state_->senders;
    }
    void detach() {
        if (!state_) return;
        {
            std::lock_guard<std::mutex> guard(state_->mutex);
            --state_->senders;
        }
        state_->ready.notify_all();
    }

    std::shared_ptr<channel_detail::State<T>> state_;

    template <class U>
    friend std::pair<Sender<U>, Receiver<U>> make_channel();
};

template <class T>
class Receiver {
public:
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&&) noexcept = default;
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() { close(); }

    // Waits for the next value; nothing once the channel is empty and every sender is gone.
    std::optional<T> recv() {
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->ready.wait(lock, [&] { return !state_->queue.empty() || state_->senders == 0; });
        return take(lock);
    }

    // Takes the next value without waiting. Closed means empty with every sender gone.
    std::variant<T, ChannelEmpty> try_recv() {
        std::unique_lock<std::mutex> lock(state_->mutex);
        if (auto value = take(lock)) return std::move(*value);
        return state_->senders == 0 ? ChannelEmpty::Closed : ChannelEmpty::Empty;
    }

    // Makes every later send fail; values already sent can still be received.
    void close() {
        if (!state_) return;
        std::lock_guard<std::mutex> guard(state_->mutex);
        state_->receiver_open = false;
    }

private:
    explicit Receiver(std::shared_ptr<channel_detail::State<T>> state) : state_(std::move(state)) {}

    std::optional<T> take(std::unique_lock<std::mutex>&) {
        if (state_->queue.empty()) return std::nullopt;
        T value = std::move(state_->queue.front());
        state_->queue.pop_front();
        return value;
    }

    std::shared_ptr<channel_detail::State<T>> state_;

    template <class U>
    friend std::pair<Sender<U>, Receiver<U>> make_channel();
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto state = std::make_shared<channel_detail::State<T>>();
    return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace quillmore_engine::llm

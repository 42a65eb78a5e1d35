// Live transcription scripted by a test: whether the model is there, whether loading it fails,
// a gate that holds loading until the test opens it, and the results each fed block brings.
#pragma once

#include "platform/LiveTranscriber.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace quillmore {

class FakeLiveTranscription final : public LiveTranscription {
public:
    bool available = true;
    std::optional<QString> makeFailure;
    AudioFormat format{16000, 1};

    // While closed, make() waits; it records that it is waiting first.
    void closeGate() {
        std::lock_guard lock(mutex_);
        gateOpen_ = false;
    }
    void openGate() {
        {
            std::lock_guard lock(mutex_);
            gateOpen_ = true;
        }
        changed_.notify_all();
    }
    // Waits until a make() waits at the closed gate.
    void waitUntilLoading() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return loading_; });
    }
    // While held, feeding waits before it takes a block, as a recognizer that fell behind.
    void holdFeeding() {
        std::lock_guard lock(mutex_);
        feedingHeld_ = true;
    }
    void releaseFeeding() {
        {
            std::lock_guard lock(mutex_);
            feedingHeld_ = false;
        }
        changed_.notify_all();
    }
    // Waits until a feed waits while held.
    void waitUntilFeedingWaits() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return feedWaiting_; });
    }
    // The results the next fed blocks bring, one list per block, in order; blocks beyond them
    // bring nothing.
    void script(std::vector<std::vector<LiveTranscriber::Result>> perBlock) {
        std::lock_guard lock(mutex_);
        for (auto& results : perBlock) script_.push_back(std::move(results));
    }
    // Samples fed to every transcriber so far, and blocks.
    std::size_t samplesFed() {
        std::lock_guard lock(mutex_);
        return samples_;
    }
    std::size_t blocksFed() {
        std::lock_guard lock(mutex_);
        return blocks_;
    }
    // Waits until at least `n` blocks were fed.
    void waitForBlocks(std::size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return blocks_ >= n; });
    }
    // Transcribers made and not yet destroyed.
    int alive() const { return alive_; }

    bool isAvailable() override { return available; }

    std::variant<std::unique_ptr<LiveTranscriber>, QString> make() override {
        {
            std::unique_lock lock(mutex_);
            loading_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return gateOpen_; });
            loading_ = false;
        }
        if (makeFailure) return *makeFailure;
        return std::unique_ptr<LiveTranscriber>(std::make_unique<Transcriber>(*this));
    }

private:
    class Transcriber final : public LiveTranscriber {
    public:
        explicit Transcriber(FakeLiveTranscription& owner) : owner_(owner) { ++owner_.alive_; }
        ~Transcriber() override { --owner_.alive_; }
        AudioFormat format() const override { return owner_.format; }
        void feed(const std::vector<float>& samples, const ResultSink& onResult) override {
            std::vector<Result> results;
            {
                std::unique_lock lock(owner_.mutex_);
                owner_.feedWaiting_ = owner_.feedingHeld_;
                owner_.changed_.notify_all();
                owner_.changed_.wait(lock, [&] { return !owner_.feedingHeld_; });
                owner_.feedWaiting_ = false;
                owner_.samples_ += samples.size();
                ++owner_.blocks_;
                if (!owner_.script_.empty()) {
                    results = std::move(owner_.script_.front());
                    owner_.script_.pop_front();
                }
            }
            for (Result& r : results) onResult(std::move(r));
            owner_.changed_.notify_all();
        }

    private:
        FakeLiveTranscription& owner_;
    };

    std::mutex mutex_;
    std::condition_variable changed_;
    bool gateOpen_ = true;
    bool loading_ = false;
    bool feedingHeld_ = false;
    bool feedWaiting_ = false;
    std::deque<std::vector<LiveTranscriber::Result>> script_;
    std::size_t samples_ = 0;
    std::size_t blocks_ = 0;
    std::atomic<int> alive_ = 0;
};

}  // namespace quillmore

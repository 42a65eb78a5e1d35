// The lock-guarded text of the local model's state, shared by the main thread (which reads it for
// status replies and the no-model answers) and the model worker (which moves it along).
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace quillmore_engine {

// Values: "disabled" at first; then "no model configured" or "model not found: <path>" when no
// worker runs; otherwise the worker's own texts ("loading", "ready" or a failure text).
class ModelStatus {
public:
    ModelStatus() = default;
    explicit ModelStatus(std::string text) : text_(std::move(text)) {}

    std::string get() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return text_;
    }

    void set(std::string text) {
        std::lock_guard<std::mutex> guard(mutex_);
        text_ = std::move(text);
    }

private:
    mutable std::mutex mutex_;
    std::string text_ = "disabled";
};

// Both threads hold a reference; the lock is held only to copy or replace the text.
using SharedModelStatus = std::shared_ptr<ModelStatus>;

}  // namespace quillmore_engine

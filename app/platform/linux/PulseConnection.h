// One connection to the PulseAudio server (or PipeWire's PulseAudio service) with a thread of
// its own: the thread on which the server's events and a stream's audio arrive. Everything that
// touches the context or its streams holds the loop's lock (Lock).
#pragma once

#include <pulse/pulseaudio.h>

#include <functional>
#include <memory>
#include <variant>

namespace quillmore {

class PulseConnection {
public:
    // Connects as `name`, without starting a server; the server's error code when it fails
    // (PA_ERR_ACCESS when it refuses this program).
    static std::variant<std::unique_ptr<PulseConnection>, int> open(const char* name);
    ~PulseConnection();

    pa_threaded_mainloop* loop() const { return loop_; }
    pa_context* context() const { return context_; }
    bool isReady();

    // Holds the loop's lock for its lifetime.
    class Lock {
    public:
        explicit Lock(const PulseConnection& c) : loop_(c.loop_) { pa_threaded_mainloop_lock(loop_); }
        ~Lock() { pa_threaded_mainloop_unlock(loop_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };

    // Runs the operation that `start` begins (under the lock) until it is done; false when it
    // could not begin. Its callbacks call signal() when they are done.
    bool wait(const std::function<pa_operation*()>& start);
    void signal() { pa_threaded_mainloop_signal(loop_, 0); }

private:
    PulseConnection() = default;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

// A property of a proplist as text; empty when it is absent.
const char* pulseProperty(const pa_proplist* properties, const char* key);

}  // namespace quillmore

// Recording scripted by a test: whether access is granted, which device selections and starts
// fail, the formats, and the buffers each stream delivers (on the test's own thread).
#pragma once

#include "platform/AudioCapture.h"

namespace quillmore {

class FakeAudioCapture final : public AudioCapture {
public:
    // The script, read when a stream is made or started.
    bool accessGranted = true;
    AudioFormat micFormat{48000, 2};
    int selectStatus = 0;                      // what selecting a device answers
    std::optional<QString> micStartFailure;    // why starting the microphone fails
    AudioFormat tapFormat{48000, 2};
    std::optional<SoundTap::Failure> tapFailure;
    std::vector<PlayingStream> streams;

    // What happened.
    int accessRequests = 0;
    std::optional<quint32> selectedDevice;  // of the last microphone stream
    int framesPerBuffer = 0;
    std::vector<qint64> tappedProcesses;
    int micStops = 0;
    int tapStops = 0;

    void requestMicrophoneAccess(std::function<void(bool)> answer) override {
        ++accessRequests;
        answer(accessGranted);
    }

    std::vector<PlayingStream> playing() override { return streams; }
    std::unique_ptr<MicrophoneInput> microphoneInput() override { return std::make_unique<Mic>(*this); }
    std::unique_ptr<SoundTap> soundTap() override { return std::make_unique<Tap>(*this); }

    bool micRunning() const { return bool(micSink_); }
    bool tapRunning() const { return bool(tapSink_); }
    // Delivers a buffer of the running stream as its capture thread would; false when it does not run.
    bool deliverMic(AudioBuffer buffer) { return deliver(micSink_, std::move(buffer)); }
    bool deliverTap(AudioBuffer buffer) { return deliver(tapSink_, std::move(buffer)); }

private:
    static bool deliver(const AudioBufferSink& sink, AudioBuffer buffer) {
        if (!sink) return false;
        sink(std::move(buffer));
        return true;
    }

    class Mic final : public MicrophoneInput {
    public:
        explicit Mic(FakeAudioCapture& owner) : owner_(owner) { owner_.selectedDevice.reset(); }
        ~Mic() override { stop(); }
        int selectDevice(quint32 id) override {
            if (owner_.selectStatus == 0) owner_.selectedDevice = id;
            return owner_.selectStatus;
        }
        AudioFormat format() override { return owner_.micFormat; }
        std::optional<QString> start(int frames, AudioBufferSink onBuffer) override {
            if (owner_.micStartFailure) return owner_.micStartFailure;
            owner_.framesPerBuffer = frames;
            owner_.micSink_ = std::move(onBuffer);
            started_ = true;
            return std::nullopt;
        }
        void stop() override {
            if (!started_) return;
            started_ = false;
            owner_.micSink_ = nullptr;
            ++owner_.micStops;
        }

    private:
        FakeAudioCapture& owner_;
        bool started_ = false;
    };

    class Tap final : public SoundTap {
    public:
        explicit Tap(FakeAudioCapture& owner) : owner_(owner) {}
        ~Tap() override { stop(); }
        std::variant<AudioFormat, Failure> start(const std::vector<qint64>& processes, AudioBufferSink onBuffer) override {
            stop();
            if (owner_.tapFailure) return *owner_.tapFailure;
            owner_.tappedProcesses = processes;
            owner_.tapSink_ = std::move(onBuffer);
            started_ = true;
            return owner_.tapFormat;
        }
        void stop() override {
            if (!started_) return;
            started_ = false;
            owner_.tapSink_ = nullptr;
            ++owner_.tapStops;
        }

    private:
        FakeAudioCapture& owner_;
        bool started_ = false;
    };

    AudioBufferSink micSink_;
    AudioBufferSink tapSink_;
};

}  // namespace quillmore

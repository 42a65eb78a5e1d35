// Speaker labels for live subtitles: keeps the newest 30 s of captured sound at 16 kHz mono and,
// on a low-priority thread of its own, loads the diarizer and hands the whole window to the live
// speaker tracker whenever 3 s of new sound that is not silence have come in; after each pass it
// tells the main thread, which relabels the caption lines. Stream time is converted samples /
// 16,000: the clock of the transcriber's final ranges.
#pragma once

#include "platform/Clock.h"
#include "platform/Diarizer.h"
#include "subtitles/SpeakerTracker.h"
#include "subtitles/SubtitleConverter.h"
#include "subtitles/SubtitleLabeller.h"

#include <QString>

#include <functional>
#include <memory>
#include <stop_token>
#include <variant>

namespace quillmore {

class SubtitleSpeakers final : public SubtitleLabeller {
public:
    using Loaded = std::variant<std::unique_ptr<Diarizer>, QString>;
    struct Services {
        Clock& clock;  // times the load and each pass for the log
        QString speechFolder;  // where the speech models live; made before the diarizer loads
        // The diarizer, or why it cannot be had; called once, on the loop's thread.
        std::function<Loaded()> diarizer;
        // Waits between checks for new sound, returning early on a stop request.
        std::function<void(std::stop_token)> nap = napBetweenChecks;
    };

    static constexpr double kRate = 16000;

    explicit SubtitleSpeakers(Services services);
    // Stops; the loop's thread ends by itself.
    ~SubtitleSpeakers() override;
    SubtitleSpeakers(const SubtitleSpeakers&) = delete;
    SubtitleSpeakers& operator=(const SubtitleSpeakers&) = delete;

    // Starts the loop that loads the diarizer and runs the passes. Once, on the main thread.
    void start(std::function<void()> onUpdate, std::function<void(const QString&)> onFail) override;
    // One captured buffer, from the capture's thread.
    void feed(const AudioBuffer& buffer) override;
    // Asks the loop to end and drops the tracker; never waits for the loop. Main thread.
    void stop() override;
    std::optional<int> number(TimeRange range) override;
    QStringList explain(TimeRange range) override;
    QStringList status() override;

    // 0.2 s, or less when a stop is requested.
    static void napBetweenChecks(std::stop_token stop);
    // Loops that have not ended yet, of labellers alive or gone.
    static int runningLoops();

private:
    struct State;
    static void run(const std::shared_ptr<State>& state, std::stop_token stop);
    static std::optional<QString> load(State& state, std::stop_token stop);
    static std::optional<QString> passes(const std::shared_ptr<State>& state, std::stop_token stop);
    std::shared_ptr<SpeakerTracker> tracker() const;

    std::shared_ptr<State> state_;
    SubtitleConverter converter_;  // used by feed only, on the capture's thread
};

}  // namespace quillmore

// Runs live subtitles: English captions of the sound one application, or every program but this
// app, is playing, in a floating caption bar. A run joins the sound tap to the speech transcriber
// and, with speaker labels on, to a speaker labeller; the transcriber's events become caption
// lines; a half-second level watch feeds the bar's sound dot. Main thread only, except the buffer
// handler, which runs on the tap's thread.
#pragma once

#include "base/RepeatingTimer.h"
#include "subtitles/SubtitleBarPlacement.h"
#include "subtitles/SubtitleLabeller.h"
#include "subtitles/SubtitlesModel.h"
#include "subtitles/SystemAudioTap.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QMenu;

namespace quillmore {

class AudioCapture;
class Clock;
class InputMonitor;
class LiveTranscription;
class Scheduler;
class SubtitleBarController;
class SubtitleRecognizer;
class SubtitleSettings;
class Workspace;

// The highest sample magnitude heard since it was last read.
class PeakMeter {
public:
    // Raises the value to the buffer's peak, read over every fourth frame. From the tap's thread.
    void record(const AudioBuffer& buffer);
    // The value, which starts again at 0.
    float take();

private:
    std::mutex lock_;
    float value_ = 0;
};

struct SubtitlesServices {
    SubtitleSettings& settings;
    Clock& clock;
    Scheduler& scheduler;
    AudioCapture& capture;
    LiveTranscription& transcription;
    Workspace& workspace;
    InputMonitor& input;
    // The screens, the main one first, in y-up points.
    std::function<QList<SubtitleBarPlacement::Screen>()> screens;
    // The mouse, in y-up points.
    std::function<QPointF()> mouse;
    // Makes the speaker labeller of a run; none: lines get no persons and the settings offer no
    // speaker labels.
    std::function<std::shared_ptr<SubtitleLabeller>()> labeller;
    // Whether caption texts reach the app log (else only their word counts do).
    bool logsCaptions = false;
};

class SubtitlesController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kLevelInterval{500};
    static constexpr float kHeard = 0.0005f;
    static constexpr double kQuietSeconds = 6;

    explicit SubtitlesController(SubtitlesServices services, QObject* parent = nullptr);
    ~SubtitlesController() override;

    // Starts, or restarts, subtitles of `source`; nothing without the English speech model.
    void start(const SubtitleSource& source);
    // Ends the run; with `notify` also closes the settings, hides the bar and says so.
    void stop(bool notify);
    void toggle();
    // The menu of sources: "All sound", then the applications playing now.
    std::unique_ptr<QMenu> sourceMenu();
    void showSourceMenu();
    // Gives every line its person and, with speaker debugging, its reasons.
    void relabel();

    SubtitlesModel& model() { return model_; }
    // Made on first use.
    SubtitleBarController& bar();
    bool hasBar() const { return bar_ != nullptr; }
    bool isLevelWatchRunning() const { return levelTimer_.isActive(); }
    SubtitleRecognizer* recognizer() const { return recognizer_.get(); }
    SubtitleLabeller* speakers() const { return speakers_.get(); }
    bool offersSpeakerLabels() const { return bool(services_.labeller); }

    // The owner's: the phrase to explain with its line and the mouse (a y-up rectangle of no
    // size), and whether subtitles run, at the end of each start and at a stop that hides the bar.
    std::function<void(const QString& phrase, const QString& context, const QRectF& anchor)> explain;
    std::function<void(bool on)> onChange;

private:
    void startLevelWatch();
    void levelTick();

    SubtitlesServices services_;
    SubtitlesModel model_;
    std::unique_ptr<SystemAudioTap> tapBox_;
    std::shared_ptr<SubtitleRecognizer> recognizer_;
    std::shared_ptr<SubtitleLabeller> speakers_;
    std::unique_ptr<SubtitleBarController> bar_;
    std::unique_ptr<QMenu> menu_;
    RepeatingTimer levelTimer_;
    std::shared_ptr<PeakMeter> peak_ = std::make_shared<PeakMeter>();
    double quiet_ = 0;
    bool heardSound_ = false;  // since this start, which a change of source is too
};

}  // namespace quillmore

// Every callback handed out holds the controller weakly; the buffer handler holds this run's
// transcriber and labeller weakly, so a stop releases them even while a buffer is in flight, and
// events of an earlier run's transcriber or labeller are dropped.
#include "subtitles/SubtitlesController.h"

#include "base/Log.h"
#include "platform/LiveTranscriber.h"
#include "platform/Workspace.h"
#include "subtitles/SubtitleBarController.h"
#include "subtitles/SubtitleRecognizer.h"
#include "subtitles/SubtitleSettings.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace quillmore {

// Only every fourth frame is read, but with all its channels: in stereo, frames 0, 4 and 8 give
// samples 0-1, 8-9 and 16-17. The scan runs before the lock is taken, so take() can wait only for
// the short merge, which keeps the larger value when several buffers arrive between two reads.
void PeakMeter::record(const AudioBuffer& buffer) {
    // A negative count becomes 0 here; cast straight to size_t it would turn into a huge number
    // and the scan would run off the samples.
    const auto channels = static_cast<std::size_t>(std::max(buffer.format.channels, 0));
    if (channels == 0) return;
    const std::size_t frames = buffer.frames();
    float peak = 0;
    for (std::size_t f = 0; f < frames; f += 4)
        for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(buffer.samples[f * channels + c]));
    std::lock_guard guard(lock_);
    value_ = std::max(value_, peak);
}

float PeakMeter::take() {
    std::lock_guard guard(lock_);
    // Reading and zeroing share one lock, so a recorded peak is never lost between the two or
    // reported twice.
    return std::exchange(value_, 0.0f);
}

// services_ is declared before model_ and levelTimer_, so it is filled first and they can take
// their references from it. The parameter has been moved from by then and must not be read.
SubtitlesController::SubtitlesController(SubtitlesServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      model_(services_.settings, services_.clock, services_.logsCaptions),
      levelTimer_(services_.scheduler) {
    QPointer<SubtitlesController> self(this);
    model_.chooseSource = [self] {
        if (self) self->showSourceMenu();
    };
    model_.close = [self] {
        if (self) self->stop(true);
    };
    model_.resetPosition = [self] {
        if (self) self->bar().resetPosition();
    };
    model_.toggleSettings = [self] {
        if (!self) return;
        if (self->bar().isSettingsOpen())
            self->bar().closeSettings();
        else
            self->bar().openSettings();
    };
    model_.explain = [self](const QString& phrase, const QString& context) {
        if (!self || !self->explain) return;
        self->explain(phrase, context, QRectF(self->services_.mouse(), QSizeF(0, 0)));
    };
    // Each reaction runs once the new value has taken effect.
    connect(&services_.settings, &SubtitleSettings::written, this, [self](SubtitleSettings::Field field, bool differs) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, field, differs] {
                if (!self) return;
                // A labeller is made only in start(), so a changed speakers setting reaches a
                // running session by restarting it on the same source, which also empties the
                // captions. While subtitles are off, the next start reads the setting anyway.
                if (field == SubtitleSettings::Field::speakers && differs && self->model_.isOn())
                    self->start(self->model_.source());
                else if (field == SubtitleSettings::Field::debugSpeakers && differs)
                    self->relabel();
                else if (field == SubtitleSettings::Field::lines)
                    self->model_.trimLines();
            },
            Qt::QueuedConnection);
    });
}

// Stops the parts directly, not through stop(), so onChange is not called during destruction.
SubtitlesController::~SubtitlesController() {
    if (tapBox_) tapBox_->stop();
    if (recognizer_) recognizer_->stop();
    if (speakers_) speakers_->stop();
}

SubtitleBarController& SubtitlesController::bar() {
    if (!bar_) {
        bar_ = std::make_unique<SubtitleBarController>(model_, services_.settings, services_.input, services_.screens,
                                                       offersSpeakerLabels());
        bar_->mouse = services_.mouse;
    }
    return *bar_;
}

void SubtitlesController::start(const SubtitleSource& source) {
    if (!services_.transcription.isAvailable()) return;
    // Ends an earlier run quietly: the bar stays up and onChange hears of no "off" between the two
    // runs.
    stop(false);
    model_.reset();
    model_.setOn(true);
    // `source` may refer to the model's own source, as when a settings change restarts the run.
    // That works because reset() leaves it alone and setSource() takes its argument by value.
    model_.setSource(source);
    model_.setStatus(SubtitlesModel::Status::starting());
    // A bar already on screen is not placed again, so a restart leaves it where it is.
    if (!bar().isVisible()) bar().place();
    bar().show();

    auto recognizer = std::make_shared<SubtitleRecognizer>(services_.transcription);
    // Must be set before the recognizer starts: the handler below drops events unless their
    // recognizer is the one held here.
    recognizer_ = recognizer;
    speakers_ = services_.settings.speakers() && services_.labeller ? services_.labeller() : nullptr;
    model_.setLabelsSpeakers(speakers_ != nullptr);
    Log::info(speakers_ ? "subtitles: starting, speaker labels" : "subtitles: starting");

    QPointer<SubtitlesController> self(this);
    std::weak_ptr<SubtitleRecognizer> weakRecognizer = recognizer;
    recognizer->start([self, weakRecognizer](SubtitleEvent event) {
        const auto current = weakRecognizer.lock();
        if (!self || !current || current != self->recognizer_) return;
        self->model_.handle(event);
        // Only a final event can add a line, so partial text needs no new labels.
        if (std::holds_alternative<SubtitleEvents::Final>(event)) self->relabel();
    });
    // Without a labeller this pointer is empty, its lock() gives null, and the buffer handler
    // feeds the recognizer alone.
    std::weak_ptr<SubtitleLabeller> weakSpeakers = speakers_;
    if (speakers_)
        speakers_->start(
            [self, weakSpeakers] {
                const auto current = weakSpeakers.lock();
                if (self && current && current == self->speakers_) self->relabel();
            },
            [self](const QString& message) {
                if (self) self->model_.setLabelsSpeakers(false);
                Log::info("subtitles: " + message);
            });

    if (!tapBox_) tapBox_ = std::make_unique<SystemAudioTap>(services_.capture);
    // Sound is tapped last, when the recognizer and labeller have been started and can take the
    // first buffer. The handler shares ownership of the peak meter, so recording a level on the
    // tap's thread never touches the controller.
    const auto failure = tapBox_->start(
        source, [peak = peak_, weakRecognizer, weakSpeakers](AudioBuffer buffer) {
            peak->record(buffer);
            if (const auto r = weakRecognizer.lock()) r->feed(buffer);
            if (const auto s = weakSpeakers.lock()) s->feed(buffer);
        });
    // A failed tap does not end the run: the model stays on and shows the message, the level watch
    // starts and onChange reports true. It takes a stop or a restart to leave this state.
    if (failure) {
        Log::info("subtitles: " + failure->description());
        model_.failTap(failure->shown("Can't listen to sound: "));
    }
    startLevelWatch();
    if (onChange) onChange(true);
}

void SubtitlesController::stop(bool notify) {
    // Makes a repeated stop do nothing, so onChange(false) is not sent twice for one run.
    if (!model_.isOn() && !recognizer_) return;
    // The tap goes first, as it is what feeds the recognizer and the labeller.
    if (tapBox_) tapBox_->stop();
    if (recognizer_) recognizer_->stop();
    recognizer_.reset();
    if (speakers_) speakers_->stop();
    speakers_.reset();
    levelTimer_.stop();
    model_.setOn(false);
    if (!notify) return;
    // Tests bar_ instead of calling bar(), which would build a bar just to hide it.
    if (bar_) {
        bar_->closeSettings();
        bar_->hide();
    }
    if (onChange) onChange(false);
}

void SubtitlesController::toggle() {
    if (model_.isOn())
        stop(true);
    else
        start(SubtitleSource::all());
}

std::unique_ptr<QMenu> SubtitlesController::sourceMenu() {
    auto menu = std::make_unique<QMenu>();
    QPointer<SubtitlesController> self(this);
    const auto item = [&](const SubtitleSource& source, bool checked) {
        QAction* action = menu->addAction(source.title);
        action->setCheckable(true);
        action->setChecked(checked);
        // Picking the entry that is already checked also restarts the run, since start() does not
        // compare sources.
        connect(action, &QAction::triggered, this, [self, source] {
            if (self) self->start(source);
        });
    };
    item(SubtitleSource::all(), model_.source() == SubtitleSource::all());
    menu->addSeparator();
    const auto playing = SubtitleSource::playing(services_.capture.playing(), services_.workspace.runningApplications(),
                                                 SubtitleSource::parentProcess, getpid());
    if (playing.empty()) {
        menu->addAction("No app is playing sound")->setEnabled(false);
        return menu;
    }
    menu->addAction("Playing now")->setEnabled(false);
    for (const SubtitleSource& source : playing) item(source, source.id == model_.source().id);
    return menu;
}

void SubtitlesController::showSourceMenu() {
    // popup() returns while the menu is still open, so the menu is kept in a member; a local one
    // would be destroyed at once. The next call replaces it.
    menu_ = sourceMenu();
    menu_->popup(QCursor::pos());
}

void SubtitlesController::relabel() {
    if (!speakers_) return;
    const bool debug = services_.settings.debugSpeakers();
    SubtitleLabeller& labeller = *speakers_;
    // The lambdas borrow the labeller by reference, which holds because the model calls them only
    // before relabel() returns. With debugging off the second function is empty, and the model
    // then clears reasons shown earlier.
    model_.relabel([&](TimeRange range) { return labeller.number(range); },
                   debug ? std::function<QStringList(TimeRange)>([&](TimeRange range) { return labeller.explain(range); })
                         : std::function<QStringList(TimeRange)>());
    model_.setSpeakerDebug(debug ? labeller.status() : QStringList());
}

void SubtitlesController::startLevelWatch() {
    quiet_ = 0;
    heardSound_ = false;
    QPointer<SubtitlesController> self(this);
    levelTimer_.start(kLevelInterval, this, [self] {
        if (self) self->levelTick();
    });
}

void SubtitlesController::levelTick() {
    const float value = peak_->take();
    model_.setLevel(value);
    // A pause in what plays, digital silence included, is no sign that the sound cannot be heard.
    if (value > kHeard) heardSound_ = true;
    // Each tick stands for the 0.5 s of kLevelInterval, so the two must change together. With no
    // sound from the start, the twelfth tick brings quiet_ to 6.0 and raises the warning; one peak
    // above 0.0005 sets heardSound_ and rules the warning out until the next start.
    quiet_ = value > kHeard ? 0 : quiet_ + 0.5;
    model_.setHearsNothing(!heardSound_ && quiet_ >= kQuietSeconds);
    model_.fadeIfIdle();
}

}  // namespace quillmore

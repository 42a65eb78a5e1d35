// A cancelled model is done for good: its analysis is ended at the wait it stands in (so it sends
// nothing more), a transcript that arrives later is dropped, and it publishes and saves nothing,
// so a stale save can never undo what a newer model of the same folder wrote.
#include "meetings/reports/MeetingReportModel.h"

#include "base/IsoDate.h"
#include "base/Log.h"
#include "meetings/MyVoice.h"
#include "meetings/analysis/MeetingAnalyzer.h"
#include "platform/AudioPlayer.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace quillmore {

namespace {

std::optional<QDateTime> metaStart(const QString& folder) {
    QFile meta(QDir(folder).filePath("meta.json"));
    if (!meta.open(QIODevice::ReadOnly)) return std::nullopt;
    // Broken JSON gives an empty object here, so it ends like a missing "started": with no date,
    // and the constructor takes the clock's time.
    const QJsonValue started = QJsonDocument::fromJson(meta.readAll()).object().value("started");
    if (!started.isString()) return std::nullopt;
    return parseIsoDateTime(started.toString());
}

// Moves an unreadable report.json aside, to report.json.unreadable (numbered when that is taken),
// so that the new report does not overwrite what could not be read. Whether it is out of the way.
bool moveAside(const QString& folder) {
    const QString file = QDir(folder).filePath(MeetingReport::fileName);
    const QFileInfo info(file);
    // exists() follows links and is false for one whose target is gone, so links are asked about
    // separately, here and for the new name.
    if (!info.exists() && !info.isSymLink()) return true;
    QString aside = file + ".unreadable";
    for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = file + ".unreadable." + QString::number(n);
    // The rename does not overwrite an existing file; it fails instead, and the caller then leaves
    // the folder as it is.
    const bool moved = QFile::rename(file, aside);
    Log::info(moved ? "meeting: kept an unreadable report as " + QFileInfo(aside).fileName()
                    : "meeting: couldn't move the unreadable report aside");
    return moved;
}

}  // namespace

// Loads the stored report or makes a fresh one, and starts no work: that waits for resume(). The
// body reads the members, because the arguments have been moved from.
MeetingReportModel::MeetingReportModel(QString folder, Services services, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), services_(std::move(services)) {
    auto stored = MeetingReport::read(folder_);
    if (auto* report = std::get_if<MeetingReport>(&stored)) {
        report_ = std::move(*report);
    } else {
        // Only a file that exists but does not decode sets this; it makes the first save() move
        // that file aside before writing.
        unreadOnDisk_ = std::get<MeetingReport::Unread>(stored) == MeetingReport::Unread::unreadable;
        report_ = MeetingReport::fresh(metaStart(folder_).value_or(services_.clock.now()));
    }
}

MeetingReportModel::~MeetingReportModel() {
    cancelled_ = true;
    // Stops the player directly, not through stopAudio(), so that no signal leaves an object being
    // destroyed.
    if (playing_) services_.player.stop();
}

bool MeetingReportModel::isBusy() const {
    // This goes by the stage, not by `working_`: a report loaded in the middle of its analysis is
    // busy even before resume() has started anything.
    return report_.stage == MeetingReport::Stage::transcribing || report_.stage == MeetingReport::Stage::analyzing;
}

void MeetingReportModel::publish() {
    if (cancelled_) return;
    // Tells cancel() that a handler of this signal is on the stack, perhaps with the analysis
    // beneath it. It is a count because a handler may publish again.
    ++publishing_;
    emit reportChanged();
    --publishing_;
}

void MeetingReportModel::save() {
    if (cancelled_) return;
    if (unreadOnDisk_) {
        // If the old file cannot be moved, nothing is written and the flag stays set, so the next
        // save tries again.
        if (!moveAside(folder_)) return;
        unreadOnDisk_ = false;
    }
    report_.save(folder_);
}

void MeetingReportModel::resume() {
    if (working_ || cancelled_) return;
    switch (report_.stage) {
    case MeetingReport::Stage::transcribing:
    // A failed report starts over from the recording, while an interrupted analysis below starts
    // again from the stored transcript. The last two stages have nothing to resume: one waits for
    // chooseYou(), the other is done.
    case MeetingReport::Stage::failed: return transcribe();
    case MeetingReport::Stage::analyzing: return analyze();
    case MeetingReport::Stage::needsYou:
    case MeetingReport::Stage::ready: return;
    }
}

void MeetingReportModel::cancel() {
    if (cancelled_) return;
    stopAudio();
    cancelled_ = true;
    working_ = false;
    // The analysis stops at its next wait, which asks nothing more of the engine. One that is
    // running right now (it published the report whose handler cancels it) is ended once it is
    // back at that wait.
    task_.cancel();
    // Clearing the task destroys the coroutine, which must not happen while its own update
    // callback is still on the stack. The queued call runs after that has unwound, and is dropped
    // if the model is destroyed first.
    if (publishing_ == 0)
        task_ = {};
    else
        QMetaObject::invokeMethod(this, [this] { task_ = {}; }, Qt::QueuedConnection);
}

void MeetingReportModel::transcribe() {
    if (cancelled_) return;
    report_.stage = MeetingReport::Stage::transcribing;
    report_.note = QStringLiteral("Getting ready\u2026");
    publish();
    // The stage is on disk before the work begins, so a model opened later on this folder finds it
    // and resume() repeats the step.
    save();
    working_ = true;
    // Becomes null when the model is destroyed, which may happen while the transcriber is still
    // running; the queued work checks it before touching a member.
    QPointer<MeetingReportModel> self(this);
    // Both callbacks may come from the transcriber's thread: the work is handed to the main thread.
    const auto onMain = [](std::function<void()> work) {
        // The application object is the target, not the model, so posting needs no live model.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
    };
    services_.transcribe(
        folder_,
        [self, onMain](const QString& text) {
            onMain([self, text] {
                if (!self || self->cancelled_) return;
                self->report_.note = text;
                self->publish();
            });
        },
        [self, onMain](MeetingTranscriber::Result result) {
            onMain([self, result = std::move(result)] {
                // Logged before the check, so a failure leaves a trace even when the model is gone
                // or cancelled.
                if (const auto* error = std::get_if<QString>(&result)) Log::info("meeting: transcript failed: " + *error);
                if (!self || self->cancelled_) return;
                MeetingReportModel& model = *self;
                model.working_ = false;
                if (const auto* transcript = std::get_if<MeetingTranscript>(&result)) {
                    model.report_.transcript = *transcript;
                    // Without a confirmed voice nobody knows which sentences are the user's, so
                    // the report waits for chooseYou() instead of going on to the analysis.
                    model.report_.stage =
                        transcript->youConfirmed ? MeetingReport::Stage::analyzing : MeetingReport::Stage::needsYou;
                    model.report_.note.clear();
                    model.publish();
                    model.save();
                    // `transcript` points into the delivered result, not into `report_`, so it
                    // stays valid whatever the handlers of publish() did to the report.
                    if (transcript->youConfirmed) model.analyze();
                } else {
                    model.report_.stage = MeetingReport::Stage::failed;
                    model.report_.note = std::get<QString>(result);
                    model.publish();
                    model.save();
                }
            });
        });
}

void MeetingReportModel::analyze() {
    if (cancelled_) return;
    report_.stage = MeetingReport::Stage::analyzing;
    publish();
    save();
    working_ = true;
    // The task is stored before it starts, so that a handler that cancels during the analysis
    // finds it in `task_`.
    task_ = analysis();
    task_.start();
}

async::Task<> MeetingReportModel::analysis() {
    // The analyzer works on this copy, which lives in the coroutine across the wait, while
    // `report_` receives a whole new state with each update.
    MeetingReport working = report_;
    co_await services_.analyzer.analyze(working, [this](const MeetingReport& update) {
        report_ = update;
        // Updates are shown but not saved. The disk keeps the state analyze() wrote, so an
        // interrupted run is repeated from its start.
        publish();
    });
    working.stage = MeetingReport::Stage::ready;
    working.note.clear();
    report_ = std::move(working);
    working_ = false;
    publish();
    save();
    // The counts come from `report_`, since `working` has been moved from.
    Log::info(QString("meeting: report ready (%1 mistakes, %2 rewrites, %3 phrases)")
                  .arg(report_.mistakes.size())
                  .arg(report_.natural.size())
                  .arg(report_.phrases.size()));
}

void MeetingReportModel::chooseYou(const QSet<qint64>& ids) {
    // Needs a transcript and at least one voice, and does nothing while work is under way. That
    // leaves the stages needsYou, ready and failed.
    if (!report_.transcript || isBusy() || ids.isEmpty() || cancelled_) return;
    const MeetingTranscript& before = *report_.transcript;
    QSet<qint64> current;
    if (before.you) current.insert(*before.you);
    if (before.alsoYou) current.unite(QSet<qint64>(before.alsoYou->begin(), before.alsoYou->end()));
    // The sets are compared without regard to order or to which voice is the main one. A guess
    // that was not confirmed counts as changed even when the user picks the same voices.
    const bool unchanged = before.youConfirmed && current == ids;

    // `before` refers into `report_`, so the edits go to a copy that replaces the transcript in
    // one step.
    MeetingTranscript chosen = before;
    chosen.setYou(ids);
    chosen.youBy = QStringLiteral("picked");
    if (chosen.you)
        for (const MeetingTranscript::Speaker& speaker : chosen.speakers)
            if (speaker.id == *chosen.you) {
                // Only the main voice is learned, and only if it has a voiceprint; the voices in
                // `alsoYou` are not.
                if (speaker.voiceprint) MyVoice::learn(*speaker.voiceprint, services_.voiceprintFile);
                break;
            }
    // Counted now, because `chosen` is moved away on the next line.
    const qsizetype voices = (chosen.you ? 1 : 0) + (chosen.alsoYou ? chosen.alsoYou->size() : 0);
    report_.transcript = std::move(chosen);
    publish();
    save();
    // Confirming the same voices on a ready report saves the choice but keeps the findings; a
    // different choice, or another stage, runs the analysis.
    if (!unchanged || report_.stage != MeetingReport::Stage::ready) {
        Log::info(QString("meeting: you are %1 voice(s), checking again").arg(voices));
        analyze();
    }
}

void MeetingReportModel::addToPractice(const MeetingReport::Mistake& mistake) {
    if (cancelled_) return;
    // The caller may hold an older copy, so the id finds the stored item, first among the
    // mistakes, then among the clarity questions. The stored flag decides, which makes a second
    // call harmless; an unknown id does nothing.
    const auto byID = [&](const MeetingReport::Mistake& m) { return m.id == mistake.id; };
    auto found = std::find_if(report_.mistakes.begin(), report_.mistakes.end(), byID);
    if (found == report_.mistakes.end()) {
        found = std::find_if(report_.clarity.begin(), report_.clarity.end(), byID);
        if (found == report_.clarity.end()) return;
    }
    if (found->addedToPractice) return;
    services_.analyzer.addToPractice(mistake);
    found->addedToPractice = true;
    publish();
    save();
}

void MeetingReportModel::addAllToPractice() {
    // Each addition publishes, and a handler may change the report's list, so the loop runs over a
    // copy. Clarity questions are not included.
    const QList<MeetingReport::Mistake> snapshot = report_.mistakes;
    for (const MeetingReport::Mistake& mistake : snapshot)
        if (!mistake.addedToPractice) addToPractice(mistake);
}

std::optional<MeetingTranscript::Line> MeetingReportModel::line(qint64 id) const {
    if (!report_.transcript) return std::nullopt;
    for (const MeetingTranscript::Line& line : report_.transcript->lines)
        if (line.id == id) return line;
    return std::nullopt;
}

std::optional<QString> MeetingReportModel::recording(const MeetingTranscript::Line& line) const {
    if (!report_.transcript) return std::nullopt;
    // In a call the computer's sound holds the other side's voices, 1 to 99.
    const bool system = report_.transcript->mode != "room" && line.speaker >= 1 && line.speaker <= 99;
    // In a call, speaker 3 is read from system.wav and speaker 0 or 100 from mic.wav; in "room"
    // mode every speaker is in mic.wav.
    const QString file = QDir(folder_).filePath(system ? "system.wav" : "mic.wav");
    if (!QFileInfo(file).isFile()) return std::nullopt;
    return file;
}

void MeetingReportModel::play(qint64 id) {
    const QString key = "line-" + QString::number(id);
    // Asking for the line that is already playing stops it, so one button can serve as play and
    // stop.
    if (playing_ == key) return stopAudio();
    stopAudio();
    const auto found = line(id);
    if (!found) return;
    const auto file = recording(*found);
    // A line that starts closer to the beginning than `playLead` plays from 0, as there is no
    // earlier sound.
    if (!file || !services_.player.play(*file, std::max(0.0, found->start - playLead))) return;
    playing_ = key;
    emit playingChanged();
    // The lead is counted twice, once before the line and once after it: a line from 10.0 to 12.5
    // plays for 2.5 seconds plus two leads.
    const double seconds = (found->end - found->start) + 2 * playLead;
    playTimer_ = services_.scheduler.after(std::chrono::milliseconds(std::llround(seconds * 1000)), this,
                                           [this] { stopAudio(); });
}

void MeetingReportModel::stopAudio() {
    // The timer goes first, so that one set for an earlier line cannot cut off the next. The
    // signal below is sent even when nothing was playing.
    playTimer_.cancel();
    // The player is shared: only this model's own playback is stopped.
    if (playing_) services_.player.stop();
    playing_.reset();
    emit playingChanged();
}

}  // namespace quillmore

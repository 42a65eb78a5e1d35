// The live report of one meeting: loaded from its folder (or begun anew), transcribed and
// analysed step by step, saved at each change of stage and after each of the user's actions, and
// announced as the work goes on; it also picks the user's voices, sends mistakes to practice and
// plays a transcript line back from its recording. Main thread.
#pragma once

#include "base/Async.h"
#include "meetings/MeetingTranscriber.h"
#include "meetings/analysis/MeetingReport.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

class AudioPlayer;
class Clock;
class MeetingAnalyzer;
class Scheduler;

class MeetingReportModel : public QObject {
    Q_OBJECT

public:
    // Transcribes a meeting folder; `progress` and `done` may be called on any thread.
    using Transcribe =
        std::function<void(const QString& folder, MeetingTranscriber::Progress progress,
                           std::function<void(MeetingTranscriber::Result)> done)>;

    struct Services {
        Transcribe transcribe;
        MeetingAnalyzer& analyzer;
        AudioPlayer& player;
        Scheduler& scheduler;
        Clock& clock;
        QString voiceprintFile;  // my-voice.json
    };

    // Loads the folder's report, or begins a new one; starts nothing.
    MeetingReportModel(QString folder, Services services, QObject* parent = nullptr);
    ~MeetingReportModel() override;

    const QString& folder() const { return folder_; }
    const MeetingReport& report() const { return report_; }
    // "line-<id>" while a line plays.
    const std::optional<QString>& playing() const { return playing_; }
    bool isBusy() const;
    // A step is running.
    bool hasTask() const { return working_; }

    void transcribe();
    void analyze();
    // Starts the step the stored stage calls for: transcription for transcribing or failed,
    // analysis for analyzing; nothing for needsYou or ready, nor while a step runs.
    void resume();
    // The owner drops the work: it stops at its next wait, and sends, publishes and saves nothing
    // more.
    void cancel();
    bool isCancelled() const { return cancelled_; }

    void chooseYou(const QSet<qint64>& ids);
    void addToPractice(const MeetingReport::Mistake& mistake);
    void addAllToPractice();

    std::optional<MeetingTranscript::Line> line(qint64 id) const;
    std::optional<QString> recording(const MeetingTranscript::Line& line) const;
    void play(qint64 line);
    void stopAudio();

    // The seconds before a line's start that playback begins, and after its end that it stops.
    static constexpr double playLead = 0.25;

signals:
    void reportChanged();
    void playingChanged();

private:
    void publish();
    void save();
    async::Task<> analysis();

    QString folder_;
    Services services_;
    MeetingReport report_;
    bool unreadOnDisk_ = false;  // report.json is there but did not decode: moved aside before the first save
    bool working_ = false;
    bool cancelled_ = false;
    int publishing_ = 0;  // inside reportChanged's handlers
    async::Task<> task_;
    std::optional<QString> playing_;
    ScheduledWork playTimer_;
};

}  // namespace quillmore

// The state of live subtitles that the caption bar draws: the transcriber's status, the finished
// caption lines and the one in progress, each line's person and debug reasons, lines held back
// while the mouse is over them, and the words the user selected to explain. Every change is
// announced by changed(). Main thread only.
#pragma once

#include "subtitles/SubtitleRecognizer.h"
#include "subtitles/SubtitleSource.h"

#include <QObject>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

namespace quillmore {

class Clock;
class SubtitleSettings;

class SubtitlesModel : public QObject {
    Q_OBJECT

public:
    struct Line {
        QUuid id = QUuid::createUuid();
        QString text;
        std::optional<TimeRange> range;
        std::optional<int> voice;  // 0-based person number
        QStringList why;

        // The text split at single spaces, empty pieces dropped.
        QStringList words() const;
        bool operator==(const Line&) const = default;
    };

    struct Status {
        enum class Kind { downloading, failed, starting, listening };
        Kind kind = Kind::starting;
        double fraction = 0;  // of downloading
        QString message;      // of failed
        bool operator==(const Status&) const = default;
        static Status listening() { return {Kind::listening}; }
        static Status starting() { return {Kind::starting}; }
        static Status failed(QString message) { return {Kind::failed, 0, std::move(message)}; }
        static Status downloading(double fraction) { return {Kind::downloading, fraction}; }
    };

    struct Selection {
        QUuid line;
        int lower = 0;
        int upper = 0;
        bool operator==(const Selection&) const = default;
    };

    // Captions disappear once more than this has passed since the last text.
    static constexpr qint64 kQuietMs = 7000;

    SubtitlesModel(SubtitleSettings& settings, Clock& clock, bool logsCaptions, QObject* parent = nullptr);

    // One event of the transcriber.
    void handle(const SubtitleEvent& event);
    // Drops the oldest lines above the setting and a selection whose line is gone.
    void trimLines();
    // Moves the held lines into the lines.
    void flush();
    // Clears the captions after a quiet spell; called on every level tick.
    void fadeIfIdle();
    // Empties the captions for a new run.
    void reset();
    // A click on word `word` of line `line`; with `extend` a selection on the same line grows.
    void click(const QUuid& line, int word, bool extend);
    // Selects words `lower` to `upper` of a line; with `explain`, asks for their meaning.
    void select(const QUuid& line, int lower, int upper, bool explain);
    // Gives every line with a time range its person and (with `why`) its reasons.
    void relabel(const std::function<std::optional<int>(TimeRange)>& person,
                 const std::function<QStringList(TimeRange)>& why);

    bool isOn() const { return isOn_; }
    void setOn(bool on) { set(isOn_, on); }
    const Status& status() const { return status_; }
    void setStatus(Status status) { set(status_, std::move(status)); }
    // The sound could not be tapped: `failed` with the message until a final line is heard. The
    // transcriber's own start-up news (downloading, ready) says nothing of the sound and leaves it.
    void failTap(const QString& message);
    const SubtitleSource& source() const { return source_; }
    void setSource(SubtitleSource source) { set(source_, std::move(source)); }
    bool labelsSpeakers() const { return labelsSpeakers_; }
    void setLabelsSpeakers(bool on) { set(labelsSpeakers_, on); }
    const QStringList& speakerDebug() const { return speakerDebug_; }
    void setSpeakerDebug(QStringList lines) { set(speakerDebug_, std::move(lines)); }
    const std::vector<Line>& lines() const { return lines_; }
    const QString& partial() const { return partial_; }
    float level() const { return level_; }
    void setLevel(float level) { set(level_, level); }
    bool hearsNothing() const { return hearsNothing_; }
    void setHearsNothing(bool value) { set(hearsNothing_, value); }
    bool heardSpeech() const { return heardSpeech_; }
    bool holding() const { return holding_; }
    // Writing false also flushes.
    void setHolding(bool holding);
    int waiting() const { return static_cast<int>(held_.size()); }
    const std::vector<Line>& held() const { return held_; }
    const std::optional<Selection>& selection() const { return selection_; }
    void setSelection(std::optional<Selection> selection) { set(selection_, std::move(selection)); }
    bool settingsOpen() const { return settingsOpen_; }
    void setSettingsOpen(bool open) { set(settingsOpen_, open); }
    // The drawn bar's height in points, written by the bar's view.
    qreal barHeight() const { return barHeight_; }
    void setBarHeight(qreal height) { barHeight_ = height; }
    SubtitleSettings& settings() const { return settings_; }
    const Line* line(const QUuid& id) const;

    std::function<void()> chooseSource = [] {};
    std::function<void()> close = [] {};
    std::function<void()> resetPosition = [] {};
    std::function<void()> toggleSettings = [] {};
    std::function<void(const QString& phrase, const QString& context)> explain = [](const QString&, const QString&) {};

    // What the log says of a caption text: the text itself when `verbatim`, else how many words
    // it has, since captions are other people's words.
    static QString forLog(const QString& text, bool verbatim);
    // A range as the log writes it: "12.0-15.5s".
    static QString rangeText(TimeRange range);

signals:
    void changed();
    // The captions were cleared after a quiet spell: the view fades them out.
    void faded();

private:
    template <class T>
    void set(T& member, T value) {
        member = std::move(value);
        emit changed();
    }
    void apply(const SubtitleEvents::Partial& event);
    void apply(const SubtitleEvents::Final& event);
    void append(Line line);

    SubtitleSettings& settings_;
    Clock& clock_;
    bool logsCaptions_;
    bool isOn_ = false;
    Status status_;
    bool tapFailed_ = false;
    SubtitleSource source_ = SubtitleSource::all();
    bool labelsSpeakers_ = false;
    QStringList speakerDebug_;
    std::vector<Line> lines_;
    QString partial_;
    float level_ = 0;
    bool hearsNothing_ = false;
    bool heardSpeech_ = false;
    bool holding_ = false;
    std::optional<Selection> selection_;
    bool settingsOpen_ = false;
    qreal barHeight_ = 0;
    std::vector<Line> held_;
    qint64 lastTextMs_;
};

}  // namespace quillmore

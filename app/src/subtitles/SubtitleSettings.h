// The user's choices for live subtitles, kept in the app's settings under their own keys: text
// size, opacity, lines, speaker labels, speaker debugging and clearing when quiet. Each write is
// stored at once and announced. Main thread only.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace quillmore {

class Settings;

class SubtitleSettings : public QObject {
    Q_OBJECT

public:
    enum class Field { textSize, opacity, lines, speakers, debugSpeakers, clearWhenQuiet };

    // Reads every choice from `settings`; speaker debugging only when `canDebugSpeakers`.
    explicit SubtitleSettings(Settings& settings, bool canDebugSpeakers = SubtitleSettings::canDebugSpeakers());

    // Whether this build names a developer log folder: only then is speaker debugging offered,
    // and only then do caption texts reach the app log.
    static bool canDebugSpeakers();

    // As stored; drawn within kTextSizes' reach (drawnTextSize) and 0 to 1 (drawnOpacity).
    double textSize() const { return textSize_; }
    double opacity() const { return opacity_; }
    int lines() const { return lines_; }
    bool speakers() const { return speakers_; }
    bool debugSpeakers() const { return debugSpeakers_; }
    bool clearWhenQuiet() const { return clearWhenQuiet_; }
    bool debugOffered() const { return canDebug_; }

    double drawnTextSize() const;
    double drawnOpacity() const;

    void setTextSize(double value);
    void setOpacity(double value);
    void setLines(int value);
    void setSpeakers(bool value);
    void setDebugSpeakers(bool value);
    void setClearWhenQuiet(bool value);

    // The caption bar's origin as stored ("{x, y}", y-up points); none until the bar first moves.
    std::optional<QString> barOrigin() const;
    void setBarOrigin(const std::optional<QString>& origin);

    static constexpr double kMinDrawnSize = 8;
    static constexpr double kMaxDrawnSize = 96;

signals:
    // After every write, also of the value it had; `differs` when the value changed.
    void written(SubtitleSettings::Field field, bool differs);

private:
    template <class T>
    void assign(T& member, T value, Field field, const char* key);

    Settings& settings_;
    bool canDebug_;
    double textSize_ = 22;
    double opacity_ = 1.0;
    int lines_ = 2;
    bool speakers_ = true;
    bool debugSpeakers_ = false;
    bool clearWhenQuiet_ = true;
};

}  // namespace quillmore

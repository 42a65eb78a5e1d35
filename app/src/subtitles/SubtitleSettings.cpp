// A stored value of another type than the setting's gives the default; the number of lines is
// clamped to 1–3 at load, sizes and opacity only where they are drawn.
#include "subtitles/SubtitleSettings.h"

#include "base/AppInfo.h"
#include "preferences/Settings.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

constexpr const char* kTextSize = "subtitleTextSize";
constexpr const char* kOpacity = "subtitleOpacity";
constexpr const char* kLines = "subtitleLines";
constexpr const char* kSpeakers = "subtitleSpeakerLabels";
constexpr const char* kDebugSpeakers = "subtitleDebugSpeakers";
constexpr const char* kClearWhenQuiet = "subtitleClearWhenQuiet";
constexpr const char* kBarOrigin = "subtitleBarOrigin";

// NaN passes through std::clamp unchanged, so a number that is not finite is replaced by the
// fallback here, before drawnTextSize() or drawnOpacity() would meet it.
double number(const Settings& s, const char* key, double fallback) {
    const auto v = s.value(key);
    return v && v->isDouble() && std::isfinite(v->toDouble()) ? v->toDouble() : fallback;
}

bool flag(const Settings& s, const char* key, bool fallback) {
    const auto v = s.value(key);
    return v && v->isBool() ? v->toBool() : fallback;
}

// A whole number: a JSON number without a fraction.
int whole(const Settings& s, const char* key, int fallback) {
    const auto v = s.value(key);
    if (!v || !v->isDouble()) return fallback;
    const double d = v->toDouble();
    // JSON has one number type, so 2.0 counts as whole and 2.5 gives the fallback; nothing is
    // rounded.
    if (!std::isfinite(d) || d != std::floor(d)) return fallback;
    // Casting a double beyond int's range is undefined, so the value is limited first: 1e12
    // becomes 1000000, which the caller can clamp further.
    return static_cast<int>(std::clamp(d, -1e6, 1e6));
}

}  // namespace

bool SubtitleSettings::canDebugSpeakers() {
    // Worked out on the first call and kept for the life of the process.
    static const bool offered = [] {
        const auto folder = AppInfo::text(AppInfo::info(), AppInfo::devLogDirKey);
        return folder && !folder->isEmpty();
    }();
    return offered;
}

SubtitleSettings::SubtitleSettings(Settings& settings, bool canDebugSpeakers)
    : settings_(settings), canDebug_(canDebugSpeakers) {
    textSize_ = number(settings, kTextSize, 22);
    opacity_ = number(settings, kOpacity, 1.0);
    // A stored 7 gives 3 and a stored 0 gives 1, while 2.5 is not whole and gives the default 2.
    lines_ = std::clamp(whole(settings, kLines, 2), 1, 3);
    speakers_ = flag(settings, kSpeakers, true);
    // Where debugging is not offered, a stored true reads as false, but the stored value itself is
    // left alone.
    debugSpeakers_ = canDebug_ && flag(settings, kDebugSpeakers, false);
    clearWhenQuiet_ = flag(settings, kClearWhenQuiet, true);
}

double SubtitleSettings::drawnTextSize() const { return std::clamp(textSize_, kMinDrawnSize, kMaxDrawnSize); }

double SubtitleSettings::drawnOpacity() const { return std::clamp(opacity_, 0.0, 1.0); }

// Read from the settings on each call: unlike the other choices, the origin has no member here and
// its writes emit no signal.
std::optional<QString> SubtitleSettings::barOrigin() const {
    const auto v = settings_.value(kBarOrigin);
    return v && v->isString() ? std::optional(v->toString()) : std::nullopt;
}

void SubtitleSettings::setBarOrigin(const std::optional<QString>& origin) {
    settings_.setValue(kBarOrigin, origin ? std::optional<QJsonValue>(*origin) : std::nullopt);
}

template <class T>
void SubtitleSettings::assign(T& member, T value, Field field, const char* key) {
    // Compared before the assignment, since afterwards the two would be equal. The signal comes
    // last, so a slot that reads the getters or the settings finds the new value already there.
    const bool differs = member != value;
    member = value;
    settings_.setValue(key, QJsonValue(value));
    emit written(field, differs);
}

void SubtitleSettings::setTextSize(double value) { assign(textSize_, value, Field::textSize, kTextSize); }
void SubtitleSettings::setOpacity(double value) { assign(opacity_, value, Field::opacity, kOpacity); }
void SubtitleSettings::setLines(int value) { assign(lines_, value, Field::lines, kLines); }
void SubtitleSettings::setSpeakers(bool value) { assign(speakers_, value, Field::speakers, kSpeakers); }
void SubtitleSettings::setDebugSpeakers(bool value) {
    assign(debugSpeakers_, value, Field::debugSpeakers, kDebugSpeakers);
}
void SubtitleSettings::setClearWhenQuiet(bool value) {
    assign(clearWhenQuiet_, value, Field::clearWhenQuiet, kClearWhenQuiet);
}

}  // namespace quillmore

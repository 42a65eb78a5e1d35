// The menu panel's rules, as the views apply them.
#include "panel/MenuPanelRules.h"

#include "base/IcuText.h"
#include "base/LocalTime.h"

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quillmore::MenuPanelRules {
namespace {

bool isLoadingStatus(const QString& llm) { return llm == "loading" || llm == "starting"; }

// Formats an instant with ICU in the instant's own time zone.
QString format(icu::DateFormat* formatter, const QDateTime& at) {
    if (!formatter) return at.toString();
    const QByteArray zone = at.timeZone().id();
    formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.toStdString())));
    icu::UnicodeString out;
    formatter->format(static_cast<UDate>(at.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

// The locale's word for the next day, joined to a time the way the locale joins a date and a
// time ("tomorrow, 8:00 AM"). Worked out here rather than by ICU's relative date format, which
// counts days from the system's clock instead of the given now.
std::optional<QString> tomorrowAt(const QString& time, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter relative(locale, nullptr, UDAT_STYLE_LONG,
                                            UDISPCTX_CAPITALIZATION_FOR_MIDDLE_OF_SENTENCE, status);
    icu::UnicodeString word;
    relative.format(UDAT_DIRECTION_NEXT, UDAT_ABSOLUTE_DAY, word, status);
    std::unique_ptr<icu::DateTimePatternGenerator> patterns(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status) || !patterns) return std::nullopt;
    QString glue = fromIcu(patterns->getDateTimeFormat(UDAT_SHORT, status));
    if (U_FAILURE(status)) return std::nullopt;
    glue.replace("'", "");
    return glue.replace("{1}", fromIcu(word)).replace("{0}", time);
}

}  // namespace

QString statusLine(const StatusInputs& in) {
    if (!in.axTrusted) return "Waiting for Accessibility";
    if (in.engineGaveUp) return "Engine could not start";
    if (!in.engineReady) return "Starting…";
    if (in.paused) return "Paused";
    if (in.downloading)
        return "Downloading AI… " + QString::number(static_cast<qint64>(std::trunc(*in.downloading * 100))) + "%";
    if (in.llmStatus == "ready") return "Ready";
    if (isLoadingStatus(in.llmStatus)) return "Loading AI…";
    return "Spelling and grammar only";
}

Hue statusHue(const StatusInputs& in) {
    if (!in.axTrusted || !in.engineReady) return Theme::pink;
    if (in.paused) return Theme::amber;
    if (in.llmStatus == "ready") return Theme::mint;
    if (isLoadingStatus(in.llmStatus)) return Theme::blue;
    return Theme::amber;
}

bool isLoading(const StatusInputs& in) {
    return in.axTrusted && in.engineReady && !in.paused && isLoadingStatus(in.llmStatus);
}

QString statusHelp(const StatusInputs& in) {
    if (in.engineGaveUp) return "Nothing is checked until the engine starts";
    if (in.downloading) return "Spelling and grammar are checked while the AI model downloads";
    if (in.llmStatus == "ready") return "Spelling, grammar and AI checks are on";
    if (isLoadingStatus(in.llmStatus)) return "Spelling and grammar are checked while the AI model loads";
    return "The AI model is off (" + in.llmStatus + "); spelling and grammar are still checked";
}

QString pausedLine(const std::optional<QDateTime>& until, const QDateTime& now, const QLocale& locale) {
    if (!until) return "Paused until you resume";
    const QDateTime end = until->toTimeZone(now.timeZone());
    const icu::Locale where(locale.name().toStdString().c_str());
    const qint64 days = now.date().daysTo(end.date());
    std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, where));
    if (days == 0) return "Paused until " + format(time.get(), end);
    if (days == 1)
        if (const auto text = tomorrowAt(format(time.get(), end), where)) return "Paused until " + *text;
    std::unique_ptr<icu::DateFormat> dateAndTime(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kShort, where));
    return "Paused until " + format(dateAndTime.get(), end);
}

QDateTime tomorrowMorning(const QDateTime& from) {
    return atTimeOfDay(from.date().addDays(1), QTime(8, 0), from.timeZone());
}

QString when(qint64 seconds, const QDateTime& now) {
    const QDate day = QDateTime::fromSecsSinceEpoch(seconds, now.timeZone()).date();
    const qint64 days = now.date().daysTo(day);
    if (days < 1) return "later today";
    if (days == 1) return "tomorrow";
    return "in " + QString::number(days) + " days";
}

QString issuesLine(int count, bool rulesOnly) {
    if (count < 1) return rulesOnly ? "No issues found by the spelling and grammar rules" : "No issues in this field";
    return QString::number(count) + " issue" + (count == 1 ? "" : "s") + " in this field";
}

QString unsavedLine(const QString& because) {
    const QString line = "Learner data from this session will not be kept";
    return because.isEmpty() ? line + "." : line + ": " + because + ".";
}

namespace {

QString underHome(const QString& path, const QString& home) {
    if (!home.isEmpty() && (path == home || path.startsWith(home + '/'))) return '~' + path.mid(home.size());
    return path;
}

}  // namespace

QString resetLine(const StoreReset& reset, const QString& home) {
    const QString why = reset.reason.isEmpty() ? QString() : " (" + reset.reason + ")";
    return "Your learning history was reset: its file could not be read" + why + ". The old file is kept as " +
           underHome(reset.keptAs, home) + ".";
}

QString settingsLine(const Settings::Recovery& recovery, const QString& home) {
    if (recovery.missing) return "Your settings file was missing, so your last good settings were restored.";
    const QString aside = underHome(recovery.keptAs, home);
    if (!recovery.unreadKeys.isEmpty())
        return "Some of your settings could not be read (" + recovery.unreadKeys.join(", ") +
               "), so they are back to their defaults, and any that keep or send your writing are off." +
               (recovery.paused ? " Checking is paused until you resume it." : "") +
               (aside.isEmpty() ? QString() : " The file as it was is kept as " + aside + ".");
    const QString kept = recovery.keptAs.isEmpty() ? QString(" It could not be moved aside.")
                                                   : " The unreadable file is kept as " + aside + ".";
    return QString("Your settings file could not be read, so ") +
           (recovery.restored ? "your last good settings were restored." : "checking is paused until you resume it.") + kept;
}

Banner banner(bool axTrusted, bool engineGaveUp, bool paused) {
    if (!axTrusted) return Banner::accessibility;
    if (engineGaveUp) return Banner::engine;
    if (paused) return Banner::paused;
    return Banner::none;
}

QString engineBannerText(const QString& logFolder, const QString& home) {
    return "The engine could not start. Its log is in " + underHome(logFolder, home) + ".";
}

QList<qreal> mixBarWidths(const PracticeMix& mix, qreal width) {
    const qsizetype n = mix.skills.size();
    const qreal total = static_cast<qreal>(std::max<qint64>(mix.total, 1));
    const qreal room = width - 3 * static_cast<qreal>(std::max<qsizetype>(n - 1, 0));
    QList<qreal> widths;
    for (const PracticeMix::Part& part : mix.skills)
        widths.append(std::max<qreal>(8, room * static_cast<qreal>(part.count) / total));
    return widths;
}

QString mixSummary(const PracticeMix& mix) {
    return QString::number(mix.total) + " · about " + QString::number(mix.minutes) + " min";
}

QString legendChipText(const PracticeMix::Part& part) {
    return Issue::title(part.skill) + " " + QString::number(part.count);
}

QString legendChipHelp(const PracticeMix::Part& part) { return "Practise only " + Issue::title(part.skill).toLower(); }

QString meetingClock(double seconds) {
    const qint64 whole = static_cast<qint64>(std::max(0.0, seconds));
    return QString::asprintf("%lld:%02lld", static_cast<long long>(whole / 60), static_cast<long long>(whole % 60));
}

Placement placement(const QRect& anchor, const std::optional<QRect>& visibleArea) {
    int x = anchor.left() - kMargin;
    if (!visibleArea) {
        const int top = anchor.bottom() + 1 + 2;
        return {QRect(x, top, kWindowWidth, kScreenlessHeight), true};
    }
    const QRect& v = *visibleArea;
    x = std::max(x, v.left() + 6 - kMargin);
    x = std::min(x, v.right() + 1 - kWindowWidth + kMargin - 6);
    if (anchor.center().y() < v.center().y()) {
        const int top = anchor.bottom() + 1 + 2;
        const int height = std::max(v.bottom() + 1 - top, kMinHeight);
        return {QRect(x, top, kWindowWidth, height), true};
    }
    // Above the anchor: the card's bottom edge 2 points over it, its margin below that.
    const int cardBottom = anchor.top() - 2;
    const int height = std::max(cardBottom - v.top(), kMinHeight - kMargin) + kMargin;
    return {QRect(x, cardBottom + kMargin - height, kWindowWidth, height), false};
}

}  // namespace quillmore::MenuPanelRules

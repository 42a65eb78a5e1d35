// The rules by which the menu panel turns its state into words, colours, sizes and a place on
// screen. Pure functions, so that each is tested on its own as a table.
#pragma once

#include "engine/Models.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QRect>
#include <QString>

#include <optional>

namespace quillmore::MenuPanelRules {

// What the header's status line looks at.
struct StatusInputs {
    bool axTrusted = true;
    bool engineReady = false;
    bool paused = false;
    // Set while the model download prepares, downloads or verifies: its fraction done (0 to 1).
    std::optional<double> downloading;
    QString llmStatus = "starting";
    // The engine could not be started and is not tried again by itself.
    bool engineGaveUp = false;
};

QString statusLine(const StatusInputs& in);
Hue statusHue(const StatusInputs& in);
// The status dot pulses.
bool isLoading(const StatusInputs& in);
QString statusHelp(const StatusInputs& in);

// The paused banner's text: the end in the locale's short time, with the day (relative, so the
// next day reads as the locale's word for tomorrow) when the pause does not end today.
QString pausedLine(const std::optional<QDateTime>& until, const QDateTime& now, const QLocale& locale = QLocale());
// The end of a "Today" pause: 08:00 of the day after `from`.
QDateTime tomorrowMorning(const QDateTime& from);
// When a time (Unix seconds) falls from `now`: "later today" (also for the past), "tomorrow",
// "in N days".
QString when(qint64 seconds, const QDateTime& now);

// The issues row's line for a count.
// `rulesOnly`: the AI check did not look at the field (no model ready, or AI checks off), so a
// clean field is clean as far as the rules go.
QString issuesLine(int count, bool rulesOnly);

// The banner of a session whose learner data is not kept, with the engine's reason.
QString unsavedLine(const QString& because);
// The banner of a history that was reset: why, and the file the old one is kept in (the home
// folder written as "~").
QString resetLine(const StoreReset& reset, const QString& home);
// The note of a settings file that could not be read whole: where it is kept, and whether the
// last good settings took its place, which values are back to their defaults, or checking is paused.
QString settingsLine(const Settings::Recovery& recovery, const QString& home);

// The one banner under the header.
enum class Banner { none, accessibility, engine, paused };
Banner banner(bool axTrusted, bool engineGaveUp, bool paused);
// The engine banner's text: that the engine could not start, and the folder of its log (the
// home folder written as "~" as in every path the panel shows).
QString engineBannerText(const QString& logFolder, const QString& home);

// The widths of the mix bar's capsules, one per skill, in a bar `width` wide: proportional to the
// counts over the total, never under 8 points, 3 points between capsules.
QList<qreal> mixBarWidths(const PracticeMix& mix, qreal width);
// "8 · about 5 min".
QString mixSummary(const PracticeMix& mix);
// "Verb tense 3" and its tooltip "Practise only verb tense".
QString legendChipText(const PracticeMix::Part& part);
QString legendChipHelp(const PracticeMix::Part& part);
// A meeting's running time: whole minutes, a colon and two-digit seconds ("62:05").
QString meetingClock(double seconds);

// The panel window: 368 points wide, the card 320 wide inside 24 points of transparent margin.
inline constexpr int kWindowWidth = 368;
inline constexpr int kCardWidth = 320;
inline constexpr int kMargin = 24;
inline constexpr int kMinHeight = 200;
inline constexpr int kScreenlessHeight = 700;

struct Placement {
    QRect frame;
    // The card hangs from the top of the window, below the anchor; otherwise it stands on the
    // window's bottom, above the anchor (a tray at the bottom of the screen).
    bool below = true;
};
// Where the panel goes for an anchor (the tray icon, or the pointer where the tray does not tell)
// in screen coordinates (y downwards), given the visible area of the anchor's screen when known.
// Below the anchor when it lies in the upper half of that area, else above it; the card keeps
// 6 points from the area's left and right edges, the right one winning on a narrow screen; the
// window reaches to the far edge of the area and is at least 200 points high.
Placement placement(const QRect& anchor, const std::optional<QRect>& visibleArea);

}  // namespace quillmore::MenuPanelRules

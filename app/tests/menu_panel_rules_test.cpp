// The menu panel's rules as tables: the status line, its colour, pulse and tooltip, the paused
// line, "Today" pauses, "when", the issues line, the banner, the mix bar and the placement.
#include "fields/TextAccess.h"
#include "panel/MenuPanelRules.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace quillmore;
using namespace quillmore::MenuPanelRules;

namespace {

// Wall times in the tables are London times unless a case passes another zone, so the instants
// they stand for are the same on a machine set to any time zone.
const QTimeZone london("Europe/London");

// Builds a wall time from year, month, day, hour and minute. Months count from 1, and the zone
// decides which instant the wall time means.
QDateTime at(int y, int mo, int d, int h, int mi, const QTimeZone& zone = london) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), zone);
}

// As std::string the result compares by content with a plain literal, and a failed check prints
// readable text.
std::string str(const QString& s) { return s.toStdString(); }

}  // namespace

// The four functions take the same inputs but follow different parts of them, so each row checks
// them together. The line follows an order of precedence: accessibility, the engine, a pause, a
// download, then the model's status. The tooltip can still speak of the model when the line speaks
// of something else.
TEST(MenuPanelStatus, LineColourPulseAndTooltip) {
    struct Case {
        const char* name;
        StatusInputs in;
        const char* line;
        Hue hue;
        bool pulses;
        const char* help;
    };
    // The inputs are given by position: accessibility granted, engine ready, paused, download
    // fraction, model status, and last whether the engine has given up. A download changes the
    // line and the tooltip but leaves colour and pulse to the model status: 0.5 while "loading"
    // stays blue and pulsing, 0.999 while "ready" stays mint. The percentage is cut, not rounded,
    // so 0.427 gives 42 and 0.999 gives 99, never an early 100. A status such as "unknown" is
    // treated like a missing model and quoted in the tooltip.
    const Case cases[] = {
        {"no accessibility", {false, true, false, std::nullopt, "ready"}, "Waiting for Accessibility", Theme::pink,
         false, "Spelling, grammar and AI checks are on"},
        {"engine not ready", {true, false, false, std::nullopt, "starting"}, "Starting…", Theme::pink, false,
         "Spelling and grammar are checked while the AI model loads"},
        {"engine given up", {true, false, true, std::nullopt, "starting", true}, "Engine could not start",
         Theme::pink, false, "Nothing is checked until the engine starts"},
        {"paused wins over the model", {true, true, true, std::nullopt, "loading"}, "Paused", Theme::amber, false,
         "Spelling and grammar are checked while the AI model loads"},
        {"downloading keeps the model's colour", {true, true, false, 0.427, "no model configured"},
         "Downloading AI… 42%", Theme::amber, false, "Spelling and grammar are checked while the AI model downloads"},
        {"download percentage cut towards zero", {true, true, false, 0.999, "ready"}, "Downloading AI… 99%",
         Theme::mint, false, "Spelling and grammar are checked while the AI model downloads"},
        {"ready", {true, true, false, std::nullopt, "ready"}, "Ready", Theme::mint, false,
         "Spelling, grammar and AI checks are on"},
        {"loading", {true, true, false, std::nullopt, "loading"}, "Loading AI…", Theme::blue, true,
         "Spelling and grammar are checked while the AI model loads"},
        {"starting", {true, true, false, std::nullopt, "starting"}, "Loading AI…", Theme::blue, true,
         "Spelling and grammar are checked while the AI model loads"},
        {"downloading while loading still pulses", {true, true, false, 0.5, "loading"}, "Downloading AI… 50%",
         Theme::blue, true, "Spelling and grammar are checked while the AI model downloads"},
        {"no model", {true, true, false, std::nullopt, "no model configured"}, "Spelling and grammar only",
         Theme::amber, false, "The AI model is off (no model configured); spelling and grammar are still checked"},
        {"status unknown", {true, true, false, std::nullopt, "unknown"}, "Spelling and grammar only", Theme::amber,
         false, "The AI model is off (unknown); spelling and grammar are still checked"},
    };
    // The trace adds the row's name to each failure, since all rows share the same four checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(statusLine(c.in)), c.line);
        EXPECT_EQ(statusHue(c.in), c.hue);
        EXPECT_EQ(isLoading(c.in), c.pulses);
        EXPECT_EQ(str(statusHelp(c.in)), c.help);
    }
}

// The line takes its locale as a parameter, so the expected texts do not follow the machine's
// language. The fixed words stay English, while the time, the date and the word for tomorrow come
// from the locale, as "demain" shows.
TEST(MenuPanelStatus, PausedLine) {
    const QLocale us("en_US");
    const QLocale gb("en_GB");
    const QDateTime now = at(2026, 3, 7, 14, 0);
    struct Case {
        const char* name;
        std::optional<QDateTime> until;
        QLocale locale;
        const char* line;
    };
    const Case cases[] = {
        {"until resumed", std::nullopt, us, "Paused until you resume"},
        {"later today: the time alone", at(2026, 3, 7, 15, 0), us, "Paused until 3:00\u202FPM"},
        {"later today in another locale", at(2026, 3, 7, 15, 0), gb, "Paused until 15:00"},
        {"tomorrow reads as the word", at(2026, 3, 8, 8, 0), us, "Paused until tomorrow, 8:00\u202FAM"},
        {"tomorrow joined as the locale joins a day and a time", at(2026, 3, 8, 8, 0), QLocale("fr_FR"),
         "Paused until demain 08:00"},
        {"a later day: the short date", at(2026, 3, 10, 8, 0), gb, "Paused until 10/03/2026, 08:00"},
        {"the day is that of now's time zone", at(2026, 3, 8, 0, 30), gb, "Paused until tomorrow, 00:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(pausedLine(c.until, now, c.locale)), c.line);
    }
}

TEST(MenuPanelStatus, TomorrowMorningIsEightOfTheNextCalendarDay) {
    const QTimeZone berlin("Europe/Berlin");
    struct Case {
        const char* name;
        QDateTime from;
        QDateTime expected;
    };
    // The result is a wall time on the next date, not a fixed number of hours later. In Berlin,
    // 22:00 to 8:00 lasts 9 hours on the March night and 11 on the October night, so adding 10
    // hours of seconds would miss both. At 00:10 the next date is still a whole day off, which
    // makes the pause almost 32 hours long.
    const Case cases[] = {
        {"late evening", at(2026, 3, 7, 23, 30), at(2026, 3, 8, 8, 0)},
        {"just after midnight: the next day, not the same", at(2026, 3, 8, 0, 10), at(2026, 3, 9, 8, 0)},
        {"after eight in the morning", at(2026, 3, 7, 9, 0), at(2026, 3, 8, 8, 0)},
        {"end of the month", at(2026, 1, 31, 12, 0), at(2026, 2, 1, 8, 0)},
        {"the night clocks go forward", at(2026, 3, 28, 22, 0, berlin), at(2026, 3, 29, 8, 0, berlin)},
        {"the night clocks go back", at(2026, 10, 24, 22, 0, berlin), at(2026, 10, 25, 8, 0, berlin)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tomorrowMorning(c.from), c.expected);
    }
    // 23:30 pauses about eight and a half hours.
    EXPECT_EQ(at(2026, 3, 7, 23, 30).secsTo(tomorrowMorning(at(2026, 3, 7, 23, 30))), 8 * 3600 + 1800);
}

TEST(MenuPanelStatus, When) {
    const QDateTime now = at(2026, 3, 7, 10, 0);
    // when() takes its target as seconds since the epoch, which carry no zone, so the day must be
    // worked out against the zone of now.
    const auto secs = [](const QDateTime& t) { return t.toSecsSinceEpoch(); };
    struct Case {
        const char* name;
        qint64 seconds;
        QDateTime now;
        const char* text;
    };
    // What counts is the difference between calendar dates, not elapsed time. From 10:00 on 7
    // March to 7:00 on 12 March is less than five full days, but five dates apart, so "in 5 days".
    // A difference of zero or less reads "later today", which also covers targets already past.
    const Case cases[] = {
        {"later today", secs(at(2026, 3, 7, 22, 0)), now, "later today"},
        {"earlier today", secs(at(2026, 3, 7, 1, 0)), now, "later today"},
        {"a past day", secs(at(2026, 2, 1, 9, 0)), now, "later today"},
        {"tomorrow", secs(at(2026, 3, 8, 0, 0)), now, "tomorrow"},
        {"two calendar days ahead at five past midnight", secs(at(2026, 3, 9, 9, 0)), at(2026, 3, 7, 0, 5),
         "in 2 days"},
        {"five days ahead", secs(at(2026, 3, 12, 7, 0)), now, "in 5 days"},
        {"a late hour tomorrow from just before midnight", secs(at(2026, 3, 8, 23, 59)), at(2026, 3, 7, 23, 59),
         "tomorrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(when(c.seconds, c.now)), c.text);
    }
}

// A count of zero or below reads as no issues, and the flag changes the wording only then: with 3
// issues it makes no difference. The singular is used for exactly 1.
TEST(MenuPanelStatus, IssuesLineAndBanner) {
    EXPECT_EQ(str(issuesLine(0, false)), "No issues in this field");
    EXPECT_EQ(str(issuesLine(-1, false)), "No issues in this field");
    EXPECT_EQ(str(issuesLine(0, true)), "No issues found by the spelling and grammar rules")
        << "a clean field says the AI check did not look at it";
    EXPECT_EQ(str(issuesLine(1, false)), "1 issue in this field");
    EXPECT_EQ(str(issuesLine(3, true)), "3 issues in this field");

    // The arguments are accessibility granted, engine given up and paused. One banner wins, in
    // that order, so a row with several causes shows which one hides the others.
    EXPECT_EQ(banner(false, true, true), Banner::accessibility);
    EXPECT_EQ(banner(false, false, false), Banner::accessibility);
    EXPECT_EQ(banner(true, true, true), Banner::engine) << "a pause means nothing while nothing checks";
    EXPECT_EQ(banner(true, false, true), Banner::paused);
    EXPECT_EQ(banner(true, false, false), Banner::none);

    // The home folder is shortened to ~ only at a path boundary: /home/anabel begins with the
    // letters of /home/ana but is a different folder, so it stays whole.
    EXPECT_EQ(str(engineBannerText("/home/ana/.local/state/Quillmore/logs", "/home/ana")),
              "The engine could not start. Its log is in ~/.local/state/Quillmore/logs.");
    EXPECT_EQ(str(engineBannerText("/home/anabel/logs", "/home/ana")),
              "The engine could not start. Its log is in /home/anabel/logs.");
}

// Full access needs no note. Without word positions the text sends the user to the badge or
// Review, and the shortcut passed in is not mentioned; for an unreadable field the shortcut is
// named if there is one, and the menu entry otherwise.
TEST(MenuPanelStatus, AccessNotes) {
    EXPECT_EQ(accessNote(TextAccess::full, "Slack", std::nullopt), std::nullopt);
    EXPECT_EQ(str(*accessNote(TextAccess::noPositions, "Slack", QString("Ctrl+Alt+G"))),
              "Slack doesn't say where words are, so there are no underlines. Use the count badge or Review.");
    EXPECT_EQ(str(*accessNote(TextAccess::unreadable, "Zoom", QString("Ctrl+Alt+G"))),
              "Zoom doesn't share what you type, so it isn't checked as you type. Select text and press Ctrl+Alt+G.");
    EXPECT_EQ(str(*accessNote(TextAccess::unreadable, "Zoom", std::nullopt)),
              "Zoom doesn't share what you type, so it isn't checked as you type. Select text and choose Check in "
              "the Quillmore menu.");
}

// The note after a settings file that could not be read whole, for each thing loading did.
TEST(MenuPanelStatus, SettingsNotes) {
    const QString home = "/home/ann";
    const QString kept = home + "/.local/share/Quillmore/settings.json.unreadable";
    // The recovery is given by position: where the unreadable file was kept, whether the last good
    // settings were restored, whether the file was missing, the names of the settings that were
    // reset, and whether checking is paused because of them. An empty path means nothing was kept:
    // the second row says so outright, while the last row, where only single settings were lost,
    // leaves it out. With no restored settings and no list of names, the note speaks of a pause
    // although the last flag is false.
    const struct {
        Settings::Recovery recovery;
        const char* note;
    } cases[] = {
        {{kept, true, false, {}, false},
         "Your settings file could not be read, so your last good settings were restored. The unreadable file is kept "
         "as ~/.local/share/Quillmore/settings.json.unreadable."},
        {{QString(), false, false, {}, false},
         "Your settings file could not be read, so checking is paused until you resume it. It could not be moved aside."},
        {{QString(), true, true, {}, false}, "Your settings file was missing, so your last good settings were restored."},
        {{kept, false, false, {"disabledApps", "saveSentences"}, true},
         "Some of your settings could not be read (disabledApps, saveSentences), so they are back to their defaults, "
         "and any that keep or send your writing are off. Checking is paused until you resume it. The file as it was "
         "is kept as ~/.local/share/Quillmore/settings.json.unreadable."},
        {{QString(), false, false, {"level"}, false},
         "Some of your settings could not be read (level), so they are back to their defaults, and any that keep or "
         "send your writing are off."},
    };
    for (const auto& c : cases) EXPECT_EQ(str(settingsLine(c.recovery, home)), c.note);
}

TEST(MenuPanelPractice, MixBarWidths) {
    // The parts get made-up names, skill0, skill1 and so on, because the widths depend only on the
    // counts. The total is passed separately so that it can disagree with their sum.
    const auto mix = [](qint64 total, std::initializer_list<qint64> counts) {
        PracticeMix m;
        m.total = total;
        int i = 0;
        for (qint64 c : counts) m.skills.append({QString("skill%1").arg(i++), c});
        return m;
    };
    struct Case {
        const char* name;
        PracticeMix mix;
        qreal width;
        QList<qreal> widths;
    };
    // The gaps come off first, then each part gets its count over the total of what is left, and
    // at least 8. For 298 with three parts: 298 - 2 * 3 = 292, so 4 of 8 gives 146 and 2 of 8
    // gives 73. Nothing is scaled back afterwards, so minimums or counts above the total make the
    // row wider than the bar: 289 + 3 + 8 = 300 in a bar of 292.
    const Case cases[] = {
        {"counts fill the bar with 3-point gaps", mix(8, {4, 2, 2}), 298, {146, 73, 73}},
        {"one part takes the whole bar", mix(5, {5}), 292, {292}},
        {"a part of 0 still gets 8 points", mix(4, {4, 0}), 292, {289, 8}},
        {"small parts are raised to 8, the row grows", mix(100, {99, 1}), 203, {198, 8}},
        {"a total of 0 divides by 1", mix(0, {1}), 100, {100}},
        {"counts over the total overflow the bar", mix(2, {2, 2}), 103, {100, 100}},
        {"no skills: no capsules", mix(3, {}), 292, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<qreal> got = mixBarWidths(c.mix, c.width);
        // The sizes must agree before the loop indexes both lists; a mismatch ends the test here
        // instead of reading past the end.
        ASSERT_EQ(got.size(), c.widths.size());
        for (qsizetype i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.widths[i]) << i;
    }
}

// A chip shows the skill's display name, and its tooltip puts the same name inside a sentence with
// a small first letter. The meeting clock never turns minutes into hours, so 3725 seconds is 62 *
// 60 + 5, shown as 62:05, and it cuts fractions: 59.9 stays 0:59.
TEST(MenuPanelPractice, Texts) {
    PracticeMix mix;
    mix.total = 8;
    mix.minutes = 5;
    EXPECT_EQ(str(mixSummary(mix)), "8 · about 5 min");
    EXPECT_EQ(str(legendChipText({"verb_tense", 3})), "Verb tense 3");
    EXPECT_EQ(str(legendChipText({"verb_tense", 0})), "Verb tense 0");
    EXPECT_EQ(str(legendChipHelp({"verb_tense", 3})), "Practise only verb tense");
    EXPECT_EQ(str(legendChipHelp({"logic", 1})), "Practise only does this follow?");
    EXPECT_EQ(str(meetingClock(65)), "1:05");
    EXPECT_EQ(str(meetingClock(3725)), "62:05");
    EXPECT_EQ(str(meetingClock(3600)), "60:00");
    EXPECT_EQ(str(meetingClock(59.9)), "0:59");
}

TEST(MenuPanelPlacement, UnderOrOverTheAnchorInsideTheScreen) {
    const QRect screen(0, 28, 1920, 1052);  // visible area under a 28-point top bar
    // Vertically, a frame below starts 2 points under the anchor, 4 + 22 + 2 = 28, and runs to the
    // bottom of the area. A frame above ends 24 points past the card's own end, which lies 2
    // points over the anchor: 1054 - 2 + 24 = 1076. Heights under 200 are raised to 200; above the
    // anchor the bottom edge stays and the top moves up, so 142 - 200 puts it at -58.
    struct Case {
        const char* name;
        QRect anchor;
        std::optional<QRect> area;
        QRect frame;
        bool below;
    };
    // The frame is 368 wide and reaches 24 points beyond the card on each side. Its left edge is
    // normally the anchor's minus 24, as 1500 gives 1476, so the card starts level with the icon.
    // The card then keeps 6 points from both screen edges: at least 6 - 24 = -18 on the left, and
    // at most 1920 - 368 + 24 - 6 = 1570 on the right. On a screen 300 wide the right limit is
    // -50, and it beats the left one.
    const Case cases[] = {
        {"tray icon in a top bar", QRect(1500, 4, 22, 22), screen, QRect(1476, 28, 368, 1052), true},
        {"near the right edge: the card keeps 6 points", QRect(1900, 4, 20, 22), screen,
         QRect(1920 - 368 + 24 - 6, 28, 368, 1052), true},
        {"near the left edge: the card keeps 6 points", QRect(0, 4, 20, 22), screen, QRect(6 - 24, 28, 368, 1052),
         true},
        {"narrow screen: the right limit wins", QRect(0, 4, 20, 22), QRect(0, 28, 300, 1052),
         QRect(300 - 368 + 24 - 6, 28, 368, 1052), true},
        {"short visible area: at least 200 high", QRect(100, 4, 20, 22), QRect(0, 28, 1920, 150),
         QRect(76, 28, 368, 200), true},
        {"tray at the bottom: above the icon", QRect(1500, 1054, 22, 22), QRect(0, 0, 1920, 1050),
         QRect(1476, 0, 368, 1052 + 24), false},
        {"pointer low on a short screen: still 200 high", QRect(500, 120, 1, 1), QRect(0, 0, 800, 130),
         QRect(450, 118 + 24 - 200, 368, 200), false},
        {"no screen: 700 high under the anchor", QRect(1500, 4, 22, 22), std::nullopt, QRect(1476, 28, 368, 700),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Placement p = placement(c.anchor, c.area);
        EXPECT_EQ(p.frame, c.frame);
        EXPECT_EQ(p.below, c.below);
    }
}

// The caption model, its settings, the bar's placement and the source list: what a run's events
// make of the lines, holding, fading, selecting and relabelling; how stored choices load; where
// the bar and its settings panel stand; which applications the source menu offers.
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "subtitles/SubtitleBarPlacement.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/SubtitleSource.h"
#include "subtitles/SubtitlesModel.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include <map>

#include <unistd.h>

using namespace quillmore;
using quillmore::testing::LogReader;
using Status = SubtitlesModel::Status;
namespace E = SubtitleEvents;

namespace {

// Members are built in the order they stand here and destroyed in reverse, so this order matters:
// the settings need the folder's path, and the model is made from the settings and the clock,
// which must outlive it.
struct ModelRig {
    explicit ModelRig(bool verbatim = true) : model(subtitleSettings, time, verbatim) {}
    QTemporaryDir folder;
    Settings settings{folder.filePath("settings.json")};
    // The second argument permits the speaker debugging setting; the settings tests below show it
    // forced off when this is false.
    SubtitleSettings subtitleSettings{settings, true};
    ManualTime time;
    SubtitlesModel model;

    // A final without a range gives a line without times, which relabelling can't assign to a
    // person.
    void final(const QString& text, std::optional<TimeRange> range = std::nullopt) { model.handle(E::Final{text, range}); }
    // Gives the lines on screen, oldest first. Lines held back while the mouse is over the
    // captions are not among them; the model counts those in waiting().
    QStringList texts() const {
        QStringList out;
        for (const auto& line : model.lines()) out << line.text;
        return out;
    }
};

TEST(SubtitlesModel, EventsSetTheStatusAndAFailureHoldsBackPartials) {
    ModelRig rig;
    // The steps run on one model and each starts from the state the last one left, so their order
    // is part of the test. The partial sent during the failure must not turn up after the next
    // Ready, and an empty final is enough to end the second failure.
    const struct {
        SubtitleEvent event;
        Status status;
        QString partial;
    } steps[] = {
        {E::Downloading{0.425}, Status::downloading(0.425), ""},
        {E::Ready{}, Status::listening(), ""},
        {E::Failed{"It broke"}, Status::failed("It broke"), ""},
        {E::Partial{"ignored"}, Status::failed("It broke"), ""},
        {E::Ready{}, Status::listening(), ""},
        {E::Failed{"Again"}, Status::failed("Again"), ""},
        {E::Final{"", std::nullopt}, Status::listening(), ""},
        {E::Partial{"hello there"}, Status::listening(), "hello there"},
    };
    for (const auto& step : steps) {
        rig.model.handle(step.event);
        EXPECT_EQ(rig.model.status(), step.status) << step.status.message.toStdString();
        EXPECT_EQ(rig.model.partial(), step.partial);
    }
    // No final with words was sent, so heardSpeech() does not depend on a finished line.
    EXPECT_TRUE(rig.model.heardSpeech());
    EXPECT_TRUE(rig.model.lines().empty()) << "an empty final makes no line";
}

// The transcriber starts on its own thread and is ready after the tap has failed: its news must
// not cover the failure with "Listening", as if the sound were heard.
TEST(SubtitlesModel, ATapFailureOutlivesTheTranscribersStartUpUntilALineIsHeard) {
    ModelRig rig;
    const Status failed = Status::failed("Can't listen to sound: Creating the audio tap failed (6)");
    // A failure set this way is stronger than E::Failed, which a Ready lifts in the test above.
    rig.model.failTap(failed.message);
    // The last row repeats the first event with a different result: once a final has ended the
    // failure, downloads show their progress again, so the failure is gone and not just covered.
    const struct {
        SubtitleEvent event;
        Status status;
    } steps[] = {
        {E::Downloading{0.5}, failed},
        {E::Ready{}, failed},
        {E::Partial{"ignored"}, failed},
        {E::Final{"Sound after all.", std::nullopt}, Status::listening()},
        {E::Downloading{0.5}, Status::downloading(0.5)},
    };
    for (const auto& step : steps) {
        rig.model.handle(step.event);
        EXPECT_EQ(rig.model.status(), step.status) << step.status.message.toStdString();
    }
    rig.model.failTap(failed.message);
    // The reset has to drop the hold on the status as well as the message, otherwise the Ready
    // that follows would still be ignored.
    rig.model.reset();
    rig.model.handle(E::Ready{});
    EXPECT_EQ(rig.model.status(), Status::listening()) << "a new run starts without the old failure";
}

TEST(SubtitlesModel, LinesKeepWithinTheSettingAndHeldLinesWaitForTheMouseToLeave) {
    ModelRig rig;
    // Fresh settings allow two lines, so the third final pushes out the oldest.
    for (const char* text : {"One.", "Two.", "Three."}) rig.final(text);
    EXPECT_EQ(rig.texts(), (QStringList{"Two.", "Three."}));

    rig.subtitleSettings.setLines(1);
    rig.model.trimLines();
    EXPECT_EQ(rig.texts(), QStringList{"Three."});

    // Raising the limit brings nothing back: "Two." was dropped by the trim and only "Three." is
    // still there when the holding starts.
    rig.subtitleSettings.setLines(2);
    rig.model.setHolding(true);
    // The limit of two does not apply to waiting lines; all five are kept until the mouse leaves.
    for (const char* text : {"A.", "B.", "C.", "D.", "E."}) rig.final(text);
    EXPECT_EQ(rig.texts(), QStringList{"Three."}) << "lines on screen stay while the mouse is over them";
    EXPECT_EQ(rig.model.waiting(), 5);
    // Letting go adds the waiting lines and trims at once: "Three." and A to E make six, of which
    // the newest two remain.
    rig.model.setHolding(false);
    EXPECT_EQ(rig.texts(), (QStringList{"D.", "E."}));
    EXPECT_EQ(rig.model.waiting(), 0);
}

TEST(SubtitlesModel, FirstWordsAreLoggedOncePerUtteranceAndCaptionsOnlyAsCountsWithoutTheDeveloperLog) {
    for (const bool verbatim : {true, false}) {
        ModelRig rig(verbatim);
        // A new reader for each pass, as the whole log is compared and entries of the verbatim
        // pass would spoil the second.
        LogReader log;
        rig.model.handle(E::Partial{"hello"});
        // Second partial of the same utterance, so it adds no entry. The final closes the
        // utterance, which is why "again" is logged as first words.
        rig.model.handle(E::Partial{"hello there"});
        rig.final("Hello there.");
        rig.model.handle(E::Partial{"again"});
        // Without verbatim logging no caption text may reach the log, only word counts, with "1
        // word" in the singular.
        const QStringList expected = verbatim ? QStringList{"subtitles: first words: hello", "subtitles: line: Hello there.",
                                                            "subtitles: first words: again"}
                                              : QStringList{"subtitles: first words: 1 word", "subtitles: line: 2 words",
                                                            "subtitles: first words: 1 word"};
        EXPECT_EQ(log.lines(), expected);
    }
}

TEST(SubtitlesModel, CaptionsClearOnlyAfterMoreThanSevenQuietSeconds) {
    const struct {
        const char* name;
        // Milliseconds since the final. The limit itself still counts as not yet quiet for long
        // enough: 7000 keeps the line, 7001 clears it.
        qint64 after;
        // The last three rows go well past the limit and each changes one flag, so that flag alone
        // must be what keeps the line.
        bool clearWhenQuiet, holding, selected;
        bool cleared;
    } cases[] = {
        {"exactly 7 s", 7000, true, false, false, false},
        {"just over", 7001, true, false, false, true},
        {"setting off", 9000, false, false, false, false},
        {"mouse over the captions", 9000, true, true, false, false},
        {"a selection", 9000, true, false, true, false},
    };
    for (const auto& c : cases) {
        ModelRig rig;
        rig.subtitleSettings.setClearWhenQuiet(c.clearWhenQuiet);
        rig.final("Some words here.");
        if (c.selected) rig.model.select(rig.model.lines().front().id, 0, 0, false);
        rig.model.setHolding(c.holding);
        // The clock is moved by hand, so nothing really waits; fadeIfIdle() then compares the new
        // time with the last caption's.
        rig.time.advance(c.after);
        rig.model.fadeIfIdle();
        EXPECT_EQ(rig.model.lines().empty(), c.cleared) << c.name;
    }
}

TEST(SubtitlesModel, ClicksAndSelectionsExplainTrimmedPhrasesWithTheWholeLine) {
    ModelRig rig;
    std::vector<std::pair<QString, QString>> asked;
    rig.model.explain = [&](const QString& phrase, const QString& context) { asked.emplace_back(phrase, context); };
    // The double space must not produce an empty word, or the indexes below would shift.
    // Punctuation stays on its word, and the dash standing alone is word 5.
    rig.final("Well,  the quick brown fox — jumps over");
    const QUuid id = rig.model.lines().front().id;
    ASSERT_EQ(rig.model.lines().front().words(),
              (QStringList{"Well,", "the", "quick", "brown", "fox", "—", "jumps", "over"}));

    // The clicks build on each other. Extending grows the range to take in the clicked word and
    // keeps the far end: from 2 to 4, a click on 1 gives 1 to 4, not 1 to 2. Phrases are joined
    // with single spaces and lose the punctuation at their ends, so "Well," asks for "Well" and
    // the dash leaves nothing to ask, though it is still selected.
    const struct {
        int word;
        bool extend;
        SubtitlesModel::Selection selection;
        QString phrase;  // empty: nothing asked
    } clicks[] = {
        {0, false, {id, 0, 0}, "Well"},
        {2, false, {id, 2, 2}, "quick"},
        {4, true, {id, 2, 4}, "quick brown fox"},
        {1, true, {id, 1, 4}, "the quick brown fox"},
        {5, false, {id, 5, 5}, ""},
    };
    for (const auto& click : clicks) {
        asked.clear();
        rig.model.click(id, click.word, click.extend);
        EXPECT_EQ(rig.model.selection(), click.selection) << click.word;
        if (click.phrase.isEmpty()) {
            EXPECT_TRUE(asked.empty());
        } else {
            // Stops the test here if nothing was asked, since the next lines read the first entry.
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].first, click.phrase);
            // The context is the line as it came, with its double space, not the words joined
            // again.
            EXPECT_EQ(asked[0].second, "Well,  the quick brown fox — jumps over");
        }
    }
    asked.clear();
    // The eight words have indexes 0 to 7, so 8 is the first one out of range. The selection left
    // by the click on the dash must survive.
    rig.model.select(id, 0, 8, true);
    EXPECT_EQ(rig.model.selection(), (SubtitlesModel::Selection{id, 5, 5})) << "beyond the words: nothing changes";
    EXPECT_TRUE(asked.empty());
}

TEST(SubtitlesModel, RelabellingNamesPersonsOnceAndLogsChangesAndReasons) {
    ModelRig rig;
    rig.final("No times.");
    rig.final("Timed words.", TimeRange{12.0, 15.5});
    // Persons are looked up by the start of a line's range and count from 0, while the log counts
    // from 1: person 0 is written as "Person 1".
    std::map<double, int> persons{{12.0, 0}};
    const auto person = [&](TimeRange r) -> std::optional<int> {
        const auto found = persons.find(r.lower);
        return found == persons.end() ? std::nullopt : std::optional(found->second);
    };
    const auto why = [](TimeRange) { return QStringList{"nearest", "v0"}; };

    // Created after the finals, whose own log entries would otherwise stand before the ones
    // compared here.
    LogReader log;
    rig.model.relabel(person, why);
    // The same answers again must log nothing, neither the person nor the reasons.
    rig.model.relabel(person, why);
    persons[12.0] = 1;
    rig.model.relabel(person, {});
    EXPECT_EQ(log.lines(), (QStringList{"subtitles: why 12.0-15.5s: nearest | v0", "subtitles: [Person 1] 12.0-15.5s Timed words.",
                                        "subtitles: relabelled [Person 2] 12.0-15.5s Timed words."}));
    // The untimed line has no range to ask about, so it stays without a voice.
    EXPECT_EQ(rig.model.lines()[0].voice, std::nullopt);
    EXPECT_EQ(rig.model.lines()[1].voice, 1);
    EXPECT_TRUE(rig.model.lines()[1].why.isEmpty()) << "without a reasons function the reasons empty";
}

TEST(SubtitleSettings, StoredValuesLoadWithTheirDefaultsClampsAndTheDebugGate) {
    // A value of the wrong type gives the default and is not converted: 2.5 lines become 2 because
    // that is the default, and a 1 does not count as true. A whole number out of range is clamped
    // to 1 to 3 instead, so 0 loads as 1 and 7 as 3.
    const struct {
        const char* name;
        const char* stored;  // settings.json
        bool canDebug;
        double textSize, opacity;
        int lines;
        bool speakers, debug, clear;
    } cases[] = {
        {"fresh", "{}", true, 22, 1.0, 2, true, false, true},
        {"as stored", R"({"subtitleTextSize":30,"subtitleOpacity":0.05,"subtitleLines":3,"subtitleSpeakerLabels":false,
                          "subtitleDebugSpeakers":true,"subtitleClearWhenQuiet":false})",
         true, 30, 0.05, 3, false, true, false},
        {"wrong types", R"({"subtitleTextSize":"big","subtitleOpacity":true,"subtitleLines":2.5,"subtitleSpeakerLabels":1})",
         true, 22, 1.0, 2, true, false, true},
        {"lines below", R"({"subtitleLines":0})", true, 22, 1.0, 1, true, false, true},
        {"lines above", R"({"subtitleLines":7})", true, 22, 1.0, 3, true, false, true},
        {"no developer log", R"({"subtitleDebugSpeakers":true})", false, 22, 1.0, 2, true, false, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        QFile file(folder.filePath("settings.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.stored);
        // Closing writes out the buffered text; Settings reads the file by its path on the next
        // line.
        file.close();
        Settings settings(folder.filePath("settings.json"));
        const SubtitleSettings loaded(settings, c.canDebug);
        EXPECT_EQ(loaded.textSize(), c.textSize) << c.name;
        EXPECT_EQ(loaded.opacity(), c.opacity) << c.name;
        EXPECT_EQ(loaded.lines(), c.lines) << c.name;
        EXPECT_EQ(loaded.speakers(), c.speakers) << c.name;
        EXPECT_EQ(loaded.debugSpeakers(), c.debug) << c.name;
        EXPECT_EQ(loaded.clearWhenQuiet(), c.clear) << c.name;
    }
}

TEST(SubtitleSettings, WritesAreStoredAtOnceAndSizesAreDrawnWithinReach) {
    QTemporaryDir folder;
    Settings settings(folder.filePath("settings.json"));
    SubtitleSettings s(settings, true);
    int differing = 0, written = 0;
    // The signal comes for each write and says whether the value changed. Of the four writes
    // below, the second setLines(3) is the one without a difference.
    QObject::connect(&s, &SubtitleSettings::written, [&](SubtitleSettings::Field, bool differs) {
        ++written;
        differing += differs;
    });
    s.setLines(3);
    s.setLines(3);
    s.setTextSize(500);
    s.setOpacity(-2);
    EXPECT_EQ(written, 4);
    EXPECT_EQ(differing, 3) << "writing the same value again is announced as no change";
    // Opened while the first Settings object still exists, so the values must already be in the
    // file and not wait for its destruction.
    Settings again(folder.filePath("settings.json"));
    const SubtitleSettings reloaded(again, true);
    EXPECT_EQ(reloaded.lines(), 3);
    EXPECT_EQ(reloaded.textSize(), 500) << "stored as written";
    // Size and opacity are limited only when drawn: 500 and -2 stay stored, and drawing uses the
    // maximum size and 0.
    EXPECT_EQ(reloaded.drawnTextSize(), SubtitleSettings::kMaxDrawnSize);
    EXPECT_EQ(reloaded.drawnOpacity(), 0.0);
}

namespace Place = SubtitleBarPlacement;

TEST(SubtitleBarPlacement, StoredOriginsWithinToleranceAreUsedElseTheDefault) {
    const QRectF visible(0, 0, 1440, 875);  // y-up: a panel of 25 points at the top
    const QPointF fallback(290, 40);
    // The probe is the origin plus (430, 40) and may lie up to 40 points outside the visible
    // frame. For {-471, 300} it is at x = -41, one point too far; for {300, 876} it is at y = 916,
    // and 916 - 875 = 41.
    const struct {
        std::optional<QString> stored;
        QPointF origin;
    } cases[] = {
        {std::nullopt, fallback},
        {"{100, 300}", {100, 300}},
        {"{-470, -80}", {-470, -80}},   // probe (-40, -40): on the tolerated edge
        {"{-471, 300}", fallback},       // probe 41 points left of the frame
        {"{300, 876}", fallback},       // probe 916: over the top by 41
        {"{2000, 300}", fallback},      // another display's
        {"not a point", {0, 0}},        // reads as (0, 0), which passes
        {"{1e2,2.5}", {100, 2.5}},
    };
    for (const auto& c : cases) EXPECT_EQ(Place::place(c.stored, visible), c.origin) << c.stored.value_or("none").toStdString();
    // What originText() writes must be readable by parseOrigin(), fractions included, or a stored
    // place would move on loading.
    EXPECT_EQ(Place::parseOrigin(Place::originText({290, 40.5})), QPointF(290, 40.5));
}

TEST(SubtitleBarPlacement, TheSettingsPanelSitsAboveTheCaptionsWithinTheScreen) {
    const QRectF visible(0, 0, 1440, 900);
    const qreal h = 80;
    // With y pointing up, the settings go at barY + barHeight + 8, at most at the frame's top
    // minus h. "high" gives 300 + 200 + 8 = 508; "near the top" would give 858, but 858 + 80
    // passes 900, so it is 900 - 80 = 820. The new barY is 448 below settingsY, and the shift is
    // the new barY minus the old: 60 - 300 = -240.
    const struct {
        const char* name;
        qreal barY, barHeight;
        Place::SettingsMove move;
    } cases[] = {
        // At the default place: the captions stay where they are and the settings go above them;
        // the panel's empty part below the captions reaches off the screen.
        {"default place", 40, 120, {168, -280, -320}},
        {"default place, taller captions", 40, 300, {348, -100, -140}},
        // High enough: the captions stay where they were, the settings 8 points above them.
        {"high", 300, 200, {508, 60, -240}},
        // Near the top: the settings end at the frame's top.
        {"near the top", 700, 150, {820, 372, -328}},
    };
    for (const auto& c : cases) {
        const auto move = Place::openSettings(c.barY, c.barHeight, h, visible);
        EXPECT_EQ(move.settingsY, c.move.settingsY) << c.name;
        EXPECT_EQ(move.barY, c.move.barY) << c.name;
        EXPECT_EQ(move.shift, c.move.shift) << c.name;
    }
}

TEST(SubtitleBarPlacement, ScreensAreChosenUnderTheMouseOrByTheLargestShare) {
    // Two screens side by side, each with its full frame first and a second area 20 points lower
    // in height.
    const QList<Place::Screen> screens{{{0, 0, 1000, 800}, {0, 0, 1000, 780}}, {{1000, 0, 1000, 800}, {1000, 0, 1000, 780}}};
    EXPECT_EQ(Place::screenAt(screens, {1500, 10})->frame.x(), 1000);
    EXPECT_EQ(Place::screenAt(screens, {5000, 10})->frame.x(), 0) << "no screen under the mouse: the main one";
    // With no screens there is no main one to fall back on, so the result is empty and callers
    // must check it before use.
    EXPECT_FALSE(Place::screenAt({}, {0, 0}));
    // The bar spans x 700 to 1560: 300 points on the first screen and 560 on the second. In the
    // next case it spans 570 to 1430, which is 430 on each.
    EXPECT_EQ(Place::screenOf(screens, {700, 0, 860, 440})->frame.x(), 1000);
    EXPECT_EQ(Place::screenOf(screens, {570, 0, 860, 440})->frame.x(), 0) << "a tie keeps the earlier screen";
    // The default bar is centred across the frame, (1440 - 860) / 2 = 290, and stands 40 points
    // above its bottom.
    EXPECT_EQ(Place::defaultOrigin({0, 0, 1440, 900}), QPointF(290, 40));
}

TEST(SubtitleSource, StreamsGroupUnderTheApplicationThatOwnsTheirProcess) {
    // 11 is a browser with windows; 12 and 13 its sound helpers; 20 a player; 30 a daemon with
    // no window; 99 this app.
    const std::map<qint64, qint64> parents{{12, 11}, {13, 12}, {11, 1}, {20, 1}, {30, 1}, {40, 40}};
    // An unknown process has no parent, which ends the walk: 30 leads to 1, and 1 is not in the
    // map.
    const auto parent = [&](qint64 pid) -> std::optional<qint64> {
        const auto found = parents.find(pid);
        return found == parents.end() ? std::nullopt : std::optional(found->second);
    };
    const QList<RunningApplication> windows{{"firefox", "Firefox", 11, {}}, {"mpv", "mpv", 20, {}}};
    // Stream 13 reaches the browser in two steps, 13 to 12 to 11. Process 12 plays twice but must
    // be listed once, and the stream of 99, passed below as the own process, is left out.
    const std::vector<PlayingStream> streams{{12, "AudioStream"}, {20, "mpv"}, {13, "AudioStream"}, {30, "speech-dispatcher"},
                                             {99, "Quillmore"}, {12, "AudioStream"}, {40, "loops"}};
    const auto sources = SubtitleSource::playing(streams, windows, parent, 99);
    ASSERT_EQ(sources.size(), 4u);
    // The source holds the processes that play, not the window's own process 11. Sources come in
    // alphabetical order, not in the order of the streams.
    EXPECT_EQ(sources[0], (SubtitleSource{"firefox", "Firefox", {12, 13}}));
    EXPECT_EQ(sources[1], (SubtitleSource{"loops", "loops", {40}})) << "a process that is its own parent ends the walk";
    EXPECT_EQ(sources[2], (SubtitleSource{"mpv", "mpv", {20}}));
    // Without a window on the way up, the stream's own name serves as both identifier and title.
    EXPECT_EQ(sources[3], (SubtitleSource{"speech-dispatcher", "speech-dispatcher", {30}}));
    // These two ask the real system instead of the map. Process 1 has no parent process, so the
    // answer is empty and a walk ends there.
    EXPECT_EQ(SubtitleSource::parentProcess(getpid()), getppid());
    EXPECT_FALSE(SubtitleSource::parentProcess(1));
}

}  // namespace

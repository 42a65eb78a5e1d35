// The report page's frame and the blocks its sections share: which pieces show, in which order,
// at each stage; the header with its subtitle and "Pick your voice"; the progress and failure
// cards with "Try again"; the play controls that follow the line playing; and the time, voice
// and colour helpers.
#include "ReportViewFixture.h"

#include "base/LocaleFormat.h"
#include "meetings/reports/ReportBlocks.h"

#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace quillmore;
using namespace quillmore::testing;
using Stage = MeetingReport::Stage;

namespace {

using ReportFrame = ReportViewFixture;

// Compares the full ordered list of pieces, so a piece that is extra, missing or out of place
// fails the case. The stage decides most of it; the rest depends on what the report holds and
// whether the user is changing voices.
TEST_F(ReportFrame, EachStageShowsItsPiecesInOrder) {
    // Builds each report from the fixture's ready one: the stage is set first, then the change is
    // applied. The parameter is auto because each lambda passed in has a type of its own.
    const auto with = [](Stage stage, auto change) {
        MeetingReport r = ReportViewFixture::ready();
        r.stage = stage;
        change(r);
        return r;
    };
    const auto same = [](MeetingReport&) {};
    // Without a transcript there is nothing to count or list, so the stats and transcript pieces
    // go as well.
    const auto noTranscript = [](MeetingReport& r) { r.transcript.reset(); };
    const auto aMistake = [](MeetingReport& r) { r.mistakes = {mistake(1, "I has it.", 2, 5, "have")}; };
    // Fills the about and all four lists, so that each section has something to show and their
    // order can be seen in one case.
    const auto everything = [](MeetingReport& r) {
        r.about = "Planning the launch.";
        r.mistakes = {mistake(1, "I has it.", 2, 5, "have")};
        r.clarity = {mistake(2, "It was late, so it failed.", 0, 2, "The build", "vague_pronoun")};
        r.natural = {{3, 0, "I have went there.", "I went there."}};
        r.phrases = {{4, "touch base", "talk again briefly", "We should touch base next week about it.", "Person 2", 2}};
    };
    // An empty mistakes list is treated by stage. While analysing, the section is left out, as
    // mistakes may still be found; on a ready report it shows, since finding none is then a
    // result. The summary needs a non-empty about or at least one note: an empty string with an
    // empty list shows nothing.
    const struct {
        const char* name;
        MeetingReport report;
        bool changingYou;
        QStringList pieces;
    } cases[] = {
        {"transcribing, nothing yet", with(Stage::transcribing, noTranscript), false, {"header", "progress"}},
        {"transcribing again over an earlier transcript", with(Stage::transcribing, same), false,
         {"header", "progress", "stats", "transcript"}},
        {"waiting for the user's voice", with(Stage::needsYou, same), false, {"header", "whoIsYou"}},
        {"analysing, no mistakes yet", with(Stage::analyzing, same), false, {"header", "progress", "stats", "transcript"}},
        {"analysing, a mistake found", with(Stage::analyzing, aMistake), false,
         {"header", "progress", "stats", "mistakes", "transcript"}},
        {"ready without mistakes", with(Stage::ready, same), false, {"header", "stats", "mistakes", "transcript"}},
        {"ready with every section", with(Stage::ready, everything), false,
         {"header", "stats", "summary", "mistakes", "clarity", "natural", "phrases", "transcript"}},
        {"ready, changing voices", with(Stage::ready, same), true,
         {"header", "whoIsYou", "stats", "mistakes", "transcript"}},
        {"failed, nothing transcribed", with(Stage::failed, noTranscript), false, {"header", "failed"}},
        {"failed over an earlier transcript", with(Stage::failed, same), false, {"header", "failed", "stats", "transcript"}},
        {"notes without an about", with(Stage::ready, [](MeetingReport& r) {
             r.about = "";
             r.notes = QList<MeetingReport::Note>{{1, MeetingReport::Note::Kind::fact, "Launch is in May.", 0, {}}};
         }), false, {"header", "stats", "summary", "mistakes", "transcript"}},
        {"an empty about and no notes", with(Stage::ready, [](MeetingReport& r) {
             r.about = "";
             r.notes = QList<MeetingReport::Note>{};
         }), false, {"header", "stats", "mistakes", "transcript"}},
    };
    for (const auto& c : cases) {
        show(c.report, false, c.changingYou);
        EXPECT_EQ(pieces(), c.pieces) << c.name;
    }
}

TEST_F(ReportFrame, TheHeaderNamesTheMeetingAndWhenItWas) {
    const QDateTime started = QDateTime::fromString("2025-03-04T09:15:00Z", Qt::ISODate);
    // The expected text goes through the same locale helper and the local time zone, so the test
    // holds on machines with other settings.
    const QString when = LocaleFormat::mediumDateShortTime(started.toLocalTime());
    // A guess is not worth telling the user about: the subtitle then ends after the duration, with
    // no separator left hanging.
    MeetingTranscript unsure = call();
    unsure.youBy = "guess";
    MeetingReport titled = ready();
    titled.title = "Launch plan";
    const struct {
        const char* name;
        MeetingReport report;
        QString title;
        QString subtitle;
    } cases[] = {
        {"no transcript", ready(std::nullopt), "Meeting report", when},
        {"found by the microphone", ready(), "Meeting report", when + " \u00B7 42 min \u00B7 you: your microphone"},
        {"a guess says nothing", ready(unsure), "Meeting report", when + " \u00B7 42 min"},
        {"a title", titled, "Launch plan", when + " \u00B7 42 min \u00B7 you: your microphone"},
    };
    for (const auto& c : cases) {
        show(c.report);
        // The list must hold exactly this one text, so a second title label in the header would
        // fail as well.
        EXPECT_EQ(texts(view->piece("header"), "title"), QStringList{c.title}) << c.name;
        EXPECT_EQ(texts(view->piece("header"), "subtitle"), QStringList{c.subtitle}) << c.name;
    }
}

TEST_F(ReportFrame, PickYourVoiceShowsOnAReadyReportWithTwoVoicesAndOpensThePicker) {
    // Keeps only the first of the call's speakers. With a single voice there is nothing to choose
    // between, so the button must be missing.
    MeetingTranscript alone = call();
    alone.speakers = {alone.speakers.first()};
    // This one has the same voices as the case that shows the button; only the stage differs, so
    // the stage alone must hide it.
    MeetingReport analyzing = ready();
    analyzing.stage = Stage::analyzing;
    const struct {
        const char* name;
        MeetingReport report;
        bool shown;
    } cases[] = {
        {"one voice", ready(alone), false},
        {"three voices", ready(), true},
        {"still analysing", analyzing, false},
    };
    for (const auto& c : cases) {
        show(c.report);
        EXPECT_EQ(button("pickYourVoice") != nullptr, c.shown) << c.name;
    }

    // Shown again because the table ended on the analysing report, which has no button to press.
    show(ready());
    press(button("pickYourVoice"));
    EXPECT_TRUE(view->changingYou());
    // The picker comes right below the header and the rest of the ready page stays. The button is
    // gone while the picker is open, so it can't be opened twice.
    EXPECT_EQ(pieces(), (QStringList{"header", "whoIsYou", "stats", "mistakes", "transcript"}));
    EXPECT_FALSE(button("pickYourVoice"));
}

// A click gives its button the keyboard focus; the page made again must not scroll away to
// wherever the focus lands once that button is gone.
TEST_F(ReportFrame, APageMadeAgainStaysWhereTheUserWas) {
    // Two mistakes and an about make the page taller than the small window set below; the scroll
    // checks need that.
    MeetingReport r = ready();
    r.mistakes = {mistake(1, "I have went there with the whole team.", 7, 11, "gone"),
                  mistake(2, "I have went there.", 7, 11, "gone")};
    r.about = "The team planned the launch.";
    show(r);
    view->resize(720, 420);
    view->show();
    view->activateWindow();
    // A widget has the keyboard focus only in an active window. Without this wait the clicks might
    // move no focus, and the unwanted scroll could not show itself.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QScrollBar* bar = view->scroll()->verticalScrollBar();
    // A page that fits its window has a maximum of 0, and then both position checks below would
    // pass without testing anything.
    ASSERT_GT(bar->maximum(), 0);
    // Sends real mouse events, since it is the click that moves the focus. The ASSERT leaves only
    // this lambda, not the test, so the checks after a click still run when the button is missing.
    const auto click = [](QAbstractButton* button) {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    };

    // "Pick your voice" at the top: the picker takes its place there.
    click(button("pickYourVoice"));
    ASSERT_TRUE(view->piece("whoIsYou"));
    EXPECT_EQ(bar->value(), 0);

    // "Show" at the bottom: the transcript unfolds where it was.
    bar->setValue(bar->maximum());
    // Read before the click, because unfolding the transcript makes the page longer and moves the
    // maximum. The position must stay at this number and not follow the new end.
    const int bottom = bar->value();
    click(button("showTranscript"));
    // Finding the list shows that the click did unfold the transcript; an unchanged position would
    // prove little otherwise.
    ASSERT_TRUE(view->findChild<QListView*>("lines"));
    EXPECT_EQ(bar->value(), bottom);
}

// The stage picks the heading. The note, when there is one, is shown as it is; an empty one while
// analysing gives way to the standing sentence about how long it takes.
TEST_F(ReportFrame, TheProgressCardSaysWhatIsUnderWay) {
    const struct {
        Stage stage;
        QString note;
        QString heading;
        QString shown;
    } cases[] = {
        {Stage::transcribing, "Finding who spoke\u2026", "Preparing your report", "Finding who spoke\u2026"},
        {Stage::analyzing, "", "Looking at what you said", "This takes a minute or two. You can close this window."},
        {Stage::analyzing, "Checking what you said\u2026 1 of 3", "Looking at what you said",
         "Checking what you said\u2026 1 of 3"},
    };
    for (const auto& c : cases) {
        MeetingReport r = ready();
        r.stage = c.stage;
        r.note = c.note;
        show(r);
        EXPECT_EQ(texts(view->piece("progress"), "heading"), QStringList{c.heading}) << c.note.toStdString();
        EXPECT_EQ(texts(view->piece("progress"), "note"), QStringList{c.shown}) << c.note.toStdString();
    }
}

TEST_F(ReportFrame, TryAgainStartsTheMeetingOverFromItsTranscription) {
    // The second round has no reason to give: the card keeps its heading and its note label, which
    // is then empty.
    for (const QString& note : {QString("The recording has no sound."), QString()}) {
        MeetingReport r = ready(std::nullopt);
        r.stage = Stage::failed;
        r.note = note;
        show(r);
        EXPECT_EQ(texts(view->piece("failed"), "heading"), QStringList{"The report couldn't be made"});
        EXPECT_EQ(texts(view->piece("failed"), "note"), QStringList{note});
    }
    // Set to zero right before the press, so that the check counts only what the button starts.
    // The button belongs to the card shown last in the loop.
    transcriptions = 0;
    press(button("tryAgain"));
    EXPECT_EQ(transcriptions, 1);
    // Checks the model and then the page: the report must have left the failed stage, and the page
    // must have followed with the progress card in place of the failure. There is no transcript,
    // so no other piece shows.
    EXPECT_EQ(model->report().stage, Stage::transcribing);
    EXPECT_EQ(pieces(), (QStringList{"header", "progress"}));
    EXPECT_EQ(texts(view->piece("progress"), "note"), QStringList{"Getting ready\u2026"});
}

// The mistake, the rewrite and the note all point at the same line, so their buttons share one
// playback. The state lies in the model, under the key "line-0", and each button mirrors it; none
// keeps a state of its own.
TEST_F(ReportFrame, EveryPlayControlOfALineFollowsItsPlayback) {
    recordings();
    MeetingReport r = ready();
    r.mistakes = {mistake(1, "I have went there with the whole team.", 7, 11, "gone")};
    r.natural = {{2, 0, "I have went there with the whole team.", "I went there with the whole team."}};
    r.notes = QList<MeetingReport::Note>{{3, MeetingReport::Note::Kind::fact, "The team went.", 0, {}}};
    show(r);
    // Looks the buttons up again on each call. A page made again replaces its widgets, and
    // pointers kept from before could then be dangling.
    const auto controls = [this] { return view->findChildren<report::ListenButton*>(); };
    ASSERT_EQ(controls().size(), 3);  // the mistake's, the rewrite's and the note's moment
    for (auto* control : controls()) EXPECT_FALSE(control->isActive());

    // The press on the first button lights up all three, and one on the last puts them all out. A
    // button therefore acts on what its line is doing, not on whether it was the one that started
    // it.
    press(controls().first());
    EXPECT_EQ(model->playing(), "line-0");
    for (auto* control : controls()) EXPECT_TRUE(control->isActive());
    press(controls().last());  // any of them stops it
    EXPECT_EQ(model->playing(), std::nullopt);
    for (auto* control : controls()) EXPECT_FALSE(control->isActive());

    // Once the recordings are gone nothing has a play button; the note keeps its time.
    for (const char* name : {"mic.wav", "system.wav"}) QFile::remove(QDir(folder).filePath(name));
    show(r);
    EXPECT_TRUE(controls().isEmpty());
    EXPECT_EQ(texts(view->piece("summary"), "moment"), QStringList{"0:00"});
}

// The clock cuts fractions off (29.9 is 0:29) and lets minutes run past 60: 3725 s is 62 × 60 + 5,
// so 62:05. The duration shows whole seconds below 30 and rounds to the nearest minute from there
// on: 89 / 60 = 1.48 gives 1 min, 90 / 60 = 1.5 gives 2 min.
TEST(ReportBlocks, ClockAndDuration) {
    const struct {
        double seconds;
        const char* clock;
        const char* duration;
    } cases[] = {
        {0, "0:00", "0 s"},     {29.9, "0:29", "29 s"},     {30, "0:30", "1 min"},  {59.9, "0:59", "1 min"},
        {61, "1:01", "1 min"},  {89, "1:29", "1 min"},      {90, "1:30", "2 min"},  {3725, "62:05", "62 min"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeetingReportView::clock(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(MeetingReportView::duration(c.seconds), c.duration) << c.seconds;
    }
}

// Three words have a text. Any other, such as "maybe", gives nothing, just as an absent value
// does, so a word the page doesn't know is never shown raw.
TEST(ReportBlocks, HowTheUserWasFound) {
    const struct {
        std::optional<QString> by;
        std::optional<QString> text;
    } cases[] = {
        {"mic", "you: your microphone"}, {"voice", "you: recognized your voice"}, {"picked", "you: picked by you"},
        {"maybe", std::nullopt},         {"guess", std::nullopt},                 {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        MeetingTranscript t;
        t.youBy = c.by;
        EXPECT_EQ(MeetingReportView::foundYou(t), c.text) << c.by.value_or("none").toStdString();
    }
}

TEST(ReportBlocks, VoicesCountTheUserOnceAndColourTheOthersInTurn) {
    MeetingTranscript t;
    for (qint64 id : {1, 2, 100, 101}) t.speakers.append({id, "", 1, 1, std::nullopt});
    EXPECT_EQ(MeetingReportView::voices(t), 4);
    // Speakers 100 and 101 are now both the user and count as one voice: 1, 2 and the user make 3.
    t.you = 100;
    t.alsoYou = QList<qint64>{101};
    EXPECT_EQ(MeetingReportView::voices(t), 3);

    MeetingTranscript six;
    for (qint64 id = 1; id <= 6; ++id) six.speakers.append({id, "", 1, 1, std::nullopt});
    // The user is put second on purpose. Speaker 2 gets the butter fill and uses up no turn, so 1,
    // 3, 4 and 5 take blue, lilac, mint and pink, and 6, the fifth of the others, starts again at
    // blue.
    six.you = 2;
    const std::pair<qint64, DynamicColor> fills[] = {
        {2, Theme::butter},       {1, Theme::blue.pastel}, {3, Theme::lilac.pastel}, {4, Theme::mint.pastel},
        {5, Theme::pink.pastel}, {6, Theme::blue.pastel}, {42, Theme::blue.pastel},  // not a speaker: the first place
    };
    for (const auto& [id, fill] : fills) EXPECT_EQ(MeetingReportView::speakerFill(id, six), fill) << id;
}

TEST(ReportBlocks, APlayButtonWithoutALabelIsNarrower) {
    const QSizeF bare = report::ListenButton::size(std::nullopt);
    const QSizeF labelled = report::ListenButton::size(QString("Recording"));
    // The bare width is fixed, 10 + 12 = 22, and can be checked exactly. With a label it depends
    // on the font, so the next check asks only for more than 10 + 4 + 16 = 30, the width without
    // the text itself.
    EXPECT_EQ(bare.width(), 10 + 2 * 6);
    EXPECT_GT(labelled.width(), 10 + 4 + 2 * 8);
}

}  // namespace

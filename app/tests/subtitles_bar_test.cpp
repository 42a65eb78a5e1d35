// The caption bar on the offscreen platform: where it stands and how the settings panel moves it,
// what the settings panel offers and stores, the toolbar's texts, the speaker chips, and clicks
// and drags over a line's words asking for their meaning.
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "subtitles/SubtitleBarController.h"
#include "subtitles/SubtitleBarView.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/SubtitleSettingsView.h"
#include "subtitles/SubtitlesModel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

using namespace quillmore;
using Status = SubtitlesModel::Status;
namespace E = SubtitleEvents;

namespace {

// Members are built in the order they are declared and destroyed in reverse. The folder, settings,
// clock and input therefore come before the model and the bar built from them, and the folder is
// removed last.
struct Bar {
    explicit Bar(bool labels = false)
        : model(subtitleSettings, time, true),
          bar(model, subtitleSettings, input, [] { return QList<SubtitleBarPlacement::Screen>{{{0, 0, 1440, 900}, {0, 0, 1440, 900}}}; },
              labels) {
        // Stands in for the lookup of a meaning: only the phrase is kept, in the order asked, and
        // the second argument is ignored.
        model.explain = [this](const QString& phrase, const QString&) { asked << phrase; };
    }
    QTemporaryDir folder;
    Settings settings{folder.filePath("settings.json")};
    SubtitleSettings subtitleSettings{settings, true};
    ManualTime time;
    FakeInputMonitor input;
    SubtitlesModel model;
    SubtitleBarController bar;
    QStringList asked;
};

// Places are y-up from the bottom of a 900-point screen, while widget geometry is y-down from its
// top, so the test converts between them. With a bar 60 high, the captions' top is 40 + 60 = 100.
// Opening the panel must then give an origin of y = -340 (100 - 440) and a shift of -380, and the
// panel's bottom edge stands at 108.
TEST(SubtitleBar, TheSettingsPanelLeavesTheCaptionsAtTheirDefaultPlaceAndPutsTheBarBack) {
    Bar b;
    b.bar.place({700, 500});
    b.bar.show();
    EXPECT_EQ(b.bar.origin(), QPointF(290, 40));
    b.model.setStatus(Status::listening());
    b.model.handle(E::Final{"A short line.", std::nullopt});
    // The sums below need a caption box that has been laid out and is lower than the panel allows,
    // so both bounds are checked before they are used.
    ASSERT_GT(b.model.barHeight(), 0);
    ASSERT_LT(b.model.barHeight(), 408);

    const qreal captionsTop = 40 + b.model.barHeight();  // y-up
    b.bar.openSettings();
    ASSERT_TRUE(b.bar.settingsPanel());
    // Drawn against the panel's top edge, the captions' top stays where it was.
    EXPECT_NEAR(b.bar.origin().y() + 440, captionsTop, 1);
    EXPECT_NEAR(b.bar.barShift(), captionsTop - 440 - 40, 1);
    // QRect::bottom() is top + height - 1, one less than the true edge, hence the extra 1 in the
    // next line.
    const QRect settings = b.bar.settingsPanel()->geometry();
    EXPECT_NEAR(900 - settings.bottom() - 1, captionsTop + 8, 1) << "the settings panel's bottom edge, y-up";
    EXPECT_TRUE(b.model.settingsOpen());
    EXPECT_EQ(b.settings.value("subtitleBarOrigin")->toString(), "{290, 40}") << "the stored place has no shift";

    // The click arrives through the input monitor, not as a widget event. It must close the panel,
    // undo the shift and remove the monitor, which is why the count goes back to 0.
    b.input.mouse(MouseEvent::Kind::leftDown, {10, 10});  // in another application
    EXPECT_FALSE(b.bar.settingsPanel());
    EXPECT_EQ(b.bar.origin(), QPointF(290, 40));
    EXPECT_EQ(b.input.monitorCount(), 0);

    // A place other than the default shows that closing restores the place the bar had before the
    // panel opened, not the default one.
    b.bar.moveTo({100, 300});
    b.bar.openSettings();
    b.bar.closeSettings();
    EXPECT_EQ(b.bar.origin(), QPointF(100, 300)) << "twice the settings button: back where it stood";
    // A reset has to reach the stored place too, or the place set by moveTo would still be in the
    // settings.
    b.bar.resetPosition();
    EXPECT_EQ(b.bar.origin(), QPointF(290, 40));
    EXPECT_EQ(b.settings.value("subtitleBarOrigin")->toString(), "{290, 40}");
}

TEST(SubtitleBar, TheSettingsPanelOffersOnlyWhatThisBuildHas) {
    // A new Bar for each build gives each pass its own settings folder, so the clicks of the first
    // pass can't change the defaults that the second one checks.
    for (const bool labels : {false, true}) {
        Bar b(labels);
        b.bar.openSettings();
        SubtitleSettingsView& view = *b.bar.settingsView();
        EXPECT_EQ(view.chip("Label speakers") != nullptr, labels);
        EXPECT_EQ(view.chip("Debug speakers") != nullptr, labels);
        ASSERT_TRUE(view.chip("M"));
        EXPECT_TRUE(view.chip("M")->isOn()) << "a fresh user's size";
        // One click both stores the number of lines and turns the chip on, without a separate step
        // to confirm.
        view.chip("3")->click();
        EXPECT_EQ(b.settings.value("subtitleLines")->toInt(), 3);
        EXPECT_TRUE(view.chip("3")->isOn());
        // The setting is on for a fresh user, so a single click turns it off.
        view.chip("Clear when quiet")->click();
        EXPECT_FALSE(b.subtitleSettings.clearWhenQuiet());
        if (labels) {
            view.chip("Label speakers")->click();
            // The chip is looked up again by its title, not through a kept pointer, because
            // turning labels off takes it out of the panel.
            EXPECT_FALSE(view.chip("Debug speakers")) << "debugging is offered only with labels on";
        }
    }
}

TEST(SubtitleBar, TheToolbarSaysWhatIsGoingOn) {
    Bar b;
    SubtitlesModel& m = b.model;
    m.setSource(SubtitleSource{"mpv", "mpv", {1}});
    const struct {
        Status status;
        bool hearsNothing;
        QString text;
    } cases[] = {
        {Status::starting(), false, "Starting live subtitles…"},
        {Status::downloading(0.425), false, "Downloading the speech model… 42%"},
        {Status::failed("Can't listen to sound: Creating the audio tap failed (6)"), false,
         "Can't listen to sound: Creating the audio tap failed (6)"},
        {Status::listening(), false, "Listening to mpv… no English speech yet"},
        {Status::listening(), true,
         "No sound from mpv. If something is playing, check that it plays through the sound server and is not muted."},
    };
    // The rows share one model, so each sets both the status and the silence flag, and nothing
    // carries over from the row before. The last two have the same status and differ only by the
    // flag. A progress of 0.425 shows as 42%, not 43%.
    for (const auto& c : cases) {
        m.setStatus(c.status);
        m.setHearsNothing(c.hearsNothing);
        EXPECT_EQ(SubtitleBarView::statusText(m), c.text);
        EXPECT_TRUE(SubtitleBarView::showsStatus(m));
        EXPECT_TRUE(b.bar.view().isToolbarShown());
    }
    // The last row left the flag set.
    m.setHearsNothing(false);
    // A partial is enough to count as speech; no finished line is needed.
    m.handle(E::Partial{"hello"});
    EXPECT_FALSE(SubtitleBarView::showsStatus(m)) << "once speech is heard, the toolbar waits for the pointer";
    EXPECT_EQ(SubtitleBarView::dotColor(m), QColor(Qt::green));
    EXPECT_FALSE(b.bar.view().isToolbarShown());
    EXPECT_TRUE(b.bar.view().isCaptionBoxShown());
    EXPECT_EQ(SubtitleBarView::waitingText(1), "1 new line waiting. Move the mouse away to continue.");
    EXPECT_EQ(SubtitleBarView::waitingText(2), "2 new lines waiting. Move the mouse away to continue.");
}

// Voices count from 0 and persons from 1, so voice 12 is Person 13. Voice 10 comes round to the
// animal and colour of voice 0, and only the number tells the two apart.
TEST(SubtitleBar, SpeakerChipsNameAnAnimalAndAPersonOnTheirColour) {
    const struct {
        std::optional<int> voice;
        QString text;
        QColor color;
    } cases[] = {
        {0, "🦊 Person 1", QColor(0xFF7A9A)},
        {12, "🐙 Person 13", QColor(0xB39BFF)},
        {10, "🦊 Person 11", QColor(0xFF7A9A)},
        {std::nullopt, "…", QColor(255, 255, 255, 38)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SubtitleBarView::chipText(c.voice), c.text);
        // The comparison covers red, green and blue; alpha takes no part in it.
        EXPECT_EQ(SubtitleBarView::chipColor(c.voice).rgb(), c.color.rgb());
    }
}

// The third argument limits how far off a point may be. When true, a point in the gap still finds
// a word, but one 114 points to the right of the row finds none; when false, the nearest word is
// taken at whatever distance. The point (43, 10) is 3 from both neighbours and the earlier one
// wins; (44, 10) is 2 from the second.
TEST(SubtitleBar, WordsAreFoundExactlyOrByTheNearestWithRowsCountingDouble) {
    const QList<QRectF> frames{{0, 0, 40, 20}, {46, 0, 40, 20}, {0, 26, 40, 20}};
    EXPECT_EQ(SubtitleBarView::wordAt(frames, {43, 10}, true), 0) << "between two words, 6 points apart";
    EXPECT_EQ(SubtitleBarView::wordAt(frames, {44, 10}, true), 1);
    EXPECT_EQ(SubtitleBarView::wordAt(frames, {200, 10}, true), std::nullopt);
    EXPECT_EQ(SubtitleBarView::wordAt(frames, {200, 10}, false), 1);
    // Word 2 is 20 away sideways and word 1 is 20 away downwards. Counted alike they would tie, so
    // the doubled row distance decides for word 2.
    EXPECT_EQ(SubtitleBarView::wordAt(frames, {60, 40}, false), 2) << "dx 20 beats dy 2·20";
    EXPECT_EQ(SubtitleBarView::wordAt({}, {0, 0}, false), std::nullopt);
}

// Punctuation is trimmed at the ends of what is asked but kept inside it: the word "quick," gives
// quick, while words 1 to 3 give "quick, brown fox".
TEST(SubtitleBar, AClickExplainsAWordAndADragExplainsThePhraseOnce) {
    Bar b;
    b.bar.show();
    b.model.setStatus(Status::listening());
    b.model.handle(E::Final{"The quick, brown fox jumps.", TimeRange{0, 2}});
    const auto& line = b.model.lines().front();
    const QList<QWidget*> words = b.bar.view().wordsOf(line.id);
    ASSERT_EQ(words.size(), 5);
    // The words' parent receives the mouse events. A word's geometry is already in its parent's
    // coordinates, so the centres can be used unchanged.
    QWidget* area = words[0]->parentWidget();

    QTest::mouseClick(area, Qt::LeftButton, {}, words[1]->geometry().center());
    EXPECT_EQ(b.asked, QStringList{"quick"});
    // Shift extends from the word clicked before, 1, to this one, 3.
    QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, words[3]->geometry().center());
    EXPECT_EQ(b.asked.last(), "quick, brown fox");

    b.asked.clear();
    // The drag runs backwards, from word 2 to word 0, and the selection must still be ordered as 0
    // to 2.
    QTest::mousePress(area, Qt::LeftButton, {}, words[2]->geometry().center());
    QTest::mouseMove(area, words[1]->geometry().center());
    QTest::mouseMove(area, words[0]->geometry().center());
    EXPECT_EQ(b.model.selection(), (SubtitlesModel::Selection{line.id, 0, 2}));
    EXPECT_TRUE(b.asked.isEmpty()) << "nothing is explained while dragging";
    QTest::mouseRelease(area, Qt::LeftButton, {}, words[0]->geometry().center());
    EXPECT_EQ(b.asked, QStringList{"The quick, brown"});
}

// A new line is measured with its words: the box grows to hold them when the line comes, not at
// some later change, and no word lies outside the box the bar draws.
TEST(SubtitleBar, ANewLineIsInsideTheBoxFromTheMomentItComes) {
    Bar b;
    b.bar.show();
    b.model.setStatus(Status::listening());
    SubtitleBarView& view = b.bar.view();
    // A word's position is relative to its parent, so it is mapped to the view, whose coordinates
    // drawnRect uses, before the two are compared.
    const auto inside = [&view](const QList<QWidget*>& words) {
        for (QWidget* word : words)
            if (!view.drawnRect().contains(QRect(word->mapTo(&view, QPoint(0, 0)), word->size()))) return false;
        return true;
    };
    b.model.handle(E::Final{"Good morning everyone.", TimeRange{0, 2}});
    // Lets the first line settle, so that the growth measured next belongs to the second line
    // alone.
    QCoreApplication::processEvents();
    const QRect oneLine = view.drawnRect();
    b.model.handle(E::Final{"Today we will talk about the budget for next year, and then we plan the trip to the "
                            "customer in the spring, which was expensive.",
                            TimeRange{2, 9}});
    // Read before any event is processed, so the box must have grown within handle itself. A
    // resize left to a later layout event would fail here.
    const QRect grown = view.drawnRect();
    EXPECT_GT(grown.height(), oneLine.height()) << "the box grew with the line";
    QCoreApplication::processEvents();
    EXPECT_EQ(view.drawnRect(), grown) << "nothing moves once the events are handled";
    for (const auto& line : b.model.lines()) EXPECT_TRUE(inside(view.wordsOf(line.id)));
}

}  // namespace

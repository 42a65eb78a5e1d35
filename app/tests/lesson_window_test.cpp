// The lesson window: when showing it loads, the screens of its five phases, their buttons and
// keys, the loading timer, the stored lesson's date, and their colours in both appearances.
#include "lessons/LessonWindowController.h"

#include "ui/Controls.h"
#include "support/ReadyModel.h"
#include "ui/TextLabels.h"
#include "lessons/SavedDate.h"
#include "platform/fake/FakeAppearance.h"
#include "support/EngineHarness.h"
#include "support/ProgressFixtures.h"
#include "support/ScriptedEngine.h"
#include "support/ViewChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

using namespace quillmore;
using namespace quillmore::testing;
using LessonPhase = LessonModel::Phase;

namespace {

// The controller is declared last because its constructor takes the engine and the model state; it
// is therefore destroyed first, while both are still there. The scripted time is passed twice, so
// advance() moves the clock and the ticks together.
class LessonWindowTest : public ::testing::Test {
protected:
    LessonWindowTest() : controller(engine.client, engine.settings, modelState, engine.time, engine.time) {
        Theme::setAppearance(&appearance);
        modelState.openSettings = [this] { ++settingsOpened; };
    }
    // The theme holds a plain pointer to this fixture's appearance. The destructor's body runs
    // before the members go, so the pointer is cleared while the appearance still exists.
    ~LessonWindowTest() override { Theme::setAppearance(nullptr); }

    LessonModel& model() { return controller.model(); }
    // Brings the view up to date before handing it out: first the widgets given to deleteLater()
    // go, then the pending events run. Without a running event loop, processEvents() alone would
    // leave the old screen's widgets to be found by findChildren(). A bare `view();` in a test is
    // there for this effect. The window must have been shown once, since the pointer is
    // dereferenced.
    LessonView& view() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return *controller.view();
    }
    // The texts a reader could see: isVisibleTo() leaves out widgets on hidden pages, and empty
    // texts are skipped. The list is a snapshot, so take a new one after each change of screen.
    QStringList texts() {
        QStringList out;
        for (QWidget* w : view().findChildren<QWidget*>())
            if (w->isVisibleTo(&view()) && !proseOf(w).isEmpty()) out.append(proseOf(w));
        return out;
    }
    // Finds a button by its exact text among those visible in the view, and returns null if there
    // is none. Tests use that null to show that a screen does not offer a button.
    QAbstractButton* button(const QString& text) {
        for (QAbstractButton* b : view().findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&view()) && b->text() == text) return b;
        return nullptr;
    }
    void close() {
        controller.window()->close();
        // The window may still be visible when close() returns, so this waits for it. A failed
        // assertion in here leaves this helper, not the test that called it.
        ASSERT_TRUE(waitUntil([&] { return !controller.window()->isVisible(); }));
    }
    // Shows the window on the article lesson, as the engine sends it.
    void openLesson(const QJsonObject& lesson = lessonJson()) {
        // show() has to come first, because it sends the request that the next line answers. The
        // last view() lets the intro replace the loading screen.
        controller.show("article");
        engine.answerLast("lesson", lessonReply(lesson));
        view();
    }
    void press(int key) {
        // The key goes to the view itself and not to a button, so it takes the view's own handling
        // to find the one it stands for.
        QTest::keyClick(&view(), static_cast<Qt::Key>(key));
        view();
    }
    QImage grab() { return view().grab().toImage(); }

    FakeAppearance appearance;
    ScriptedEngine engine;
    ReadyModel modelState;
    int settingsOpened = 0;
    LessonWindowController controller;
};

// Pixels of `color` in `rect` (points) of an image drawn at its device pixel ratio.
int pixels(const QImage& image, const QRect& rect, const QColor& color) {
    // The rectangle is in points and the image in device pixels. At a ratio of 2, {24, 24, 112,
    // 112} covers columns 48 to 271: right() is 135, the last column inside, so 1 is added before
    // scaling to get the end.
    const qreal scale = image.devicePixelRatio();
    // Counts exact matches. Pixels blended at edges or around text do not count, which is why the
    // callers ask for a lower bound and not for a whole area.
    int n = 0;
    for (int x = int(rect.left() * scale); x < int((rect.right() + 1) * scale); ++x)
        for (int y = int(rect.top() * scale); y < int((rect.bottom() + 1) * scale); ++y)
            n += image.pixelColor(x, y).rgb() == color.rgb();
    return n;
}

}  // namespace

TEST_F(LessonWindowTest, TheFirstShowMakesTheWindowAndLoads) {
    // No window exists until the first show, so code that asks for it earlier gets null.
    EXPECT_FALSE(controller.window());
    controller.show("article");
    StickerWindow* window = controller.window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Lesson");
    EXPECT_EQ(window->size(), QSize(600, 540));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(engine.count("lesson"), 1);
    EXPECT_FALSE(engine.last("lesson").value("fresh").toBool());
    EXPECT_EQ(model().phase(), LessonPhase::loading);
}

TEST_F(LessonWindowTest, ShowingTheCategoryOnScreenSendsNothingInAnyPhase) {
    // Each row takes the model from the loading phase, where show() leaves it, to the phase it is
    // named after. The lambdas capture the fixture and run inside the loop below.
    const struct {
        const char* name;
        std::function<void()> leave;
    } rows[] = {
        {"loading", [] {}},
        {"failed", [&] { engine.answerLast("lesson", failure("llm worker stopped")); }},
        {"intro", [&] { engine.answerLast("lesson", lessonReply()); }},
        {"exercises", [&] {
             engine.answerLast("lesson", lessonReply());
             model().start();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        controller.show("article");
        row.leave();
        const LessonPhase phase = model().phase();
        // The count runs on through all rows, so it is taken here and compared, not checked
        // against a fixed number.
        const qsizetype sent = engine.count("lesson");
        controller.show("article");
        EXPECT_EQ(engine.count("lesson"), sent);
        EXPECT_EQ(model().phase(), phase);
        // Another category loads at once.
        controller.show("preposition");
        EXPECT_EQ(engine.count("lesson"), sent + 1);
        // Even a session under way gives way to the other category: its load starts without
        // waiting or asking.
        EXPECT_EQ(model().phase(), LessonPhase::loading);
        EXPECT_EQ(engine.last("lesson").value("category").toString(), "preposition");
        // Answers what is still open, so that the next row starts without pending requests. After
        // the loading row that is both the article and the preposition request; after the others,
        // the preposition alone. The `answered` check keeps a request from being answered twice.
        for (qsizetype i : engine.indexesOf("lesson"))
            if (!engine.requests[i].answered) engine.answer(i, failure("x"));
        close();
    }
}

TEST_F(LessonWindowTest, AfterTheWindowClosedTheSameCategoryLoadsAgainAndTheOldReplyIsDropped) {
    controller.show("article");
    // Kept by index, because after the second show answerLast() would reach the newer request.
    const qsizetype first = engine.indexesOf("lesson").last();
    close();
    controller.show("article");
    // The category is the same as before, yet a second request goes out: closing ends the rule
    // that showing the category on screen sends nothing.
    EXPECT_EQ(engine.count("lesson"), 2);
    engine.answer(first, lessonReply());
    EXPECT_EQ(model().phase(), LessonPhase::loading) << "the reply of the closed window";
    QJsonObject second = lessonJson();
    second["title"] = "The second";
    engine.answerLast("lesson", lessonReply(second));
    EXPECT_EQ(model().lesson()->title, "The second");
}

TEST_F(LessonWindowTest, KeysPressTheButtonsOfEachScreen) {
    // Escape: Cancel while loading, which closes the window; the reply that follows is dropped.
    controller.show("article");
    // While loading there is a cancel button but no default one, so Escape has something to press
    // and Return does not.
    ASSERT_TRUE(view().cancelButton());
    EXPECT_EQ(view().cancelButton()->text(), "Cancel");
    EXPECT_FALSE(view().defaultButton());
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !controller.window()->isVisible(); }));
    engine.answerLast("lesson", lessonReply());
    // Had the reply been applied, the phase would now be the intro. Closing leaves the phase at
    // loading, and the next show starts over from there.
    EXPECT_EQ(model().phase(), LessonPhase::loading);

    // Return: "Try again" (a fresh lesson), the start button, then "Done".
    controller.show("article");
    engine.answerLast("lesson", failure("llm worker stopped"));
    ASSERT_TRUE(view().defaultButton());
    EXPECT_EQ(view().defaultButton()->text(), "Try again");
    EXPECT_FALSE(view().cancelButton());
    press(Qt::Key_Return);
    // Trying again asks for a new lesson, not for a kept one, unlike the plain show above, which
    // sends `fresh` as false.
    EXPECT_TRUE(engine.last("lesson").value("fresh").toBool());
    engine.answerLast("lesson", lessonReply(lessonJson(1)));
    // Lets the failure screen go before its successor's default button is looked up.
    view();
    ASSERT_TRUE(view().defaultButton());
    EXPECT_EQ(view().defaultButton()->text(), "Start · 1 exercises") << "the word stays exercises";
    press(Qt::Key_Return);
    EXPECT_EQ(model().phase(), LessonPhase::exercises);
    // The question is answered through the model; the keys of the practice view are not what is
    // tested here.
    model().practice().submit("an");
    engine.answerLast("practice_answer", gradeReply(true, "an"));
    model().practice().next();
    view();
    ASSERT_TRUE(view().defaultButton());
    EXPECT_EQ(view().defaultButton()->text(), "Done");
    press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !controller.window()->isVisible(); }));
}

TEST_F(LessonWindowTest, TheLoadingTimerCountsFromTheRequestAndTheBarWaitsAtNinetyFivePercent) {
    controller.show("article");
    // The times count from the request, not from the row before. The values fit a bar that fills
    // over 25 s and is held at 0.95: 10 / 25 is 0.4, while 25 / 25 and 40 / 25 both stop at 0.95.
    // The seconds in the text go on counting.
    const struct {
        qint64 ms;
        qreal bar;
        const char* text;
    } rows[] = {{0, 0, "0 s"}, {10'000, 0.4, "10 s"}, {25'000, 0.95, "25 s"}, {40'000, 0.95, "40 s"}};
    qint64 at = 0;
    for (const auto& row : rows) {
        // The clock moves by differences, so each row advances it by what is missing from the one
        // before: 0, 10, 15 and 15 s.
        engine.time.advance(row.ms - at);
        at = row.ms;
        ASSERT_TRUE(view().loadingBar());
        EXPECT_NEAR(view().loadingBar()->value(), row.bar, 1e-9) << row.text;
        EXPECT_EQ(view().elapsedLabel()->text(), row.text);
    }
    // Seconds are cut off, not rounded: 12.9 s still reads 12.
    EXPECT_EQ(LessonView::elapsedText(12.9), "12 s");
    EXPECT_EQ(LessonView::loadingValue(-3), 0) << "a clock that went back";
    // A new load starts the count again.
    model().load("article", true, false);
    view();
    EXPECT_EQ(view().elapsedLabel()->text(), "0 s");
    engine.time.advance(3000);
    EXPECT_EQ(view().elapsedLabel()->text(), "3 s");
}

TEST_F(LessonWindowTest, TheIntroShowsTheLessonAndWhenAStoredOneWasSaved) {
    // Sets the default locale of the whole process, so that "2 days ago" does not depend on the
    // machine's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const qint64 now = engine.time.now().toSecsSinceEpoch();
    // The age is measured from the scripted clock, exactly 172,800 s back, so the text does not
    // change with the day the test runs.
    openLesson(lessonJson(5, true, now - 2 * 86400));
    const QStringList shown = texts();
    for (const char* text : {"Saved 2 days ago", "A or an", "Use an before a vowel sound.", "Say it aloud.",
                             "Listen to the first sound.", "From your writing", "a apple", "an apple"})
        EXPECT_TRUE(shown.contains(text)) << text;
    EXPECT_TRUE(button("New lesson"));
    EXPECT_TRUE(button("Start · 5 exercises"));

    // Written for this request: no date. No tips, no mistakes: the explanation alone.
    QJsonObject bare = lessonJson(1, false, now);
    bare["tips"] = QJsonArray{};
    bare["mistakes"] = QJsonArray{};
    model().load("article", true, false);
    engine.answerLast("lesson", lessonReply(bare));
    const QStringList plain = texts();
    // filter() looks for the word anywhere in a text, so a date in any wording that has "Saved" in
    // it would be found.
    EXPECT_TRUE(plain.filter("Saved").isEmpty());
    EXPECT_FALSE(plain.contains("From your writing"));
    EXPECT_FALSE(plain.contains("Say it aloud."));
    EXPECT_TRUE(plain.contains("Use an before a vowel sound."));

    // A fix that removes the words, and markup that shows as it is.
    QJsonObject marked = lessonJson();
    marked["title"] = "<b>Bold</b> &amp; more";
    // With an empty replacement there is nothing to show as the correction, so the screen has to
    // put words in its place.
    marked["mistakes"] = QJsonArray{QJsonObject{{"original", "very very"}, {"replacement", ""}, {"message", ""}}};
    model().load("article", true, false);
    engine.answerLast("lesson", lessonReply(marked));
    const QStringList literal = texts();
    // Both the tags and the entity must come through unchanged, so the label has to treat text
    // from the engine as plain text. Rich text would show a bold word and a single &.
    EXPECT_TRUE(literal.contains("<b>Bold</b> &amp; more"));
    EXPECT_TRUE(literal.contains("(remove)"));
}

TEST(SavedDate, TheLargestWholeUnitInTheLocale) {
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
    const qint64 at = now.toSecsSinceEpoch();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Whole units are counted and the rest is dropped: 5,400 s is 1 hour, one second less than two
    // days is 1 day, 13 days is 1 week and 800 days is 2 years. A creation time after `now` reads
    // as the future and not as an error.
    const struct {
        qint64 created;
        const char* text;
    } rows[] = {
        {at, "0 seconds ago"},
        {at - 59, "59 seconds ago"},
        {at - 3 * 60, "3 minutes ago"},
        {at - 3600 - 1800, "1 hour ago"},
        {at - 2 * 86400, "2 days ago"},
        {at - 2 * 86400 + 1, "1 day ago"},
        {at - 13 * 86400, "1 week ago"},
        {at - 40 * 86400, "1 month ago"},
        {at - 800 * 86400, "2 years ago"},
        {at + 2 * 86400, "in 2 days"},
    };
    for (const auto& row : rows) EXPECT_EQ(savedDate(row.created, now, english), row.text) << row.text;
    // The locale passed in decides the language, whatever the default locale is.
    EXPECT_EQ(savedDate(at - 2 * 86400, now, QLocale(QLocale::German, QLocale::Germany)), "vor 2 Tagen");
}

TEST_F(LessonWindowTest, TheFailureShowsTheAppsSentenceForTheEnginesText) {
    controller.show("article");
    // The engine's text is of use to a developer, not to a learner. The screen replaces it whole,
    // so the check below looks for a piece of it in any of the texts shown.
    engine.answerLast("lesson", failure("bad lesson JSON: EOF while parsing a string at line 8 column 73"));
    const QStringList shown = texts();
    EXPECT_TRUE(shown.contains("Couldn't write this lesson"));
    EXPECT_TRUE(shown.contains("The AI model wrote a lesson that couldn't be used. Try again for a new one."));
    EXPECT_FALSE(std::any_of(shown.begin(), shown.end(), [](const QString& t) { return t.contains("JSON"); }))
        << shown.join(" | ").toStdString();
    // The way to the settings pane, by the title the settings window gives it.
    auto* pane = view().findChild<QAbstractButton*>("modelSettings");
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->text(), "Settings \u2192 AI model");
    pane->click();
    // The button reaches the settings through the callback the fixture set on the model state, so
    // the lesson view needs no settings window here.
    EXPECT_EQ(settingsOpened, 1);
    ASSERT_TRUE(button("Close"));
    QTest::mouseClick(button("Close"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !controller.window()->isVisible(); }));
}

TEST_F(LessonWindowTest, WithoutTheModelTheLessonShowsItsStateAndItsSetupInsteadOfARetry) {
    // Set before the window is shown, so that the failure finds the model already missing. The
    // same kind of reply with the model there gets the ordinary failure screen.
    modelState.setModelFile(false);
    modelState.setEngineStatus("no model configured");
    controller.show("article");
    engine.answerLast("lesson", failure("local model unavailable: no model configured"));
    const QStringList shown = texts();
    EXPECT_TRUE(shown.contains("This lesson needs the AI model")) << shown.join(" | ").toStdString();
    EXPECT_FALSE(shown.contains("local model unavailable: no model configured"));
    EXPECT_FALSE(button("Try again")) << "asking again cannot help";
    ASSERT_TRUE(view().defaultButton());
    EXPECT_EQ(view().defaultButton()->text(), "Set up AI model");
    // Return follows the default button: here it opens the settings and sends no new request.
    press(Qt::Key_Return);
    EXPECT_EQ(settingsOpened, 1);
    // Once the model is there, the lesson can be asked for again.
    modelState.setModelFile(true);
    modelState.setEngineStatus("ready");
    // Nothing was loaded in between: the failure screen follows the model state by itself and
    // swaps its button when the state changes.
    EXPECT_TRUE(button("Try again"));
}

TEST_F(LessonWindowTest, DuringTheExercisesOnlyThePracticeViewShowsAndTheSummaryFollows) {
    openLesson(lessonJson(2));
    button("Start · 2 exercises")->click();
    EXPECT_TRUE(view().practiceView().isVisible());
    // The practice view takes over the whole window, so the lesson's title must not be among the
    // visible texts.
    EXPECT_FALSE(texts().contains("A or an")) << "no lesson header over the exercises";
    PracticeModel& practice = model().practice();
    practice.submit("an");
    engine.answerLast("practice_answer", gradeReply(true, "an"));
    practice.next();
    practice.submit("a");
    // A wrong answer whose expected text is empty: in the review, a dash has to stand where the
    // word would be, or the sentence would seem to lack nothing.
    engine.answerLast("practice_answer", gradeReply(false, ""));
    practice.next();
    EXPECT_EQ(model().phase(), LessonPhase::summary);
    EXPECT_FALSE(view().practiceView().isVisible());
    const QStringList shown = texts();
    EXPECT_TRUE(shown.contains("Lesson complete"));
    EXPECT_TRUE(shown.contains("Read the rules for the ones you missed, then try the lesson again or ask for a new one."));
    EXPECT_TRUE(shown.contains("Say it aloud.")) << "the first tip";
    EXPECT_TRUE(shown.contains("To review"));
    EXPECT_TRUE(shown.contains("I ate — apple.")) << "an empty expected answer";
    for (const char* name : {"Repeat", "New lesson", "Done"}) EXPECT_TRUE(button(name)) << name;

    // All right: nothing to review.
    button("Repeat")->click();
    engine.answerLast("lesson", lessonReply(lessonJson(1)));
    practice.submit("an");
    engine.answerLast("practice_answer", gradeReply(true, "an"));
    practice.next();
    const QStringList right = texts();
    EXPECT_TRUE(right.contains("Everything right. Your own mistakes keep coming back in Practice until they stick."));
    EXPECT_FALSE(right.contains("To review"));
}

TEST_F(LessonWindowTest, AnEmptyLessonsPracticeCloseClosesTheLessonWindow) {
    openLesson(lessonJson(0));
    button("Start · 0 exercises")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // This is the button of the practice view inside the lesson window. That view has no window of
    // its own here, so its Close has to reach the lesson window.
    QAbstractButton* closing = view().practiceView().defaultButton();
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->text(), "Close");
    closing->click();
    EXPECT_TRUE(waitUntil([&] { return !controller.window()->isVisible(); }));
}

// What the screenshots show, in each appearance: the loading bar at 10 s, the intro's panels and
// the summary's badge.
TEST_F(LessonWindowTest, ColoursOfTheScreensInBothAppearances) {
    appearance.reduce = true;  // the bar stands where its value is, without its second of motion
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(scheme == ColorScheme::light ? "light" : "dark");
        // Set before the window is shown, and on the second pass after it was closed, so each
        // screen is drawn in the scheme under test.
        appearance.scheme = scheme;
        controller.show("article");
        engine.time.advance(10'000);
        StickerProgress* bar = view().loadingBar();
        ASSERT_TRUE(bar);
        const QImage barImage = bar->grab().toImage();
        // One row of pixels through the middle of the bar is enough, and it stays clear of the
        // upper and lower edges.
        const int row = bar->height() / 2;
        int lilac = 0;
        for (int x = 0; x < bar->width(); ++x)
            lilac += pixels(barImage, {x, row, 1, 1}, Theme::lilac.strong.current()) > 0;
        // With 10 s gone the bar stands at 0.4. The 4 columns of tolerance leave room for ends
        // whose pixels are not exactly the lilac.
        EXPECT_NEAR(lilac, bar->width() * 0.4, 4) << "lilac over 40 % of the bar";
        // A point in the corner, away from all content, shows the window's own background.
        EXPECT_EQ(grab().pixelColor(2, 2).rgb(), Theme::paper.current().rgb());

        engine.answerLast("lesson", lessonReply());
        const QImage intro = grab();
        // The area between the 24 point margins of the 600 point wide window, from 100 to 460
        // down. The bounds are far below the panels' full areas, since text covers part of them.
        EXPECT_GT(pixels(intro, {24, 100, 552, 360}, Theme::amber.pastel.current()), 2000) << "the tips panel";
        EXPECT_GT(pixels(intro, {24, 100, 552, 360}, Theme::card.current()), 5000) << "the explanation card";

        model().start();
        for (int i = 0; i < 2; ++i) {
            model().practice().submit("an");
            // The first grade is wrong and the second right, so the summary has both a score and
            // something to review.
            engine.answerLast("practice_answer", gradeReply(i == 1, "an"));
            model().practice().next();
        }
        const QImage summary = grab();
        EXPECT_GT(pixels(summary, {24, 24, 112, 112}, Theme::butter.current()), 5000) << "the score badge";
        // The review's scroll bar has no track of its own: the paper shows at its edge.
        // (The hidden practice view has a summary of its own.)
        QScrollArea* review = nullptr;
        for (QScrollArea* area : view().findChildren<QScrollArea*>("review"))
            if (area->isVisibleTo(&view())) review = area;
        ASSERT_TRUE(review);
        const QScrollBar* indicator = review->verticalScrollBar();
        // A hidden bar would make the colour check below pass without saying anything, so the list
        // has to be long enough to scroll.
        ASSERT_TRUE(indicator->isVisible());
        // The point lies on the bar's left edge, halfway down, translated into the view's
        // coordinates because the colour is read from the picture of the whole view.
        const QPoint edge = indicator->mapTo(&view(), QPoint(0, indicator->height() / 2));
        EXPECT_EQ(summary.pixelColor(edge).rgb(), Theme::paper.current().rgb());
        // Closing makes the next pass load again; otherwise showing the same category would leave
        // the summary on screen and send no request.
        close();
    }
}

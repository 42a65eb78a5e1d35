// The two tabs of the progress window over the scripted engine's replies: the history tab's bars
// and rows, the insights tab's items in their order, its buttons and its mute toggles, the shared
// cards and the week line, plain text from the engine, and the colours of both tabs.
#include "progress/YourProgressView.h"

#include "ui/Controls.h"
#include "base/Formatting.h"
#include "preferences/Settings.h"
#include "ui/TextLabels.h"
#include "lessons/LessonWindowController.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeWorkspace.h"
#include "progress/HistoryTab.h"
#include "progress/InsightsTab.h"
#include "progress/ProgressCards.h"
#include "support/ReadyModel.h"
#include "support/EngineHarness.h"
#include "support/ProgressFixtures.h"
#include "support/ScriptedEngine.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace quillmore;
using namespace quillmore::testing;
using Tab = ProgressTab;

namespace {

// Gives the words a widget shows, or an empty string for containers and other widgets without
// text, which texts() then skips. A trend badge carries its word as its accessible name, so it
// comes out prefixed, for example "badge fewer", and cannot be mistaken for an ordinary label.
QString tabText(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* tag = qobject_cast<Tag*>(widget)) return tag->text();
    if (widget->objectName() == "trendBadge") return "badge " + widget->accessibleName();
    return {};
}

// Holds one real view over a scripted engine. A test first feeds replies through profile() or
// stats(), then reads the current tab through texts() and buttons(). The model starts on the
// insights tab, so tests that never call setTab read that one.
class ProgressTabsTest : public ::testing::Test {
protected:
    // The model receives references to the engine's parts and to modelState, so both must be
    // declared before it among the members below.
    ProgressTabsTest() : model(engine.client, engine.settings, modelState, engine.time, engine.time) {
        // The appearance goes in before the view is built, since the view takes its colours
        // through Theme.
        Theme::setAppearance(&appearance);
        model.openPractice = [this] { ++practices; };
        view = std::make_unique<YourProgressView>(model, engine.settings, workspace);
        view->show();
    }
    ~ProgressTabsTest() override {
        // The view goes first, while the model, the workspace and the appearance it was built on
        // still exist. The Theme pointer is cleared next because the appearance is a member that
        // dies with the fixture.
        view.reset();
        Theme::setAppearance(nullptr);
    }

    YourProgressView& shown() {
        // A plain processEvents() outside a running event loop leaves deferred deletions waiting.
        // They are flushed here by name, so widgets of a replaced tab are gone before
        // findChildren() could return them beside the new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return *view;
    }
    // Loads a profile through a full reload. A reload sends one request for the profile and one
    // for the stats, and answerLast picks the newest of each, so both must be answered after
    // reload() and not before.
    void profile(const QJsonObject& profile) {
        model.reload();
        engine.answerLast("profile", profileReply(profile));
        engine.answerLast("stats", statsReply({}));
        shown();
    }
    // The counterpart of profile(): it moves to the history tab and lets the profile request fail,
    // which leaves the insights tab empty. A test that wants both filled cannot get there by
    // calling the two helpers in turn, since profile() in its turn replaces the stats with an
    // empty reply.
    void stats(const QJsonObject& reply) {
        model.setTab(Tab::history);
        model.reload();
        engine.answerLast("stats", reply);
        engine.answerLast("profile", failure("x"));
        shown();
    }
    // The texts of the tab shown as they are read: line by line from the top (a line holds the
    // items centred within the height of its first), each line from the left.
    QStringList texts() {
        // The tab read is the model's current one, so setTab decides what a test sees.
        QWidget* tab = shown().scrollArea(model.tab())->widget();
        // The tab is given its full height at a fixed width, so that wrapped labels take all their
        // lines and the positions compared below are settled. heightForWidth() returns -1 for a
        // widget whose height does not depend on its width, and the size hint serves then.
        tab->resize(640, tab->heightForWidth(640) > 0 ? tab->heightForWidth(640) : tab->sizeHint().height());
        QCoreApplication::processEvents();
        struct Item {
            QRect frame;
            QString text;
        };
        QList<Item> found;
        for (QWidget* w : tab->findChildren<QWidget*>()) {
            const QString text = tabText(w);
            // isVisibleTo(tab) asks whether the widget would show if the tab did, so hidden
            // children are left out without the tab itself having to be on screen. Positions are
            // mapped to the tab because nested widgets have coordinates of their own parents.
            if (!text.isEmpty() && w->isVisibleTo(tab)) found.append({QRect(w->mapTo(tab, QPoint(0, 0)), w->size()), text});
        }
        // Sorting by vertical centre puts the item with the smallest centre first in each line.
        // Items with equal centres keep the order in which findChildren() gave them.
        std::stable_sort(found.begin(), found.end(),
                         [](const Item& a, const Item& b) { return a.frame.center().y() < b.frame.center().y(); });
        QStringList out;
        // Each pass takes one line and starts the next at j, which is at least i + 1, so the loop
        // ends. Membership is measured against the first item alone: if that item has y 10 and
        // height 20, its bottom is 29, so a centre at 29 joins the line and one at 30 opens a new
        // one.
        for (qsizetype i = 0; i < found.size();) {
            QList<Item> line{found[i]};
            qsizetype j = i + 1;
            while (j < found.size() && found[j].frame.center().y() <= found[i].frame.bottom()) line.append(found[j++]);
            // Within a line the vertical order no longer matters; only the left edge decides.
            std::stable_sort(line.begin(), line.end(), [](const Item& a, const Item& b) { return a.frame.x() < b.frame.x(); });
            for (const Item& item : line) out.append(item.text);
            i = j;
        }
        return out;
    }
    // Finds buttons of the current tab by their exact text. The pointers last only until the tab
    // is rebuilt, so tests call this again after a click or a new reply instead of keeping the
    // list.
    QList<QAbstractButton*> buttons(const QString& text) {
        QList<QAbstractButton*> out;
        for (QAbstractButton* b : shown().scrollArea(model.tab())->widget()->findChildren<QAbstractButton*>())
            if (b->text() == text) out.append(b);
        return out;
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, and the model and the view refer to those above them.
    FakeAppearance appearance;
    FakeWorkspace workspace;
    ScriptedEngine engine;
    ReadyModel modelState;
    ProgressModel model;
    std::unique_ptr<YourProgressView> view;
    // Counts the calls of model.openPractice, which stands in for opening the practice window.
    int practices = 0;
};

// Counts exact matches only. QColor::rgb() reports an opaque value, so transparency plays no part,
// and pixels blended at a rounded or smoothed edge are not counted.
int countColor(const QImage& image, const QColor& color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y).rgb() == color.rgb();
    return n;
}

// The number of whole pixels on the widest run of `color` across a row.
int widestRun(const QImage& image, int y, const QColor& color) {
    // The run falls back to 0 at each pixel of another colour, and best keeps the longest seen.
    // For the row A A B A and the colour A the result is 2. A row without the colour gives 0.
    int best = 0, run = 0;
    for (int x = 0; x < image.width(); ++x) {
        run = image.pixelColor(x, y).rgb() == color.rgb() ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

}  // namespace

TEST(WeekLine, ThisWeekAgainstTheLast) {
    // The change is (cur - prev) / prev in percent: 6 against 8 is -2 / 8, so -25%, and 1 against
    // 3 is -66.7, shown as -67%. A previous week of 0 leaves nothing to divide by, so the line
    // falls back to a plain count, with the singular for 1.
    const struct {
        qint64 cur, prev;
        const char* text;
    } rows[] = {
        {6, 8, "6 this week vs 8 last week (-25%)"},
        {5, 4, "5 this week vs 4 last week (+25%)"},
        {4, 4, "4 this week vs 4 last week (0%)"},
        {1, 3, "1 this week vs 3 last week (-67%)"},
        {7, 8, "7 this week vs 8 last week (-13%)"},  // -12.5 rounds away from zero
        {3, 0, "3 mistakes fixed this week"},
        {1, 0, "1 mistake fixed this week"},
        {0, 0, "0 mistakes fixed this week"},
        {12345, 1, "12345 this week vs 1 last week (+1234400%)"},
    };
    for (const auto& row : rows) {
        Profile profile;
        profile.weekMistakes = row.cur;
        profile.prevWeekMistakes = row.prev;
        EXPECT_EQ(ProgressCards::weekLine(profile), row.text);
    }
}

TEST(HistoryTab, CategoryTitlesAndBarWidths) {
    const struct {
        const char* category;
        const char* title;
    } titles[] = {{"word_order", "Word Order"}, {"punctuation", "Punctuation"}, {"PUNCTUATION", "Punctuation"},
                  {"word_choice", "Word Choice"}};
    // Titles ignore the case of the identifier and turn underscores into spaces.
    for (const auto& row : titles) EXPECT_EQ(HistoryTab::categoryTitle(row.category), row.title);
    const struct {
        qint64 count, largest;
        qreal width;
    } bars[] = {{10, 10, 400}, {5, 10, 200}, {1, 100, 12}, {0, 5, 12}, {-3, 5, 12}, {4, 0, 400}};
    // A bar is count / largest of the available 400, but at least 12 wide: 5 of 10 gives 200,
    // while 1 of 100 would give 4 and is raised to 12. Zero and negative counts get the same
    // minimum, and a largest of 0 gives the full width instead of a division by zero.
    for (const auto& row : bars)
        EXPECT_DOUBLE_EQ(HistoryTab::barWidth(row.count, row.largest, 400), row.width) << row.count << "/" << row.largest;
}

TEST_F(ProgressTabsTest, TheHistoryTabListsCategoriesThenRecentFixes) {
    stats(statsReply({categoryStat("word_choice", 10, 3), categoryStat("spelling", 5, 0)},
                     {recentFix("affect", "effect", "Affect is the verb."), recentFix("very unique", "")}));
    const QStringList shown = texts();
    // A category row reads title, week count, total. The second fix has an empty replacement,
    // shown as "(removed)", and no explanation, so its category is the last text.
    const QStringList expected{"Your most frequent mistakes", "Refresh", "Word Choice", "3 this week", "10",
                               "Spelling", "0 this week", "5", "Recent corrections", "affect", "effect",
                               "Word Choice", "Affect is the verb.", "very unique", "(removed)", "Word Choice"};
    EXPECT_EQ(shown, expected);
    const qsizetype before = engine.count("stats");
    // The click must send a new request, not just redraw; the count was taken after stats() had
    // finished its own.
    buttons("Refresh").first()->click();
    EXPECT_EQ(engine.count("stats"), before + 1);

    // No recent fixes: the second card keeps its title alone.
    stats(statsReply({categoryStat("word_choice", 10)}));
    EXPECT_TRUE(texts().endsWith("Recent corrections"));
}

TEST_F(ProgressTabsTest, WithNothingToShowEachTabHasItsEmptyNoteAndNoButton) {
    model.setTab(Tab::history);
    EXPECT_EQ(texts(), QStringList{HistoryTab::emptyText}) << "while the first reply is awaited";
    // The same note has to appear for a successful reply without categories and for a failed one.
    // stats() also fails the profile request, which is why the insights tab is empty further down.
    stats(statsReply({}));
    EXPECT_EQ(texts(), QStringList{HistoryTab::emptyText});
    stats(failure("engine not running"));
    EXPECT_EQ(texts(), QStringList{HistoryTab::emptyText});
    EXPECT_TRUE(buttons("Refresh").isEmpty());
    model.setTab(Tab::insights);
    EXPECT_EQ(texts(), QStringList{InsightsTab::emptyText});
    // Without a profile there is no practice button, so Return must have nothing to press.
    EXPECT_FALSE(shown().defaultButton());
}

TEST_F(ProgressTabsTest, TheInsightsOfAFullProfileInTheirOrder) {
    // Only this identifier gets a display name; the profile's other app, "../x", has none and
    // appears in the list as it is.
    workspace.installed.insert("org.gnome.TextEditor", {"Text Editor"});
    profile(fullProfile());
    // The vocabulary request is sent by the card that a profile brings, so it can be answered only
    // after profile(). 150 words are below the 200 the card needs, hence the "Keep writing" note
    // in the list.
    engine.answerLast("vocab_profile", vocabReply(150));
    // The four tiles read as a row of numbers followed by a row of labels, because texts() goes
    // line by line and not tile by tile. "Does this follow?" has no lesson button after its badge,
    // and "Passive Voice" comes twice, once for the rules and once for the AI.
    const QStringList expected{
        "6 this week vs 8 last week (-25%)", "Practice now · 3",
        "3", "2", "1", "3", "to practice", "learning", "mastered", "days streak",
        "Focus on",
        "Article", "4 in the last 2 weeks", "badge more", "5-min lesson",
        "Does this follow?", "1 in the last 2 weeks", "badge steady",
        "Mistakes you repeat",
        "a apple", "an apple", "3×", "learning", "Use an.",
        "very very", "(remove)", "2×", "mastered",
        "Clarity", "5-min lesson",
        "3.1 per 1,000 words", "practice 84%", "badge fewer",
        "Connector 2",
        "Make each sentence say one thing.",
        "Connectors, tense switches, unclear references, wordiness and long sentences. Long sentences are counted, "
        "never underlined.",
        "Words you lean on", "Keep writing: this appears after 200 words (150 so far in the last 2 weeks).",
        "By type",
        "Article", "12 total", "practice 100%", "badge more",
        "Spelling", "5 total", "badge fewer",
        "Suggestions you usually reject",
        "These are probably your style, not mistakes. Turn them off to see fewer underlines.",
        "Passive Voice", "rules · rejected 43% of 7", "Stop flagging",
        "Passive Voice", "AI · rejected 13% of 8", "Stop flagging",
        "Where you make them",
        "Text Editor 9", "../x 2",
    };
    EXPECT_EQ(texts(), expected);
    ASSERT_TRUE(shown().defaultButton());
    EXPECT_EQ(shown().defaultButton()->text(), "Practice now · 3");
    // The key goes to the view and not to the button, so this passes only if the view hands Return
    // to its default button.
    QTest::keyClick(&shown(), Qt::Key_Return);
    EXPECT_EQ(practices, 1) << "Return presses the practice button";
}

TEST_F(ProgressTabsTest, HeaderButtonTilesAndEmptyLists) {
    const struct {
        qint64 due, streak;
        const char* button;
        const char* label;
    } rows[] = {{0, 0, "Practice", "days streak"}, {1, 1, "Practice now · 1", "day streak"},
                {-2, 2, "Practice", "days streak"}};
    // The button shows a number only when something is due: 0 and -2 both give the plain
    // "Practice". The label under the streak turns singular at exactly 1.
    for (const auto& row : rows) {
        QJsonObject p = bareProfile(row.due);
        p["streak_days"] = row.streak;
        profile(p);
        const QStringList shown = texts();
        EXPECT_EQ(shown.mid(0, 2), (QStringList{"0 mistakes fixed this week", row.button}));
        EXPECT_TRUE(shown.contains(row.label)) << row.label;
        // Header, tiles, nothing else (the vocabulary card is empty until its own reply).
        EXPECT_EQ(shown.size(), 2 + 8);
    }
}

TEST_F(ProgressTabsTest, TheVocabularyCardAsksAgainWithEveryProfileAndGoesWithoutOne) {
    EXPECT_EQ(engine.count("vocab_profile"), 0) << "no card before a profile";
    profile(bareProfile());
    EXPECT_EQ(engine.count("vocab_profile"), 1);
    engine.answerLast("vocab_profile", vocabReply(900));
    EXPECT_TRUE(texts().contains("Words you lean on"));
    // This profile differs from the first in its due count, so the tab has something new to show.
    // The card must then send a second request of its own.
    profile(bareProfile(2));
    EXPECT_EQ(engine.count("vocab_profile"), 2) << "the same card, asked again";
    model.reload();
    engine.answerLast("profile", failure("engine not running"));
    // The failed reply takes the whole tab away, the card included, so the number of vocabulary
    // requests stays at 2.
    EXPECT_EQ(texts(), QStringList{InsightsTab::emptyText});
    EXPECT_EQ(engine.count("vocab_profile"), 2);
}

TEST_F(ProgressTabsTest, LessonButtonsOpenTheOneLessonWindowOnTheirCategory) {
    profile(fullProfile());
    QList<QAbstractButton*> lessons = buttons("5-min lesson");
    ASSERT_EQ(lessons.size(), 2) << "one focus area is logic, which has no lesson; the other is the Clarity card's";
    const struct {
        qsizetype index;
        const char* category;
    } rows[] = {{0, "article"}, {1, "clarity"}};
    for (const auto& row : rows) {
        // The buttons are looked up afresh in each round, not taken from the list above, so that
        // no pointer outlives a rebuild. Index 0 is the focus area's button and index 1 the
        // Clarity card's, in the order findChildren() returns them.
        buttons("5-min lesson")[row.index]->click();
        EXPECT_EQ(engine.last("lesson").value("category").toString(), row.category);
        EXPECT_TRUE(model.lessons().window()->isVisible());
        EXPECT_FALSE(engine.last("lesson").value("fresh").toBool());
    }
    model.lessons().window()->hide();
}

TEST_F(ProgressTabsTest, StopFlaggingMutesTheCategoryForEveryRowAndTurnOnUndoesIt) {
    profile(fullProfile());
    const qsizetype profiles = engine.count("profile");
    // The mute is stored by category, not by row, so one click on the rules row also changes the
    // AI row of passive_voice.
    buttons("Stop flagging").first()->click();
    EXPECT_EQ(engine.settings.mutedCategories(), QSet<QString>{"passive_voice"});
    EXPECT_EQ(buttons("Turn on").size(), 2) << "both rows of the category";
    EXPECT_TRUE(texts().contains("rules · rejected 43% of 7")) << "the percentages stay";
    EXPECT_EQ(engine.count("profile"), profiles) << "nothing is asked again";
    // Reads the file back from disk to show that the mute was written out at once and not only
    // held in memory.
    QFile stored(engine.dir.filePath("settings.json"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(stored.readAll()).object().value("mutedCategories"),
              QJsonArray{"passive_voice"});
    // Uses the last button, on the other row than the one clicked before, since either row must be
    // able to undo the mute for both.
    buttons("Turn on").last()->click();
    EXPECT_TRUE(engine.settings.mutedCategories().isEmpty());
    EXPECT_EQ(buttons("Stop flagging").size(), 2);
}

TEST_F(ProgressTabsTest, AtMostSixAppsInTheHuesInTurnNamedAsInstalledElseByIdentifier) {
    QJsonObject p = bareProfile();
    QJsonArray apps;
    // Counts run down from 50 to 1, so the first six entries are also the six largest.
    for (int i = 0; i < 50; ++i) apps.append(QJsonObject{{"app", QString("app.number%1").arg(i)}, {"count", 50 - i}});
    p["apps"] = apps;
    workspace.installed.insert("app.number1", {"Number One"});
    profile(p);
    const QStringList shown = texts();
    // Takes everything after the heading to the end of the tab, so a seventh app would make the
    // comparison fail.
    const QStringList tags = shown.mid(shown.indexOf("Where you make them") + 1);
    EXPECT_EQ(tags, (QStringList{"app.number0 50", "Number One 49", "app.number2 48", "app.number3 47",
                                 "app.number4 46", "app.number5 45"}));
    // The index wraps after five hues: 4 is the last of them and 5 starts over.
    EXPECT_EQ(InsightsTab::appFill(5), Theme::blue.pastel) << "the sixth is blue again";
    EXPECT_EQ(InsightsTab::appFill(4), Theme::pink.pastel);
    EXPECT_EQ(InsightsTab::appName("../x", workspace), "../x");
}

TEST(ProgressCards, TrendBadgesAndTheClarityHeadline) {
    // The match is exact and case sensitive: "Improving" and an empty trend fall back to the
    // steady look. A downward arrow is the good sign here, as it stands for fewer mistakes.
    const struct {
        const char* trend;
        const char* symbol;
        Hue hue;
        const char* word;
    } trends[] = {{"improving", "arrow-down-right", Theme::mint, "fewer"},
                  {"worse", "arrow-up-right", Theme::amber, "more"},
                  {"steady", "arrow-right", Theme::blue, "steady"},
                  {"Improving", "arrow-right", Theme::blue, "steady"},
                  {"", "arrow-right", Theme::blue, "steady"}};
    for (const auto& row : trends) {
        const ProgressCards::Trend look = ProgressCards::trend(row.trend);
        EXPECT_EQ(look.symbol, row.symbol) << row.trend;
        EXPECT_EQ(look.hue, row.hue) << row.trend;
        EXPECT_EQ(look.word, row.word) << row.trend;
        EXPECT_TRUE(Theme::hasSymbol(look.symbol)) << look.symbol.toStdString();
    }
    // The badges are made without a parent, so the test owns and deletes them. Both are 80 wide
    // although their words differ in length.
    std::unique_ptr<QWidget> fewer(ProgressCards::trendBadge("improving"));
    std::unique_ptr<QWidget> steady(ProgressCards::trendBadge("steady"));
    EXPECT_EQ(fewer->width(), 80);
    EXPECT_EQ(steady->width(), 80);

    ClarityProfile clarity;
    // Without a rate the headline falls back to the plain count, even when that is 0. Once per1k
    // is set it takes precedence and is cut to one decimal, 3.14159 to 3.1.
    clarity.recent = 0;
    EXPECT_EQ(ProgressCards::clarityHeadline(clarity), "0 in the last 2 weeks");
    clarity.per1k = 3.14159;
    EXPECT_EQ(ProgressCards::clarityHeadline(clarity), "3.1 per 1,000 words");
}

TEST_F(ProgressTabsTest, TextFromTheEngineShowsAsItIs) {
    QJsonObject p = fullProfile();
    // Qt's JSON values are copies, so a change to the first item reaches the profile only when the
    // item is put back into the array and the array back into the object.
    QJsonArray recurring = p["recurring"].toArray();
    QJsonObject first = recurring[0].toObject();
    first["original"] = "<b>a</b> apple";
    first["message"] = "Use &lt;an&gt;.";
    recurring[0] = first;
    p["recurring"] = recurring;
    profile(p);
    const QStringList shown = texts();
    EXPECT_TRUE(shown.contains("<b>a</b> apple"));
    EXPECT_TRUE(shown.contains("Use &lt;an&gt;."));
}

// What the screenshots show, in each appearance: the history bars in the strong colour of their
// category (counts 10 and 5 draw 2:1) and the insights of a full profile.
TEST_F(ProgressTabsTest, ColoursOfTheTabsInBothAppearances) {
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(scheme == ColorScheme::light ? "light" : "dark");
        appearance.scheme = scheme;
        // Each round replaces what the last one left: profile() at the end of a round empties the
        // stats, so the second round draws its bars anew in the other scheme. Both entries share
        // one category so that a single colour finds both bars.
        stats(statsReply({categoryStat("word_choice", 10), categoryStat("word_choice", 5)}));
        const QImage history = shown().grab().toImage();
        // current() resolves the colour for the appearance in force, so it is read after the
        // scheme has been set.
        const QColor strong = Theme::hueForCategory("word_choice").strong.current();
        // Each bar is a band of rows holding the colour; its length is the band's widest run.
        QList<int> bars;
        bool inBar = false;
        // A row with the colour after a row without it opens a new bar; further rows only widen
        // the current one. Taking the widest row keeps shorter rows at a bar's top or bottom from
        // making it seem shorter than it is.
        for (int y = 0; y < history.height(); ++y) {
            const int run = widestRun(history, y, strong);
            if (run > 0 && !inBar) bars.append(0);
            if (run > 0) bars.last() = std::max(bars.last(), run);
            inBar = run > 0;
        }
        ASSERT_EQ(bars.size(), 2) << "two bars";
        // The tolerance leaves room for edge pixels that are blended and so not counted.
        EXPECT_NEAR(double(bars[0]) / bars[1], 2.0, 0.05) << bars[0] << " and " << bars[1];
        EXPECT_EQ(history.pixelColor(3, 3).rgb(), Theme::paper.current().rgb());
        // Under the cards the scroll area shows the window's paper, not a background of its own.
        const QScrollArea* area = shown().scrollArea(Tab::history);
        // The image covers the whole view, so a point near the bottom left of the scroll area has
        // to be mapped into the view's coordinates first.
        const QPoint under = area->mapTo(&shown(), QPoint(2, area->height() - 3));
        EXPECT_EQ(history.pixelColor(under).rgb(), Theme::paper.current().rgb());

        profile(fullProfile());
        // stats() left the model on the history tab and profile() does not change it, so the tab
        // is switched before the second picture.
        model.setTab(Tab::insights);
        const QImage insights = shown().grab().toImage();
        // The limits are loose lower bounds: they ask for a filled area of the colour, not an
        // exact size, since text and smoothed edges take pixels away.
        EXPECT_GT(countColor(insights, Theme::butter.current()), 3000) << "the selected pill and the first tile";
        EXPECT_GT(countColor(insights, Theme::blue.pastel.current()), 3000) << "the learning tile";
        EXPECT_GT(countColor(insights, Theme::pink.pastel.current()), 3000) << "the streak tile";
    }
}

// The access hint: its texts, when it is offered and recorded, its timing and where it sits.
#include "checking/AccessHint.h"
#include "fields/TextAccess.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "support/LogReader.h"
#include "ui/Controls.h"
#include "widgets/CardPanel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillmore {
namespace {

using HintScreen = AccessHintController::Screen;
using testing::LogReader;

// One 1440 × 900 screen, y-up, with a 24-point bar along its top.
const QList<HintScreen> kScreens{{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)}};

// The expected texts are built from checkHint's two answers, so the same detail can be checked
// with a shortcut and without one. Without a shortcut the wording falls back to the menu, because
// a hint naming keys that do nothing would mislead.
TEST(AccessHintTexts, DetailAndNoteForEachLevel) {
    const QString on = checkHint(QString("Ctrl+Alt+G"));
    const QString off = checkHint(std::nullopt);
    EXPECT_EQ(on, "Select text and press Ctrl+Alt+G");
    EXPECT_EQ(off, "Select text and choose Check in the Quillmore menu");
    // Full access has nothing to explain, and the two functions say so differently: detail gives
    // an empty string, accessNote gives no value at all. Callers have to test for the matching
    // one.
    EXPECT_EQ(AccessHintView::detail(TextAccess::full, "Notes", on), "");
    EXPECT_EQ(accessNote(TextAccess::full, "Notes", QString("Ctrl+Alt+G")), std::nullopt);
    EXPECT_EQ(AccessHintView::detail(TextAccess::noPositions, "Notes", on),
              "Notes doesn't say where words are on screen. Click the count badge in the field's corner to see the "
              "issues.");
    // The middle of this sentence is left open on purpose: the checks fix its start and its end
    // and rule out one platform's name, so the words between may change without breaking the test.
    const QString unreadable = AccessHintView::detail(TextAccess::unreadable, "Notes", off);
    EXPECT_TRUE(unreadable.startsWith("Notes doesn't share what you type with ")) << qPrintable(unreadable);
    EXPECT_FALSE(unreadable.contains("macOS")) << qPrintable(unreadable);
    EXPECT_TRUE(unreadable.endsWith(", so it can't be checked as you type. Select text and choose Check in the "
                                    "Quillmore menu to check it."))
        << qPrintable(unreadable);
    EXPECT_EQ(accessNote(TextAccess::unreadable, "Notes", std::nullopt),
              "Notes doesn't share what you type, so it isn't checked as you type. Select text and choose Check in "
              "the Quillmore menu.");
    EXPECT_EQ(AccessHintView::title(TextAccess::unreadable), "Can't read your text here");
    EXPECT_EQ(AccessHintView::symbol(TextAccess::noPositions), "focus-2");
}

// Coordinates are y-up. The card's right edge sits 12 points inside the anchor's right edge and
// its bottom 34 points above the anchor's bottom, then it is pushed to stay 6 points inside the
// visible frame. For the plain field that gives x = 400 + 600 - 304 - 12 = 684 and y = 300 + 34 =
// 334, with nothing left to clamp.
TEST(AccessHintPlacement, InsideTheAnchorsCornerAndTheVisibleFrame) {
    const QSizeF size(304, 120);
    struct Case {
        const char* name;
        std::optional<QRectF> near;
        QList<HintScreen> screens;
        QRectF frame;
    };
    // The second screen begins at x = 1440, so its case shows which frame clamps: 1600 - 316 =
    // 1284 would lie on the first screen, and the card is moved to 1440 + 6 = 1446 instead.
    const QList<HintScreen> two{kScreens.first(), {QRectF(1440, 0, 1024, 768), QRectF(1440, 0, 1024, 768)}};
    const Case cases[] = {
        {"no rectangle: the main screen's visible frame", std::nullopt, kScreens, {1440 - 304 - 12, 34, 304, 120}},
        {"a field", QRectF(400, 300, 600, 400), kScreens, {1000 - 304 - 12, 334, 304, 120}},
        {"near the left edge", QRectF(0, 300, 200, 100), kScreens, {6, 334, 304, 120}},
        {"near the top edge", QRectF(400, 820, 600, 56), kScreens, {684, 876 - 120 - 6, 304, 120}},
        {"on the second screen", QRectF(1500, 10, 100, 50), two, {1446, 44, 304, 120}},
        {"meeting no screen: the main one clamps", QRectF(-900, 300, 200, 100), kScreens, {6, 334, 304, 120}},
        {"no screens: not clamped", QRectF(0, 300, 200, 100), {}, {-116, 334, 304, 120}},
        {"no screens and no rectangle", std::nullopt, {}, {-316, 34, 304, 120}},
        {"a screen smaller than the card: right and top win", std::nullopt,
         {{QRectF(0, 0, 200, 100), QRectF(0, 0, 200, 100)}}, {200 - 304 - 6, 100 - 120 - 6, 304, 120}},
    };
    // In the last case the limits contradict each other: the left one asks for x = 6, the right
    // one for 200 - 304 - 6 = -110. The expected -110 fixes the order, with the right and top
    // limits applied after the left and bottom ones.
    for (const Case& c : cases) EXPECT_EQ(AccessHintController::placement(size, c.near, c.screens), c.frame) << c.name;
}

class AccessHintTest : public ::testing::Test {
protected:
    // The order of these members matters. Initializers run from top to bottom and make() uses the
    // settings, the clock and the shortcut, so the controller comes last; being last, it is also
    // destroyed first, before the things it was built on.
    QTemporaryDir dir;
    ManualTime time;
    // The controller gets a callback that reads this member, not a copy of its value, so a test
    // can change the shortcut after the controller exists and see the new text at the next offer.
    std::optional<QString> shortcut = QString("Ctrl+Alt+G");
    std::unique_ptr<Settings> settings = std::make_unique<Settings>(dir.filePath("settings.json"));
    std::unique_ptr<AccessHintController> hint = make();

    std::unique_ptr<AccessHintController> make() {
        return std::make_unique<AccessHintController>(AccessHintController::Services{
            *settings, time, [] { return kScreens; }, [this] { return shortcut; }});
    }
    // The app starting again over the same settings file.
    void restart() {
        // The old controller goes before the settings object it was built on is replaced; in the
        // other order it would outlive that object for a moment.
        hint.reset();
        settings = std::make_unique<Settings>(dir.filePath("settings.json"));
        hint = make();
    }
    QString shownDetail() const { return hint->view() ? hint->view()->shownDetail() : QString(); }
};

TEST_F(AccessHintTest, OncePerApplicationAndLevelAcrossRestarts) {
    LogReader log;
    // Neither offer may show or record anything: full access needs no hint, and an application
    // without an identifier has no key under which the hint could be remembered.
    hint->offer(TextAccess::full, "org.example.restart", "Notes", std::nullopt);
    hint->offer(TextAccess::unreadable, "", "Nameless", std::nullopt);
    EXPECT_FALSE(hint->isShowing());
    EXPECT_TRUE(settings->accessHintsShown().isEmpty());
    // The stored data is checked as well as the parsed set, since an empty list written to the
    // file would also read back as an empty set.
    EXPECT_FALSE(settings->stored().contains("accessHintsShown")) << "nothing recorded";

    hint->offer(TextAccess::unreadable, "org.example.restart", "Notes", QRectF(400, 300, 600, 400));
    EXPECT_TRUE(hint->isShowing());
    EXPECT_EQ(hint->view()->shownTitle(), "Can't read your text here");
    EXPECT_TRUE(shownDetail().endsWith("Select text and press Ctrl+Alt+G to check it.")) << qPrintable(shownDetail());
    // The record joins identifier and level with a bar, so the two levels of one application are
    // remembered separately. The display name plays no part in it.
    EXPECT_EQ(settings->accessHintsShown(), QSet<QString>{"org.example.restart|unreadable"});
    EXPECT_EQ(log.count("access hint: org.example.restart|unreadable"), 1);

    restart();
    hint->offer(TextAccess::unreadable, "org.example.restart", "Notes", std::nullopt);
    EXPECT_FALSE(hint->isShowing()) << "never twice, even after a restart";
    hint->offer(TextAccess::noPositions, "org.example.restart", "Notes", std::nullopt);
    EXPECT_TRUE(hint->isShowing()) << "the other level gets its own hint";
    EXPECT_EQ(hint->view()->shownTitle(), "No underlines here");
    // The extra parentheses are needed: without them the preprocessor would take the comma inside
    // the braces as the start of another macro argument.
    EXPECT_EQ(settings->accessHintsShown(),
              (QSet<QString>{"org.example.restart|unreadable", "org.example.restart|noPositions"}));
    EXPECT_EQ(log.count("access hint: org.example.restart|noPositions"), 1);
    EXPECT_EQ(log.count("access hint: org.example.restart|unreadable"), 1);
}

TEST_F(AccessHintTest, TheDetailNamesTheShortcutAsItIsNow) {
    shortcut.reset();
    hint->offer(TextAccess::unreadable, "org.example.notes", "Notes", std::nullopt);
    EXPECT_TRUE(shownDetail().endsWith("Select text and choose Check in the Quillmore menu to check it."))
        << qPrintable(shownDetail());
}

TEST_F(AccessHintTest, AStoredValueThatIsNotAListOfTextsCountsAsEmpty) {
    // The third value holds one valid text beside a number. It still counts as empty as a whole,
    // so the valid entry does not suppress the hint offered below.
    for (const QJsonValue& stored : {QJsonValue("org.example.notes|unreadable"), QJsonValue(QJsonArray{1, 2}),
                                     QJsonValue(QJsonArray{"org.example.notes|unreadable", 3})}) {
        {
            // The inner block closes the file, which flushes it, before restart() reads the
            // settings from it.
            QFile file(dir.filePath("settings.json"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QJsonDocument(QJsonObject{{"accessHintsShown", stored}}).toJson());
        }
        restart();
        EXPECT_TRUE(settings->accessHintsShown().isEmpty());
        hint->offer(TextAccess::unreadable, "org.example.notes", "Notes", std::nullopt);
        EXPECT_TRUE(hint->isShowing());
        EXPECT_EQ(settings->stored().value("accessHintsShown"), QJsonArray{"org.example.notes|unreadable"})
            << "the write replaces it";
        hint->hide();
    }
}

TEST_F(AccessHintTest, ALaterOfferMovesTheCardAndRestartsItsTime) {
    hint->offer(TextAccess::unreadable, "org.example.notes", "Notes", QRectF(400, 300, 600, 400));
    const QRectF first = hint->frame();
    // On a clock that starts at the first offer, the second comes at 8 s and so ends at 20 s. The
    // checks fall at 12.5 s, past the first offer's end, at 19.9 s and at 20.1 s.
    time.advance(8'000);
    hint->offer(TextAccess::noPositions, "org.example.mail", "Mail", QRectF(100, 100, 500, 300));
    EXPECT_TRUE(shownDetail().startsWith("Mail doesn't say where words are")) << qPrintable(shownDetail());
    EXPECT_NE(hint->frame(), first);
    // The new anchor spans x from 100 to 600 and starts at y = 100, so the card's right edge is
    // 600 - 12 = 588 and its bottom 100 + 34 = 134.
    EXPECT_EQ(hint->frame().right(), 600 - 12);
    EXPECT_EQ(hint->frame().y(), 134);
    time.advance(4'500);
    EXPECT_TRUE(hint->isShowing()) << "12 s from the second offer, not the first";
    // A change back to full access leaves it up.
    hint->offer(TextAccess::full, "org.example.mail", "Mail", std::nullopt);
    time.advance(7'400);
    EXPECT_TRUE(hint->isShowing());
    time.advance(200);
    EXPECT_FALSE(hint->isShowing());
}

TEST_F(AccessHintTest, GotItHidesAtOnceAndCancelsTheTimedHide) {
    hint->offer(TextAccess::unreadable, "org.example.notes", "Notes", std::nullopt);
    // Without this precondition the later check that no hide is scheduled would also pass if none
    // had ever been set.
    ASSERT_TRUE(hint->isHideScheduled());
    hint->view()->gotIt()->click();
    EXPECT_FALSE(hint->isShowing());
    EXPECT_FALSE(hint->isHideScheduled());
    // The clock must hold no work at all: a timer that stayed queued and merely did nothing when
    // due would fail here.
    EXPECT_EQ(time.pendingCount(), 0);
    // Showing never takes the keyboard from the application being typed in.
    EXPECT_TRUE(hint->panel().testAttribute(Qt::WA_ShowWithoutActivating));
}

}  // namespace
}  // namespace quillmore

// The selection-check result panel: which parts and buttons each result shows, the issue rows,
// the buttons' actions, and one frameless panel at a time by the pointer, inside the work area.
#include "cards/CorrectionPanelController.h"
#include "cards/CorrectionView.h"
#include "platform/fake/FakePasteboard.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

namespace quillmore {
namespace {

// The positions keep their defaults, since these tests judge an issue by its words, suggestions
// and message. An empty suggestions list and a list holding one empty string are different inputs.
Issue issue(const QString& original, const QStringList& suggestions, const QString& message = "A message.") {
    Issue i;
    i.original = original;
    i.suggestions = suggestions;
    i.message = message;
    i.kind = "grammar";
    return i;
}

// The texts come in the order of the child tree, which findChildren walks recursively, and hidden
// children are included. The expected lists must name the buttons in that order.
QStringList buttons(const QWidget& view) {
    QStringList texts;
    for (const auto* button : view.findChildren<StickerButton*>()) texts << button->text();
    return texts;
}

QStringList labels(const QWidget& view) {
    QStringList texts;
    for (const auto* label : view.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// Gives the first match, or null when no button has that text. Callers that use the result at once
// rely on the button being there.
StickerButton* button(const QWidget& view, const QString& text) {
    for (auto* b : view.findChildren<StickerButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so the recorded texts and the close count start
// out empty. The views are locals of the test bodies and go before the fixture that their
// callbacks point into.
class CorrectionViewTest : public ::testing::Test {
protected:
    std::unique_ptr<CorrectionView> make(const QList<Issue>& issues, std::optional<QString> notice = std::nullopt,
                                         std::optional<QString> rulesOnly = std::nullopt) {
        return std::make_unique<CorrectionView>(
            "I has a apple.", "I have an apple.", issues, notice, rulesOnly, pasteboard,
            [this](const QString& text) { replaced << text; }, [this] { ++closes; });
    }
    FakePasteboard pasteboard;
    QStringList replaced;
    int closes = 0;
};

TEST_F(CorrectionViewTest, EachResultShowsItsPartsAndButtons) {
    const struct {
        const char* name;
        QList<Issue> issues;
        std::optional<QString> notice;
        std::optional<QString> rulesOnly;
        QStringList shown;
        QStringList buttons;
    } cases[] = {
        {"a notice", {}, QString("This looks like French."), std::nullopt, {"Not checked", "This looks like French."},
         {"Close"}},
        {"no issues", {}, std::nullopt, std::nullopt, {"No mistakes found."}, {"Close"}},
        {"issues",
         {issue("has", {"have"})},
         std::nullopt,
         std::nullopt,
         {"Suggested text", "I have an apple.", "has \u2192 have", "A message."},
         {"Close", "Copy", "Replace selection"}},
        {"no issues from the rules alone: never called free of mistakes",
         {},
         std::nullopt,
         QString("Rules only."),
         {"The spelling and grammar rules found no mistakes.", "Rules only."},
         {"Close"}},
        {"issues from the rules alone",
         {issue("has", {"have"})},
         std::nullopt,
         QString("Rules only."),
         {"Suggested text", "I have an apple.", "has \u2192 have", "A message.", "Rules only."},
         {"Close", "Copy", "Replace selection"}},
        {"a notice says it all", {}, QString("Not English."), QString("Rules only."), {"Not checked", "Not English."},
         {"Close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = make(c.issues, c.notice, c.rulesOnly);
        EXPECT_EQ(labels(*view), c.shown);
        EXPECT_EQ(buttons(*view), c.buttons);
        EXPECT_EQ(view->width(), CorrectionView::kWidth);
    }
}

TEST_F(CorrectionViewTest, RowsTitleTheSuggestionAndListOnlyTheFirstEight) {
    // The title takes the first suggestion: "have" is shown and "had" is not. An empty suggestion
    // stands for deletion and reads (remove), while no suggestion at all leaves the original words
    // without an arrow.
    const struct {
        Issue issue;
        QString title;
    } titles[] = {
        {issue("has", {"have", "had"}), "has \u2192 have"},
        {issue("very", {""}), "very \u2192 (remove)"},
        {issue("hmm", {}), "hmm"},
    };
    for (const auto& t : titles) EXPECT_EQ(CorrectionView::rowTitle(t.issue), t.title);

    QList<Issue> twelve;
    // w0 gets an empty message and w1 to w11 get "Why.". With eight rows shown, w0 to w7, the
    // message appears 8 - 1 = 7 times.
    for (int i = 0; i < 12; ++i) twelve << issue("w" + QString::number(i), {"x"}, i == 0 ? QString() : "Why.");
    const auto view = make(twelve);
    const QStringList shown = labels(*view);
    EXPECT_TRUE(shown.contains("w7 \u2192 x"));
    EXPECT_FALSE(shown.contains("w8 \u2192 x"));
    EXPECT_EQ(shown.count("Why."), 7) << "the row with an empty message has one line";
}

TEST_F(CorrectionViewTest, ReturnReplacesAndCopyPutsTheCorrectedTextOnTheClipboard) {
    const auto view = make({issue("has", {"have"})});
    // Two clicks must leave one entry on the pasteboard: a copy replaces what the copy before it
    // put there.
    button(*view, "Copy")->click();
    button(*view, "Copy")->click();
    EXPECT_EQ(pasteboard.content, (QList<QPair<QString, QByteArray>>{{"text/plain", "I have an apple."}}));
    EXPECT_TRUE(replaced.isEmpty());

    // The event is handed straight to the view, so no keyboard focus is needed. sendEvent takes no
    // ownership, so the same object serves again for the second view.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &enter);
    EXPECT_EQ(replaced, QStringList{"I have an apple."});
    button(*view, "Close")->click();
    EXPECT_EQ(closes, 1);

    // Without issues there is nothing to replace: Return does nothing.
    const auto empty = make({});
    QApplication::sendEvent(empty.get(), &enter);
    EXPECT_EQ(replaced.size(), 1);
}

TEST(CorrectionPanelControllerTest, OpensBelowItsSelectionOrPointerInsideTheWorkArea) {
    // The area starts at y = 30, so its bottom edge is 30 + 870 = 900 and its right edge 1600. An
    // anchor without size is a pointer; one with size is the selected words.
    const QRect area(0, 30, 1600, 870);
    const QSize size(420, 200);
    // At x = 1335 the panel would reach 1755, so it moves to 1600 - 420 - 4 = 1176. At y = 850 it
    // would reach 1050, so it goes above, to 850 - 200 = 650. For the pointer at y = 1000 even the
    // place above ends past the area, which gives 900 - 200 - 4 = 696. Below the words it starts
    // at 300 + 18 = 318; for words at 700 it would end at 918, so it ends at their top instead:
    // 700 - 200 = 500.
    struct Case {
        const char* name;
        QRect anchor;
        QRect frame;
    } cases[] = {
        {"below and right of the pointer", {300, 400, 0, 0}, {300, 400, 420, 200}},
        {"near the right edge: 4 inside it", {1335, 400, 0, 0}, {1176, 400, 420, 200}},
        {"near the bottom: above the pointer", {300, 850, 0, 0}, {300, 650, 420, 200}},
        {"a pointer off the screen: inside all the same", {1700, 1000, 0, 0}, {1176, 696, 420, 200}},
        {"below the selected words, from their left edge", {120, 300, 90, 18}, {120, 318, 420, 200}},
        {"near the bottom: above the selected words, clear of them", {120, 700, 90, 18}, {120, 500, 420, 200}},
    };
    for (const Case& c : cases) EXPECT_EQ(CorrectionPanelController::placement(c.anchor, size, area), c.frame) << c.name;
}

TEST(CorrectionPanelControllerTest, OnePanelAtATimeAtThePointerAndReplaceClosesIt) {
    FakePasteboard pasteboard;
    OpenCard openCard;
    CorrectionPanelController controller(pasteboard, openCard);
    QStringList replaced;
    controller.show("teh", "the", {issue("teh", {"the"})}, QRect(200, 150, 0, 0), std::nullopt, std::nullopt,
                    [&](const QString& text) { replaced << text; });
    // QPointer turns null if the panel is deleted, so the check after the second show holds
    // whether the first panel was deleted or just hidden.
    QPointer<QWidget> first = controller.window();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QString::fromUtf8("Quillmore \u2014 selection check"));

    controller.show("a apple", "an apple", {issue("a apple", {"an apple"})}, QRect(640, 700, 0, 0), std::nullopt,
                    std::nullopt,
                    [&](const QString& text) { replaced << text; });
    QWidget* second = controller.window();
    ASSERT_NE(second, first.data());
    EXPECT_TRUE(!first || !first->isVisible()) << "the first panel goes at once";
    EXPECT_TRUE(second->isVisible());
    // At (640, 700) a panel below and right of the pointer would run off the screen's right and
    // bottom edges: it opens above the pointer, 4 pixels inside the right edge.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The placement check below expects the panel above the pointer, which means something only
    // when the space below is too small. A taller screen or a shorter panel stops the test here.
    ASSERT_GT(700 + second->height(), screen.y() + screen.height()) << "no room below the pointer";
    // The window system may apply the position after show returns, so the event loop runs until it
    // fits. x + width is used because QRect::right() is one less than that sum.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QRect at = second->geometry();
        return at.x() + at.width() == screen.x() + screen.width() - 4 && at.y() + at.height() == 700;
    })) << qPrintable(QString("%1,%2 %3x%4").arg(second->x()).arg(second->y()).arg(second->width()).arg(second->height()));
    EXPECT_EQ(second->windowFlags() & (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
              Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
        << "a card like the others, without a title bar";
    EXPECT_GE(second->height(), 100) << "sized to its content";

    StickerButton* replace = button(*second, "Replace selection");
    ASSERT_NE(replace, nullptr);
    replace->click();
    // The text is passed on within the click itself, while hiding may need the event loop, hence
    // the wait that follows.
    EXPECT_EQ(replaced, QStringList{"an apple"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !second->isVisible(); }));
    EXPECT_EQ(controller.window(), second) << "kept, hidden, until the next show";
}

}  // namespace
}  // namespace quillmore

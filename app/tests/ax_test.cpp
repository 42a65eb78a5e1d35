// The access layer against fake fields: which fields are checked, the verified selection, the
// selection with its line breaks, the rectangles of ranges, and the coordinate flip.
#include "fields/AX.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/ManualTime.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

// Fixture for one application whose fields exist only in memory. The access layer and the fake
// service share one manual clock, so timeouts and cache ages are measured without waiting. Members
// are built in the order they are declared: the clock must stand before the service that takes its
// address, and the service before the layer and the application made from it.
class AXTest : public ::testing::Test {
protected:
    ManualTime time;
    FakeAccessibility service{&time};
    // The function stands for the first screen's height: 800 is the number the coordinate flip
    // subtracts from.
    AX ax{service, time, [] { return 800.0; }};
    AccessibleElement app = service.addApplication(42, ":1.42");

    AccessibleElement field(FakeField f) { return service.addField(app, std::move(f)); }
    AccessibleElement field(const QString& text) {
        FakeField f;
        f.text = text;
        return field(f);
    }
};

TEST_F(AXTest, OnlyReadableTextFieldsAreCheckable) {
    struct Case {
        const char* name;
        AccessibleRole role;
        std::optional<QString> text;
        bool editable;
        bool checkable;
    };
    // The role decides first: a password is refused even when it is readable and editable. Text
    // roles need no editable flag, and an empty string still counts as readable, unlike no text at
    // all. For the role "other", being editable tips the answer.
    const Case cases[] = {
        {"text area", AccessibleRole::textArea, "words", false, true},
        {"text field", AccessibleRole::textField, "", false, true},
        {"combo box", AccessibleRole::comboBox, "words", false, true},
        {"password, even when readable", AccessibleRole::password, "secret", true, false},
        {"text area that cannot be read", AccessibleRole::textArea, std::nullopt, true, false},
        {"another role, editable", AccessibleRole::other, "words", true, true},
        {"another role, not editable", AccessibleRole::other, "words", false, false},
        {"static text", AccessibleRole::staticText, "words", false, false},
    };
    for (const Case& c : cases) {
        FakeField f;
        f.role = c.role;
        f.text = c.text;
        f.editable = c.editable;
        EXPECT_EQ(ax.isCheckableText(field(f)), c.checkable) << c.name;
    }
}

// Two line breaks stand before "hello", and each counts one unit more in the field than in the
// string, so offset 5 becomes 5 + 2 = 7.
TEST_F(AXTest, SelectFindsTheWordsWhereTheFieldCountsLineBreaksTwice) {
    FakeField f;
    f.text = "x\nab\nhello";  // "hello" at 5; the field counts it at 7
    f.lineBreakUnits = 2;
    f.selection = {0, 0};
    const AccessibleElement e = field(f);

    EXPECT_EQ(ax.select(e, {5, 5}, "hello", *f.text, 0), (TextRange{7, 5}));
    EXPECT_EQ(service.field(e).selection, (TextRange{7, 5}));
    EXPECT_EQ(service.calls("setSelectedRange"), 1) << "the first pass only reads";

    // The search above has already read ranges; without the reset its reads would count against
    // the single one expected with the hint.
    service.resetCalls();
    EXPECT_EQ(ax.select(e, {5, 5}, "hello", *f.text, 2), (TextRange{7, 5}));
    EXPECT_EQ(service.calls("text"), 1) << "the learned shift matches at once";
}

TEST_F(AXTest, SelectCases) {
    // The result and the selection left behind are checked separately, since a search that finds
    // nothing must also leave the user's selection where it was.
    struct Case {
        const char* name;
        bool answersText;
        bool answersSelectedText;
        QString text;
        TextRange range;
        QString expected;
        qint64 hint;
        std::optional<TextRange> result;
        TextRange selectionAfter;
    };
    // Hints shift the start of the range: 3 - 7 is held at 0, and 8 + 5 at the text's length, 10.
    // With words to find, a shifted range that would not fit is skipped instead: 5 + 3 with length
    // 5 ends at 13, past 10, so the unshifted 5 is selected. In "ab some" (7 units) 2 + 1 fits
    // exactly, while 3 + 1 would end at 8. In the last case the range keeps its 5 units although
    // the expected word has 4.
    const Case cases[] = {
        {"empty expected text: moved by the hint, clamped, nothing read", true, true, "some words", {3, 0}, "", -7,
         TextRange{0, 0}, {0, 0}},
        {"other words at every candidate: none, selection untouched", true, true, "some words", {0, 4}, "nope", 0,
         std::nullopt, {9, 1}},
        {"empty expected text: a hint past the end stops at the end", true, true, "some words", {8, 0}, "", 5,
         TextRange{10, 0}, {10, 0}},
        {"no range text, no selected text: the requested range, the first candidate within the text selected",
         false, false, "some words", {5, 5}, "words", 3, TextRange{5, 5}, {5, 5}},
        {"no range text: each candidate selected and read back", false, true, "ab some", {2, 4}, "some", 1,
         TextRange{3, 4}, {3, 4}},
        {"no range text: a learned shift past the end is not tried", false, true, "ab some", {3, 4}, "some", 1,
         TextRange{3, 4}, {3, 4}},
        {"composed and decomposed letters are the same words", true, true, QString("cafe\u0301 ok"), {0, 5},
         QString("caf\u00e9"), 0, TextRange{0, 5}, {0, 5}},
    };
    for (const Case& c : cases) {
        FakeField f;
        f.text = c.text;
        f.answersText = c.answersText;
        f.answersSelectedText = c.answersSelectedText;
        f.selection = {9, 1};
        const AccessibleElement e = field(f);
        service.resetCalls();
        EXPECT_EQ(ax.select(e, c.range, c.expected, c.text, c.hint), c.result) << c.name;
        EXPECT_EQ(service.field(e).selection, c.selectionAfter) << c.name;
        EXPECT_EQ(service.selectionsPastTheEnd, 0) << c.name;
        // Cleared by hand so that one failing case is not reported again by those after it.
        service.selectionsPastTheEnd = 0;
        if (c.expected.isEmpty()) {
            EXPECT_EQ(service.calls("text") + service.calls("selectedText"), 0) << c.name;
        }
    }
}

// Sixty lines of 5 units put "word" at 300 with sixty breaks before it, so there are many shifts
// to try, and each read of a hung application can cost a full timeout.
TEST_F(AXTest, SelectGivesUpOnAHungApplicationWithinItsBudget) {
    FakeField f;
    f.text = QString("line\n").repeated(60) + "word";
    const AccessibleElement e = field(f);
    service.hung = true;
    const qint64 before = time.steadyMs();
    EXPECT_EQ(ax.select(e, {300, 4}, "word", *f.text, 0), std::nullopt);
    // One timeout is allowed on top of the budget: a call begun just before the budget ends may
    // still have to run out.
    EXPECT_LE(time.steadyMs() - before, AX::kSelectBudgetMs + AX::kTimeout.count());
    EXPECT_LE(service.calls("text"), 5) << "not 82 timeouts";
}

TEST_F(AXTest, LocateIgnoresLineBreaksAndPicksTheNearestMatch) {
    struct Case {
        const char* name;
        QString needle;
        QString haystack;
        std::optional<qint64> hint;
        std::optional<AX::Located> result;
    };
    // The match is returned as it stands in the haystack, with the breaks the needle lacks. "cat"
    // stands at 0 and 8: hint 7 is nearer to 8, hint 4 is equally far from both and the earlier
    // one wins. A needle of breaks alone leaves nothing to look for.
    const Case cases[] = {
        {"only line breaks", "\n\r\n", "a\nb", std::nullopt, std::nullopt},
        {"flattened selection", "ab", "a\nb", std::nullopt, AX::Located{"a\nb", 0}},
        {"twice, no hint: the first", "cat", "cat and cat", std::nullopt, AX::Located{"cat", 0}},
        {"twice, hint near the second", "cat", "cat and cat", 7, AX::Located{"cat", 8}},
        {"twice, hint halfway: the first", "cat", "cat and cat", 4, AX::Located{"cat", 0}},
        {"attachment inside the match is kept", "ab", QString("a\uFFFCb"), std::nullopt,
         AX::Located{QString("a\uFFFCb"), 0}},
        {"absent", "dog", "cat", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AX::locate(c.needle, c.haystack, c.hint), c.result) << c.name;
}

TEST_F(AXTest, ListMarkers) {
    struct Case {
        QString text;
        QString marker;
    };
    // A marker counts only if it reaches from its line's start, indentation left out, right up to
    // the offset, with its space: "1." lacks the space, and in "12. item" a word follows.
    const Case cases[] = {
        {"  2) ", "2) "},
        {QString("\u2022 "), QString("\u2022 ")},
        {"first\n- ", "- "},
        {"1234. ", ""},
        {"1.", ""},
        {"text\n", ""},
        {"12. item", ""},
    };
    // The added "more" stands behind the offset and must not affect the answer.
    for (const Case& c : cases) EXPECT_EQ(AX::listMarker(c.text.size(), c.text + "more"), c.marker) << c.text.toStdString();
}

// "first" starts at 10, just behind "1. ", and 12 units reach the end of "second". The field hands
// the selection back without its break, which therefore has to come from the field's own text.
TEST_F(AXTest, SelectionKeepsTheFieldsLineBreaksAndItsListMarker) {
    FakeField f;
    f.text = "Notes:\n1. first\nsecond";
    f.selection = {10, 12};
    f.flattensSelection = true;
    const AccessibleElement e = field(f);
    EXPECT_EQ(ax.selectionWithBreaks(e), (AX::Selection{"first\nsecond", "1. "}));

    service.field(e).flattensSelection = false;
    service.field(e).selection = {7, 8};
    EXPECT_EQ(ax.selectionWithBreaks(e), (AX::Selection{"1. first", ""})) << "no line break selected, no marker";

    service.field(e).text = "one line only";
    service.field(e).selection = {4, 4};
    EXPECT_EQ(ax.selectionWithBreaks(e), (AX::Selection{"line", ""}));
    // The range and the whole text can still be read here, yet without the selected text there is
    // no answer.
    service.field(e).answersSelectedText = false;
    EXPECT_EQ(ax.selectionWithBreaks(e), std::nullopt);
}

TEST_F(AXTest, RunBoundsFromTheFieldsTextPieces) {
    FakeField web;
    web.text = "Hello brave world";
    // Without positions of its own the field cannot measure a range, so the rectangle must come
    // from its children.
    web.hasPositions = false;
    const AccessibleElement e = field(web);
    FakeField hello;
    hello.role = AccessibleRole::staticText;
    hello.text = "Hello ";
    hello.frame = QRectF(100, 100, 48, 16);
    // This piece's text is nowhere in the field. It must be passed over without disturbing where
    // the next piece is found.
    FakeField missing = hello;
    missing.text = "absent";
    FakeField rest = hello;
    rest.text = "brave world";
    rest.frame = QRectF(100, 120, 88, 16);
    const AccessibleElement a = field(hello);
    const AccessibleElement skipped = field(missing);
    const AccessibleElement b = field(rest);
    // A container without text: the second piece is reached only by walking down through it.
    FakeField group;
    group.role = AccessibleRole::other;
    group.text = std::nullopt;
    group.children = {b};
    const AccessibleElement g = field(group);
    service.field(e).children = {a, skipped, g};

    service.resetCalls();
    EXPECT_EQ(ax.runBounds({0, 0}, e), std::nullopt);
    EXPECT_EQ(service.calls("value"), 0) << "an empty range reads nothing";

    // "o brave": the end of the first piece (its own line) and the start of the second.
    const auto rect = ax.runBounds({4, 7}, e);
    ASSERT_TRUE(rect);
    const QRectF o = FakeAccessibility::unitRect(service.field(a), 4);
    const QRectF brave = FakeAccessibility::unitRect(service.field(b), 4);
    // Units are 8 wide. Unit 4 of the second piece is the "e" of "brave", so 32 to its left is the
    // "b"; the 8 added on the right is the space after "o". The union takes its left, top and
    // right from these edges and its bottom from the second line.
    EXPECT_EQ(*rect, QRectF(QPointF(brave.left() - 32, o.top()), QPointF(o.right() + 8, brave.bottom())));

    const int walks = service.calls("children");
    // A different range on purpose: the walk is kept for the field and its text, not for the range
    // asked.
    ax.runBounds({0, 3}, e);
    EXPECT_EQ(service.calls("children"), walks) << "the same field and text within 0.5 s";
    // The clock moves by exactly the cache's age limit, so a walk of that age already counts as
    // old.
    time.advance(AX::kRunCacheMs);
    ax.runBounds({0, 3}, e);
    EXPECT_GT(service.calls("children"), walks) << "an old walk is made again";
    const int later = service.calls("children");
    service.field(e).text = "Hello brave world!";
    ax.runBounds({0, 3}, e);
    EXPECT_GT(service.calls("children"), later) << "a changed text walks again";
}

TEST_F(AXTest, OwnBoundsRejectsBadRectanglesAndBoundsFallsBackToRuns) {
    FakeField f;
    f.text = "word";
    f.negativeExtents = true;
    const AccessibleElement e = field(f);
    EXPECT_EQ(ax.ownBounds({0, 2}, e), std::nullopt);
    service.field(e).negativeExtents = false;
    EXPECT_EQ(ax.ownBounds({0, 2}, e), QRectF(104, 104, 16, 16));
    service.field(e).hasPositions = false;
    EXPECT_EQ(ax.bounds({0, 2}, e), std::nullopt) << "no runs either";
}

// The flip measures from the other edge of the screen: 800 - (100 + 20) = 680, and doing it twice
// gives the first rectangle back. With a height of 0 the same sum gives -120.
TEST_F(AXTest, CoordinatesFlipAtTheFirstScreensHeight) {
    EXPECT_EQ(ax.toCocoa(QRectF(10, 100, 50, 20)), QRectF(10, 680, 50, 20));
    EXPECT_EQ(ax.fromCocoa(ax.toCocoa(QRectF(10, 100, 50, 20))), QRectF(10, 100, 50, 20));
    AX noScreen(service, time, [] { return 0.0; });
    EXPECT_EQ(noScreen.toCocoa(QRectF(10, 100, 50, 20)).y(), -120);
}

// The editor comes first because the flag, once set by the browser, would hide whether the editor
// had set it too.
TEST_F(AXTest, ChromiumBrowsersAlsoGetScreenReaderSupport) {
    service.enabled = false;
    ax.enableAccessibilityTree(QString("org.gnome.TextEditor"));
    EXPECT_TRUE(service.enabled);
    EXPECT_FALSE(service.screenReaderSupport);
    ax.enableAccessibilityTree(QString("google-chrome"));
    EXPECT_TRUE(service.screenReaderSupport);
}

}  // namespace
}  // namespace quillmore

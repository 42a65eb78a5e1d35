// The small texts made from a field's text and its issues, the issues that fit a text, and
// reading the selection of the application in front: its accessible selection, PRIMARY, or a
// synthetic copy that leaves the clipboard as it was.
#include "checking/IssueText.h"
#include "support/CheckingFakes.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

using testing::issueAt;

// Builds an issue by hand, so the offsets have to match the text the test passes along; nothing
// here compares `original` with that text. The category gets the same string as the kind.
Issue at(qint64 start, qint64 end, const QString& original, QStringList suggestions, const QString& kind = "grammar") {
    Issue issue;
    issue.start = start;
    issue.end = end;
    issue.original = original;
    issue.suggestions = suggestions;
    issue.kind = kind;
    issue.category = kind;
    return issue;
}

TEST(SentenceContext, SessionKeyAndApply) {
    // The key joins the original, the kind and the first suggestion with bars. The second
    // suggestion "ten" leaves no trace, and an issue without suggestions keeps the last bar with
    // nothing after it.
    EXPECT_EQ(IssueText::sessionKey(at(0, 3, "teh", {"the", "ten"}, "spelling")), "teh|spelling|the");
    EXPECT_EQ(IssueText::sessionKey(at(0, 3, "teh", {}, "spelling")), "teh|spelling|");

    const QString text = "teh quikk fox";
    struct Case {
        const char* name;
        QList<Issue> issues;
        QString result;
    };
    // Replacing from the end keeps the earlier offsets valid: 4..9 is changed before 0..3. In the
    // overlapping case 6..8 starts later, so "ik" becomes "I" and 4..9, which overlaps it, is
    // dropped. The text has 13 units, so 10..20 does not fit and is skipped without ending the
    // loop.
    const Case cases[] = {
        {"both, the later first", {at(0, 3, "teh", {"the"}), at(4, 9, "quikk", {"quick"})}, "the quick fox"},
        {"overlapping: the one met first from the end", {at(4, 9, "quikk", {"quick"}), at(6, 8, "ik", {"I"})}, "teh quIk fox"},
        {"no suggestion changes nothing", {at(0, 3, "teh", {})}, text},
        {"past the end skipped, the next still tried", {at(10, 20, "fox", {"dog"}), at(0, 3, "teh", {"the"})}, "the quikk fox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IssueText::apply(c.issues, text), c.result);
    }
}

TEST(SentenceContext, TheWordsAroundARangeInItsSentence) {
    const QString three = "First one here. He go to school. Last one.";
    // "word " is 5 units, so 200 of them put "teh" at offset 1000, the start used in the case
    // below.
    const QString longSentence = QString("word ").repeated(200) + "teh " + QString("word ").repeated(200);
    const QString lines = "Dear Sam,\nthanks for teh letter";
    // An emoji (two UTF-16 units) across each edge of the 200-unit reach.
    const QString emoji = QString::fromUtf8("\U0001F600");
    // "teh" starts at 2 + 199 = 201 and ends at 204. A reach of 200 units would begin at offset 1
    // and end at 404, both between the two halves of an emoji, so each side has to stop at 199
    // units.
    const QString pairs = emoji + QString("x").repeated(199) + "teh" + QString("x").repeated(199) + emoji;
    struct Case {
        const char* name;
        QString text;
        TextRange range;
        bool previous;
        QString before;
        QString after;
    };
    // A range is a start and a length: {19, 2} is "go" in the second sentence. In the long
    // sentence 200 units are 40 times "word " before the range; after it they are a space, 39
    // times "word " and a last "word", 1 + 195 + 4. A range that does not lie within the text
    // gives two empty sides, not a shortened context.
    const Case cases[] = {
        {"the middle sentence", three, {19, 2}, false, "He ", " to school."},
        {"with the sentence before", three, {19, 2}, true, "First one here. He ", " to school."},
        {"one long sentence: 200 units each way", longSentence, {1000, 3}, false, QString("word ").repeated(40),
         " " + QString("word ").repeated(39) + "word"},
        {"the line before is cut off", lines, {21, 3}, false, "thanks for ", " letter"},
        {"an emoji at the reach's edge is left out whole", pairs, {201, 3}, false, QString("x").repeated(199),
         QString("x").repeated(199)},
        {"a range past the end", three, {40, 10}, false, "", ""},
        {"a range without a place", three, {-1, 2}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FeedbackContext got = IssueText::sentenceContext(c.text, c.range, c.previous);
        EXPECT_EQ(got.before, c.before);
        EXPECT_EQ(got.after, c.after);
    }
}

TEST(SentenceContext, AFixIsSeenInItsOtherwiseCorrectedSentence) {
    const QString text = "He go to school and he are happy.";
    const Issue go = at(3, 5, "go", {"goes"});
    const Issue are = at(23, 26, "are", {"is"});
    // Differs from `are` in its kind alone, the category stays "grammar", so the kind decides
    // whether a neighbour is corrected.
    Issue logic = are;
    logic.kind = "logic";
    const Issue bare = at(23, 26, "are", {});
    struct Case {
        const char* name;
        QList<Issue> others;
        QString after;
    };
    const Case cases[] = {
        {"the other mistake corrected", {go, are}, " to school and he is happy."},
        {"a logic finding is left", {go, logic}, " to school and he are happy."},
        {"one without suggestion is left", {go, bare}, " to school and he are happy."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `go` is also in the list of others but is not applied to itself: the context holds what
        // stands around the mistake, not its fix.
        const FeedbackContext got = IssueText::practiceContext(go, text, c.others);
        EXPECT_EQ(got.before, "He ");
        EXPECT_EQ(got.after, c.after);
    }
    // A fix after the other one: its place moves with the correction before it.
    const FeedbackContext later = IssueText::practiceContext(are, text, {go, are});
    // "goes" is two units longer than "go", so "are" moves from 23 to 25 in the corrected
    // sentence. Cutting at the old offset would split the text two units too early.
    EXPECT_EQ(later.before, "He goes to school and he ");
    EXPECT_EQ(later.after, " happy.");
}

TEST(SentenceContext, IssuesTheEngineGetsWrongAreDropped) {
    // The emoji takes units 3 and 4, so "wrods" lies at 6..11. Offset 4 is inside the pair, and a
    // replacement that starts or ends there would leave half a character.
    const QString text = QString("Ok 😀 wrods here");
    Issue good = issueAt(text, "wrods");
    Issue backwards = good;
    backwards.start = good.end;
    backwards.end = good.start;
    Issue pastTheEnd = good;
    pastTheEnd.end = text.size() + 3;
    Issue negative = good;
    negative.start = -1;
    Issue inPair = good;
    inPair.start = 4;  // between the two halves of the emoji
    inPair.end = 6;
    Issue endInPair = good;
    endInPair.start = 3;
    endInPair.end = 4;
    EXPECT_EQ(IssueText::soundIssues({good, backwards, pastTheEnd, negative, inPair, endInPair}, text),
              (QList<Issue>{good}));
}


class ReadSelectionTest : public testing::CoordinatorHarness {
protected:
    // The outer optional tells whether the callback came, the inner one is its answer, so an
    // answer of "no selection" still counts as a call. The fake clock is moved by the whole copy
    // wait, which lets a read that fell back to a synthetic copy finish without real waiting.
    std::optional<QString> read() {
        std::optional<std::optional<QString>> got;
        coordinator->selectionReader().readText([&](std::optional<QString> text) { got = text; });
        time.advance(SelectionReader::kCopyWait.count());
        EXPECT_TRUE(got.has_value()) << "the callback runs once";
        return got.value_or(std::nullopt);
    }
};

TEST_F(ReadSelectionTest, TheAccessibleSelectionWithItsLineBreaks) {
    focusField("one\ntwo three");
    service.field(field).selection = {0, 7};
    EXPECT_EQ(read(), "one\ntwo");
    // The accessible selection answered, so no copy shortcut was posted to the application.
    EXPECT_TRUE(keys.presses.isEmpty());
}

TEST_F(ReadSelectionTest, PrimaryOnlyWhenTheFrontApplicationOwnsIt) {
    focusField("nothing selected");
    pasteboard.primary = "selected in the front app";
    // PRIMARY belongs to whichever application selected last, so its owner's process is compared
    // with the one in front; 700 matches here.
    pasteboard.primaryPid = 700;
    EXPECT_EQ(read(), "selected in the front app");
    EXPECT_TRUE(keys.presses.isEmpty());

    pasteboard.primaryPid = 999;  // selected earlier in another application
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_EQ(keys.presses.size(), 1) << "a copy was tried instead";
}

TEST_F(ReadSelectionTest, ASyntheticCopyLeavesTheClipboardAsItWas) {
    focusField("nothing selected");
    // Two formats, one of them binary, so putting back just the text would fail the comparison
    // below.
    pasteboard.content = {{"text/plain", "mine"}, {"image/png", QByteArray("\x89PNG", 4)}};
    const auto mine = pasteboard.content;
    // Plays the application in front: it puts its selection on the clipboard when it gets the copy
    // shortcut and ignores other presses.
    keys.onPress = [this](const FakeKeys::Press& press) {
        if (press.key == SyntheticKeys::kKeyC && press.flags == SyntheticKeys::kCommandFlag)
            pasteboard.copyBy("  copied\nwords ");
    };
    EXPECT_EQ(read(), "  copied\nwords ") << "as copied, not trimmed";
    EXPECT_EQ(pasteboard.content, mine);

    keys.onPress = [](const FakeKeys::Press&) {};  // nothing selected: the copy changes nothing
    // The clipboard still holds "mine" here. Without noticing that the copy changed nothing, the
    // reader would hand out the user's own clipboard as the selection.
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_EQ(pasteboard.content, mine);
}

TEST_F(ReadSelectionTest, PasswordFieldsAndNeverCheckedApplicationsGiveNothing) {
    struct Case {
        const char* name;
        AccessibleRole role;
        QString app;
    };
    const Case cases[] = {
        {"a password field", AccessibleRole::password, kApp},
        {"a terminal", AccessibleRole::textArea, "xterm"},
        {"a window that names no application", AccessibleRole::textArea, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes outlive a case, so presses and beeps of the one before would be counted again.
        keys.presses.clear();
        beep.beeps = 0;
        service.field(field).role = c.role;
        focusField("secret words here");
        service.field(field).selection = {0, 6};
        workspace.frontmost =
            c.app.isEmpty() ? std::nullopt : std::optional(RunningApplication{c.app, "App", 700});
        // The field does have a selection, "secret" at {0, 6}, so the empty answer comes from the
        // refusal and not from a lack of text.
        EXPECT_EQ(read(), std::nullopt);
        EXPECT_TRUE(keys.presses.isEmpty()) << "nothing is posted";
        EXPECT_EQ(beep.beeps, 0) << "the caller beeps, once";
    }
}

}  // namespace
}  // namespace quillmore

// Accepted fixes held until they have stood, on a manual clock: when each is reported, how a fix
// over an earlier one chains, Undo by the step the row holds or by the editor's own undo, and
// elements that change.
#include "checking/PendingFixes.h"
#include "platform/fake/ManualTime.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

// "go" starts at 3 and "are" at 23. Once "go" has become "goes", "are" starts at 25, which is why
// later offsets are given against the changed text.
const QString kText = "He go to school and he are happy.";

// The end is exclusive and comes from the original's length: "go" at 3 gives 3 to 5. The fix is
// the only suggestion.
Issue at(qint64 start, const QString& original, const QString& fix) {
    Issue issue;
    issue.start = start;
    issue.end = start + original.size();
    issue.original = original;
    issue.suggestions = {fix};
    issue.kind = "grammar";
    issue.category = "agreement";
    return issue;
}

class PendingFixesTest : public ::testing::Test {
protected:
    // Flattens both report types into one shape. For a single, before and after are the words
    // around the fix; for a chain they are the whole text before its first step and after its
    // last.
    struct Reported {
        QString kind;
        QStringList fixes;  // original>replacement
        QString before;
        QString after;
        QString app;
    };
    // One manual clock serves both time parameters, so nothing falls due until a test advances it.
    // The first callback records reports, the second answers what a field holds now.
    PendingFixes fixes{time, time, [this](const std::variant<PendingFixes::Single, PendingFixes::Chain>& r,
                                          const QString& app) {
                           if (const auto* one = std::get_if<PendingFixes::Single>(&r)) {
                               reported.append({"single", {one->issue.original + ">" + one->replacement},
                                                one->context.before, one->context.after, app});
                           } else {
                               const auto& chain = std::get<PendingFixes::Chain>(r);
                               QStringList list;
                               for (const ChainFix& f : chain.fixes) list << f.issue.original + ">" + f.replacement;
                               reported.append({"chain", list, chain.before, chain.after, app});
                           }
                       },
                       [this](const AccessibleElement& element) { return textOf(element); }};
    // What the fake fields hold now; a field not listed cannot be read.
    std::optional<QString> textOf(const AccessibleElement& element) const {
        for (const auto& [e, text] : texts)
            if (e == element) return text;
        // No value means unreadable, which is different from an empty field: an unreadable field
        // does not cause its fixes to be dropped.
        return std::nullopt;
    }
    // Adds the fix without confirming it, so the caller decides when to confirm or undo. The pair
    // {3, 2} is the start and length of the replaced words in the text before the fix.
    PendingFix addGo(const std::optional<AccessibleElement>& in = std::nullopt) {
        return fixes.add(at(3, "go", "goes"), "goes", {3, 2}, kText, {"He ", " to school and he are happy."},
                         in.value_or(field), "app");
    }

    ManualTime time;
    AccessibleElement field{":1.7", "/field"};
    AccessibleElement other{":1.7", "/other"};
    QList<Reported> reported;
    QList<std::pair<AccessibleElement, QString>> texts;
};

TEST_F(PendingFixesTest, AConfirmedFixIsReportedAfter120SecondsOrAtAFocusChange) {
    fixes.fieldChanged(field, "app", kText);
    addGo().confirm();
    // One millisecond short of the limit. The next advance(1) reaches it and the report arrives
    // from the clock alone, with no flush() call.
    time.advance(PendingFixes::kFlushAfterMs - 1);
    EXPECT_TRUE(reported.isEmpty()) << "still in the field, not yet due";
    time.advance(1);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].kind, "single");
    EXPECT_EQ(reported[0].before, "He ");

    reported.clear();
    addGo().confirm();
    // Far below the limit, so only the focus change can explain the report that follows.
    time.advance(10'000);
    fixes.fieldChanged(other, "app", "another field");
    EXPECT_EQ(reported.size(), 1) << "reported when the user moved on";
}

TEST_F(PendingFixesTest, AnUnconfirmedFixWaitsForItsConfirmation) {
    fixes.fieldChanged(field, "app", kText);
    const PendingFix fix = addGo();
    fixes.fieldChanged(other, "app", "another field");
    // Neither leaving the field nor a forced flush reports a fix that is still unconfirmed.
    fixes.flush(true);
    EXPECT_TRUE(reported.isEmpty()) << "its Undo is still offered";
    // With the field already left, confirm() reports at once; no clock step or further flush is
    // needed.
    fix.confirm();
    EXPECT_EQ(reported.size(), 1) << "the user has left: the confirmation reports it";
}

TEST_F(PendingFixesTest, AFixOverAnEarlierOneChains) {
    testing::LogReader log;
    fixes.fieldChanged(field, "app", kText);
    const PendingFix first = addGo();
    const QString afterFirst = "He goes to school and he are happy.";
    // The range {3, 4} covers the "goes" that the first fix wrote, so the two join into one chain.
    // The "are" fix at 25 touches none of that text and becomes an entry of its own, hence two
    // entries for three fixes.
    const PendingFix second = fixes.add(at(3, "goes", "went"), "went", {3, 4}, afterFirst,
                                        {"He ", " to school and he are happy."}, field, "app");
    const PendingFix elsewhere = fixes.add(at(25, "are", "is"), "is", {25, 3}, afterFirst, {"He goes to school and he ", " happy."},
                                           field, "app");
    EXPECT_EQ(log.count("chained fix: 2 fixes"), 1);
    EXPECT_TRUE(log.lines().filter("goes").isEmpty()) << "the user's words are never logged";
    EXPECT_EQ(fixes.entryCount(), 2) << "a fix elsewhere does not chain";
    first.confirm();
    second.confirm();
    elsewhere.confirm();
    // The field still has focus and the clock has not moved, so the confirmed fixes would go on
    // waiting without the forced flush.
    fixes.flush(true);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[0].kind, "chain");
    EXPECT_EQ(reported[0].fixes, (QStringList{"go>goes", "goes>went"}));
    EXPECT_EQ(reported[0].before, kText);
    // The chain's after text has its own steps applied and nothing else: "are" is still there,
    // although the separate fix for it was accepted before the flush.
    EXPECT_EQ(reported[0].after, "He went to school and he are happy.");
    EXPECT_EQ(reported[1].kind, "single");
}

TEST_F(PendingFixesTest, UndoForgetsTheStepTheRowHolds) {
    struct Case {
        const char* name;
        int undone;  // 0: the first step, 1: the second
        QStringList reported;
    };
    // The second step was written over the first one's text, so it cannot stand once the first is
    // undone. Undoing the second leaves a plain single, not a chain of one.
    const Case cases[] = {
        {"the second of a chain: the first stands alone", 1, {"single"}},
        {"the first of a chain: the whole chain goes", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new queue for each case, so nothing carries over. Its reader returns no value, so the
        // reports depend on undo alone and not on what a field holds.
        PendingFixes queue(
            time, time,
            [&](const auto& r, const QString&) {
                reported.append({std::holds_alternative<PendingFixes::Single>(r) ? "single" : "chain", {}, {}, {}, {}});
            },
            [](const AccessibleElement&) { return std::nullopt; });
        reported.clear();
        const PendingFix first = queue.add(at(3, "go", "goes"), "goes", {3, 2}, kText, {}, field, "app");
        const PendingFix second =
            queue.add(at(3, "goes", "went"), "went", {3, 4}, "He goes to school", {}, field, "app");
        queue.undo(c.undone == 0 ? first.step : second.step);
        // Both steps are confirmed even though at least one has been undone: confirming must not
        // bring an undone step back.
        first.confirm();
        second.confirm();
        queue.flush(true);
        QStringList kinds;
        for (const Reported& r : reported) kinds << r.kind;
        EXPECT_EQ(kinds, c.reported);
    }
}

// The editor's own undo takes the written text out of the field; what the field holds when the
// fixes are due decides what is reported, the last step of a chain going first.
TEST_F(PendingFixesTest, AFixTheFieldNoLongerHoldsIsForgotten) {
    struct Case {
        const char* name;
        std::optional<QString> fieldNow;
        bool chained;
        QStringList reported;  // original>replacement of each report
    };
    // The written words are looked for in the current text, not at their old offset: in "Today he
    // goes" they have moved from 3 to 9 and still count. For a chain the last step is tried first:
    // without "went" it drops to go>goes, and if "goes" is missing too, nothing is reported.
    const Case cases[] = {
        {"taken back with Ctrl+Z", kText, false, {}},
        {"still there with more typed around it", "Today he goes to school and he are happy!", false, {"go>goes"}},
        {"a field that cannot be read", std::nullopt, false, {"go>goes"}},
        {"the last of a chain taken back", "He goes to school and he are happy.", true, {"go>goes"}},
        {"a whole chain taken back", kText, true, {}},
        {"a chain that stands", "He went to school and he are happy.", true, {"go>goes,goes>went"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        texts.clear();
        fixes.fieldChanged(field, "app", kText);
        addGo().confirm();
        if (c.chained)
            fixes.add(at(3, "goes", "went"), "went", {3, 4}, "He goes to school and he are happy.",
                      {"He ", " to school and he are happy."}, field, "app")
                .confirm();
        // Set before the clock moves, because reaching the limit makes the fixes due and their
        // field is read then. Leaving the list empty stands for the unreadable field.
        if (c.fieldNow) texts.append({field, *c.fieldNow});
        time.advance(PendingFixes::kFlushAfterMs);
        fixes.flush(false);
        QStringList shown;
        for (const Reported& r : reported) shown << r.fixes.join(',');
        EXPECT_EQ(shown, c.reported);
        // Forgotten fixes leave the queue just as reported ones do. The cases share one queue, so
        // a leftover entry would also show up in the next case.
        EXPECT_EQ(fixes.entryCount(), 0);
    }
}

TEST_F(PendingFixesTest, TheSameFixMadeTwiceIsUndoneByItsOwnStep) {
    // "go" fixed to "goes", then the same in another field: undoing the second keeps the first.
    const PendingFix standing = addGo();
    const PendingFix again = addGo(other);
    // Both fixes have the same words, offsets and text, and only the element differs. Undo
    // therefore goes by step; matching on the words could remove the wrong one.
    fixes.undo(again.step);
    standing.confirm();
    fixes.flush(true);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].fixes, (QStringList{"go>goes"}));
}

TEST_F(PendingFixesTest, AFieldThatGetsANewElementKeepsItsFixes) {
    fixes.fieldChanged(field, "app", kText);
    addGo().confirm();
    const AccessibleElement renewed{":1.7", "/renewed"};
    // The new element arrives with the same application and a text that already holds the fix, so
    // it counts as the same field and the confirmed fix goes on waiting. The later move to a field
    // with unrelated text is a real departure and reports it.
    fixes.fieldChanged(renewed, "app", "He goes to school and he are happy.");
    EXPECT_TRUE(reported.isEmpty()) << "the fix moved to the new element";
    fixes.fieldChanged(other, "app", "elsewhere");
    EXPECT_EQ(reported.size(), 1);
}

}  // namespace
}  // namespace quillmore

// Accepted fixes held until they have stood, on a manual clock: when each is reported, how a fix
// over an earlier one chains, Undo by the step the row holds, and elements that change.
#include "checking/PendingFixes.h"
#include "platform/fake/ManualTime.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

const QString kText = "He go to school and he are happy.";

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
    struct Reported {
        QString kind;
        QStringList fixes;  // original>replacement
        QString before;
        QString after;
        QString app;
    };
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
                       }};
    PendingFix addGo(const std::optional<AccessibleElement>& in = std::nullopt) {
        return fixes.add(at(3, "go", "goes"), "goes", {3, 2}, kText, {"He ", " to school and he are happy."},
                         in.value_or(field), "app");
    }

    ManualTime time;
    AccessibleElement field{":1.7", "/field"};
    AccessibleElement other{":1.7", "/other"};
    QList<Reported> reported;
};

TEST_F(PendingFixesTest, AConfirmedFixIsReportedAfter120SecondsOrAtAFocusChange) {
    fixes.fieldChanged(field, "app", kText);
    addGo().confirm();
    time.advance(PendingFixes::kFlushAfterMs - 1);
    EXPECT_TRUE(reported.isEmpty()) << "still in the field, not yet due";
    time.advance(1);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].kind, "single");
    EXPECT_EQ(reported[0].before, "He ");

    reported.clear();
    addGo().confirm();
    time.advance(10'000);
    fixes.fieldChanged(other, "app", "another field");
    EXPECT_EQ(reported.size(), 1) << "reported when the user moved on";
}

TEST_F(PendingFixesTest, AnUnconfirmedFixWaitsForItsConfirmation) {
    fixes.fieldChanged(field, "app", kText);
    const PendingFix fix = addGo();
    fixes.fieldChanged(other, "app", "another field");
    fixes.flush(true);
    EXPECT_TRUE(reported.isEmpty()) << "its Undo is still offered";
    fix.confirm();
    EXPECT_EQ(reported.size(), 1) << "the user has left: the confirmation reports it";
}

TEST_F(PendingFixesTest, AFixOverAnEarlierOneChains) {
    testing::LogReader log;
    fixes.fieldChanged(field, "app", kText);
    const PendingFix first = addGo();
    const QString afterFirst = "He goes to school and he are happy.";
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
    fixes.flush(true);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[0].kind, "chain");
    EXPECT_EQ(reported[0].fixes, (QStringList{"go>goes", "goes>went"}));
    EXPECT_EQ(reported[0].before, kText);
    EXPECT_EQ(reported[0].after, "He went to school and he are happy.");
    EXPECT_EQ(reported[1].kind, "single");
}

TEST_F(PendingFixesTest, UndoForgetsTheStepTheRowHolds) {
    struct Case {
        const char* name;
        int undone;  // 0: the first step, 1: the second
        QStringList reported;
    };
    const Case cases[] = {
        {"the second of a chain: the first stands alone", 1, {"single"}},
        {"the first of a chain: the whole chain goes", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PendingFixes queue(time, time, [&](const auto& r, const QString&) {
            reported.append({std::holds_alternative<PendingFixes::Single>(r) ? "single" : "chain", {}, {}, {}, {}});
        });
        reported.clear();
        const PendingFix first = queue.add(at(3, "go", "goes"), "goes", {3, 2}, kText, {}, field, "app");
        const PendingFix second =
            queue.add(at(3, "goes", "went"), "went", {3, 4}, "He goes to school", {}, field, "app");
        queue.undo(c.undone == 0 ? first.step : second.step);
        first.confirm();
        second.confirm();
        queue.flush(true);
        QStringList kinds;
        for (const Reported& r : reported) kinds << r.kind;
        EXPECT_EQ(kinds, c.reported);
    }
}

TEST_F(PendingFixesTest, TheSameFixMadeTwiceIsUndoneByItsOwnStep) {
    // "go" fixed to "goes", then the same in another field: undoing the second keeps the first.
    const PendingFix standing = addGo();
    const PendingFix again = addGo(other);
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
    fixes.fieldChanged(renewed, "app", "He goes to school and he are happy.");
    EXPECT_TRUE(reported.isEmpty()) << "the fix moved to the new element";
    fixes.fieldChanged(other, "app", "elsewhere");
    EXPECT_EQ(reported.size(), 1);
}

}  // namespace
}  // namespace quillmore

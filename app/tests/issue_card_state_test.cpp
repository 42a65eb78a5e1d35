// What checking keeps of the open issue card, on its own: the list the card shows as the field's
// issues change and the user acts on them, and the underline highlighted for its rows.
#include "checking/IssueCardState.h"
#include "support/CheckingFakes.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

using testing::issueAt;

const QString kFieldText = "I recieve teh letter.";

// Each row gets a fresh state, opened as `listsAll` says; only then are the acted issues given to
// it, because opening a card forgets them.
TEST(IssueCardState, TheListFollowsTheFieldsIssues) {
    const Issue recieve = issueAt(kFieldText, "recieve", "spelling", {"receive"});
    const Issue teh = issueAt(kFieldText, "teh", "spelling", {"the"});
    Issue retold = teh;
    retold.message = "Did you mean the?";
    // The letters "eh" lie inside "teh", so `inside` and `teh` are different issues on overlapping
    // words.
    Issue inside = issueAt(kFieldText, "eh", "grammar", {"he"});
    const QString changed = "I recieve the letter.";
    struct Case {
        const char* name;
        bool listsAll;
        QString text;
        QList<Issue> fieldIssues;
        QList<Issue> shown;
        QList<Issue> acted;
        QList<Issue> listed;
    };
    // With `listsAll` false, what was shown is matched to the field's issues by place as well as
    // by equality. In the row with {`inside`, `retold`}, both overlap the shown `teh`, and the
    // earlier one, `inside`, is listed. Two shown issues that lead to the same found one give a
    // single entry.
    const Case cases[] = {
        {"all: the field's issues", true, kFieldText, {recieve, teh}, {recieve}, {}, {recieve, teh}},
        {"all: without those acted on", true, kFieldText, {recieve, teh}, {recieve, teh}, {recieve}, {teh}},
        {"one: still in the field", false, kFieldText, {recieve, teh}, {teh}, {}, {teh}},
        {"one: its words found again with another issue", false, kFieldText, {recieve, retold}, {teh}, {}, {retold}},
        {"one: the first issue on its words", false, kFieldText, {inside, retold}, {teh}, {}, {inside}},
        {"one: its words changed", false, changed, {recieve}, {teh}, {}, {}},
        {"one: acted on", false, kFieldText, {recieve, teh}, {teh}, {teh}, {}},
        {"one: the issue found again was acted on", false, kFieldText, {retold}, {teh}, {retold}, {}},
        {"two on the same words listed once", false, kFieldText, {retold}, {teh, inside}, {}, {retold}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IssueCardState state;
        state.open(c.listsAll);
        for (const Issue& issue : c.acted) state.acted(issue);
        EXPECT_EQ(state.list(CheckedField{std::nullopt, "app", c.text, c.fieldIssues}, c.shown), c.listed);
    }
}

TEST(IssueCardState, AnIssueListedAgainAndANewCard) {
    const Issue teh = issueAt(kFieldText, "teh", "spelling", {"the"});
    const CheckedField field{std::nullopt, "app", kFieldText, {teh}};
    IssueCardState state;
    state.open(true);
    state.acted(teh);
    // The same call lists `teh` again below once it is unacted, so the empty list here comes from
    // the acting alone.
    EXPECT_TRUE(state.list(field, {}).isEmpty());
    state.unacted(teh);
    EXPECT_EQ(state.list(field, {}), (QList<Issue>{teh})) << "its fix failed or was undone";
    state.acted(teh);
    state.open(false);
    EXPECT_FALSE(state.listsAll());
    EXPECT_EQ(state.list(field, {teh}), (QList<Issue>{teh})) << "a new card forgets what was acted on";
}

TEST(IssueCardState, TheHighlightedUnderline) {
    const Issue recieve = issueAt(kFieldText, "recieve");
    const Issue teh = issueAt(kFieldText, "teh");
    IssueCardState state;
    // The state carries over from one call to the next, so the order of the checks below matters.
    const auto highlight = [&](const QList<Issue>& shown) {
        const IssueCardState::Highlight h = state.highlight(shown);
        return std::pair(h.issue, h.focused);
    };
    EXPECT_EQ(highlight({recieve, teh}), std::pair(std::optional<Issue>(), false)) << "two rows, none focused";
    EXPECT_EQ(highlight({teh}), std::pair(std::optional(teh), false)) << "the only row";
    state.focus(teh, true);
    EXPECT_EQ(highlight({recieve, teh}), std::pair(std::optional(teh), true));
    // A row that is left clears the focus only if it holds it. Otherwise a late leave from one row
    // would wipe the highlight just set by entering another.
    state.focus(recieve, false);
    EXPECT_EQ(highlight({recieve, teh}), std::pair(std::optional(teh), true)) << "another row's leaving";
    EXPECT_EQ(highlight({recieve}), std::pair(std::optional(recieve), false)) << "its row gone";
    // Asking for a highlight also changes the state: the call before this one had no `teh` in its
    // list and dropped the focus, so `teh` coming back does not restore it.
    EXPECT_EQ(highlight({recieve, teh}), std::pair(std::optional<Issue>(), false)) << "and forgotten";
    state.focus(teh, true);
    state.hidden();
    EXPECT_EQ(highlight({recieve, teh}), std::pair(std::optional<Issue>(), false)) << "the card hid";
}

}  // namespace
}  // namespace quillmore

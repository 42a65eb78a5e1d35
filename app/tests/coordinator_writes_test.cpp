// Fixes written into the other application's field, on a fake field and clipboard with a manual
// clock: finding the words where they moved to, the paste or delete fallback when the field
// ignores writes (with the user's clipboard put back), the queue of writes, the fixed row's
// commit and Undo, and a fix that counts only once the field shows it.
#include "support/CheckingFakes.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

using testing::issueAt;

TEST(FindingTheWords, WhereTheyStandOrTheNearestOccurrence) {
    struct Case {
        const char* name;
        QString value;
        qint64 start;
        QString expected;
        std::optional<TextRange> found;
    };
    const Case cases[] = {
        {"in place", "I recieve teh letter.", 10, "teh", TextRange{10, 3}},
        {"moved three to the right", "Oh, I recieve teh letter.", 10, "teh", TextRange{14, 3}},
        {"equally far before and after: the earlier", "teh x teh", 3, "teh", TextRange{0, 3}},
        {"the nearer of two", "teh teh xxxxxxx teh", 14, "teh", TextRange{16, 3}},
        {"deleted meanwhile", "I recieve the letter.", 10, "teh", std::nullopt},
        {"an empty text at the start", "I recieve letter.", 10, "", TextRange{10, 0}},
        {"an empty text past the end", "short", 9, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FieldWriter::findWords(c.value, c.start, c.expected, c.expected.size()), c.found);
    }
}

class CoordinatorWritesTest : public testing::CoordinatorHarness {
protected:
    static inline const QString kText = "I recieve teh letter.";

    void SetUp() override {
        CoordinatorHarness::SetUp();
        settings->setDeepChecks(false);
        // A synthetic paste or delete acts on the field's selection, as a real application would.
        keys.onPress = [this](const FakeKeys::Press& press) {
            if (!pasteActs) return;
            FakeField& f = service.field(field);
            QString text = *f.text;
            const TextRange sel = f.selection;
            qint64 caret = sel.location;
            if (press.key == SyntheticKeys::kKeyV && press.flags == SyntheticKeys::kCommandFlag) {
                const QString pasted = pasteboard.text().value_or(QString());
                text.replace(sel.location, sel.length, pasted);
                caret += pasted.size();
            } else if (press.key == SyntheticKeys::kKeyDelete) {
                text.remove(sel.location, sel.length);
            }
            f.text = text;
            f.selection = {caret, 0};
        };
    }
    // The field shows `text` with the rule check's `found` issues, and the card is open on them.
    void checked(const QString& text, const QList<Issue>& found, bool openCard = true) {
        focusField(text);
        time.advance(0);
        ASSERT_FALSE(engine.fast.isEmpty());
        engine.answerFast(found);
        if (openCard) card.show(coordinator->issues(), QRectF(100, 500, 30, 16));
    }
    QString fieldText() { return service.value(field).value_or("<unreadable>"); }

    bool pasteActs = true;
};

TEST_F(CoordinatorWritesTest, AnAcceptedFixIsWrittenAndCountsOnceTheFieldShowsIt) {
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    // The text moved three units to the right since the check.
    service.type(field, "Oh, " + kText);
    card.actions.accept(teh, "the");
    ASSERT_EQ(card.rows.size(), 1);
    EXPECT_TRUE(coordinator->writer().isWriting());
    EXPECT_TRUE(pending.added.isEmpty()) << "nothing counts before the field shows it";

    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(fieldText(), "Oh, I recieve the letter.");
    EXPECT_FALSE(coordinator->writer().isWriting());
    ASSERT_EQ(pending.added.size(), 1);
    EXPECT_EQ(pending.added[0].range, (TextRange{14, 3}));
    EXPECT_EQ(pending.added[0].replacement, "the");
    EXPECT_EQ(pending.added[0].text, "Oh, " + kText);
    EXPECT_EQ(pending.added[0].context.before, "Oh, I recieve ");
    EXPECT_EQ(pending.added[0].context.after, " letter.");
    EXPECT_FALSE(pending.added[0].confirmed) << "the fixed row confirms it";
    EXPECT_FALSE(coordinator->issues().contains(teh));
    EXPECT_TRUE(keys.presses.isEmpty());

    card.expireFirst();
    EXPECT_TRUE(pending.added[0].confirmed);
}

struct KeysCase {
    const char* name;
    QStringList suggestions;
    QString replacement;
    QString result;
    FakeKeys::Press key;
    int snapshots;
};

class IgnoredWrites : public CoordinatorWritesTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(IgnoredWrites, TheFixArrivesByKeysAndTheClipboardComesBack) {
    const KeysCase& c = GetParam();
    testing::LogReader log;
    service.field(field).ignoresWrites = true;
    pasteboard.content = {{"text/plain", "the user's copy"}, {"text/html", "<b>the user's copy</b>"}};
    const auto usersCopy = pasteboard.content;
    const Issue teh = issueAt(kText, "teh", "spelling", c.suggestions);
    checked(kText, {teh});
    card.actions.accept(teh, c.replacement);
    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(log.count("AX replace ignored in org.example.Writer; using paste"), 1);
    EXPECT_EQ(keys.presses, (QList<FakeKeys::Press>{c.key}));
    EXPECT_EQ(fieldText(), c.result);
    time.advance(FieldWriter::kFirstReadBack.count());  // the read-back after a paste
    EXPECT_EQ(pending.added.size(), 1);
    EXPECT_EQ(pasteboard.snapshots, c.snapshots);
    time.advance(FieldWriter::kPasteRestore.count());
    EXPECT_EQ(pasteboard.content, usersCopy) << "the user's clipboard is back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredWrites,
    ::testing::Values(KeysCase{"paste", {"the"}, "the", "I recieve the letter.",
                               {SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag}, 1},
                      KeysCase{"delete", {""}, "", "I recieve  letter.", {SyntheticKeys::kKeyDelete, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the accessibility service can only delete and then insert, the application would record
// a fix as two edits and its Undo would first leave the words removed: the fix goes in as one
// paste (or one delete key) over the selected words instead, and the clipboard comes back.
class OneEditWrites : public CoordinatorWritesTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(OneEditWrites, AFixIsOneEditTheApplicationUndoesInOneStep) {
    const KeysCase& c = GetParam();
    service.oneEditReplace = false;
    pasteboard.content = {{"text/plain", "the user's copy"}};
    const auto usersCopy = pasteboard.content;
    const Issue teh = issueAt(kText, "teh", "spelling", c.suggestions);
    checked(kText, {teh});
    service.resetCalls();
    card.actions.accept(teh, c.replacement);
    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(service.calls("replace"), 0) << "no delete and insert";
    EXPECT_EQ(keys.presses, (QList<FakeKeys::Press>{c.key}));
    EXPECT_EQ(fieldText(), c.result);
    time.advance(FieldWriter::kFirstReadBack.count());  // the read-back after a paste
    EXPECT_EQ(pending.added.size(), 1);
    time.advance(FieldWriter::kPasteRestore.count());
    EXPECT_EQ(pasteboard.content, usersCopy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneEditWrites,
    ::testing::Values(KeysCase{"paste", {"the"}, "the", "I recieve the letter.",
                               {SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag}, 1},
                      KeysCase{"delete", {""}, "", "I recieve  letter.", {SyntheticKeys::kKeyDelete, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The fix selects the words and pastes over them, which leaves the caret just after the fixed
// word; the user's caret or selection goes back where it was, moved only by the fix's change of
// length when it stood after the words.
TEST_F(CoordinatorWritesTest, TheCaretStaysWhereTheUserLeftIt) {
    const QString text = "I recieve teh letter today.";
    const struct {
        const char* name;
        TextRange before;
        QString replacement;
        TextRange after;
    } cases[] = {
        {"at the end", {27, 0}, "the", {27, 0}},
        {"at the end, the fix longer", {27, 0}, "these", {29, 0}},
        {"before the words", {2, 0}, "these", {2, 0}},
        {"a selection after the words", {14, 6}, "these", {16, 6}},
        {"a selection across the words", {2, 12}, "these", {2, 14}},
    };
    for (const bool oneEdit : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(oneEdit ? "one edit: " : "pasted: ") + c.name);
            service.oneEditReplace = oneEdit;
            const Issue teh = issueAt(text, "teh", "spelling", {c.replacement});
            checked(text, {teh});
            service.field(field).selection = c.before;
            card.actions.accept(teh, c.replacement);
            time.advance(2 * FieldWriter::kFirstReadBack.count());
            EXPECT_EQ(fieldText(), QString(text).replace("teh", c.replacement));
            EXPECT_EQ(service.field(field).selection, c.after);
            time.advance(FieldWriter::kPasteRestore.count());
        }
    }
}

// The read-back of a paste can come after the user's next keys: a caret moved meanwhile stays.
TEST_F(CoordinatorWritesTest, ACaretMovedBeforeTheFixSettlesStaysWhereTheUserMovedIt) {
    const QString text = "I recieve teh letter today.";
    service.oneEditReplace = false;
    const Issue teh = issueAt(text, "teh", "spelling", {"the"});
    checked(text, {teh});
    service.field(field).selection = {27, 0};
    card.actions.accept(teh, "the");
    service.field(field).selection = {2, 0};
    time.advance(2 * FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(fieldText(), "I recieve the letter today.");
    EXPECT_EQ(service.field(field).selection, (TextRange{2, 0}));
}

// Keys the user presses once the fix is in, before the app puts the caret back, are never undone:
// a caret the user moved onto the fixed words stays there, and so does one moved just as the app
// looks at it (the keys then reach the field between the app's look and its change).
TEST_F(CoordinatorWritesTest, KeysPressedOnceTheFixIsInAreNeverUndone) {
    const struct {
        const char* name;
        QString text;
        TextRange before;  // the user's caret as the fix is taken
        TextRange moved;   // where the user's keys put it once the fix is in
        bool asTheAppLooks;
    } cases[] = {
        {"Left into the fixed word", "I recieve teh letter today.", {27, 0}, {12, 0}, false},
        {"Home, the fixed word standing first", "teh letter today.", {1, 0}, {0, 0}, false},
        {"Home and Right as the app looks, the caret in the word", "I recieve teh letter today.", {11, 0},
         {4, 0}, true},
        {"Home as the app looks, the caret at the end", "I recieve teh letter today.", {27, 0}, {0, 0}, true},
    };
    for (const bool oneEdit : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(oneEdit ? "one edit: " : "pasted: ") + c.name);
            service.oneEditReplace = oneEdit;
            const Issue teh = issueAt(c.text, "teh", "spelling", {"the"});
            checked(c.text, {teh});
            service.field(field).selection = c.before;
            const QString fixed = QString(c.text).replace("teh", "the");
            enum { writing, fixIn, looked, moved } user = writing;
            const auto move = [&] {
                service.field(field).selection = c.moved;
                user = moved;
            };
            service.onCall = [&](const QString& call) {
                if (user == looked) return move();
                if (user == writing && service.field(field).text == fixed) {
                    user = fixIn;
                    if (!c.asTheAppLooks) return move();
                }
                if (user == fixIn && (call == "selectedRange" || call == "moveSelection")) user = looked;
            };
            card.actions.accept(teh, "the");
            time.advance(2 * FieldWriter::kFirstReadBack.count());
            if (user != moved) move();
            service.onCall = [](const QString&) {};
            EXPECT_EQ(fieldText(), fixed);
            EXPECT_EQ(service.field(field).selection, c.moved);
            time.advance(FieldWriter::kPasteRestore.count());
        }
    }
}

// Typing the user goes on with once the fix is in, before the read-back, stands beside the fix:
// the fix counts, and neither it nor the typing is taken back out. A key with Ctrl or Alt (the
// app's own paste, the shortcut that took the fix) is no typing.
TEST_F(CoordinatorWritesTest, TypingRightAfterTheFixKeepsTheFixAndTheTyping) {
    const QString text = "I recieve teh letter today.";
    const struct {
        const char* name;
        qint64 at;
        QString typed;
        QString result;
    } cases[] = {
        {"right after the fixed word", 13, " ok", "I recieve the ok letter today."},
        {"at the start, after Home", 0, "So ", "So I recieve the letter today."},
    };
    for (const bool oneEdit : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(oneEdit ? "one edit: " : "pasted: ") + c.name);
            service.oneEditReplace = oneEdit;
            pending.added.clear();
            const Issue teh = issueAt(text, "teh", "spelling", {"the"});
            checked(text, {teh});
            service.field(field).selection = {11, 0};
            card.actions.accept(teh, "the");
            ASSERT_EQ(fieldText(), QString(text).replace("teh", "the"));
            input.key(Qt::Key_Return, QString(), Qt::ControlModifier | Qt::AltModifier);
            FakeField& f = service.field(field);
            for (qsizetype i = 0; i < c.typed.size(); ++i) {
                f.text->insert(c.at + i, c.typed[i]);
                f.selection = {c.at + i + 1, 0};
                input.key(Qt::Key_unknown, c.typed.mid(i, 1));
            }
            time.advance(FieldWriter::kPasteTakeWait.count() + FieldWriter::kFirstReadBack.count() +
                         (FieldWriter::kReadBacks + FieldWriter::kUnsettledReads) *
                             FieldWriter::kReadBackInterval.count());
            EXPECT_FALSE(coordinator->writer().isWriting());
            EXPECT_EQ(fieldText(), c.result);
            EXPECT_EQ(service.field(field).selection, (TextRange{c.at + c.typed.size(), 0}));
            EXPECT_EQ(pending.added.size(), 1);
            ASSERT_EQ(card.rows.size(), 1);
            EXPECT_FALSE(card.rows[0].failure);
            time.advance(FieldWriter::kPasteRestore.count());
        }
    }
}

struct ClipboardCase {
    const char* name;
    QList<QPair<QString, QByteArray>> before;
    bool userCopiesMeanwhile;
    QList<QPair<QString, QByteArray>> after;
};

class ClipboardRestore : public CoordinatorWritesTest, public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(ClipboardRestore, OnlyWhatTheAppWroteIsReplaced) {
    const ClipboardCase& c = GetParam();
    service.field(field).ignoresWrites = true;
    pasteboard.content = c.before;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(fieldText(), "I recieve the letter.");
    if (c.userCopiesMeanwhile) pasteboard.copyBy("copied meanwhile");
    time.advance(FieldWriter::kPasteRestore.count());
    EXPECT_EQ(pasteboard.content, c.after);
}

const QList<QPair<QString, QByteArray>> kPlain{{"text/plain", "kept"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardRestore,
    ::testing::Values(ClipboardCase{"untouched", kPlain, false, kPlain},
                      ClipboardCase{"userCopiedMeanwhile", kPlain, true, {{"text/plain", "copied meanwhile"}}},
                      ClipboardCase{"secretIsNeitherKeptNorPutBack",
                                    {{"text/plain", "hunter2"}, {Pasteboard::kSecretFormat, "secret"}}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoordinatorWritesTest, AWriteTheFieldNeverShowsIsWithdrawn) {
    testing::LogReader log;
    service.field(field).ignoresWrites = true;
    pasteActs = false;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    ASSERT_EQ(card.rows.size(), 1);
    // The paste's wait for the application to take the clipboard, then the read-backs.
    time.advance(2 * FieldWriter::kFirstReadBack.count() + FieldWriter::kPasteTakeWait.count() +
                 FieldWriter::kReadBacks * FieldWriter::kReadBackInterval.count());
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_EQ(log.count("fix wrote unexpected text in org.example.Writer"), 1);
    EXPECT_TRUE(pending.added.isEmpty()) << "a fix the field ignored is not made";
    ASSERT_EQ(card.rows.size(), 1) << "the fixed row says the fix is not in";
    EXPECT_EQ(card.rows[0].failure, "Couldn't write the fix into org.example.Writer.");
    EXPECT_TRUE(card.issues.contains(teh)) << "the issue is listed again";
    EXPECT_TRUE(coordinator->issues().contains(teh));
    EXPECT_EQ(beep.beeps, 1);
    EXPECT_TRUE(flash.played.isEmpty());
}

// A browser on a loaded machine misses a read's timeout now and then: the fix waits for the
// field to answer again, instead of failing at the first read.
TEST_F(CoordinatorWritesTest, AFieldThatMissesAReadGetsTheFixOnceItAnswers) {
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    service.hung = true;
    service.timeout = std::chrono::milliseconds(0);
    card.actions.accept(teh, "the");
    time.advance(5 * FieldWriter::kReadBackInterval.count());
    EXPECT_EQ(beep.beeps, 0);
    service.hung = false;
    time.advance(FieldWriter::kReadBackInterval.count() + 2 * FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(fieldText(), "I recieve the letter.");
    EXPECT_EQ(pending.added.size(), 1);
    ASSERT_EQ(card.rows.size(), 1);
    EXPECT_FALSE(card.rows[0].failure);
}

// The focus may move on while a write settles (to the window in front once an application closed):
// the failure is the application's written into, not the one followed by then.
TEST_F(CoordinatorWritesTest, AFailedWriteIsLoggedAgainstTheApplicationWrittenInto) {
    testing::LogReader log;
    service.field(field).ignoresWrites = true;
    pasteActs = false;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    const AccessibleElement otherApp = service.addApplication(800, ":1.800");
    FakeField other;
    other.text = QString("another editor");
    service.focus(otherApp, service.addField(otherApp, other));
    workspace.activate(RunningApplication{"org.example.Other", "Other", 800});
    time.advance(2 * FieldWriter::kFirstReadBack.count() +
                 FieldWriter::kReadBacks * FieldWriter::kReadBackInterval.count());
    EXPECT_EQ(log.count("fix wrote unexpected text in org.example.Writer"), 1);
    EXPECT_EQ(log.count("fix wrote unexpected text in org.example.Other"), 0);
}

struct UnwritableCase {
    const char* name;
    std::function<void(FakeAccessibility&, const AccessibleElement&)> meanwhile;
    QString log;
};

class Unwritable : public CoordinatorWritesTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(Unwritable, NothingIsWrittenAndTheRowGoes) {
    const UnwritableCase& c = GetParam();
    testing::LogReader log;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    c.meanwhile(service, field);
    const std::optional<QString> shown = service.field(field).text;
    card.actions.accept(teh, "the");
    time.advance((FieldWriter::kReadBacks + 1) * FieldWriter::kReadBackInterval.count());
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_EQ(beep.beeps, 1);
    // The fixed row says it failed, or went with the card where the field was lost meanwhile.
    for (const FixedRow& row : card.rows) EXPECT_EQ(row.failure, "Couldn't write the fix into org.example.Writer.");
    EXPECT_EQ(service.field(field).text, shown);
    if (!c.log.isEmpty()) {
        EXPECT_EQ(log.count(c.log), 1);
    }
    EXPECT_TRUE(pending.added.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Unwritable,
    ::testing::Values(
        UnwritableCase{"wordsDeleted",
                       [](FakeAccessibility& s, const AccessibleElement& f) { s.type(f, "I recieve the letter."); }, ""},
        UnwritableCase{"fieldUnreadable",
                       [](FakeAccessibility& s, const AccessibleElement& f) { s.field(f).text = std::nullopt; }, ""},
        UnwritableCase{"selectionNotConfirmed",
                       [](FakeAccessibility& s, const AccessibleElement& f) {
                           s.field(f).answersText = false;
                           s.field(f).ignoresSelectionWrites = true;
                       },
                       "couldn't select the words to fix in org.example.Writer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoordinatorWritesTest, WritesWaitForEachOtherAndAFocusChangeDropsTheWaiting) {
    const QString text = "teh quikk fox";
    const Issue teh = issueAt(text, "teh", "spelling", {"the"});
    const Issue quikk = issueAt(text, "quikk", "spelling", {"quick"});
    checked(text, {teh, quikk});
    card.actions.accept(teh, "the");
    card.actions.accept(quikk, "quick");
    EXPECT_EQ(coordinator->writer().queuedWrites(), 1);
    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(coordinator->writer().queuedWrites(), 0) << "the second started when the first ended";
    EXPECT_TRUE(coordinator->writer().isWriting());
    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(fieldText(), "the quick fox");
    EXPECT_EQ(pending.added.size(), 2);

}

TEST_F(CoordinatorWritesTest, AFocusChangeDropsTheWaitingWrites) {
    const QString text = "teh quikk fox";
    const Issue teh = issueAt(text, "teh", "spelling", {"the"});
    const Issue quikk = issueAt(text, "quikk", "spelling", {"quick"});
    checked(text, {teh, quikk});
    card.actions.accept(teh, "the");
    card.actions.accept(quikk, "quick");
    const AccessibleElement other = service.addField(appElement);
    service.focus(appElement, other);
    service.send(AccessibilityEvent::focusChanged, other);
    EXPECT_EQ(coordinator->writer().queuedWrites(), 0);
    time.advance(1000);
    EXPECT_EQ(fieldText(), "the quikk fox");
}

TEST_F(CoordinatorWritesTest, AQueuedTaskThatStartsNoWriteDoesNotStrandTheNext) {
    const QString text = "teh quikk fox and teh";
    const Issue teh = issueAt(text, "teh", "spelling", {"the"});
    const Issue quikk = issueAt(text, "quikk", "spelling", {"quick"});
    Issue ghost = teh;
    ghost.original = "zzz";
    ghost.end = ghost.start + 3;
    checked(text, {teh, quikk});
    card.actions.accept(teh, "the");
    card.actions.accept(ghost, "zz");   // its words are nowhere
    card.actions.accept(quikk, "quick");
    EXPECT_EQ(coordinator->writer().queuedWrites(), 2);
    time.advance(FieldWriter::kFirstReadBack.count() * 2);
    EXPECT_EQ(fieldText(), "the quick fox and teh");
    EXPECT_EQ(coordinator->writer().queuedWrites(), 0);
}

TEST_F(CoordinatorWritesTest, ARowCommittedBeforeItsWriteSettledConfirmsItAtOnce) {
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    card.hide();  // commits the row while the write is still settling
    ASSERT_TRUE(pending.added.isEmpty());
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(pending.added.size(), 1);
    EXPECT_TRUE(pending.added[0].confirmed);
}

TEST_F(CoordinatorWritesTest, AnAcceptWithoutTheCardIsConfirmedAtOnce) {
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh}, false);
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(pending.added.size(), 1);
    EXPECT_TRUE(pending.added[0].confirmed);

}

TEST_F(CoordinatorWritesTest, AcceptAtTheCaretIsConfirmedAtOnce) {
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh}, false);
    std::optional<std::optional<PendingFix>> result;
    EXPECT_TRUE(coordinator->accept(teh, "the", true, [&](std::optional<PendingFix> fix) { result = fix; }));
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value()) << "a recorded fix leaves no commit to the caller";
    ASSERT_EQ(pending.added.size(), 1);
    EXPECT_TRUE(pending.added[0].confirmed);
}

TEST_F(CoordinatorWritesTest, UndoWritesTheOriginalBackAndListsTheIssueAgain) {
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(card.rows.size(), 1);
    const FixedRow row = card.rows.first();
    card.actions.undo(row);
    EXPECT_EQ(pending.undone, (QList<quint64>{1})) << "the step the row holds is forgotten";
    EXPECT_TRUE(card.rows.isEmpty());
    EXPECT_EQ(card.issues, (QList<Issue>{teh}));
    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(fieldText(), kText);
    EXPECT_FALSE(pending.added[0].confirmed);
    EXPECT_EQ(pending.added.size(), 1) << "a write-back is no fix of its own";

}

struct UndoCase {
    const char* name;
    std::optional<QString> afterFix;  // the field's text once the fix stood; none: unreadable
    QString result;                   // the field's text after the undo
    int beeps;
};

class Undos : public CoordinatorWritesTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(Undos, FindTheFixWhereItMovedOrOnlyBeep) {
    const UndoCase& c = GetParam();
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(fieldText(), "I recieve the letter.");
    if (c.afterFix)
        service.type(field, *c.afterFix);
    else
        service.field(field).text = std::nullopt;
    service.resetCalls();
    card.actions.undo(card.rows.first());
    time.advance(2000);
    EXPECT_EQ(fieldText(), c.result);
    EXPECT_EQ(beep.beeps, c.beeps);
    EXPECT_EQ(service.selectionsPastTheEnd, 0);
    if (c.beeps) {
        EXPECT_EQ(service.calls("replace"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Undos,
    ::testing::Values(
        UndoCase{"movedRightByEmojiOfTwoUnitsEach", "😀😀 I recieve the letter.", "😀😀 I recieve teh letter.", 0},
        UndoCase{"movedLeftItsOldPlacePastTheEnd", "the letter.", "teh letter.", 0},
        UndoCase{"editedAway", "I recieve a letter.", "I recieve a letter.", 1},
        UndoCase{"fieldNoLongerReadable", std::nullopt, "<unreadable>", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A busy application misses the read timeout now and then: a read that fails says nothing yet.
class FailedReads : public CoordinatorWritesTest, public ::testing::WithParamInterface<bool> {
protected:
    // The field fails to answer for `ms`, then answers again with the text it held.
    void unreadableFor(qint64 ms) {
        const std::optional<QString> held = service.field(field).text;
        service.field(field).text = std::nullopt;
        time.advance(ms);
        service.field(field).text = held;
    }
};

TEST_P(FailedReads, WhileTheFixSettlesAreMadeAgain) {
    const bool ignores = GetParam();
    service.field(field).ignoresWrites = ignores;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count() - 1);
    unreadableFor(FieldWriter::kReadBackInterval.count() * 2);
    time.advance(FieldWriter::kReadBackInterval.count() * 2);
    EXPECT_EQ(fieldText(), "I recieve the letter.");
    EXPECT_EQ(keys.presses.size(), ignores ? 1 : 0) << "an ignored write still gets its paste";
    EXPECT_EQ(pending.added.size(), 1) << "the fix counts";
    EXPECT_EQ(card.rows.size(), 1) << "its row stays";
    EXPECT_EQ(beep.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedReads, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ignoredWrite" : "cooperatingField"; });

TEST_F(FailedReads, BeforeAnUndoAreMadeAgain) {
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(fieldText(), "I recieve the letter.");
    const std::optional<QString> held = service.field(field).text;
    service.field(field).text = std::nullopt;
    card.actions.undo(card.rows.first());
    time.advance(FieldWriter::kReadBackInterval.count() * 3);
    service.field(field).text = held;
    time.advance(1000);
    EXPECT_EQ(fieldText(), kText);
    EXPECT_EQ(beep.beeps, 0);
}

TEST_F(CoordinatorWritesTest, AnUndoWhileTheWriteSettlesForgetsTheFixWhenItArrives) {
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    card.actions.undo(card.rows.first());
    EXPECT_TRUE(pending.undone.isEmpty()) << "no step yet";
    time.advance(FieldWriter::kFirstReadBack.count() * 2);
    ASSERT_EQ(pending.added.size(), 1);
    EXPECT_EQ(pending.undone, (QList<quint64>{1}));
    EXPECT_FALSE(pending.added[0].confirmed);
    EXPECT_EQ(fieldText(), kText);
}

TEST_F(CoordinatorWritesTest, KeysGoOutOnlyWhileTheFieldIsStillInFront) {
    service.field(field).ignoresWrites = true;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    workspace.frontmost = RunningApplication{"org.example.Other", "Other", 800};
    time.advance(2000);
    EXPECT_TRUE(keys.presses.isEmpty());
    EXPECT_GE(beep.beeps, 1);
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_TRUE(pending.added.isEmpty());
}

TEST_F(CoordinatorWritesTest, AFocusCheckThatFailsAtFirstIsMadeAgainBeforeTheKeys) {
    service.field(field).ignoresWrites = true;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    // A busy application does not say which object has the focus at the first read-back.
    service.focus(appElement, std::nullopt);
    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_TRUE(keys.presses.isEmpty());
    service.focus(appElement, field);
    time.advance(FieldWriter::kReadBackInterval.count());
    EXPECT_EQ(keys.presses.size(), 1);
    EXPECT_EQ(fieldText(), "I recieve the letter.");
    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(beep.beeps, 0);
    EXPECT_EQ(pending.added.size(), 1);
}

// Where the accessibility service replaces in two edits, a busy application that does not yet
// say which object has the focus is asked again before the paste, not written into in two edits
// that one Undo would not take back.
TEST_F(CoordinatorWritesTest, AFieldSlowToConfirmTheFocusGetsThePasteNotTwoEdits) {
    service.oneEditReplace = false;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    service.focus(appElement, std::nullopt);
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(service.calls("replace"), 0);
    EXPECT_TRUE(keys.presses.isEmpty());
    service.focus(appElement, field);
    time.advance(FieldWriter::kReadBackInterval.count());
    EXPECT_EQ(keys.presses.size(), 1);
    EXPECT_EQ(fieldText(), "I recieve the letter.");
    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(beep.beeps, 0);
    EXPECT_EQ(pending.added.size(), 1);
}

// A new Writer document's window starts with the class "soffice" and takes Writer's own once
// the document is loaded: the field is still the one in front, known by its process's focus.
TEST_F(CoordinatorWritesTest, AWindowThatChangesItsClassStillGetsThePaste) {
    service.oneEditReplace = false;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    workspace.frontmost = RunningApplication{"libreoffice-writer", "LibreOffice Writer", 700};
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    EXPECT_EQ(keys.presses.size(), 1);
    EXPECT_EQ(fieldText(), "I recieve the letter.");
    EXPECT_EQ(service.calls("replace"), 0);
    EXPECT_EQ(beep.beeps, 0);
    EXPECT_EQ(pending.added.size(), 1);
}

TEST_F(CoordinatorWritesTest, TheClipboardComesBackOnlyOnceTheFieldShowsThePaste) {
    service.field(field).ignoresWrites = true;
    pasteActs = false;
    pasteboard.content = {{"text/plain", "the user's copy"}};
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(keys.presses.size(), 1);
    // A loaded application gets to the key later than the usual restore delay.
    time.advance(FieldWriter::kPasteRestore.count() + 200);
    EXPECT_EQ(pasteboard.text(), "the") << "the paste still waits for its text";
    service.type(field, QString(kText).replace("teh", *pasteboard.text()));
    time.advance(FieldWriter::kReadBackInterval.count());
    EXPECT_EQ(fieldText(), "I recieve the letter.");
    EXPECT_EQ(pending.added.size(), 1);
    time.advance(0);
    EXPECT_EQ(pasteboard.text(), "the user's copy");
}

// A busy browser asks for the pasted text seconds after the key, and gives up its paste if the
// app does not answer at once: the field is not read (which would hold up the answer) and the
// user's copy does not come back until the browser has taken the fix.
TEST_F(CoordinatorWritesTest, APasteTakenLateGetsTheFixAndNotTheUsersCopy) {
    testing::LogReader log;
    service.field(field).ignoresWrites = true;
    pasteActs = false;
    pasteboard.content = {{"text/plain", "the user's copy"}};
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(keys.presses.size(), 1);
    const int readsAtTheKey = service.calls("value");
    time.advance(2000);
    EXPECT_EQ(service.calls("value"), readsAtTheKey) << "no read while the paste waits for the browser";
    service.type(field, QString(kText).replace("teh", *pasteboard.text()));
    time.advance(FieldWriter::kReadBackInterval.count());
    EXPECT_EQ(fieldText(), "I recieve the letter.");
    EXPECT_EQ(pending.added.size(), 1);
    EXPECT_EQ(log.count("fix wrote unexpected text"), 0);
    time.advance(0);
    EXPECT_EQ(pasteboard.text(), "the user's copy");
}

// The application answers no call while it fetches the paste, and the app hands the clipboard
// over only between its calls: a call then kept a browser waiting until it gave its paste up.
// What the field reports meanwhile and the underlines' layout wait until it has taken the paste.
TEST_F(CoordinatorWritesTest, AnApplicationFetchingThePasteIsCalledOnlyOnceItHasIt) {
    service.field(field).ignoresWrites = true;
    pasteActs = false;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    const Issue recieve = issueAt(kText, "recieve", "spelling", {"receive"});
    checked(kText, {recieve, teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(keys.presses.size(), 1);
    const int callsAtTheKey = service.allCalls();
    service.send(AccessibilityEvent::selectionChanged, field);
    service.send(AccessibilityEvent::valueChanged, field);
    service.send(AccessibilityEvent::focusChanged, field);
    time.advance(2 * OverlayController::kLayoutInterval.count());
    EXPECT_EQ(service.allCalls(), callsAtTheKey) << "no call while the paste waits";

    service.type(field, QString(kText).replace("teh", *pasteboard.text()));
    const int boundsBefore = service.calls("bounds");
    time.advance(FieldWriter::kReadBackInterval.count());
    EXPECT_GT(service.calls("bounds"), boundsBefore) << "the underlines laid out once it has it";
    EXPECT_EQ(fieldText(), "I recieve the letter.");
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_EQ(pending.added.size(), 1);
}

// An office suite takes a paste in two steps: it removes the selected words at once and puts the
// pasted text in once it has fetched it from the app, answering reads in between. The words gone
// are a step on the way, not the write's result.
TEST_F(CoordinatorWritesTest, AFieldBetweenRemovingTheWordsAndPuttingThePasteInIsWaitedFor) {
    testing::LogReader log;
    service.oneEditReplace = false;
    pasteActs = false;
    keys.onPress = [this](const FakeKeys::Press&) {
        FakeField& f = service.field(field);
        f.text->remove(f.selection.location, f.selection.length);
        f.selection.length = 0;
    };
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(keys.presses.size(), 1);
    EXPECT_EQ(fieldText(), "I recieve  letter.");
    time.advance(5 * FieldWriter::kReadBackInterval.count());
    EXPECT_TRUE(coordinator->writer().isWriting()) << "still waiting for the paste";
    service.type(field, QString(kText).replace("teh", *pasteboard.text()));
    time.advance(FieldWriter::kReadBackInterval.count());
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_EQ(pending.added.size(), 1);
    EXPECT_EQ(beep.beeps, 0);
    EXPECT_EQ(log.count("fix wrote unexpected text"), 0);
}

// The application asks the app for the pasted text and answers nothing until it has it; the
// field is not taken for lost meanwhile, and the card keeps the fix's row.
TEST_F(CoordinatorWritesTest, AFieldFetchingThePasteIsNotTakenForLost) {
    service.field(field).ignoresWrites = true;
    pasteActs = false;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count());
    ASSERT_EQ(keys.presses.size(), 1);
    // Every call fails (at once: how long each waits does not matter here).
    service.hung = true;
    service.timeout = std::chrono::milliseconds(0);
    time.advance(2 * FocusTracker::kPollInterval.count());
    EXPECT_TRUE(coordinator->tracker().element().has_value());
    EXPECT_EQ(card.rows.size(), 1) << "the fixed row, with its Undo";
    service.hung = false;
    service.type(field, QString(kText).replace("teh", *pasteboard.text()));
    time.advance(FieldWriter::kReadBackInterval.count());
    EXPECT_EQ(pending.added.size(), 1);
    EXPECT_EQ(card.rows.size(), 1);
    EXPECT_EQ(beep.beeps, 0);
}

TEST_F(CoordinatorWritesTest, AnApplicationThatQuitsWhileAWriteSettles) {
    service.field(field).ignoresWrites = true;
    pasteActs = false;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    time.advance(FieldWriter::kFirstReadBack.count() + 100);
    service.quit(appElement);
    time.advance(2000 + FieldWriter::kPasteTakeWait.count());
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_TRUE(pending.added.isEmpty());
    EXPECT_TRUE(card.rows.isEmpty() || card.rows[0].failure) << "no fixed row with an Undo";
}

// An application that held the clipboard pastes its own copy until it has heard that the
// clipboard is the app's now, which it learns by asking what the clipboard offers: the paste key
// waits for that question. One that never asks gets the key once the wait is over, and what it
// then pastes of its own is taken back out, the card saying the fix is not in.
const QString kSentence = "I recieve teh letter.";

struct HandOverCase {
    const char* name;
    std::optional<qint64> asksAfterMs;
    QString result;
    std::optional<QString> failure;
};

class ClipboardHandOver : public CoordinatorWritesTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(ClipboardHandOver, TheApplicationThatHeldTheClipboardPastesTheFix) {
    const HandOverCase& c = GetParam();
    testing::LogReader log;
    service.oneEditReplace = false;
    pasteboard.content = {{"text/plain", "He "}};
    pasteboard.ownerProcess = 700;
    const auto usersCopy = pasteboard.content;
    bool heard = false;
    keys.onPress = [this, &heard](const FakeKeys::Press&) {
        FakeField& f = service.field(field);
        const QString pasted = heard ? pasteboard.text().value_or(QString()) : QString("He ");
        f.text->replace(f.selection.location, f.selection.length, pasted);
        f.selection = {f.selection.location + pasted.size(), 0};
    };
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    card.actions.accept(teh, "the");
    if (c.asksAfterMs) {
        time.advance(*c.asksAfterMs);
        EXPECT_TRUE(keys.presses.isEmpty()) << "no key before the application has heard";
        ++pasteboard.asked;
        heard = true;
    }
    time.advance(FieldWriter::kHandOverWait.count() + FieldWriter::kHandOverInterval.count());
    EXPECT_EQ(keys.presses.size(), 1);
    time.advance(FieldWriter::kPasteTakeWait.count() + FieldWriter::kFirstReadBack.count() +
                 FieldWriter::kReadBacks * FieldWriter::kReadBackInterval.count() +
                 FieldWriter::kPasteRestore.count());
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_EQ(fieldText(), c.result);
    EXPECT_EQ(pasteboard.content, usersCopy) << "the user's copy is back";
    ASSERT_EQ(card.rows.size(), 1);
    EXPECT_EQ(card.rows[0].failure, c.failure);
    EXPECT_EQ(pending.added.size(), c.failure ? 0 : 1);
    EXPECT_EQ(log.count("took the unexpected text back out of org.example.Writer"), c.failure ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardHandOver,
    ::testing::Values(HandOverCase{"asks_at_once", 0, "I recieve the letter.", std::nullopt},
                      HandOverCase{"asks_late", 300, "I recieve the letter.", std::nullopt},
                      HandOverCase{"never_asks", std::nullopt, kSentence,
                                   "Couldn't write the fix into org.example.Writer."}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the field ends with other text than the fix, the write's own text is taken back out: only
// where the rest of the field is as it was, since anything else may hold the user's own edits.
struct TakeBackCase {
    const char* name;
    QString ended;
    QString result;
    QString replacement = "the";
};

class UnmeantText : public CoordinatorWritesTest, public ::testing::WithParamInterface<TakeBackCase> {};

TEST_P(UnmeantText, IsTakenBackAndTheCardSaysTheFixIsNotIn) {
    const TakeBackCase& c = GetParam();
    service.oneEditReplace = false;
    // The desktop reports the app's own paste or delete key as it reports the user's keys: no
    // typing.
    keys.onPress = [this, &c](const FakeKeys::Press& press) {
        if (press.key == SyntheticKeys::kKeyDelete)
            input.key(Qt::Key_Backspace);
        else
            input.key(Qt::Key_V, "v", Qt::ControlModifier);
        service.field(field).text = c.ended;
    };
    const Issue teh = issueAt(kText, "teh", "spelling", {c.replacement});
    checked(kText, {teh});
    card.actions.accept(teh, c.replacement);
    time.advance(FieldWriter::kPasteTakeWait.count() + FieldWriter::kFirstReadBack.count() +
                 FieldWriter::kReadBacks * FieldWriter::kReadBackInterval.count());
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_EQ(fieldText(), c.result);
    EXPECT_TRUE(pending.added.isEmpty());
    ASSERT_EQ(card.rows.size(), 1);
    EXPECT_EQ(card.rows[0].failure, "Couldn't write the fix into org.example.Writer.");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnmeantText,
    ::testing::Values(TakeBackCase{"another_text_pasted", "I recieve He  letter.", kSentence},
                      TakeBackCase{"the_words_removed_only", "I recieve  letter.", kSentence},
                      TakeBackCase{"a_longer_text_pasted", "I recieve said hello. She letter.", kSentence},
                      TakeBackCase{"nothing_changed", kSentence, kSentence},
                      TakeBackCase{"the_user_typed_elsewhere", "Oh, I recieve He  letter.",
                                   "Oh, I recieve He  letter."},
                      TakeBackCase{"a_deletion_that_wrote_text", "I recieve X letter.", kSentence, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An application may show its field's new text well after it took the paste, and in steps (the
// words removed first): the field is read for as long after the paste as after any write, however
// long the keys waited for the selection, and text that still changes when the reads are over is
// read on until it holds still. Only then is other text judged and taken back.
struct LateFieldCase {
    const char* name;
    // How long the field takes the selection before the keys go out.
    qint64 selectsAfterMs;
    // The field's texts, each with the time after the paste key at which it shows it; the last
    // is the fix.
    QList<QPair<qint64, QString>> steps;
};

class LateFields : public CoordinatorWritesTest, public ::testing::WithParamInterface<LateFieldCase> {};

TEST_P(LateFields, AreReadUntilTheyHoldStill) {
    const LateFieldCase& c = GetParam();
    testing::LogReader log;
    service.oneEditReplace = false;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh});
    service.field(field).ignoresSelectionWrites = true;
    keys.onPress = [this, &c](const FakeKeys::Press&) {
        pasteboard.text();
        for (const auto& [at, text] : c.steps)
            time.after(std::chrono::milliseconds(at), coordinator.get(), [this, text] { service.field(field).text = text; });
    };
    card.actions.accept(teh, "the");
    time.advance(c.selectsAfterMs);
    service.field(field).ignoresSelectionWrites = false;
    time.advance(FieldWriter::kPasteTakeWait.count() + FieldWriter::kFirstReadBack.count() +
                 (FieldWriter::kReadBacks + FieldWriter::kUnsettledReads) * FieldWriter::kReadBackInterval.count());
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_EQ(fieldText(), "I recieve the letter.");
    EXPECT_EQ(pending.added.size(), 1);
    ASSERT_EQ(card.rows.size(), 1);
    EXPECT_EQ(card.rows[0].failure, std::nullopt);
    EXPECT_EQ(log.count("took the unexpected text back out of org.example.Writer"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateFields,
    ::testing::Values(
        LateFieldCase{"after_a_slow_selection", 1300, {{0, "I recieve  letter."}, {600, "I recieve the letter."}}},
        LateFieldCase{"still_changing_when_the_reads_end",
                      0,
                      {{0, "I recieve  letter."},
                       {1560, "I recieve t letter."},
                       {1610, "I recieve th letter."},
                       {1660, "I recieve the letter."}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shortcut's fix, written with no card up: one that does not get in opens the card on the
// issue, saying so.
TEST_F(CoordinatorWritesTest, AShortcutFixThatIsNotWrittenSaysSoOnTheCard) {
    service.field(field).ignoresWrites = true;
    pasteActs = false;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh}, false);
    service.field(field).selection = {10, 0};
    coordinator->shortcuts().press(Hotkeys::Action::acceptAtCaret);
    time.advance(2 * FieldWriter::kFirstReadBack.count() + FieldWriter::kPasteTakeWait.count() +
                 FieldWriter::kReadBacks * FieldWriter::kReadBackInterval.count());
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_TRUE(pending.added.isEmpty());
    EXPECT_TRUE(card.shown);
    EXPECT_TRUE(card.issues.contains(teh));
    ASSERT_EQ(card.rows.size(), 1);
    EXPECT_EQ(card.rows[0].failure, "Couldn't write the fix into org.example.Writer.");
}

// A browser may take a new selection only after a while, or not at all: the keys wait until the
// field says the words are selected, and never write at the caret.
struct SelectionCase {
    const char* name;
    std::optional<qint64> takesAfterMs;
    QString result;
    int presses;
};

class SlowSelections : public CoordinatorWritesTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SlowSelections, TheKeysWaitForTheWordsToBeSelected) {
    const SelectionCase& c = GetParam();
    testing::LogReader log;
    service.oneEditReplace = false;
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    checked(kText, {teh}, false);
    // The caret before the words, where Ctrl+Alt+Return is pressed.
    service.field(field).selection = {2, 0};
    service.field(field).ignoresSelectionWrites = true;
    coordinator->shortcuts().press(Hotkeys::Action::acceptAtCaret);
    if (c.takesAfterMs) {
        time.advance(*c.takesAfterMs);
        EXPECT_TRUE(keys.presses.isEmpty());
        service.field(field).ignoresSelectionWrites = false;
    }
    time.advance(2 * FieldWriter::kFirstReadBack.count() + FieldWriter::kPasteTakeWait.count() +
                 FieldWriter::kReadBacks * FieldWriter::kReadBackInterval.count());
    EXPECT_FALSE(coordinator->writer().isWriting());
    EXPECT_EQ(fieldText(), c.result);
    EXPECT_EQ(keys.presses.size(), c.presses);
    EXPECT_EQ(pending.added.size(), c.presses);
    EXPECT_EQ(card.rows.size(), 1 - c.presses);
    EXPECT_EQ(log.count("couldn't select the words to fix in org.example.Writer; no keys sent"), 1 - c.presses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlowSelections,
    ::testing::Values(SelectionCase{"taken_late", 200, "I recieve the letter.", 1},
                      SelectionCase{"never_taken", std::nullopt, kSentence, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmore

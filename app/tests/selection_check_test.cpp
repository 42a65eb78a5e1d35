// The selection check: what is read and sent, the result panel's contents, and Replace, which
// writes only into the field the selection came from, keeps the unchecked rest of a long
// selection, reports only the fixes it wrote and gives the clipboard back only while it holds
// the app's own paste.
#include "support/CheckingFakes.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

using testing::CoordinatorHarness;
using testing::issueAt;

// A family emoji: three people joined by zero-width joiners, one grapheme of 8 UTF-16 units.
const QString kFamily = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");

// Drives the coordinator's selection check against fakes. Requests wait in engine.fast and
// engine.deep until a test answers or loses them, finished panels collect in correction.shown, and
// delays pass only through time.advance. A test therefore runs in a fixed order: select,
// checkSelection, answer the fast check, answer the deep check if one is due, answer the rechecks,
// then look at the panel or press Replace.
class SelectionCheck : public CoordinatorHarness {
protected:
    void SetUp() override {
        CoordinatorHarness::SetUp();
        // The live checking does not follow this application; the selection check works all the same.
        settings->setDisabledApps({kApp});
        // A fixed pointer lets tests recognise a panel placed at the pointer: its anchor is an
        // empty rectangle at exactly this point.
        input.pointer = QPoint(300, 240);
    }

    // `text` in the front application's field with `selected` selected.
    void select(const QString& text, const QString& selected) {
        focusField(text);
        // Takes the first occurrence, so a phrase that stands twice in the text selects the
        // earlier one. Offsets and lengths are UTF-16 units, as QString counts them.
        const qsizetype at = text.indexOf(selected);
        // A failed ASSERT leaves only this helper, not the calling test; the selection then stays
        // unset and the test runs on.
        ASSERT_GE(at, 0);
        service.field(field).selection = {at, selected.size()};
    }
    void selectAll(const QString& text) {
        focusField(text);
        service.field(field).selection = {0, text.size()};
    }
    // The fast check of the selection, answered with `issues`.
    void answerFast(const QList<Issue>& issues) {
        // Requires exactly one waiting fast request, so a duplicate request or a leftover from an
        // earlier case fails here and does not take the wrong answer.
        ASSERT_EQ(engine.fast.size(), 1);
        engine.answerFast(issues);
    }
    // The rules find nothing more in the corrected text.
    void nothingMore() {
        while (!engine.fast.isEmpty()) engine.answerFast({});
    }
    QString fieldText() { return service.field(field).text.value_or(QString()); }
    // The field pastes the clipboard over its selection when the paste key is pressed.
    void pastesIntoField() {
        // The field is looked up at each key press, so the paste uses the text and selection of
        // that moment. The handler stays installed until a test assigns another one.
        keys.onPress = [this](const FakeKeys::Press& press) {
            // The selection reader may press a copy key through the same fake; only the paste key
            // changes the field.
            if (press.key != SyntheticKeys::kKeyV) return;
            FakeField& f = service.field(field);
            QString text = *f.text;
            // An empty selection makes this an insertion at its location, and an empty clipboard
            // makes it a deletion. The clipboard must hold the corrected text before the key is
            // pressed.
            text.replace(f.selection.location, f.selection.length, pasteboard.text().value_or(QString()));
            f.text = text;
        };
    }
};

// Two limits in two units: the checked text is cut at 4000 graphemes, while the deep check takes
// at most 2500 UTF-16 units. 3999 letters plus one family emoji are 4000 graphemes but 4007 units,
// so that text is sent whole up to the emoji and gets no deep check.
TEST_F(SelectionCheck, LongSelectionsAreCutAtGraphemesAndOnlyShortOnesGoDeep) {
    settings->setDeepChecks(true);
    const struct {
        const char* name;
        QString text;
        QString checked;
        bool deep;
    } cases[] = {
        {"5,000 letters", QString(5000, 'a'), QString(4000, 'a'), false},
        {"2,500 units exactly", QString(2500, 'a'), QString(2500, 'a'), true},
        {"2,501 units", QString(2501, 'a'), QString(2501, 'a'), false},
        {"a joined emoji is one grapheme and is never split", QString(3999, 'a') + kFamily + "tail",
         QString(3999, 'a') + kFamily, false},
        {"5,000 joined emoji", kFamily.repeated(5000), kFamily.repeated(4000), false},
        {"a few emoji, short enough to go deep", "We met " + kFamily.repeated(3) + " today.",
         "We met " + kFamily.repeated(3) + " today.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one coordinator and its fakes, so queues and panels are emptied for the
        // counts below to belong to this case alone.
        engine.fast.clear();
        engine.deep.clear();
        correction.shown.clear();
        selectAll(c.text);
        coordinator->selectionCheck().checkSelection();
        ASSERT_EQ(engine.fast.size(), 1);
        EXPECT_EQ(engine.fast[0].text, c.checked);
        engine.answerFast({});
        EXPECT_EQ(engine.deep.size(), c.deep ? 1 : 0);
        if (c.deep) engine.answerDeep(QList<Issue>{});
        // With no issue found there is no corrected text to check again, so the panel is there
        // right after these answers.
        ASSERT_EQ(correction.shown.size(), 1);
        // The panel shows the part that was checked, not the whole selection: 4000 letters for a
        // selection of 5000.
        EXPECT_EQ(correction.shown[0].original, c.checked);
    }
}

// The busy state covers only the wait for the deep reply. A failed reply ends it like a good one
// and leaves the fast findings standing.
TEST_F(SelectionCheck, TheDeepCheckHoldsTheBusyStateAndItsFailureStillOpensThePanel) {
    const QString text = "I has a apple.";
    const Issue fast = issueAt(text, "has", "grammar", {"have"});
    const Issue deep = issueAt(text, "a apple", "grammar", {"an apple"});
    const struct {
        const char* name;
        bool deepChecks;
        // An empty optional stands for a failed reply, which differs from an empty list, a reply
        // that found nothing. The first case never uses the value, as no deep check runs there.
        std::optional<QList<Issue>> deepReply;
        QString corrected;
        QList<bool> busy;
    } cases[] = {
        {"deep checks off: the panel at the fast reply, never busy", false, std::nullopt, "I have a apple.", {}},
        {"a failed deep reply", true, std::nullopt, "I have a apple.", {true, false}},
        {"both replies merged", true, QList<Issue>{deep}, "I have an apple.", {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        busyChanges.clear();
        correction.shown.clear();
        settings->setDeepChecks(c.deepChecks);
        selectAll(text);
        coordinator->selectionCheck().checkSelection();
        answerFast({fast});
        if (c.deepChecks) {
            EXPECT_TRUE(correction.shown.isEmpty()) << "the panel waits for the deep reply";
            // Exactly one change so far: busy went on and has not yet gone off while the deep
            // reply is awaited.
            EXPECT_EQ(busyChanges, QList<bool>{true});
            engine.answerDeep(c.deepReply);
        }
        // The merged fixes changed the text, so the rules are asked about the corrected text
        // first; the panel opens only after that answer.
        nothingMore();
        ASSERT_EQ(correction.shown.size(), 1);
        EXPECT_EQ(correction.shown[0].corrected, c.corrected);
        // A failed deep check is no notice, since the fast findings are still a result; the panel
        // tells of it through rulesOnly.
        EXPECT_FALSE(correction.shown[0].notice.has_value());
        // Compared again at the end to show that the recheck of the corrected text adds no second
        // busy period.
        EXPECT_EQ(busyChanges, c.busy);
    }
}

// The panel is about the selection: it opens beside the selected words wherever the pointer is
// (at the pointer only where the field gives no positions).
TEST_F(SelectionCheck, ThePanelOpensBesideTheSelection) {
    const QString text = "Please send teh report today.";
    for (const bool positions : {true, false}) {
        SCOPED_TRACE(positions ? "a field with word positions" : "a field without");
        correction.shown.clear();
        engine.fast.clear();
        // Without positions the field cannot say where the words stand on screen, which leaves the
        // pointer as the only place to open.
        service.field(field).hasPositions = positions;
        select(text, "send teh report");
        coordinator->selectionCheck().checkSelection();
        // Offsets count from the start of the selection, the only text the engine was sent: "teh"
        // is at 5 here, though it stands at 12 in the field.
        answerFast({issueAt("send teh report", "teh", "spelling", {"the"})});
        engine.answerDeep(QList<Issue>{});
        nothingMore();
        ASSERT_EQ(correction.shown.size(), 1);
        // "send teh report" is 15 characters from the 8th of the field's first line (its text
        // starts 4 points inside the field).
        const QRect words(104 + 7 * 8, 104, 15 * 8, 16);
        // With positions this is a rectangle at x 160, y 104, 120 wide and 16 high; the other
        // anchor is an empty one at 300, 240.
        EXPECT_EQ(correction.shown[0].anchor, positions ? words : QRect(input.pointer, QSize(0, 0)));
        EXPECT_TRUE(correction.open);
    }
}

// Keeps two messages apart: rulesOnly qualifies a result that was reached without the deep check,
// while notice stands in for a result when nothing was checked. No case sets both.
TEST_F(SelectionCheck, TheResultSaysWhenOnlyTheRulesCheckedAndANoAnswerIsNotAResult) {
    using Why = quillmore::SelectionCheck::RulesOnly;
    const QString note = "Checked by the spelling and grammar rules only: ";
    const struct {
        const char* name;
        bool deepChecks;
        QString text;
        bool fastAnswered;
        // The outer optional says whether a deep request is expected, the inner one whether it is
        // answered or fails. An outer value holding an empty inner one is therefore a request that
        // was sent and failed.
        std::optional<std::optional<QList<Issue>>> deepReply;  // none: no deep check is sent
        bool withoutModel;  // the deep check is answered by an engine without a model
        std::optional<QString> rulesOnly;
        std::optional<QString> notice;
    } cases[] = {
        {"both checks ran", true, "I have an apple.", true, std::optional<QList<Issue>>(QList<Issue>{}), false,
         std::nullopt, std::nullopt},
        {"AI checks off", false, "I have an apple.", true, std::nullopt, false,
         note + QString::fromUtf8("AI checks are off in Settings \u2192 Checking."), std::nullopt},
        {"too long for the AI check", true, QString(2501, 'a'), true, std::nullopt, false,
         note + "the AI check takes up to 2500 characters at a time.", std::nullopt},
        {"no model", true, "I have an apple.", true, std::optional<QList<Issue>>(QList<Issue>{}), true,
         note + "the AI check was not available.", std::nullopt},
        {"the deep check failed or was superseded", true, "I have an apple.", true,
         std::optional<QList<Issue>>(std::nullopt), false, note + "the AI check was not available.", std::nullopt},
        {"the rule check never answered", true, "I have an apple.", false, std::nullopt, false, std::nullopt,
         QString("The checker isn't running right now, so this text wasn't checked. Try again in a moment.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.fast.clear();
        engine.deep.clear();
        correction.shown.clear();
        settings->setDeepChecks(c.deepChecks);
        selectAll(c.text);
        coordinator->selectionCheck().checkSelection();
        if (c.fastAnswered)
            answerFast({});
        else
            engine.loseFast();
        // Tests the outer optional only. The last case expects no request although deep checks are
        // on and the text is short: with the fast check lost, no deep check follows.
        ASSERT_EQ(engine.deep.size(), c.deepReply ? 1 : 0);
        // An engine without a model does answer, and with no issues, so the panel must tell this
        // apart from a deep check that ran and found nothing.
        if (c.withoutModel)
            engine.answerDeepWithoutModel();
        else if (c.deepReply)
            engine.answerDeep(*c.deepReply);
        ASSERT_EQ(correction.shown.size(), 1);
        EXPECT_EQ(correction.shown[0].rulesOnly, c.rulesOnly);
        EXPECT_EQ(correction.shown[0].notice, c.notice);
    }
    // Asks for the sentence directly by its reason; an engine without a model and a failed reply
    // lead to this same wording.
    EXPECT_EQ(quillmore::SelectionCheck::rulesOnlyNote(Why::aiUnavailable), note + "the AI check was not available.");
}

// The panel lists issues by position even when they overlap. "Their" and "Their going" both start
// at 0, so only a sort that keeps equal elements in order gives a fixed list.
TEST_F(SelectionCheck, IssuesAreSortedByStartAndEqualStartsKeepTheMergedOrder) {
    const QString text = "Their going home now.";
    Issue rule = issueAt(text, "Their", "grammar", {"They're"});
    // A model finding of logic stands beside the rule finding it overlaps.
    Issue model = issueAt(text, "Their going", "logic", {"They are going"}, "logic");
    model.source = "llm";
    Issue later = issueAt(text, "now", "style", {"right now"});
    selectAll(text);
    coordinator->selectionCheck().checkSelection();
    // Handed over in reverse, "now" at 17 before "Their" at 0, so the expected order can come only
    // from sorting.
    answerFast({later, rule});
    engine.answerDeep(QList<Issue>{model});
    nothingMore();
    ASSERT_EQ(correction.shown.size(), 1);
    const QList<Issue>& listed = correction.shown[0].issues;
    // All three stay listed: an overlap keeps a fix from being written in beside another one, not
    // from being shown.
    ASSERT_EQ(listed.size(), 3);
    // The rule finding comes before the model finding of the same start because the fast issues
    // precede the deep ones in the merged list.
    EXPECT_EQ(listed[0].original, "Their");
    EXPECT_EQ(listed[1].original, "Their going");
    EXPECT_EQ(listed[2].original, "now");
}

TEST_F(SelectionCheck, OnlyEnglishShowsANoticeForAnotherLanguageAndSendsNothing) {
    settings->setEnglishOnly(true);
    const QString text = "Je suis allé au marché ce matin avec ma sœur.";
    // The verdict is stored under the exact text, so it applies only if the gate is asked about
    // the selection unchanged.
    gate.verdicts[text] = {LanguageGate::Kind::other, "fr", 0.97};
    selectAll(text);
    coordinator->selectionCheck().checkSelection();
    // The language is judged before anything is sent, so neither queue may hold a request.
    EXPECT_TRUE(engine.fast.isEmpty());
    EXPECT_TRUE(engine.deep.isEmpty());
    ASSERT_EQ(correction.shown.size(), 1);
    const auto& shown = correction.shown[0];
    EXPECT_EQ(shown.original, text);
    // Original and corrected are equal, so the panel offers no change beside its notice.
    EXPECT_EQ(shown.corrected, text);
    EXPECT_TRUE(shown.issues.isEmpty());
    // The test runs in the C locale, whose language names are English ones.
    EXPECT_EQ(shown.notice, "This looks like French, so it wasn't checked. Turn off \u201cOnly check English\u201d in "
                            "Settings to check it anyway.");

    // Off, the same text is checked.
    settings->setEnglishOnly(false);
    // The gate still holds its verdict of French, so the request below shows that the setting
    // alone decides whether the verdict counts.
    correction.shown.clear();
    coordinator->selectionCheck().checkSelection();
    EXPECT_EQ(engine.fast.size(), 1);
}

// Needs no fixture: the name depends only on the two arguments. The locale decides the language of
// the name, so "fr" is "French" in one and "Französisch" in another.
TEST(SelectionLanguageName, IsTheLocalesNameForTheCode) {
    EXPECT_EQ(quillmore::SelectionCheck::languageName("fr", "en_US"), "French");
    EXPECT_EQ(quillmore::SelectionCheck::languageName("fr", "de_DE"), QString::fromUtf8("Französisch"));
    EXPECT_EQ(quillmore::SelectionCheck::languageName("pt", "en_GB"), "Portuguese");
    EXPECT_EQ(quillmore::SelectionCheck::languageName("qqx", "en_US"), "qqx") << "no name: the code itself";
}

// Each refusal gives one beep and one card, and the cases differ in how far the reader may go.
// Only an ordinary field of a known application may be read or sent a copy key.
TEST_F(SelectionCheck, NothingSelectedOrNeverReadGivesOneBeepAndACardSayingWhy) {
    const struct {
        const char* name;
        QString app;
        AccessibleRole role;
        const char* why;
    } cases[] = {
        {"nothing selected and the copy brings nothing", kApp, AccessibleRole::textArea,
         "Nothing is selected. Select some text and try again."},
        {"a terminal", "xterm", AccessibleRole::textArea,
         "Quillmore never reads text in a terminal or a password manager."},
        {"a password field", kApp, AccessibleRole::password, "Quillmore never reads a password field."},
        {"no application in front", QString(), AccessibleRole::textArea,
         "No application is in front. Click in the application that holds the text, select the text and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        beep.beeps = 0;
        keys.presses.clear();
        correction.shown.clear();
        service.field(field).role = c.role;
        // An application must be focused for the field to exist in front at all, so the case
        // without one focuses kApp and then takes the front application away.
        focusField("some words here", c.app.isEmpty() ? kApp : c.app);
        if (c.app.isEmpty()) workspace.frontmost = std::nullopt;
        // Only the first case has an empty selection. The others have "some" selected, so their
        // refusal must come from the application or the role and not from a lack of text.
        service.field(field).selection = c.app == kApp && c.role == AccessibleRole::textArea
                                             ? TextRange{0, 0}
                                             : TextRange{0, 4};
        const bool copies = c.role == AccessibleRole::textArea && c.app == kApp;
        // Setting up the field may call the service too; counting starts afresh so that only the
        // reads made by the check show up.
        service.resetCalls();
        coordinator->selectionCheck().checkSelection();
        // With an empty selection the reader presses copy and waits for the clipboard; the card
        // comes only once this wait has run out.
        time.advance(SelectionReader::kCopyWait.count());
        if (!copies) {
            // The refusal must come before any read: asking for the text and then dropping it
            // would fail here.
            EXPECT_EQ(service.calls("selectedText") + service.calls("text"), 0) << "nothing is read";
        }
        EXPECT_EQ(beep.beeps, 1);
        EXPECT_EQ(keys.presses.size(), copies ? 1 : 0) << "a terminal or a password field gets no key";
        EXPECT_TRUE(engine.fast.isEmpty());
        ASSERT_EQ(correction.shown.size(), 1) << "a small card says why nothing was checked";
        EXPECT_EQ(correction.shown[0].notice, c.why);
        EXPECT_EQ(correction.shown[0].anchor, QRect(input.pointer, QSize(0, 0))) << "beside the pointer";
    }
}

// The result panel is about a passage of one application: it closes once that application quits
// (its last window closed), whatever the panel says, and stays while others' windows come and go.
TEST_F(SelectionCheck, ThePanelClosesWhenItsApplicationQuits) {
    settings->setDeepChecks(false);
    settings->setEnglishOnly(true);
    const RunningApplication writer{kApp, "Writer", 700};
    const RunningApplication editor{"org.example.Editor", "Editor", 701};
    const QString french = "Je suis allé au marché ce matin avec ma sœur.";
    gate.verdicts[french] = {LanguageGate::Kind::other, "fr", 0.97};
    // The new list must be in place before windowsChanged is called, as that call is what makes
    // the selection check look at it.
    const auto windowsLeave = [&](QList<RunningApplication> running) {
        workspace.running = std::move(running);
        coordinator->selectionCheck().windowsChanged();
    };
    const struct {
        const char* name;
        QString text;
        std::function<void()> answer;
    } cases[] = {
        {"the corrected passage", "I has a apple.",
         [&] {
             answerFast({issueAt("I has a apple.", "has", "grammar", {"have"})});
             nothingMore();
         }},
        {"another language's notice", french, [] {}},
        {"a check never answered", "I has a apple.", [&] { engine.loseFast(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.fast.clear();
        correction.shown.clear();
        workspace.running = {writer, editor};
        selectAll(c.text);
        coordinator->selectionCheck().checkSelection();
        c.answer();
        ASSERT_EQ(correction.shown.size(), 1);
        ASSERT_TRUE(correction.open);
        // Editor goes first while Writer stays; only then does Writer go. The order shows that the
        // panel follows its own application and not just any change of the list.
        windowsLeave({writer});
        EXPECT_TRUE(correction.open) << "another application quit";
        windowsLeave({editor});
        EXPECT_FALSE(correction.open) << "Writer quit";
    }

    // A card about no passage (nothing was selected) stays.
    correction.shown.clear();
    workspace.running = {writer, editor};
    focusField("some words here");
    service.field(field).selection = {0, 0};
    coordinator->selectionCheck().checkSelection();
    time.advance(SelectionReader::kCopyWait.count());
    ASSERT_TRUE(correction.open);
    // Even an empty list leaves this card open, because it names no application whose end could
    // close it.
    windowsLeave({});
    EXPECT_TRUE(correction.open);
}

// The panel holds only the first 4000 characters, yet Replace has to leave the 1005 after them in
// the field, whether it writes through the service or by a paste.
TEST_F(SelectionCheck, ReplaceKeepsTheUncheckedRestOfALongSelection) {
    // "teh " and 3996 letters make exactly 4000 graphemes, so the cut falls between head and tail
    // and the fast check receives head alone.
    const QString head = "teh " + QString(3996, 'x');
    const QString tail = " the rest after the cut, " + QString(980, 'y');
    const QString text = head + tail;
    // The direct write has to come first: key presses are not cleared between the rounds, so the
    // count goes from 0 to 1 only in this order.
    for (const bool ignoresWrites : {false, true}) {
        SCOPED_TRACE(ignoresWrites ? "pasted" : "replaced through the field");
        correction.shown.clear();
        engine.fast.clear();
        // A field that ignores writes keeps its old text after the service's replace, which makes
        // the writer fall back to the paste.
        service.field(field).ignoresWrites = ignoresWrites;
        pastesIntoField();
        selectAll(text);
        coordinator->selectionCheck().checkSelection();
        ASSERT_EQ(engine.fast.size(), 1);
        EXPECT_EQ(engine.fast[0].text, head);
        engine.answerFast({issueAt(head, "teh", "spelling", {"the"})});
        // No deep reply is needed before this, as 4000 units are over the limit of the deep check.
        nothingMore();
        correction.replace();
        // Replace counts as done only when the field is read back and shows the new text, so time
        // has to reach the first reading.
        time.advance(FieldWriter::kFirstReadBack.count());
        EXPECT_EQ(fieldText(), "the " + QString(3996, 'x') + tail);
        EXPECT_EQ(keys.presses.size(), ignoresWrites ? 1 : 0);
    }
}

// Where the accessibility service can only delete and then insert, the application would record
// Replace as two edits, and its first Undo would leave the selection emptied: the corrected text
// is pasted over the verified selection instead, one edit, and the clipboard comes back.
TEST_F(SelectionCheck, ReplaceIsOneEditWhereTheServiceOnlyDeletesAndInserts) {
    const QString text = "Please send teh report today.";
    service.oneEditReplace = false;
    pastesIntoField();
    // A copy by the user that the paste has to displace for a while, so that its return can be
    // checked.
    pasteboard.copyBy("the user's copy");
    select(text, "send teh report");
    coordinator->selectionCheck().checkSelection();
    answerFast({issueAt("send teh report", "teh", "spelling", {"the"})});
    engine.answerDeep(QList<Issue>{});
    // Counts from here on, so the zero below speaks for Replace and not for the reading of the
    // selection.
    service.resetCalls();
    nothingMore();
    correction.replace();
    // Long enough for the paste to be read back and for the clipboard to be given back afterwards.
    time.advance(2000);
    EXPECT_EQ(service.calls("replace"), 0) << "no delete and insert";
    EXPECT_EQ(keys.presses, (QList<FakeKeys::Press>{{SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag}}));
    EXPECT_EQ(fieldText(), "Please send the report today.");
    EXPECT_EQ(pasteboard.text(), "the user's copy");
    // A fix written by paste is reported like one written through the service, once the field
    // shows it.
    EXPECT_EQ(engine.feedbacks.size(), 1);
}

// Some fields hand out a selection with its line breaks dropped. The check must still send the
// text as it stands in the field, or the issue offsets and the later write would not match it.
TEST_F(SelectionCheck, AMultiLineSelectionIsReplacedWhereItStands) {
    const QString text = "Dear Sam,\nI has a apple.\nBye";
    for (const bool flattens : {false, true}) {
        SCOPED_TRACE(flattens ? "the field gives its selection without line breaks" : "a plain field");
        correction.shown.clear();
        beep.beeps = 0;
        service.field(field).flattensSelection = flattens;
        // Ends before the last line, so "\nBye" has to come through Replace untouched.
        select(text, "Dear Sam,\nI has a apple.");
        coordinator->selectionCheck().checkSelection();
        ASSERT_EQ(engine.fast.size(), 1);
        EXPECT_EQ(engine.fast[0].text, "Dear Sam,\nI has a apple.");
        engine.answerFast({issueAt(engine.fast[0].text, "has a", "grammar", {"have an"})});
        engine.answerDeep(QList<Issue>{});
        nothingMore();
        correction.replace();
        time.advance(FieldWriter::kFirstReadBack.count());
        EXPECT_EQ(fieldText(), "Dear Sam,\nI have an apple.\nBye");
        EXPECT_EQ(beep.beeps, 0);
        // The words are found in the field in both rounds, so no paste is needed even where the
        // selection comes flattened.
        EXPECT_TRUE(keys.presses.isEmpty());
    }
}

// Feedback follows the fixes that reach the field, not the issues listed. "has went" loses to the
// overlapping "went home" and "yesterday" has no suggestion, so three of the five issues are
// reported.
TEST_F(SelectionCheck, AcceptedIsReportedOnlyForTheFixesWritten) {
    const QString text = "I has went home yesterday , and teh dog too.";
    // Covers 2 to 10 while the next issue covers 6 to 15; writing both would change the shared
    // "went" twice.
    Issue verb = issueAt(text, "has went", "grammar", {"went"}, "verb_tense");
    Issue went = issueAt(text, "went home", "grammar", {"went back home"}, "word_choice");  // overlaps `verb`
    Issue comma = issueAt(text, " ,", "style", {","}, "punctuation");
    Issue noSuggestion = issueAt(text, "yesterday", "style", {}, "clarity");
    Issue spelling = issueAt(text, "teh", "spelling", {"the"});
    for (const bool saveSentences : {true, false}) {
        SCOPED_TRACE(saveSentences ? "sentences kept" : "sentences not kept");
        engine.feedbacks.clear();
        correction.shown.clear();
        settings->setSaveSentences(saveSentences);
        selectAll(text);
        coordinator->selectionCheck().checkSelection();
        engine.answerFast({verb, went, comma, noSuggestion, spelling});
        engine.answerDeep(QList<Issue>{});
        nothingMore();
        ASSERT_EQ(correction.shown.size(), 1);
        // Of the two overlapping issues only the later-starting one is written in.
        EXPECT_EQ(correction.shown[0].corrected, "I has went back home yesterday, and the dog too.");
        EXPECT_TRUE(engine.feedbacks.isEmpty()) << "nothing before Replace";
        correction.replace();
        time.advance(FieldWriter::kFirstReadBack.count());
        EXPECT_EQ(fieldText(), "I has went back home yesterday, and the dog too.");
        QStringList reported;
        for (const auto& f : engine.feedbacks) {
            EXPECT_EQ(f.outcome, "accepted");
            EXPECT_EQ(f.app, kApp);
            // The first suggestion is the one written in, so it is also the one reported.
            EXPECT_EQ(f.replacement, f.issue.suggestions.first());
            // The sentence around the fix goes along only while the setting to save sentences is
            // on.
            EXPECT_EQ(f.context.has_value(), saveSentences);
            reported << f.issue.original;
        }
        // The reports follow the text: "went home" at 6, " ," at 25 and "teh" at 32.
        EXPECT_EQ(reported, (QStringList{"went home", " ,", "teh"}));
    }
}

// A fix can leave a sentence the rules find fault with ("dont" becomes "don't" after "She"): the
// corrected text is checked again, and what is found written in, until the rules find nothing,
// or a few checks have run; an unanswered check keeps what was found before it.
TEST_F(SelectionCheck, TheCorrectedTextIsCheckedAgainUntilTheRulesFindNothing) {
    const QString text = "She dont like her job. They was late becuase of the rain.";
    const QString once = "She don't like her job. They were late because of the rain.";
    const QString twice = "She doesn't like her job. They were late because of the rain.";
    struct Case {
        const char* name;
        // The answer to each check after the first, by the text it checks; none: no answer.
        std::function<std::optional<QList<Issue>>(const QString&)> answer;
        // Empty where the final text is left open, as in the case that never settles.
        QString offered;
        // Counts the first check of the selection too, so a case whose recheck finds nothing has
        // 2.
        int checks;
        QStringList reported;
    };
    const Case cases[] = {
        {"the second check finds the fix's fault, the third nothing",
         [&](const QString& t) {
             // Finds fault only with the once-corrected text. The second check turns "don't" into
             // "doesn't", the third sees that result and gets an empty list, which ends the
             // rechecks after 3 in all.
             return t == once ? QList<Issue>{issueAt(once, "don't", "grammar", {"doesn't"}, "agreement")}
                              : QList<Issue>{};
         },
         twice, 3, {"dont", "was", "becuase", "don't"}},
        {"the second check finds nothing", [](const QString&) { return QList<Issue>{}; }, once, 2,
         {"dont", "was", "becuase"}},
        {"the second check is not answered", [](const QString&) { return std::nullopt; }, once, 2,
         {"dont", "was", "becuase"}},
        {"rules that never settle stop after a few checks",
         [](const QString& t) {
             // Swaps "don't" and "doesn't" on each check, so every answer brings a new fix and
             // only the limit of kRecheckPasses ends the loop.
             return QList<Issue>{issueAt(t, t.contains("doesn't") ? "doesn't" : "don't", "grammar",
                                         {t.contains("doesn't") ? "don't" : "doesn't"}, "agreement")};
         },
         {}, 1 + quillmore::SelectionCheck::kRecheckPasses, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.feedbacks.clear();
        correction.shown.clear();
        settings->setDeepChecks(false);
        selectAll(text);
        coordinator->selectionCheck().checkSelection();
        answerFast({issueAt(text, "dont", "spelling", {"don't"}), issueAt(text, "was", "grammar", {"were"}, "agreement"),
                    issueAt(text, "becuase", "spelling", {"because"})});
        int checks = 1;
        // Each pass answers one recheck, and a new request appears only if that answer changed the
        // text; an empty queue means the selection check has finished.
        while (!engine.fast.isEmpty()) {
            ++checks;
            const auto answer = c.answer(engine.fast.first().text);
            if (answer)
                engine.answerFast(*answer);
            else
                engine.loseFast();
        }
        EXPECT_EQ(checks, c.checks);
        ASSERT_EQ(correction.shown.size(), 1);
        // However many passes ran, the panel compares with the text as selected and never with a
        // version in between.
        EXPECT_EQ(correction.shown[0].original, text);
        // In the endless case the last wording depends on whether the number of passes is odd or
        // even, so only the count and the single panel are checked.
        if (c.offered.isEmpty()) continue;
        EXPECT_EQ(correction.shown[0].corrected, c.offered);
        correction.replace();
        time.advance(FieldWriter::kFirstReadBack.count());
        EXPECT_EQ(fieldText(), c.offered);
        QStringList reported;
        for (const auto& f : engine.feedbacks) reported << f.issue.original;
        // A fix of a fix counts as its own: "dont" from the first pass and "don't" from the second
        // are both reported, in the order of the passes.
        EXPECT_EQ(reported, c.reported) << "every fix written is reported, each once";
    }
}

// Between the panel opening and Replace the user may go elsewhere or edit. Replace writes only if
// the original field is still focused in the front application and still holds the selected words;
// otherwise it beeps and leaves fields, clipboard and feedback alone.
TEST_F(SelectionCheck, ReplaceWritesOnlyIntoTheFieldTheSelectionCameFrom) {
    const QString text = "Please send teh report today.";
    const AccessibleElement otherApp = service.addApplication(800, ":1.800");
    FakeField otherField;
    otherField.text = QString("other application's words");
    const AccessibleElement elsewhere = service.addField(otherApp, otherField);
    // A second field of the same application, so that checking only the application in front would
    // not be enough to pass.
    const AccessibleElement sameAppField = service.addField(appElement, otherField);
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        QString fieldAfter;
        bool written;
    } cases[] = {
        {"nothing changed", [] {}, "Please send the report today.", true},
        {"another application in front",
         [&] {
             service.focus(otherApp, elsewhere);
             workspace.activate(RunningApplication{"org.example.Other", "Other", 800});
         },
         text, false},
        {"a terminal in front",
         [&] {
             service.focus(otherApp, elsewhere);
             workspace.activate(RunningApplication{"xterm", "XTerm", 800});
         },
         text, false},
        {"another field of the same application focused", [&] { service.focus(appElement, sameAppField); }, text,
         false},
        {"the field edited before the words: they are found where they moved",
         [&] { service.type(field, "Hi. " + text); }, "Hi. Please send the report today.", true},
        {"the field edited so the words are gone",
         [&] { service.type(field, "Please send it tomorrow."); }, "Please send it tomorrow.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        beep.beeps = 0;
        keys.presses.clear();
        engine.feedbacks.clear();
        correction.shown.clear();
        service.field(elsewhere).text = otherField.text;
        pastesIntoField();
        select(text, "send teh report");
        const QString clipboard = "the user's clipboard";
        pasteboard.copyBy(clipboard);
        engine.fast.clear();  // the live check of the other application's field
        engine.deep.clear();
        coordinator->selectionCheck().checkSelection();
        answerFast({issueAt("send teh report", "teh", "spelling", {"the"})});
        engine.answerDeep(QList<Issue>{});
        nothingMore();
        // Runs after the result is shown and before Replace, the time in which the user can change
        // something.
        c.meanwhile();
        correction.replace();
        time.advance(2000);
        EXPECT_EQ(fieldText(), c.fieldAfter);
        EXPECT_EQ(service.field(elsewhere).text, otherField.text);
        EXPECT_EQ(service.field(sameAppField).text, otherField.text);
        // Holds for the cases that write as well, since this field takes the text through the
        // service; after a refusal a paste would land in whatever has the focus.
        EXPECT_TRUE(keys.presses.isEmpty()) << "no key posted";
        EXPECT_EQ(pasteboard.text(), clipboard);
        EXPECT_EQ(beep.beeps, c.written ? 0 : 1);
        EXPECT_EQ(engine.feedbacks.size(), c.written ? 1 : 0);
        // Returns focus and front application to Writer, so the next case does not begin with the
        // other application in front.
        service.focus(appElement, field);
        workspace.activate(RunningApplication{kApp, "Writer", 700});
    }
}

// A paste has to borrow the clipboard. It is given back after a delay, and only if it still holds
// the app's own text; whether the fix is reported depends separately on the field showing it.
TEST_F(SelectionCheck, APasteGivesTheClipboardBackOnlyWhileItHoldsTheAppsOwnWrite) {
    const QString text = "a selection the field shows no range for";
    const struct {
        const char* name;
        bool fieldPastes;
        std::function<void()> meanwhile;
        QString clipboardAfter;
        int reported;
    } cases[] = {
        {"untouched: restored after the wait", true, [] {}, "mine", 1},
        {"the user copied meanwhile: theirs stays", true, [&] { pasteboard.copyBy("copied since"); }, "copied since",
         1},
        {"the field never shows the paste: no fix reported", false, [] {}, "mine", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keys.presses.clear();
        engine.feedbacks.clear();
        correction.shown.clear();
        // The handler of the case before is still installed, so a field that does not paste needs
        // one that does nothing.
        if (c.fieldPastes) pastesIntoField();
        else keys.onPress = [](const FakeKeys::Press&) {};
        // Read from PRIMARY: no range in the field, so Replace pastes over the selection.
        focusField(text);
        // With no range in the field the text can come only from PRIMARY, whose owner 700 is
        // Writer's process. The fake then inserts the paste at 0, so this test looks at the
        // clipboard and the reports and not at the field's text.
        service.field(field).selection = {0, 0};
        pasteboard.primary = text;
        pasteboard.primaryPid = 700;
        pasteboard.copyBy("mine");
        coordinator->selectionCheck().checkSelection();
        engine.answerFast({issueAt(text, "selection", "style", {"choice"})});
        engine.answerDeep(QList<Issue>{});
        nothingMore();
        correction.replace();
        // The key is pressed within Replace itself, before time moves on.
        ASSERT_EQ(keys.presses.size(), 1);
        EXPECT_EQ(keys.presses[0], (FakeKeys::Press{SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag}));
        // Stops one step short of the restore: giving the clipboard back sooner could make a slow
        // application paste the old content.
        time.advance(FieldWriter::kPasteRestore.count() - 1);
        EXPECT_EQ(pasteboard.text(), "a choice the field shows no range for") << "not given back before the delay";
        // A copy made now replaces the app's text on the clipboard, so the restore that follows
        // must leave it alone.
        c.meanwhile();
        time.advance(2000);
        EXPECT_EQ(pasteboard.text(), c.clipboardAfter);
        // The last case gives the clipboard back as well but reports nothing, because the field
        // never showed the corrected text.
        EXPECT_EQ(engine.feedbacks.size(), c.reported);
    }
}

}  // namespace
}  // namespace quillmore

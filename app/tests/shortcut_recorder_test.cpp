// The shortcut recorder with keys pressed on the settings section as the desktop delivers them:
// which combinations it takes, turning an action off, cancelling, the held modifiers shown, a
// combination taken from another action, the rows' notes and reset buttons, and the end of a
// recording when another window takes the focus.
#include "settings/ShortcutsSection.h"
#include "shortcuts/HotkeyStore.h"
#include "support/EngineHarness.h"
#include "support/SettingsWindowFixture.h"
#include "ui/Controls.h"
#include "widgets/SettingsCaption.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

using namespace quillmore;
using quillmore::testing::SettingsWindowFixture;
using quillmore::testing::waitUntil;
using HotkeyAction = Hotkeys::Action;

namespace {

constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;
const QString kWarning = "Hold Ctrl+Alt, Alt or Super+Shift with the key, so typing and Ctrl+C keep working. F-keys "
                         "work alone.";

// Googletest builds a new fixture object for each test, so bindings, settings and beeps don't
// carry over between tests. The section is a member of the derived class and is destroyed before
// the base class's hotkeys and beep that it was given.
class ShortcutRecording : public ::testing::Test, public SettingsWindowFixture {
protected:
    void SetUp() override {
        section = std::make_unique<ShortcutsSection>(hotkeys, beep);
        section->show();
    }
    ShortcutRow& row(HotkeyAction action) { return *section->row(action); }
    // Starts a recording the way a user does, by clicking the row's field. A click on the field
    // already being recorded ends the recording instead, so calling this twice in a row for one
    // action fails the assertion. A failed ASSERT here leaves this helper, not the test that
    // called it.
    void record(HotkeyAction action) {
        row(action).field()->click();
        ASSERT_EQ(section->recorder().action(), action);
    }
    // The key goes to the section, not to a row, so which action receives it depends on the
    // recording in progress. QTest::keyClick sends press and release, and presses the given
    // modifiers as keys of their own around them.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(section.get(), Qt::Key(key), modifiers);
    }
    // A hidden caption counts as no note, whatever text it still holds. isVisibleTo() asks about
    // visibility relative to the section, so the answer doesn't depend on the section's window
    // being on screen.
    std::optional<QString> note(HotkeyAction action) {
        SettingsCaption* caption = row(action).noteCaption();
        return caption->isVisibleTo(section.get()) ? std::optional(caption->text()) : std::nullopt;
    }
    bool resetShown(HotkeyAction action) { return row(action).resetButton()->isVisibleTo(section.get()); }

    std::unique_ptr<ShortcutsSection> section;
};

}  // namespace

TEST_F(ShortcutRecording, RowsAndDefaults) {
    const struct {
        HotkeyAction action;
        const char* field;
    } rows[] = {{HotkeyAction::checkSelection, "Ctrl+Alt+G"}, {HotkeyAction::rewriteSelection, "Ctrl+Alt+R"},
                {HotkeyAction::explainSelection, "Ctrl+Alt+E"}, {HotkeyAction::showAtCaret, "Ctrl+Alt+Space"},
                {HotkeyAction::acceptAtCaret, "Ctrl+Alt+Return"}};
    // Matches the length of the table above, so a row added to the section without an entry there
    // fails here.
    ASSERT_EQ(section->shortcutRows().size(), 5);
    for (const auto& r : rows) {
        EXPECT_EQ(row(r.action).field()->text(), r.field);
        EXPECT_FALSE(resetShown(r.action)) << "all on their defaults: no reset buttons";
        EXPECT_EQ(row(r.action).resetButton()->toolTip(), QString("Use ") + r.field);
    }
    EXPECT_FALSE(section->restoreDefaults()->isVisibleTo(section.get()));
    EXPECT_EQ(section->footer()->text(),
              "They work in any app. Click a shortcut and press new keys: Delete turns it off, Esc cancels.");
}

// Each combination as the recorder decides it on this desktop.
TEST_F(ShortcutRecording, WhichCombinationsAreTaken) {
    // Shift+Delete is among the refused cases: Delete turns an action off only when pressed
    // without modifiers, and with Shift it is judged like other combinations. The expected labels
    // have a fixed order of modifiers, so Super+Shift with C reads "Shift+Super+C".
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<QString> bound;  // none: refused, recording goes on
    } cases[] = {
        {"Ctrl+Alt with a letter", Qt::Key_K, kCtrlAlt, "Ctrl+Alt+K"},
        {"Alt with a letter", Qt::Key_K, Qt::AltModifier, "Alt+K"},
        {"Super+Shift with a letter", Qt::Key_C, Qt::MetaModifier | Qt::ShiftModifier, "Shift+Super+C"},
        {"an F-key alone", Qt::Key_F5, Qt::NoModifier, "F5"},
        {"an F-key with Ctrl", Qt::Key_F6, Qt::ControlModifier, "Ctrl+F6"},
        {"Ctrl with a letter, the copy key", Qt::Key_C, Qt::ControlModifier, std::nullopt},
        {"Ctrl+Shift with a letter", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {"Super with a letter", Qt::Key_C, Qt::MetaModifier, std::nullopt},
        {"Shift with a letter", Qt::Key_K, Qt::ShiftModifier, std::nullopt},
        {"a plain letter", Qt::Key_K, Qt::NoModifier, std::nullopt},
        {"Delete with a modifier is a combination", Qt::Key_Delete, Qt::ShiftModifier, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case starts from Ctrl+Alt+G. Otherwise a refused case would find the keys bound by
        // the case before it, and the reset button would already be showing.
        hotkeys.resetAll();
        // The counter runs on through the cases, so each compares with its value at the start. A
        // refused combination adds exactly one beep, which also shows that pressing its modifiers
        // is not taken for an attempt.
        const int beeps = beep.beeps;
        record(HotkeyAction::checkSelection);
        press(c.key, c.modifiers);
        if (c.bound) {
            EXPECT_EQ(hotkeys.shownLabel(HotkeyAction::checkSelection), *c.bound) << c.what;
            EXPECT_EQ(section->recorder().action(), std::nullopt) << c.what;
            EXPECT_EQ(beep.beeps, beeps) << c.what;
            EXPECT_EQ(note(HotkeyAction::checkSelection), std::nullopt) << c.what;
            EXPECT_TRUE(resetShown(HotkeyAction::checkSelection)) << c.what;
        } else {
            EXPECT_EQ(hotkeys.shownLabel(HotkeyAction::checkSelection), "Ctrl+Alt+G") << c.what;
            EXPECT_EQ(section->recorder().action(), HotkeyAction::checkSelection) << c.what << ": still recording";
            EXPECT_EQ(beep.beeps, beeps + 1) << c.what;
            EXPECT_EQ(note(HotkeyAction::checkSelection), kWarning) << c.what;
            EXPECT_EQ(row(HotkeyAction::checkSelection).noteCaption()->color().current(), Theme::pink.strong.current());
            // A refusal leaves the recording running, so it is ended here before the next case
            // clicks the same field.
            section->recorder().stop();
        }
    }
    EXPECT_FALSE(hotkeys.recording()) << "the global shortcuts are grabbed again";
}

TEST_F(ShortcutRecording, ACombinationTakenFromAnotherActionTurnsItOff) {
    record(HotkeyAction::checkSelection);
    EXPECT_TRUE(hotkeys.recording()) << "the global shortcuts are let go while recording";
    EXPECT_EQ(row(HotkeyAction::checkSelection).field()->text(), "Type keys\u2026");
    // Ctrl+Alt+E is Explain's default. Two actions never share the keys here: binding them to
    // Check takes them from Explain in the same step, and Explain's loss is saved as "off".
    press(Qt::Key_E, kCtrlAlt);
    EXPECT_EQ(hotkeys.shownLabel(HotkeyAction::checkSelection), "Ctrl+Alt+E");
    EXPECT_EQ(hotkeys.shortcut(HotkeyAction::explainSelection), std::nullopt);
    EXPECT_EQ(settings.hotkey("hotkey.explainSelection"), QJsonValue("off"));
    // The note stands under the row that took the keys. The row that lost them shows "None" and a
    // reset button, since having no keys differs from its default.
    EXPECT_EQ(note(HotkeyAction::checkSelection), "Ctrl+Alt+E was Explain's, which now has none.");
    EXPECT_EQ(note(HotkeyAction::explainSelection), std::nullopt);
    EXPECT_EQ(row(HotkeyAction::explainSelection).field()->text(), "None");
    EXPECT_TRUE(resetShown(HotkeyAction::explainSelection));
    EXPECT_TRUE(section->restoreDefaults()->isVisibleTo(section.get()));

    // Restoring gives Explain its keys again, so a note saying it has none would be false and has
    // to go.
    section->restoreDefaults()->click();
    EXPECT_TRUE(hotkeys.isDefault());
    EXPECT_FALSE(section->restoreDefaults()->isVisibleTo(section.get()));
    EXPECT_EQ(note(HotkeyAction::checkSelection), std::nullopt) << "the note no longer holds";
}

// Giving the taken keys back to the action they were taken from, by its reset button or by
// recording them on its row, undoes the taking: both actions have their keys of before and the
// note goes. Other changes that make the note untrue take it away too.
TEST_F(ShortcutRecording, GivingTakenKeysBackRestoresTheStateBefore) {
    for (const bool byReset : {true, false}) {
        SCOPED_TRACE(byReset ? "the reset button" : "recorded again");
        hotkeys.resetAll();
        // Explain gets keys other than its default Ctrl+Alt+E, so the checks below can tell a
        // return to its earlier keys from a reset to the default.
        hotkeys.set(Shortcut{37, Shortcut::kControl | Shortcut::kOption}, HotkeyAction::explainSelection);  // Ctrl+Alt+L
        record(HotkeyAction::explainSelection);
        press(Qt::Key_G, kCtrlAlt);
        ASSERT_EQ(note(HotkeyAction::explainSelection), "Ctrl+Alt+G was Check's, which now has none.");
        ASSERT_EQ(hotkeys.shortcut(HotkeyAction::checkSelection), std::nullopt);
        if (byReset) {
            // Check's default is Ctrl+Alt+G, the keys Explain has just taken, so this reset takes
            // them back from Explain. Explain then returns to Ctrl+Alt+L instead of being left
            // with none.
            row(HotkeyAction::checkSelection).resetButton()->click();
        } else {
            record(HotkeyAction::checkSelection);
            press(Qt::Key_G, kCtrlAlt);
        }
        EXPECT_EQ(hotkeys.shownLabel(HotkeyAction::checkSelection), "Ctrl+Alt+G");
        EXPECT_EQ(hotkeys.shownLabel(HotkeyAction::explainSelection), "Ctrl+Alt+L") << "Explain's keys of before";
        EXPECT_EQ(note(HotkeyAction::explainSelection), std::nullopt);
        EXPECT_EQ(note(HotkeyAction::checkSelection), std::nullopt);
    }

    // The taker going back to its own default: the keys are no longer its, and the note goes.
    hotkeys.resetAll();
    record(HotkeyAction::checkSelection);
    press(Qt::Key_E, kCtrlAlt);
    // Here the reset gives Check its own Ctrl+Alt+G and merely lets go of Ctrl+Alt+E. The undo
    // needs the keys to be bound to their former action again, so Explain stays without any.
    row(HotkeyAction::checkSelection).resetButton()->click();
    EXPECT_EQ(hotkeys.shownLabel(HotkeyAction::checkSelection), "Ctrl+Alt+G");
    EXPECT_EQ(hotkeys.shortcut(HotkeyAction::explainSelection), std::nullopt) << "nothing was given back";
    EXPECT_EQ(note(HotkeyAction::checkSelection), std::nullopt);

    // A turned-off action given keys again loses its "Off" note.
    hotkeys.resetAll();
    record(HotkeyAction::rewriteSelection);
    press(Qt::Key_Delete);
    ASSERT_EQ(note(HotkeyAction::rewriteSelection), "Off. Use the Quillmore menu instead.");
    row(HotkeyAction::rewriteSelection).resetButton()->click();
    EXPECT_EQ(hotkeys.shownLabel(HotkeyAction::rewriteSelection), "Ctrl+Alt+R");
    EXPECT_EQ(note(HotkeyAction::rewriteSelection), std::nullopt);
}

TEST_F(ShortcutRecording, DeleteTurnsAnActionOffAndEscapeCancels) {
    // Both keys turn the action off when pressed alone, and the recording ends at once, unlike
    // after a refused key.
    for (int key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        hotkeys.resetAll();
        record(HotkeyAction::rewriteSelection);
        press(key);
        EXPECT_EQ(row(HotkeyAction::rewriteSelection).field()->text(), "None");
        EXPECT_EQ(row(HotkeyAction::rewriteSelection).field()->accessibleDescription(), "None");
        EXPECT_EQ(note(HotkeyAction::rewriteSelection), "Off. Use the Quillmore menu instead.");
        EXPECT_EQ(settings.hotkey("hotkey.rewriteSelection"), QJsonValue("off"));
        EXPECT_TRUE(section->restoreDefaults()->isVisibleTo(section.get()));
        EXPECT_EQ(section->recorder().action(), std::nullopt);
    }

    // Escape after a refused attempt ends the recording and keeps the warning.
    hotkeys.resetAll();
    record(HotkeyAction::showAtCaret);
    // A plain letter is refused, which sets the warning and keeps the recording open for the
    // Escape that follows.
    press(Qt::Key_X);
    press(Qt::Key_Escape);
    EXPECT_EQ(section->recorder().action(), std::nullopt);
    EXPECT_EQ(hotkeys.shownLabel(HotkeyAction::showAtCaret), "Ctrl+Alt+Space");
    EXPECT_EQ(note(HotkeyAction::showAtCaret), kWarning);
    // The field goes back from the recording prompt to the binding, which neither the refused key
    // nor Escape has changed.
    EXPECT_EQ(row(HotkeyAction::showAtCaret).field()->text(), "Ctrl+Alt+Space");
    // Starting again clears the note.
    record(HotkeyAction::showAtCaret);
    EXPECT_EQ(note(HotkeyAction::showAtCaret), std::nullopt);
}

// X11 reports a modifier's own press without its bit; the field shows it all the same.
TEST_F(ShortcutRecording, HeldModifiersShowInTheField) {
    record(HotkeyAction::acceptAtCaret);
    // The events are built by hand because keyClick would release the key at once and choose the
    // modifier bits itself. What the field shows is the event's modifiers plus the key going down,
    // or minus the key coming up. Ctrl down carries no bits and gives "Ctrl+"; Alt down carries
    // Ctrl and gives "Ctrl+Alt+".
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(section.get(), &ctrl);
    EXPECT_EQ(row(HotkeyAction::acceptAtCaret).field()->text(), "Ctrl+");
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier);
    QApplication::sendEvent(section.get(), &alt);
    EXPECT_EQ(row(HotkeyAction::acceptAtCaret).field()->text(), "Ctrl+Alt+");
    EXPECT_EQ(row(HotkeyAction::acceptAtCaret).field()->accessibleDescription(), "Recording");
    // A release still carries the bit of the key being let go: Ctrl and Alt, less Alt, leaves
    // "Ctrl+". Showing the event's bits as they come would keep Alt in the field after it is up.
    // The last release leaves nothing held, so the prompt returns.
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, kCtrlAlt);
    QApplication::sendEvent(section.get(), &altUp);
    EXPECT_EQ(row(HotkeyAction::acceptAtCaret).field()->text(), "Ctrl+");
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(section.get(), &ctrlUp);
    EXPECT_EQ(row(HotkeyAction::acceptAtCaret).field()->text(), "Type keys\u2026");
}

TEST_F(ShortcutRecording, ClicksMoveOrEndTheRecording) {
    record(HotkeyAction::checkSelection);
    // One recorder serves the rows, so this click moves the recording without ending it first, and
    // Check's row shows its unchanged keys again.
    row(HotkeyAction::rewriteSelection).field()->click();
    EXPECT_EQ(section->recorder().action(), HotkeyAction::rewriteSelection) << "another row's field moves it";
    EXPECT_EQ(row(HotkeyAction::checkSelection).field()->text(), "Ctrl+Alt+G");
    row(HotkeyAction::rewriteSelection).field()->click();
    EXPECT_EQ(section->recorder().action(), std::nullopt) << "its own field ends it";
    EXPECT_FALSE(hotkeys.recording());

    record(HotkeyAction::checkSelection);
    // Were the recording to outlive the section's hiding, the global shortcuts would stay let go
    // with no field on screen to show why.
    section->hide();
    EXPECT_EQ(section->recorder().action(), std::nullopt) << "the section going off screen ends it";
    EXPECT_FALSE(hotkeys.recording());
}

TEST_F(ShortcutRecording, AnotherWindowTakingTheFocusEndsTheRecording) {
    section->activateWindow();
    // Activation is carried out by the window system some time after the call. The section must
    // really have the focus before the recording starts, or there would be no loss of focus to end
    // it.
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == section->windowHandle(); }));
    record(HotkeyAction::explainSelection);
    QWidget other;
    other.show();
    other.activateWindow();
    // Waits until the focus has moved, since checking straight after activateWindow() could still
    // find the recording running.
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == other.windowHandle(); }));
    EXPECT_EQ(section->recorder().action(), std::nullopt);
    EXPECT_FALSE(hotkeys.recording());
    EXPECT_EQ(hotkeys.shownLabel(HotkeyAction::explainSelection), "Ctrl+Alt+E");
}

// The desktop refused a bound combination: the row says so while it is not recording.
TEST(ShortcutRowNote, WhatStandsUnderARow) {
    using Note = ShortcutRow::Note;
    // The recorder holds one note at a time, tagged with the action it belongs to. These two
    // differ in that action, so the cases show what Check's row does with its own note and with
    // another row's.
    const ShortcutRecorder::Note mine{HotkeyAction::checkSelection, "Off. Use the Quillmore menu instead.", false};
    const ShortcutRecorder::Note other{HotkeyAction::rewriteSelection, "x", true};
    const QString label = "Ctrl+Alt+G";
    // The row's own note comes first, even with the desktop's refusal set, and its last value is
    // carried over as it is.
    EXPECT_EQ(ShortcutRow::note(HotkeyAction::checkSelection, mine, true, true, label), (Note{mine.text, false}));
    // This and the next case differ in the third argument alone, whether a recording is going on.
    // While it is, the refusal stays unsaid; once it is over, the refusal is shown with the
    // combination's label. Another row's note is passed over in both.
    EXPECT_EQ(ShortcutRow::note(HotkeyAction::checkSelection, other, true, true, label), std::nullopt);
    EXPECT_EQ(ShortcutRow::note(HotkeyAction::checkSelection, other, false, true, label),
              (Note{"Another app already uses Ctrl+Alt+G. Pick other keys.", true}));
    // Without a label there are no keys for another app to hold, so the refusal gives no note.
    EXPECT_EQ(ShortcutRow::note(HotkeyAction::checkSelection, std::nullopt, false, true, std::nullopt), std::nullopt);
    // Bound keys that the desktop accepted need no note.
    EXPECT_EQ(ShortcutRow::note(HotkeyAction::checkSelection, std::nullopt, false, false, label), std::nullopt);
}

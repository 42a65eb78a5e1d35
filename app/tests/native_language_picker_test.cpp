// The native-language picker and the note label: the row shown for a stored value, what picking
// a row stores, "Other…" with its field, the picker shown anew, and the label's text and name.
#include "vocabulary/NativeLanguagePicker.h"

#include "learner/NativeNotes.h"
#include "platform/fake/FakeAppearance.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "widgets/NativeNoteLabel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmore;

namespace {

// Puts a text into Settings, builds a NativeLanguagePicker over it and checks its row and its name
// field, then picks rows or types and checks what is stored. The picker works its row out from the
// stored text when it is built and does not judge it again while the learner types, so tests call
// show() again where the text should decide anew. The note label test stands apart and needs just
// an appearance and one catalog note.
class NativeLanguagePickerTest : public ::testing::Test {
protected:
    NativeLanguagePickerTest() : settings(dir.filePath("settings.json")) {}

    // The caller owns the picker. In `picker = show()` the new one is built before the old one is
    // destroyed, so for a moment two stand over the same settings.
    std::unique_ptr<NativeLanguagePicker> show() {
        auto picker = std::make_unique<NativeLanguagePicker>(settings);
        picker->show();
        return picker;
    }
    // Picks the row labelled `label` as the learner would.
    static void pick(NativeLanguagePicker& picker, const QString& label) {
        // Matches the whole row text, so a language needs its own name too, as in "Korean · 한국어".
        const int index = picker.picker()->findText(label);
        ASSERT_GE(index, 0) << label.toStdString();
        picker.picker()->setCurrentIndex(index);
        // Qt emits activated() when the user chooses a row, not on setCurrentIndex(), so it is
        // emitted by hand here.
        emit picker.picker()->activated(index);
    }
    static bool fieldShown(NativeLanguagePicker& picker) { return picker.nameField()->isVisibleTo(&picker); }

    QTemporaryDir dir;
    Settings settings;
};

}  // namespace

TEST_F(NativeLanguagePickerTest, ListsNotSetTheLanguagesWithTheirOwnNamesAndOther) {
    auto picker = show();
    QComboBox* box = picker->picker();
    // "Not set", 15 languages and "Other…". The languages stand in order of their English names,
    // which puts Arabic at 1 and Spanish at 12.
    ASSERT_EQ(box->count(), 17);
    EXPECT_EQ(box->itemText(0), "Not set");
    EXPECT_EQ(box->itemData(0).toString(), "");
    EXPECT_EQ(box->itemText(1), "Arabic \u00B7 \u0627\u0644\u0639\u0631\u0628\u064A\u0629");
    EXPECT_EQ(box->itemText(12), "Spanish \u00B7 Espa\u00F1ol");
    EXPECT_EQ(box->itemData(12).toString(), "Spanish");
    EXPECT_EQ(box->itemText(16), "Other\u2026");
    EXPECT_EQ(box->itemData(16).toString(), NativeLanguagePicker::kOtherTag);
    EXPECT_EQ(NativeLanguagePicker::kOtherTag.size(), 6);
}

TEST_F(NativeLanguagePickerTest, TheRowShownComesFromTheStoredText) {
    // The stored text need not be a row's tag: a code, a lower-case name or a language's own name
    // finds its row, and blanks count as not set. A name that fits no row opens the field with
    // that name in it.
    const struct {
        const char* stored;
        const char* row;  // its tag; "other" for Other…
        bool field;
    } cases[] = {
        {"", "", false},   {"   \t", "", false},        {"es", "Spanish", false},
        {"spanish", "Spanish", false}, {"Swahili", "other", true}, {"Deutsch", "German", false},
    };
    for (const auto& c : cases) {
        settings.setNativeLanguage(c.stored);
        auto picker = show();
        const QString expected = QString(c.row) == "other" ? NativeLanguagePicker::kOtherTag : QString(c.row);
        EXPECT_EQ(picker->selection(), expected) << c.stored;
        EXPECT_EQ(picker->picker()->currentData().toString(), expected) << c.stored;
        EXPECT_EQ(fieldShown(*picker), c.field) << c.stored;
        if (c.field) {
            EXPECT_EQ(picker->nameField()->text(), c.stored);
        }
        EXPECT_EQ(settings.nativeLanguage(), c.stored) << "unchanged until a row is picked";
    }
}

TEST_F(NativeLanguagePickerTest, PickingRowsAndTypingStoreTheText) {
    settings.setNativeLanguage("es");
    auto picker = show();
    pick(*picker, "Other\u2026");
    EXPECT_EQ(settings.nativeLanguage(), "") << "the field opens empty instead of showing the language";
    EXPECT_TRUE(fieldShown(*picker));
    EXPECT_EQ(picker->nameField()->text(), "");

    // The text is typed letter by letter and ends up naming a listed language. If the row followed
    // the text, the field would disappear under the learner's hands.
    QTest::keyClicks(picker->nameField(), "German");
    EXPECT_EQ(settings.nativeLanguage(), "German") << "stored as typed";
    EXPECT_EQ(picker->selection(), NativeLanguagePicker::kOtherTag) << "Other stays chosen while typing";
    picker = show();
    EXPECT_EQ(picker->selection(), "German") << "shown anew, the stored text decides";

    // "es" was cleared above because it names a listed language; "Swahili" names none, so picking
    // Other keeps it.
    settings.setNativeLanguage("Swahili");
    picker = show();
    pick(*picker, "Other\u2026");
    EXPECT_EQ(settings.nativeLanguage(), "Swahili") << "an unsupported name stays in the field";
    EXPECT_EQ(picker->nameField()->text(), "Swahili");

    pick(*picker, "Korean \u00B7 \uD55C\uAD6D\uC5B4");
    EXPECT_EQ(settings.nativeLanguage(), "Korean");
    EXPECT_FALSE(fieldShown(*picker));
    pick(*picker, "Not set");
    EXPECT_EQ(settings.nativeLanguage(), "");
    EXPECT_FALSE(fieldShown(*picker));
}

TEST(NativeNoteLabel, WrapsTheNoteAndSaysWhatItIs) {
    FakeAppearance appearance;
    Theme::setAppearance(&appearance);
    const QString text = NativeNotes::catalog()[1].note;
    NativeNoteLabel label(text);
    label.resize(160, 400);
    label.show();
    const QList<QLabel*> labels = label.findChildren<QLabel*>();
    // The count also keeps last() pointing at the note: children are found in the order they were
    // added, the globe first.
    ASSERT_EQ(labels.size(), 2) << "the globe and the note";
    QLabel* note = labels.last();
    EXPECT_EQ(note->text(), text) << "the note alone, as stored";
    EXPECT_EQ(note->textFormat(), Qt::PlainText);
    EXPECT_TRUE(note->wordWrap());
    EXPECT_GT(label.heightForWidth(160), note->fontMetrics().height() * 2)
        << "a long note wraps over several lines";
    EXPECT_TRUE(label.accessibleName().startsWith("Note for your native language: "));
    EXPECT_TRUE(label.accessibleName().endsWith(text));
    Theme::setAppearance(nullptr);
}

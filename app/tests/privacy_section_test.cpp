// The privacy pane's rows: the voiceprint read strictly from its file, deleting the saved
// sentences through the engine (a failure said as one, never as "Deleted 0 sentences."),
// forgetting the voice (a file still there said as such), the confirmations and the data folder.
#include "meetings/MyVoice.h"
#include "preferences/Settings.h"
#include "settings/PrivacySection.h"
#include "support/Files.h"
#include "support/SettingsWindowFixture.h"
#include "ui/Controls.h"
#include "widgets/SettingsCaption.h"
#include "widgets/SettingsLabel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace quillmore;
using namespace quillmore::testing;
using quillmore::testing::SettingsWindowFixture;

namespace {

// A whole voiceprint file with the given meeting count. Tests cut it short to get broken JSON:
// left(40) stops just after the quote that opens "updated", left(30) inside the "meetings" key.
QByteArray print(int meetings) {
    return QString(R"({"centroid":[0.25,-1,0.5],"meetings":%1,"updated":"2025-03-04T09:15:02Z"})")
        .arg(meetings)
        .toUtf8();
}

// The settings, engine and reveal come from the SettingsWindowFixture base, which is complete
// before voiceFile asks engine.dir for its path. The section refers to them and is destroyed
// before them, as members go before bases.
class Privacy : public ::testing::Test, public SettingsWindowFixture {
protected:
    // Building the section is left to the test, so that a voice file can be written first. It is
    // shown at once because isVisible() on a child is true only while its parents are on screen.
    PrivacySection& make() {
        section = std::make_unique<PrivacySection>(settings, engine.client, reveal, voiceFile);
        section->show();
        return *section;
    }
    // Answers the open confirmation with its destructive action, or cancels it.
    void answer(bool destructive) {
        // A missing box ends only this helper, not the test that called it.
        QMessageBox* box = section->confirmation();
        ASSERT_NE(box, nullptr);
        // Clicks the first button whose role fits: for true one with DestructiveRole, for false
        // the first with any other role. FAIL is reached only when no button fits.
        for (QAbstractButton* button : box->buttons())
            if ((box->buttonRole(button) == QMessageBox::DestructiveRole) == destructive) return button->click();
        FAIL() << "no such button";
    }

    QString voiceFile = engine.dir.filePath("my-voice.json");
    std::unique_ptr<PrivacySection> section;
};

}  // namespace

TEST(MyVoice, AFileThatDoesNotDecodeIsNoVoiceprint) {
    QTemporaryDir dir;
    const QString file = dir.filePath("my-voice.json");
    // An empty meetings column means that the whole file must be refused, even when its other
    // fields are good. The "another zone" row is accepted because an offset is valid in the date:
    // 10:15:02+01:00 is the same moment as 09:15:02Z.
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<qint64> meetings;
    } cases[] = {
        {"whole", print(3), 3},
        {"another zone", R"({"centroid":[1],"meetings":1,"updated":"2025-03-04T10:15:02+01:00"})", 1},
        {"truncated", print(3).left(40), std::nullopt},
        {"no meetings", R"({"centroid":[1],"updated":"2025-03-04T09:15:02Z"})", std::nullopt},
        {"meetings a text", R"({"centroid":[1],"meetings":"3","updated":"2025-03-04T09:15:02Z"})", std::nullopt},
        {"a centroid of texts", R"({"centroid":["1"],"meetings":3,"updated":"2025-03-04T09:15:02Z"})", std::nullopt},
        {"a date of another form", R"({"centroid":[1],"meetings":3,"updated":"4 March 2025"})", std::nullopt},
        {"an array", "[]", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        writeBytes(file, c.bytes);
        const auto read = MyVoice::read(file);
        // Reduces the result to its meeting count, so a refused file compares equal to an empty
        // expectation and a wrongly accepted one shows its number in the failure.
        EXPECT_EQ(read ? std::optional(read->meetings) : std::nullopt, c.meetings) << c.what;
    }
    // No file at all, as distinct from the "empty" row, where the file exists with zero bytes.
    EXPECT_EQ(MyVoice::read(dir.filePath("missing.json")), std::nullopt);
    const auto whole = [&] {
        writeBytes(file, print(2));
        return MyVoice::read(file);
    }();
    ASSERT_TRUE(whole);
    // These three values have exact binary forms, so comparing floats with == is sound here; a
    // value such as 0.1 would depend on how it was rounded.
    EXPECT_EQ(whole->centroid, (QList<float>{0.25f, -1.f, 0.5f}));
    EXPECT_EQ(whole->updated, QDateTime(QDate(2025, 3, 4), QTime(9, 15, 2), Qt::UTC));
}

TEST_F(Privacy, TheVoiceRowReadsTheFileEachTimeItComesOnScreen) {
    const struct {
        std::optional<QByteArray> file;
        const char* caption;
        bool button;
    } cases[] = {
        {std::nullopt, "None saved.", false},
        {print(1), "Learned from 1 meeting to find you in meeting reports.", true},
        {print(3), "Learned from 3 meetings to find you in meeting reports.", true},
        {print(3).left(30), "None saved.", false},
    };
    make();
    // One section serves all the rows, so each must replace what the row before it left on screen,
    // including the last, where a good voiceprint gives way to a broken one.
    for (const auto& c : cases) {
        // Removed first so that the row without a file does not find the one from an earlier row.
        QFile::remove(voiceFile);
        if (c.file) writeBytes(voiceFile, *c.file);
        // The file has changed while the section was visible; hiding and showing it is what brings
        // the new content in.
        section->hide();
        section->show();
        EXPECT_EQ(section->voiceLabel()->caption(), c.caption);
        EXPECT_EQ(section->forgetButton()->isVisible(), c.button) << c.caption;
    }
}

TEST_F(Privacy, ForgettingTheVoiceDeletesItAndSaysWhenItStayed) {
    // Written before make(), so the section's first show already finds a voiceprint and offers the
    // button.
    writeBytes(voiceFile, print(2));
    make();
    section->forgetButton()->click();
    ASSERT_NE(section->confirmation(), nullptr);
    EXPECT_EQ(section->confirmation()->text(), "Forget your voice?");
    EXPECT_EQ(section->confirmation()->informativeText(), "Quillmore learns it again from your next meeting.");
    answer(false);
    EXPECT_TRUE(QFile::exists(voiceFile)) << "cancelling changes nothing";
    EXPECT_EQ(section->voiceLabel()->caption(), "Learned from 2 meetings to find you in meeting reports.");

    // A file that could not be deleted is still the voiceprint.
    section->forget = [](const QString&) {};
    // The replacement does nothing and returns nothing, so the failure can only be told from the
    // file still being there afterwards.
    section->forgetButton()->click();
    answer(true);
    EXPECT_EQ(section->voiceLabel()->caption(), "Couldn't forget your voice.");
    EXPECT_TRUE(section->forgetButton()->isVisible()) << "it can be tried again";

    // The real deletion now runs on the same section, so its success must also replace the failure
    // caption left by the attempt before.
    section->forget = MyVoice::forget;
    section->forgetButton()->click();
    answer(true);
    EXPECT_FALSE(QFile::exists(voiceFile));
    EXPECT_EQ(section->voiceLabel()->caption(), "None saved.");
    EXPECT_FALSE(section->forgetButton()->isVisible());
}

// The engine's count, or the failure when it gave none; the message goes when the section
// leaves the screen.
TEST_F(Privacy, DeletingTheSentencesSaysWhatTheEngineDid) {
    // Zero is a valid count and reads as a success, while an ok reply without "deleted" reads as a
    // failure. The rows for 1 and 12 cover the singular and the plural.
    const struct {
        QJsonObject reply;
        const char* caption;
    } cases[] = {
        {{{"ok", true}, {"deleted", 1}}, "Deleted 1 sentence."},
        {{{"ok", true}, {"deleted", 12}}, "Deleted 12 sentences."},
        {{{"ok", true}, {"deleted", 0}}, "Deleted 0 sentences."},
        {{{"ok", false}, {"error", "engine not running"}}, "Couldn't delete the saved sentences. Try again."},
        {{{"ok", true}}, "Couldn't delete the saved sentences. Try again."},
    };
    make();
    const QString resting = "Practice keeps your mistakes if you delete these.";
    EXPECT_EQ(section->sentencesLabel()->caption(), resting);
    for (const auto& c : cases) {
        section->deleteButton()->click();
        ASSERT_NE(section->confirmation(), nullptr);
        EXPECT_EQ(section->confirmation()->text(), "Delete all saved sentences?");
        EXPECT_GE(section->confirmation()->sizeHint().width(), 360) << "an alert's width, not a column of words";
        answer(true);
        // Sent only once the confirmation is accepted. Exactly one is expected in each round
        // because the recorded requests are cleared at the end of the loop.
        ASSERT_EQ(engine.count("forget_sentences"), 1);
        engine.answerLast("forget_sentences", c.reply);
        EXPECT_EQ(section->sentencesLabel()->caption(), c.caption);
        // The section is reused for the next row, so this also puts the resting caption back
        // before another result is shown.
        section->hide();
        section->show();
        EXPECT_EQ(section->sentencesLabel()->caption(), resting) << "leaving the pane clears the result";
        engine.requests.clear();
    }
    // The list of requests was emptied by the last round, so a count of 0 here speaks for the
    // cancelled confirmation alone.
    section->deleteButton()->click();
    answer(false);
    EXPECT_EQ(engine.count("forget_sentences"), 0) << "cancelling sends nothing";
    EXPECT_EQ(section->sentencesLabel()->caption(), resting);
}

TEST_F(Privacy, TheSwitchAndTheDataFolder) {
    make();
    auto* save = section->findChild<QCheckBox*>();
    ASSERT_NE(save, nullptr);
    // Compared with the value before the click, so the test holds whichever way the setting starts
    // out.
    const bool before = settings.saveSentences();
    save->click();
    EXPECT_EQ(settings.saveSentences(), !before);
    EXPECT_EQ(section->header()->text(), "Kept on this computer");
    EXPECT_EQ(section->showFolderButton()->text(), "Show in File Manager");
    section->showFolderButton()->click();
    // Comparing the whole list checks the number of calls as well as the path: a second reveal
    // from one click would fail.
    EXPECT_EQ(reveal.revealed, QStringList{Settings::supportDir()});
}

// The read-aloud settings section: the voice it names for the accent, the help shown while the
// voice is basic, and its sample speaker.
#include "cards/ReadAloudSettingsSection.h"
#include "platform/fake/FakeSpeechSynthesizer.h"
#include "preferences/Settings.h"
#include "support/CheckingFakes.h"
#include "ui/Controls.h"
#include "widgets/SettingsLabel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace quillmore;

namespace {

// Each test sets `settings` and `installed` first and then calls make(), which builds the section
// from them. The section is declared last, so it is destroyed first, while the settings and the
// gate handed to its speaker still exist.
class ReadAloudSection : public ::testing::Test {
protected:
    ReadAloudSettingsSection& make() {
        auto owned = std::make_unique<FakeSpeechSynthesizer>();
        // The plain pointer is taken before the move: the synthesizer then belongs to the speaker,
        // and the speaker to the section, so `synth` is good only while `section` lives.
        synth = owned.get();
        // The fake gets its own copy of the list, so after make() a test must change
        // `synth->installed`, not `installed`.
        synth->installed = installed;
        auto speaker = std::make_unique<Speaker>(std::move(owned), settings, gate);
        section = std::make_unique<ReadAloudSettingsSection>(settings, std::move(speaker));
        section->show();
        return *section;
    }
    // Whether the caption and the help are offered.
    bool helpOffered() const { return section->helpToggle()->isVisibleTo(section.get()); }

    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    quillmore::testing::FakeLanguageGate gate;
    // The fourth field tells the two apart for these tests: the voice with 1 gets the basic
    // caption and the help, the one with 2 gets neither.
    QList<SpeechVoice> installed{{"us", "English (America)", "en-US", 1, false},
                                 {"gb", "English (Great Britain)", "en-GB", 2, false}};
    FakeSpeechSynthesizer* synth = nullptr;
    std::unique_ptr<ReadAloudSettingsSection> section;
};

}  // namespace

TEST_F(ReadAloudSection, TheVoiceAndTheHelpFollowTheAccent) {
    make();
    EXPECT_EQ(section->voiceLabel()->title(), "Voice: English (America)");
    EXPECT_EQ(section->voiceLabel()->caption(), "A basic voice. An MBROLA one sounds more natural.");
    EXPECT_TRUE(helpOffered());
    EXPECT_TRUE(section->steps()[2].contains("(American: mbrola-us1 or mbrola-us2)"));
    EXPECT_TRUE(section->steps()[0].startsWith("1. "));

    section->accentPicker()->setCurrentIndex(1);  // British
    EXPECT_EQ(settings.speechAccent(), "gb");
    EXPECT_EQ(section->voiceLabel()->title(), "Voice: English (Great Britain)");
    // An enhanced voice is not basic: no caption, no help.
    EXPECT_EQ(section->voiceLabel()->caption(), std::nullopt);
    EXPECT_FALSE(helpOffered());
    EXPECT_TRUE(section->steps()[2].contains("(British: mbrola-en1)"));
}

TEST_F(ReadAloudSection, AnUnknownAccentIsAmericanAndNoVoiceReadsDefault) {
    // Both changes come before make(), so the section is built with an accent its picker does not
    // offer and with no voice to name.
    settings.setSpeechAccent("au");
    installed.clear();
    make();
    EXPECT_EQ(section->accentPicker()->currentText(), "American");
    EXPECT_EQ(section->voiceLabel()->title(), "Voice: default");
    EXPECT_TRUE(helpOffered());
    EXPECT_FALSE(section->help()->isVisibleTo(section.get()));  // collapsed at first
    section->helpToggle()->click();
    EXPECT_TRUE(section->help()->isVisibleTo(section.get()));
}

TEST_F(ReadAloudSection, AVoiceInstalledMeanwhileShowsWhenTheSectionIsShownAgain) {
    settings.setSpeechAccent("us");
    make();
    // The new voice has the same language as the basic one, but comes first and has 2 in its
    // fourth field. The hide is needed, because show() on a widget already shown does nothing.
    synth->installed.prepend({"mb/mb-us1", "en-us-mbrola-1", "en-US", 2, false});
    section->hide();
    section->show();
    EXPECT_EQ(section->voiceLabel()->title(), "Voice: en-us-mbrola-1");
    EXPECT_FALSE(helpOffered());
}

TEST_F(ReadAloudSection, TheSamplePlaysAndStopsWhenTheSectionGoes) {
    make();
    section->sampleButton()->click();
    ASSERT_EQ(synth->spoken.size(), 1);
    EXPECT_EQ(synth->spoken[0].text, ReadAloudSettingsSection::kSample);
    section->sampleButton()->click();  // starts again from the beginning
    // The second click adds a second utterance; it does not switch the sample off.
    EXPECT_EQ(synth->spoken.size(), 2);
    EXPECT_TRUE(section->sample().isSpeaking());
    section->hide();
    EXPECT_FALSE(section->sample().isSpeaking());
    EXPECT_FALSE(synth->isSpeaking());
}

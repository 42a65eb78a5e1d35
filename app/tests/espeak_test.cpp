// espeak-ng as the read-aloud backend: its voice entries, and the sample sentence rendered into
// a buffer through the speaker, as the settings section's sample button reads it.
#include "cards/Speaker.h"
#include "platform/linux/EspeakSynthesizer.h"
#include "preferences/Settings.h"
#include "support/CheckingFakes.h"
#include "support/LogReader.h"
#include "support/Requirements.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

using namespace quillmore;

TEST(EspeakVoices, EntriesBecomeVoicesWithTheirQuality) {
    struct Case {
        QString identifier, language;
        QString expectedLanguage;
        int quality;
    } cases[] = {
        {"gmw/en-US", "en-us", "en-US", 1},
        {"gmw/en-GB-x-rp", "en-gb-x-rp", "en-GB-x-rp", 1},
        {"gmw/en-029", "en-029", "en-029", 1},
        {"mb/mb-us1", "en-us", "en-US", 2},
        {"mb/mb-de1-en", "en", "en", 2},
    };
    for (const Case& c : cases) {
        const SpeechVoice voice = EspeakSynthesizer::voiceFrom(c.identifier, "name", c.language);
        EXPECT_EQ(voice.language, c.expectedLanguage) << c.identifier.toStdString();
        EXPECT_EQ(voice.quality, c.quality) << c.identifier.toStdString();
    }
    EXPECT_EQ(EspeakSynthesizer::mbrolaDatabase("mb/mb-de1-en"), "de1");
    EXPECT_EQ(EspeakSynthesizer::mbrolaDatabase("gmw/en-US"), "");
}

TEST(EspeakSpeech, TheSampleSentenceIsRenderedAudibly) {
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    quillmore::testing::FakeLanguageGate gate;
    auto owned = std::make_unique<EspeakSynthesizer>(EspeakSynthesizer::Output::buffer);
    EspeakSynthesizer& espeak = *owned;
    ASSERT_GT(espeak.sampleRate(), 0) << "espeak-ng did not start (espeak-ng-data installed?)";
    const auto best = Speaker::bestVoice(espeak, SpeechAccent::us);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->language, "en-US");

    Speaker speaker(std::move(owned), settings, gate);
    quillmore::testing::LogReader log;
    speaker.speak("Thanks for the update. I'll review the draft this afternoon.");
    QCoreApplication::processEvents();
    EXPECT_FALSE(speaker.isSpeaking());  // rendering is synchronous; its end is reported on the main queue

    const std::vector<short>& samples = espeak.samples();
    const double seconds = double(samples.size()) / espeak.sampleRate();
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 10.0);
    const int loudest = std::abs(*std::max_element(samples.begin(), samples.end(),
                                                   [](short a, short b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(loudest, 2000);
    EXPECT_EQ(log.lines(), QStringList{"read aloud: 60 chars, " + best->name});
}

// espeak reads its data folder once per process; each test here runs in its own process.
TEST(EspeakVoices, TheListIsReadAgainWhenTheApplicationBecomesActive) {
    const QDir installed("/usr/lib/x86_64-linux-gnu/espeak-ng-data");
    ASSERT_TRUE(installed.exists("lang/gmw/en-US"));
    // espeak keeps the data folder it started with for the whole process: the later tests of
    // this process speak from it, so it stays until the process ends.
    static QTemporaryDir data;
    // The installed data with a language folder of one voice.
    for (const QString& entry : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry != "lang") QFile::link(installed.filePath(entry), data.filePath(entry));
    QDir(data.path()).mkpath("lang/gmw");
    QFile::copy(installed.filePath("lang/gmw/en-US"), data.filePath("lang/gmw/en-US"));
    qputenv("ESPEAK_DATA_PATH", data.path().toUtf8());
    EspeakSynthesizer espeak(EspeakSynthesizer::Output::buffer);
    qunsetenv("ESPEAK_DATA_PATH");
    const auto identifiers = [&] {
        QStringList out;
        for (const SpeechVoice& voice : espeak.voices()) out << voice.identifier;
        out.sort();
        return out;
    };
    QUILLMORE_REQUIRE(identifiers() == QStringList{"gmw/en-US"}, "espeak of its own (it was started earlier in this process)");

    QFile added(data.filePath("lang/gmw/en-GB-x-test"));
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    added.write("name Test English\nlanguage en-gb 2\n");
    added.close();
    EXPECT_EQ(identifiers(), QStringList{"gmw/en-US"}) << "kept between listings";
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(identifiers(), QStringList{"gmw/en-US"});
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(identifiers(), (QStringList{"gmw/en-GB-x-test", "gmw/en-US"})) << "read again, the new voice included";
    ASSERT_TRUE(espeak.voiceFor("en-GB").has_value());
    EXPECT_EQ(espeak.voiceFor("en-GB")->name, "Test English");
}

// PocketSphinx as the meetings' recognizer: where its model is found, how its words become
// pieces with sentences, how long tracks are cut, and, on espeak-ng speech, that the words come
// in order inside the clip, with a word error rate a working adapter keeps (a broken one does
// not), while noise alone says next to nothing.
#include "platform/linux/PocketSphinxRecognizer.h"
#include "support/Requirements.h"

#include "SpokenVoices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

using namespace quillmore;

namespace {

// Creates the parent folders first, because QFile does not. The default content is one byte rather
// than none, since an empty file counts as missing to the model search. A failed open leaves only
// this helper, and the test goes on.
void writeFile(const QString& path, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
}

// A complete model laid out as Debian lays it out, less the files named.
void fakeModel(const QString& folder, const QStringList& missing = {}) {
    // The language model and the dictionary sit beside the en-us folder, the rest inside it.
    // Entries of `missing` must match these relative paths exactly.
    for (const char* file : {"en-us/mdef", "en-us/means", "en-us/variances", "en-us/transition_matrices", "en-us/feat.params",
                                "en-us/noisedict", "en-us.lm.bin", "cmudict-en-us.dict"})
        if (!missing.contains(QString(file))) writeFile(QDir(folder).filePath(file));
}

// Passes a speech folder that doesn't exist, so only the default system folder can supply the
// model. Null covers both a model not found and one that fails to load.
std::unique_ptr<PocketSphinxRecognizer> debianRecognizer() {
    auto model = PocketSphinxModels::find("/nonexistent");
    if (!std::holds_alternative<PocketSphinxModel>(model)) return nullptr;
    auto loaded = PocketSphinxRecognizer::load(std::get<PocketSphinxModel>(model));
    if (!std::holds_alternative<std::unique_ptr<PocketSphinxRecognizer>>(loaded)) return nullptr;
    return std::move(std::get<std::unique_ptr<PocketSphinxRecognizer>>(loaded));
}

QStringList lowerWords(const QString& text) {
    return text.toLower().split(QRegularExpression("[^a-z']+"), Qt::SkipEmptyParts);
}

// Word error rate of `said` against `meant`: the edit distance over the words meant.
double wordErrorRate(const QStringList& meant, const QStringList& said) {
    // d[i][j] is the fewest edits that turn the first i words meant into the first j words said,
    // and row and column 0 stand for no words.
    std::vector<std::vector<int>> d(meant.size() + 1, std::vector<int>(said.size() + 1));
    for (qsizetype i = 0; i <= meant.size(); ++i) d[i][0] = int(i);
    for (qsizetype j = 0; j <= said.size(); ++j) d[0][j] = int(j);
    // The three choices are a word left out, a word added, and a word replaced, which is free when
    // both are equal. "i went home" heard as "i want home now" costs 2 edits, a rate of 2/3.
    for (qsizetype i = 1; i <= meant.size(); ++i)
        for (qsizetype j = 1; j <= said.size(); ++j)
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (meant[i - 1] != said[j - 1])});
    // The rate passes 1 when many extra words are heard. `meant` must hold at least one word, as
    // it is the divisor.
    return double(d[meant.size()][said.size()]) / double(meant.size());
}

}  // namespace

TEST(PocketSphinx, TheSpeechFoldersCompleteModelWinsElseDebians) {
    QTemporaryDir speech, debian;
    fakeModel(debian.path());
    const QString own = QDir(speech.path()).filePath("pocketsphinx-en-us");
    using Found = std::variant<PocketSphinxModel, QString>;
    // Folds both outcomes into one string, the model's acoustic path or the error message, so each
    // case below is a single comparison.
    auto acousticOf = [](const Found& found) { return std::holds_alternative<PocketSphinxModel>(found) ? std::get<PocketSphinxModel>(found).acoustic : std::get<QString>(found); };
    EXPECT_EQ(acousticOf(PocketSphinxModels::find(speech.path(), debian.path())), debian.filePath("en-us"));
    fakeModel(own, {"en-us/means"});
    EXPECT_EQ(acousticOf(PocketSphinxModels::find(speech.path(), debian.path())), debian.filePath("en-us")) << "an incomplete copy is passed over";
    writeFile(QDir(own).filePath("en-us/means"));
    EXPECT_EQ(acousticOf(PocketSphinxModels::find(speech.path(), debian.path())), QDir(own).filePath("en-us"));
    QTemporaryDir empty;
    EXPECT_EQ(acousticOf(PocketSphinxModels::find(empty.path(), empty.path())),
              "The speech model isn't installed (package pocketsphinx-en-us).");
    // Opening for writing truncates the file, so the dictionary still exists but has no bytes.
    writeFile(debian.filePath("cmudict-en-us.dict"), "");
    EXPECT_EQ(acousticOf(PocketSphinxModels::find(empty.path(), debian.path())),
              "The speech model isn't installed (package pocketsphinx-en-us).") << "an empty file is no model";
}

TEST(PocketSphinx, DecodedWordsAreWrittenAsWords) {
    const struct {
        const char* decoded;
        const char* written;
    } cases[] = {{"<s>", ""}, {"</s>", ""}, {"<sil>", ""}, {"[NOISE]", ""}, {"+breath+", ""}, {"hello(2)", "hello"}, {"don't", "don't"}};
    for (const auto& c : cases) EXPECT_EQ(PocketSphinxRecognizer::written(c.decoded), c.written) << c.decoded;
}

TEST(PocketSphinx, PausesOfSixTenthsOfASecondEndSentences) {
    using Word = PocketSphinxRecognizer::Word;
    // The times are exact binary fractions, so the pieces can be compared with ==. The gaps are
    // 1.375 - 0.75 = 0.625 s, over the limit, and 2.25 - 1.75 = 0.5 s, under it.
    const std::vector<Word> words = {
        {"i", 0, 0.25, 0.9f}, {"think", 0.25, 0.5, 0.8f}, {"so", 0.5, 0.75, 0.7f},
        {"i'm", 1.375, 1.5, 0.6f},  // 0.625 s later: a new sentence
        {"in", 1.5, 1.75, 0.5f},    {"it", 2.25, 2.5, 0.4f},  // 0.5 s later: the same one
    };
    // Words carry a leading space, and each sentence closes with a full stop of no length at its
    // last word's end.
    const std::vector<SpeechPiece> expected = {
        {" I", 0, 0.25, 0.9f},   {" think", 0.25, 0.5, 0.8f}, {" so", 0.5, 0.75, 0.7f}, {".", 0.75, 0.75, 1},
        {" I'm", 1.375, 1.5, 0.6f}, {" in", 1.5, 1.75, 0.5f},   {" it", 2.25, 2.5, 0.4f}, {".", 2.5, 2.5, 1},
    };
    EXPECT_EQ(PocketSphinxRecognizer::pieces(words), expected);
    EXPECT_TRUE(PocketSphinxRecognizer::pieces({}).empty());
}

TEST(PocketSphinx, LongTracksAreCutAtTheirQuietestMomentsIntoChunksOfAtMostThirtySeconds) {
    std::vector<float> track(16000 * 70, 0.2f);
    std::fill(track.begin() + 16000 * 20, track.begin() + 16000 * 20 + 1600, 0.0f);  // a pause at 20 s
    const std::vector<std::size_t> ends = PocketSphinxRecognizer::chunks(track);
    ASSERT_GE(ends.size(), 3u);
    // The pause runs from 20.0 to 20.1 s, so the tolerance around its middle accepts a cut
    // anywhere within it.
    EXPECT_NEAR(double(ends[0]) / 16000, 20.05, 0.06);
    EXPECT_EQ(ends.back(), track.size());
    // Each chunk starts where the one before ended. The values are unsigned, so ends out of order
    // would wrap to a huge length and fail.
    for (std::size_t i = 0, start = 0; i < ends.size(); start = ends[i++]) EXPECT_LE(ends[i] - start, 16000u * 30);
    EXPECT_EQ(PocketSphinxRecognizer::chunks(std::vector<float>(16000 * 30, 0.2f)), (std::vector<std::size_t>{16000 * 30}));
}

TEST(PocketSphinx, SpeechComesInOrderAndNoiseSaysNextToNothing) {
    QUILLMORE_REQUIRE(!voices::speak("en-us", "test").empty(), "espeak-ng");
    auto recognizer = debianRecognizer();
    QUILLMORE_REQUIRE(recognizer != nullptr, "PocketSphinx's model (pocketsphinx-en-us)");
    for (const char* voice : {"en-us+f2", "en-us+edward"}) {
        // The 0.8 s of silence after each sentence is longer than the 0.6 s that ends one.
        std::vector<float> track = voices::silence(0.5);
        QStringList meant;
        for (std::size_t i = 0; i < 6; ++i) {
            voices::append(track, voices::speak(voice, voices::sentences()[i]));
            voices::append(track, voices::silence(0.8));
            meant << lowerWords(QString::fromStdString(voices::sentences()[i]));
        }
        const auto pieces = std::get<std::vector<SpeechPiece>>(recognizer->recognize(track));
        QStringList said;
        double previous = 0;
        for (const SpeechPiece& piece : pieces) {
            // Compared with the previous start, not its end, so this checks order and allows
            // overlap.
            EXPECT_GE(piece.start, previous) << voice;
            EXPECT_LE(piece.start, piece.end) << voice;
            previous = piece.start;
            said << lowerWords(piece.text);
        }
        ASSERT_FALSE(pieces.empty());
        EXPECT_LE(pieces.back().end, double(track.size()) / 16000);
        EXPECT_EQ(pieces.back().text, ".");
        EXPECT_LT(wordErrorRate(meant, said), 0.75) << voice << " said: " << said.join(' ').toStdString();
    }
    std::vector<float> noise(16000 * 30);
    // A fixed seed and wrapping 32-bit arithmetic give the same noise on each run.
    std::uint32_t state = 11;
    for (std::size_t i = 0; i < noise.size(); ++i) {
        // The top 24 bits divided by 2^24 lie in [0, 1), so `white` lies in [-0.5, 0.5). The next
        // line swells it three times a second, within 0.1 of zero.
        const float white = float((state = state * 1664525u + 1013904223u) >> 8) / 16777216.0f - 0.5f;
        noise[i] = 0.2f * white * float(0.5 + 0.5 * std::sin(double(i) * 2 * M_PI * 3 / 16000));
    }
    int words = 0;
    // Held in a variable so that the vector outlives the loop over it.
    const auto heard = recognizer->recognize(noise);
    for (const SpeechPiece& piece : std::get<std::vector<SpeechPiece>>(heard)) words += piece.text != ".";
    EXPECT_LT(words, 20);
}

// Playing a recorded track on a real sound server (a PulseAudio daemon of the test's own): the
// first sample heard is the one at the moment asked for, stopping or reaching the end lets go of
// the server, and a file that holds nothing to play is refused without a sound.
#include "platform/linux/SinkAudioPlayer.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "support/PulseServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

constexpr int kRate = 16000;

class SinkPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        QUILLMORE_REQUIRE(server.ready(), "PulseAudio daemon (pulseaudio, pulseaudio-utils)");
        // An output of the track's own format that writes what it plays to a pipe, sample for
        // sample; unlike a monitor, a pipe loses nothing when a new stream joins.
        heard = dir.filePath("heard.raw");
        const QString pipe = dir.filePath("exact.pipe");
        ASSERT_TRUE(server.pactl({"load-module", "module-pipe-sink", "sink_name=exact", "file=" + pipe, "rate=16000",
                                  "format=float32le", "channels=1", "use_system_clock_for_timing=yes",
                                  "sink_properties=device.description=Exact"}));
        ASSERT_TRUE(server.pactl({"set-default-sink", "exact"}));
        listener.setStandardOutputFile(heard);
        listener.start("cat", {pipe});
        ASSERT_TRUE(listener.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return QFile(heard).size() > 0; }, 10000)) << "the pipe is read";
    }
    void TearDown() override {
        listener.kill();
        listener.waitForFinished(3000);
    }

    // A track of `seconds` whose every sample differs from its neighbours, and none is silent.
    QString track(const QString& name, double seconds) {
        samples.resize(std::size_t(seconds * kRate));
        std::uint32_t state = 12345;
        for (float& s : samples) {
            state = state * 1664525u + 1013904223u;
            const float unit = float(state >> 8) / float(1u << 24);  // [0, 1)
            s = (unit < 0.5f ? -1.0f : 1.0f) * (0.1f + 0.4f * unit);
        }
        const QString path = dir.filePath(name);
        auto writer = SndfileAudioFiles().create(path, {double(kRate), 1});
        EXPECT_TRUE(std::get<std::unique_ptr<AudioFileWriter>>(writer)->write({{double(kRate), 1}, samples}));
        return path;
    }
    std::vector<float> recorded() const {
        QFile f(heard);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = f.readAll();
        std::vector<float> out(std::size_t(bytes.size()) / sizeof(float));
        std::memcpy(out.data(), bytes.constData(), out.size() * sizeof(float));
        return out;
    }
    // Where the first sound in the recording begins; none while it is silent.
    std::optional<std::size_t> firstSound() const {
        const auto r = recorded();
        for (std::size_t i = 0; i < r.size(); ++i)
            if (std::abs(r[i]) > 0.05f) return i;
        return std::nullopt;
    }
    int streams() const {
        QString out;
        if (!server.pactl({"list", "short", "sink-inputs"}, &out)) return -1;
        return out.isEmpty() ? 0 : int(out.split('\n').size());
    }

    PulseServer server;
    QTemporaryDir dir;
    QProcess listener;  // reads the pipe
    QString heard;
    std::vector<float> samples;
};

TEST_F(SinkPlayer, StartsAtTheExactSampleAndLetsGoWhenStopped) {
    const QString file = track("mic.wav", 20);
    SinkAudioPlayer player;
    ASSERT_TRUE(player.play(file, 11.75));
    EXPECT_TRUE(player.isPlaying());
    ASSERT_TRUE(waitUntil([&] {
        const auto at = firstSound();
        return at && recorded().size() > *at + 2048;
    }, 10000)) << "the line is heard";
    EXPECT_EQ(streams(), 1);

    const auto r = recorded();
    const std::size_t at = *firstSound(), from = std::size_t(11.75 * kRate);
    float worst = 0;
    for (std::size_t i = 0; i < 2048; ++i) worst = std::max(worst, std::abs(r[at + i] - samples[from + i]));
    EXPECT_LT(worst, 1e-4f) << "the first sound heard is sample " << from << " and those after it";

    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(waitUntil([&] { return streams() == 0; })) << "stopped: the output is gone";

    // A second line replaces the first: one output at a time.
    ASSERT_TRUE(player.play(file, 2));
    ASSERT_TRUE(player.play(file, 5));
    EXPECT_TRUE(waitUntil([&] { return streams() == 1; }));
}

TEST_F(SinkPlayer, ATrackPlayedToItsEndLetsGoByItself) {
    const QString file = track("short.wav", 1);
    SinkAudioPlayer player;
    ASSERT_TRUE(player.play(file, 0.75));
    EXPECT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 10000));
    EXPECT_TRUE(waitUntil([&] { return streams() == 0; }));
}

TEST_F(SinkPlayer, NothingToPlayIsRefusedQuietly) {
    const QString empty = dir.filePath("empty.wav");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<AudioFileWriter>>(
        SndfileAudioFiles().create(empty, {double(kRate), 1})));  // a header and no samples
    QFile text(dir.filePath("text.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("RIFF, but no sound");
    text.close();
    const QString shortTrack = track("short.wav", 1);
    const struct {
        const char* why;
        QString file;
        double seconds;
    } cases[] = {
        {"missing", dir.filePath("gone.wav"), 0},
        {"no samples", empty, 0},
        {"not a sound file", text.fileName(), 0},
        {"starts after its end", shortTrack, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SinkAudioPlayer player;
        EXPECT_FALSE(player.play(c.file, c.seconds));
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(streams(), 0);
    }
}

}  // namespace

// A PulseAudio daemon of the test's own, with a runtime folder of its own and no configuration
// of the machine: two null outputs, "speaker" (the default) and "mic", and two sources over the
// monitor of "mic": "TestMic" (built in, 48 kHz, 2 channels) and "BT Headset" (Bluetooth, the
// default source). The test process talks to it through PULSE_SERVER; the caller requires ready().
#pragma once

#include "EngineHarness.h"
#include "Requirements.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace quillmore::testing {

class PulseServer {
public:
    PulseServer() : savedServer_(qgetenv("PULSE_SERVER")) {
        const QString daemon = QStandardPaths::findExecutable("pulseaudio");
        if (daemon.isEmpty() || QStandardPaths::findExecutable("pactl").isEmpty()) return;
        const QString runtime = dir_.filePath("runtime");
        QDir().mkpath(runtime);
        QDir().mkpath(dir_.filePath("home"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket_ = runtime + "/native";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir_.filePath("home"));
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("PULSE_RUNTIME_PATH", runtime + "/pulse");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        daemon_.setProcessEnvironment(env);
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        // -n: none of the machine's configuration; as root it still runs as a user daemon.
        daemon_.start(daemon, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
                               "--log-target=stderr", "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_});
        if (!daemon_.waitForStarted()) return;
        qputenv("PULSE_SERVER", ("unix:" + socket_).toUtf8());
        if (!waitUntil([this] { return pactl({"info"}); }, 10000)) return;
        ready_ = pactl({"load-module", "module-null-sink", "sink_name=speaker", "sink_properties=device.description=Speaker"}) &&
                 pactl({"load-module", "module-null-sink", "sink_name=mic", "sink_properties=device.description=MicLine"}) &&
                 loadTestMic() && loadHeadset() && pactl({"set-default-sink", "speaker"}) &&
                 pactl({"set-default-source", "bt_headset"}) && keepRunning(0, "speaker.monitor") &&
                 keepRunning(1, "mic.monitor");
    }
    ~PulseServer() {
        for (QProcess& line : lines_) {
            line.kill();
            line.waitForFinished(3000);
        }
        daemon_.kill();
        daemon_.waitForFinished(3000);
        qputenv("PULSE_SERVER", savedServer_);
    }
    bool ready() const { return ready_; }
    QString address() const { return "unix:" + socket_; }
    // The daemon's log so far, for a failure's message.
    QString log() { return QString::fromUtf8(daemon_.readAll()); }

    // Runs pactl against this daemon; true when it succeeds. `output` gets what it printed.
    bool pactl(const QStringList& args, QString* output = nullptr) const {
        QProcess p;
        p.start("pactl", QStringList{"--server=" + ("unix:" + socket_)} + args);
        if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
        if (output) *output = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return true;
    }
    bool loadTestMic() {
        return pactl({"load-module", "module-remap-source", "master=mic.monitor", "source_name=testmic", "rate=48000",
                      "channels=2", "source_properties='device.description=TestMic device.form_factor=internal'"},
                     &testMicModule_);
    }
    bool unloadTestMic() { return pactl({"unload-module", testMicModule_}); }
    // Starts playing a sound file on output `sink` with paplay, given `options` besides.
    void play(QProcess& player, const QString& file, const QString& sink, const QStringList& options = {}) const {
        player.start("paplay", QStringList{"--server=" + ("unix:" + socket_), "--latency-msec=30", "--device=" + sink} +
                                   options + QStringList{file});
    }

private:
    // An idle null output renders ahead in blocks of up to two seconds, so a stream that begins
    // to record it, or a source over its monitor, would get its first sound only when the block
    // ends. A low-latency recording of each output's monitor keeps it rendering in short blocks,
    // as a sound card and a microphone run; it does so once its own first sound has come.
    bool keepRunning(int index, const QString& monitor) {
        QProcess& line = lines_[index];
        const QString heard = dir_.filePath(monitor + ".raw");
        line.setStandardOutputFile(heard);
        line.start("pacat", {"--server=" + ("unix:" + socket_), "--record", "--raw", "--latency-msec=20", "--rate=8000",
                             "--channels=1", "--format=u8", "--device=" + monitor});
        return line.waitForStarted() && waitUntil([&] { return QFileInfo(heard).size() > 0; }, 10000);
    }

    bool loadHeadset() {
        return pactl({"load-module", "module-remap-source", "master=mic.monitor", "source_name=bt_headset", "channels=1",
                      "source_properties='device.description=\"BT Headset\" device.bus=bluetooth'"});
    }

    QTemporaryDir dir_;
    QProcess daemon_;
    QProcess lines_[2];
    QString socket_;
    QString testMicModule_;
    QByteArray savedServer_;
    bool ready_ = false;
};

}  // namespace quillmore::testing

// The model download's cost promises:
//   - the SHA-256 check of a model file on one core, in reads of 8 MiB, so memory stays bounded
//     whatever the file's size (goal: at least 500 MB/s; peak_rss_growth_mb stays near 8);
//   - a 500 MB model downloaded from a server on 127.0.0.1 (its own thread) to its check
//     (goal: at least 200 MB/s), with the longest stall of the main thread while it runs
//     (max_stall_ms, goal under 20; stalls_over_20ms counts them, for telling a stall of ours
//     from a busy machine's) and the progress published: the shortest time between two updates
//     before the last byte (min_update_gap_ms, at least 250: at most four a second).
#include <benchmark/benchmark.h>

#include "tests/support/LocalHttpServer.h"
#include "preferences/Settings.h"
#include "base/Sha256.h"
#include "network/NetworkLog.h"
#include "platform/linux/SystemTime.h"
#include "settings/ModelDownload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace quillmore;

constexpr qint64 kModelBytes = 500'000'000;

QByteArray modelBytes() {
    static const QByteArray bytes = [] {
        QByteArray out(kModelBytes, Qt::Uninitialized);
        quint64 x = 88172645463325252ull;
        auto* words = reinterpret_cast<quint64*>(out.data());
        for (qint64 i = 0; i < kModelBytes / 8; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            words[i] = x;
        }
        return out;
    }();
    return bytes;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_Sha256File(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("model.gguf");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(modelBytes());
    }
    const double before = peakRssMb();
    for (auto _ : state) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        benchmark::DoNotOptimize(Sha256::hexOfFile(fd));
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * kModelBytes);
    state.counters["peak_rss_growth_mb"] = peakRssMb() - before;
}
BENCHMARK(BM_Sha256File)->Unit(benchmark::kMillisecond)->Iterations(3);

// The server runs on a thread of its own, so that the main thread measured is the app's alone.
class ServerThread {
public:
    ServerThread() {
        thread_.start();
        anchor_.moveToThread(&thread_);
        QMetaObject::invokeMethod(&anchor_, [this] {
            server_ = new testing::LocalHttpServer;
            server_->answer("/download/models/big.gguf", {.body = modelBytes(), .etag = "\"1\"", .ranges = true});
        }, Qt::BlockingQueuedConnection);
    }
    ~ServerThread() {
        QMetaObject::invokeMethod(&anchor_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    void serveCatalog(const QByteArray& json) {
        QMetaObject::invokeMethod(&anchor_, [this, json] { server_->answer("/download/models/manifest.json", {200, json}); },
                                  Qt::BlockingQueuedConnection);
    }
    QUrl base() const { return QUrl(QString("http://127.0.0.1:%1/").arg(server_->port())); }

private:
    QThread thread_;
    QObject anchor_;
    testing::LocalHttpServer* server_ = nullptr;
};

void BM_Download500MB(benchmark::State& state) {
    ServerThread server;
    const QString digest = Sha256::hex(modelBytes());
    server.serveCatalog(QString(R"({"models":[{"id":"big","file":"big.gguf","label":"Big","bytes":%1,"sha256":"%2",)"
                                R"("minMemoryGB":0}]})")
                            .arg(kModelBytes)
                            .arg(digest)
                            .toUtf8());
    qputenv("QUILLMORE_DOWNLOAD_BASE", server.base().toString().toUtf8());
    double maxStallMs = 0, minGapMs = 1e9, seconds = 0;
    int stalls = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        Settings settings(dir.filePath("settings.json"));
        NetworkLog log(std::nullopt);
        SystemClock clock;
        ModelDownload download({settings, log, clock, dir.path(), dir.filePath("models"), 16, [] { return std::nullopt; }});
        // Progress updates: a change while downloading that moves the count, before the last byte.
        QElapsedTimer sinceUpdate;
        qint64 shown = -1;
        QObject::connect(&download, &ModelDownload::changed, [&] {
            // The change into downloading (at 0 bytes) is the state's, not progress.
            if (download.state().is != ModelDownload::State::downloading || download.received() == shown ||
                download.received() == 0)
                return;
            shown = download.received();
            if (sinceUpdate.isValid() && shown < kModelBytes) minGapMs = std::min(minGapMs, sinceUpdate.nsecsElapsed() / 1e6);
            sinceUpdate.start();
        });
        // A tick every millisecond: the longest gap between two is the longest stall.
        QElapsedTimer gap;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double stall = gap.nsecsElapsed() / 1e6;
            maxStallMs = std::max(maxStallMs, stall);
            stalls += stall > 20;
            gap.restart();
        });
        QElapsedTimer timer;
        timer.start();
        gap.start();
        tick.start();
        download.start();
        while (download.state().is != ModelDownload::State::verifying && download.state().is != ModelDownload::State::failed)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        tick.stop();
        seconds += elapsed;
        if (download.state().is == ModelDownload::State::failed) state.SkipWithError("the download failed");
        while (download.state().busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    state.SetBytesProcessed(state.iterations() * kModelBytes);
    state.counters["download_mb_per_s"] = double(state.iterations()) * kModelBytes / 1e6 / seconds;
    state.counters["max_stall_ms"] = maxStallMs;
    state.counters["stalls_over_20ms"] = stalls;
    state.counters["min_update_gap_ms"] = minGapMs;
    qunsetenv("QUILLMORE_DOWNLOAD_BASE");
}
BENCHMARK(BM_Download500MB)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

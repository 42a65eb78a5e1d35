// Network transparency's cost promises:
//   - one snapshot of the app and its engine: the process list, the sockets under /proc and the
//     socket tables, read and parsed (goal: under 2 ms);
//   - 1,000 connection rows parsed (goal: under 1 ms);
//   - a begin and its finish on the main thread with 500 entries in the log (goal: under 0.5 ms:
//     the main thread only copies the list), and the write of those 500 entries that follows on
//     the log's worker (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include "network/NetworkLog.h"
#include "network/OpenConnections.h"
#include "platform/linux/ProcConnectionSampler.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

using namespace quillmore;

void BM_SnapshotOfAppAndEngine(benchmark::State& state) {
    // A child stands for the engine, and a connection held open on 127.0.0.1 for the app's own.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    socket.waitForConnected(5000);
    QProcess engine;
    engine.start("sleep", {"600"});
    engine.waitForStarted();
    ProcConnectionSampler sampler;
    qint64 rows = 0;
    for (auto _ : state) {
        const QList<WatchedProcess> processes = sampler.processes();
        const auto samples = OpenConnections::current(sampler, processes);
        rows = samples ? samples->size() : -1;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["processes"] = double(sampler.processes().size());
    state.counters["loopback_rows"] = double(sampler.current(sampler.processes()).value_or(QString()).count("<->"));
    engine.kill();
    engine.waitForFinished();
}
BENCHMARK(BM_SnapshotOfAppAndEngine)->Unit(benchmark::kMillisecond);

void BM_Parse1000Rows(benchmark::State& state) {
    QString text = "time,,interface,state,bytes_in,bytes_out,\n17:00:01.1,Quillmore.812,,,0,0,\n";
    for (int i = 0; i < 1000; ++i)
        text += QString("17:00:01.1,tcp4 192.168.1.5.%1<->203.0.113.%2.443,en0,Established,%3,%4,\n")
                    .arg(40000 + i)
                    .arg(i % 250)
                    .arg(i * 17)
                    .arg(i * 5);
    const QHash<qint32, QString> names{{812, "Quillmore"}};
    for (auto _ : state) benchmark::DoNotOptimize(OpenConnections::parse(text, names));
    state.counters["rows"] = double(OpenConnections::parse(text, names).size());
}
BENCHMARK(BM_Parse1000Rows)->Unit(benchmark::kMillisecond);

QList<NetworkLog::Entry> fullLog() {
    QList<NetworkLog::Entry> entries;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-1);
    for (int i = 0; i < NetworkLog::kKept; ++i) {
        NetworkLog::Entry entry{QUuid::createUuid(), start.addSecs(i), "Checked for updates", "GET",
                                QString("https://updates.example/feed?build=%1").arg(i),
                                {{"build", QString::number(i), "To tell whether a newer version exists"}}, 0};
        entry.status = 200;
        entry.bytesReceived = 4096;
        entry.finished = entry.date.addSecs(1);
        entries.append(entry);
    }
    return entries;
}

void BM_BeginAndFinishAt500Entries(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("network-log.json");
    {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(NetworkLog::encode(fullLog()));
        file.commit();
    }
    NetworkLog log(path);
    int i = 0;
    for (auto _ : state) {
        // Each request differs from the one before, so nothing folds and the log stays at 500.
        const QUuid id = log.begin("Downloaded the AI model", "GET",
                                   QUrl(QString("https://models.example/%1.gguf").arg(i++)), {}, 0, std::nullopt);
        log.finish(id, 200, 1024, std::nullopt);
        state.PauseTiming();
        log.waitForSaves();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(log.entries().size());
}
BENCHMARK(BM_BeginAndFinishAt500Entries)->Unit(benchmark::kMillisecond);

void BM_WriteOf500Entries(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("network-log.json");
    const QList<NetworkLog::Entry> entries = fullLog();
    qint64 bytes = 0;
    for (auto _ : state) {
        // What a save does on the log's worker.
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray text = NetworkLog::encode(entries);
        bytes = text.size();
        file.write(text);
        file.commit();
    }
    state.counters["file_KB"] = double(bytes) / 1000.0;
}
BENCHMARK(BM_WriteOf500Entries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

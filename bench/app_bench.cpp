// The desktop app's cost promises, in a headless application (offscreen platform):
//   - a frame of the busy animation while a meeting is recorded, redrawn twelve times a second:
//     the time text over the cached notched icon and the picture at tray size, against making the
//     notched form anew each frame (what the cache saves);
//   - the pulse ring of a status dot, which asks for at most 30 frames a second (frames_per_second);
//   - what each change of the focused field costs: the change found between two readings of a
//     field, and every rule finding carried across it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include "core/Models.h"
#include "panel/PanelBlocks.h"
#include "shell/AppMark.h"

namespace {

using namespace quillmore;

void BM_RecordingFrame(benchmark::State& state) {
    const auto holed = AppMark::withRecordingHole(AppMark::hopFrames().front());
    double seconds = 0;
    for (auto _ : state) {
        auto frame = AppMark::withRecordingTime(holed, AppMark::recordingTime(seconds += 1.0 / 12));
        benchmark::DoNotOptimize(frame->render(2.0, QColor(0x2E2A47)).constBits());
    }
}
BENCHMARK(BM_RecordingFrame)->Unit(benchmark::kMicrosecond);

void BM_RecordingFrameUncached(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        const auto holed = AppMark::withRecordingHole(AppMark::hopFrames().front());
        auto frame = AppMark::withRecordingTime(holed, AppMark::recordingTime(seconds += 1.0 / 12));
        benchmark::DoNotOptimize(frame->render(2.0, QColor(0x2E2A47)).constBits());
    }
}
BENCHMARK(BM_RecordingFrameUncached)->Unit(benchmark::kMicrosecond);

// Counts the paint events of every widget but the two it is told to ignore.
class PaintCounter : public QObject {
public:
    PaintCounter(const QObject* parent, const QObject* dot) : parent_(parent), dot_(dot) {}
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched != parent_ && watched != dot_) ++paints;
        return false;
    }

private:
    const QObject* parent_;
    const QObject* dot_;
};

// Three seconds of a pulsing dot on a shown window: the ring's repaints a second.
void BM_PulseRingFrames(benchmark::State& state) {
    QWidget window;
    window.resize(120, 60);
    auto* dot = new StatusDot(&window);
    dot->move(50, 25);
    window.show();
    dot->setPulsing(true);
    PaintCounter counter(&window, dot);
    qApp->installEventFilter(&counter);
    double frames_per_second = 0;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        counter.paints = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        frames_per_second = counter.paints * 1000.0 / double(clock.elapsed());
    }
    qApp->removeEventFilter(&counter);
    state.counters["frames_per_second"] = frames_per_second;
}
BENCHMARK(BM_PulseRingFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// A field of `units` UTF-16 units of prose, and the same field with one word typed in the middle.
QString field_text(qint64 units) {
    const QString sentence = QStringLiteral("The council\u2019s budget was cut again, yet the staff kept the workshops going. ");
    QString text;
    while (text.size() < units) text += sentence;
    return text;
}

void BM_TextEditBetween(benchmark::State& state) {
    const QString before = field_text(state.range(0));
    QString after = before;
    after.insert(before.size() / 2, QStringLiteral("very "));
    for (auto _ : state) benchmark::DoNotOptimize(TextEdit::between(before, after));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextEditBetween)->RangeMultiplier(4)->Range(1200, 76800)->Complexity();

// Fifty rule findings, every word "budget" of the field, carried across one typed word.
void BM_IssuesRebased(benchmark::State& state) {
    const QString before = field_text(8000);
    QString after = before;
    after.insert(before.size() / 2, QStringLiteral("very "));
    const TextEdit edit = TextEdit::between(before, after);
    QList<Issue> issues;
    for (qint64 at = before.indexOf("budget"); at >= 0 && issues.size() < 50; at = before.indexOf("budget", at + 1)) {
        Issue issue;
        issue.start = at;
        issue.end = at + 6;
        issue.original = QStringLiteral("budget");
        issues.append(issue);
    }
    for (auto _ : state)
        for (const Issue& issue : issues) benchmark::DoNotOptimize(issue.rebased(edit, after));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * issues.size());
}
BENCHMARK(BM_IssuesRebased)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

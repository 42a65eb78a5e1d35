// The desktop app's cost promises, in a headless application (offscreen platform):
//   - a frame of the busy animation while a meeting is recorded, redrawn twelve times a second:
//     the time text over the cached notched icon and the picture at tray size, against making the
//     notched form anew each frame (what the cache saves);
//   - the pulse ring of a status dot, which asks for at most 30 frames a second (frames_per_second);
//   - what each change of the focused field costs: the change found between two readings of a
//     field, and every rule finding carried across it;
//   - the practice window on a 60-word split exercise: a change of phase or exercise builds the
//     view again (goal: under 16 ms, one frame), a hover from one word to the next restyles and
//     repaints the words without a rebuild (goal: under 2 ms; "rebuilds" stays 0), and finding
//     the engine's split among the 60 words (goal: under 0.2 ms);
//   - the vocabulary features: the text a 40,000-unit field sends to be scanned (goal: under
//     3 ms), a native-language note for a correction (goal: under 20 us) and the resolution of a
//     typed language name (goal: under 5 us), the muted-rules section drawn with 5,000 rules
//     (goal: under 15 ms) and one keystroke in the dictionary's filter over 10,000 words (goal:
//     under 5 ms);
//   - the settings window: its first showing, from nothing to a painted window (goal: under
//     200 ms), a later showing of the closed window and a switch to another pane, each painted
//     (goal: under 50 ms);
//   - the progress window: the insights tab of a large profile (20 categories, 50 recurring
//     mistakes, 20 rejected kinds, 6 apps) built, laid out and drawn (goal: under 30 ms); a mute
//     toggle of one category redrawn (goal: under 10 ms; "rebuilds" stays 0); a tick of the
//     lesson window's loading timer (goal: under 1 ms);
//   - the first-run setup: the language list's rows and typed row worked out for a keystroke in
//     its search (goal: under 1 ms), and the whole step redrawn for it; a frame of the bobbing
//     arrow's panel miniature (goal: under 1 ms, under 3 % of a core at 60 frames a second); the
//     window shown and painted after launch(trusted:) (goal: under 150 ms);
//   - the practice chat: the word diff of two answers of 300 words (goal: under 5 ms), the dotted
//     spans of 50 issues (goal: under 0.5 ms), and a check's reply in a chat of six turns and ten
//     attempts, the conversation screen laid out and drawn again (goal: under 16 ms; "builds"
//     stays 1: the other turns' bubbles are kept).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include "cards/Speaker.h"
#include "chat/ChatModel.h"
#include "chat/ChatSession.h"
#include "chat/ChatText.h"
#include "chat/WordDiff.h"
#include "shortcuts/HotkeyStore.h"
#include "checking/LanguageGate.h"
#include "engine/EngineClient.h"
#include "engine/ModelState.h"
#include "engine/Models.h"
#include "preferences/Settings.h"
#include "lessons/LessonView.h"
#include "onboarding/LanguageStep.h"
#include "onboarding/MenuBarStrip.h"
#include "onboarding/SetupController.h"
#include "panel/PanelBlocks.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/fake/ManualTime.h"
#include "practice/ExerciseText.h"
#include "platform/fake/FakeFileReveal.h"
#include "platform/fake/FakeKeys.h"
#include "platform/fake/FakeWindowOps.h"
#include "platform/fake/FakeLanguageRecognizer.h"
#include "platform/fake/FakeLoginItem.h"
#include "platform/fake/FakeNotifications.h"
#include "platform/fake/FakeSpeechSynthesizer.h"
#include "platform/fake/FakeWorkspace.h"
#include "practice/PracticeView.h"
#include "progress/YourProgressView.h"
#include "settings/SettingsWindowController.h"
#include "widgets/AppMark.h"
#include "login/LaunchAtLogin.h"
#include "base/NotificationAccess.h"
#include "updates/Updater.h"
#include "vocabulary/MutedSection.h"
#include "learner/NativeNotes.h"
#include "vocabulary/PersonalDictionarySection.h"
#include "vocabulary/VocabCounter.h"
#include "tests/support/SetupFixture.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QImage>
#include <QLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>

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

// A long sentence of 60 words with commas where it could be cut.
QStringList sixtyWords() {
    const QStringList pattern = QStringLiteral("the team met early on Monday, and then they planned the week").split(' ');
    QStringList words;
    while (words.size() < 60) words.append(pattern[words.size() % pattern.size()]);
    words[0] = "The";
    words[59] = "ended.";
    return words;
}

Exercise splitExercise(const QString& id) {
    Exercise e;
    e.id = id;
    e.type = "split";
    e.category = "clarity";
    e.source = "own";
    e.seen = 2;
    e.words = sixtyWords();
    return e;
}

// A practice view over an engine that grades every answer wrong with the split after word 6.
struct PracticeBench {
    PracticeBench() : settings(dir.filePath("settings.json")), engine(settings, time, time), model(engine, settings) {
        engine.setTransport([](const QJsonObject&, EngineClient::Completion done) {
            const QString expected = ExerciseText::splitAt(sixtyWords(), 6);
            done({{"ok", true},
                  {"grade", QJsonObject{{"correct", false}, {"note", ""}, {"expected", expected}, {"explanation", ""}}}});
        });
        view = std::make_unique<PracticeView>(model, [] {});
        view->show();
    }
    // Lets the old content go and lays out and paints the new one.
    void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view->layout()->activate();
        view->render(&frame);
    }
    QTemporaryDir dir;
    Settings settings;
    ManualTime time;
    EngineClient engine;
    PracticeModel model;
    std::unique_ptr<PracticeView> view;
    QImage frame{600, 540, QImage::Format_ARGB32_Premultiplied};
};

// Each iteration is two rebuilds: the grade (question to answered) and the next exercise.
void BM_PracticePhaseOrIndexChange(benchmark::State& state) {
    PracticeBench bench;
    const QList<Exercise> session(5000, splitExercise("a"));
    bench.model.startWith(session);
    bench.settle();
    for (auto _ : state) {
        bench.model.submit("3");
        bench.settle();
        bench.model.next();
        bench.settle();
        if (bench.model.phase() == PracticeModel::Phase::done) bench.model.startWith(session);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 2);
}
BENCHMARK(BM_PracticePhaseOrIndexChange)->Unit(benchmark::kMillisecond);

void BM_SplitHoverBetweenWords(benchmark::State& state) {
    PracticeBench bench;
    bench.model.startWith({splitExercise("a")});
    bench.settle();
    QList<QAbstractButton*> words = bench.view->findChildren<QAbstractButton*>();
    const int builds = bench.view->builds();
    qsizetype at = 10;
    for (auto _ : state) {
        const qsizetype to = at == 10 ? 11 : 10;
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(words[to], &enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(words[at], &leave);
        bench.settle();
        at = to;
    }
    state.counters["rebuilds"] = bench.view->builds() - builds;
}
BENCHMARK(BM_SplitHoverBetweenWords)->Unit(benchmark::kMicrosecond);

void BM_SplitIndexSixtyWords(benchmark::State& state) {
    const QStringList words = sixtyWords();
    // The last position that renders differently: nearly every cut is tried.
    const QString expected = ExerciseText::splitAt(words, 58);
    for (auto _ : state) benchmark::DoNotOptimize(ExerciseText::splitIndex(words, expected));
}
BENCHMARK(BM_SplitIndexSixtyWords)->Unit(benchmark::kMicrosecond);

// Every chunk is English: what is measured is the chunking and joining, not the recognizer.
class EnglishGate final : public LanguageGate {
public:
    Verdict verdict(const QString&) override { return {Kind::english, {}, 1}; }
};

void BM_VocabScanText(benchmark::State& state) {
    QString text;
    const QString paragraph = "It was very very long, and I just really wanted to say that it was basically fine. ";
    while (text.size() < 40000) {
        text += paragraph.repeated(12);
        text += "\n\n";
    }
    text.truncate(40000);
    EnglishGate gate;
    const bool englishOnly = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(VocabCounter::scanText(text, englishOnly, gate));
    state.SetLabel(englishOnly ? "English only" : "every language");
}
BENCHMARK(BM_VocabScanText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NativeNote(benchmark::State& state) {
    // A grammar finding that only adds an article: every Ukrainian grammar row, then the article rows.
    NativeNotes::note("grammar", "Ukrainian", "I have car", "I have a car");
    for (auto _ : state) benchmark::DoNotOptimize(NativeNotes::note("grammar", "Ukrainian", "I have car", "I have a car"));
}
BENCHMARK(BM_NativeNote)->Unit(benchmark::kMicrosecond);

void BM_CanonicalLanguage(benchmark::State& state) {
    NativeNotes::canonicalLanguage("es");
    for (auto _ : state) benchmark::DoNotOptimize(NativeNotes::canonicalLanguage("my mother tongue is Polish"));
}
BENCHMARK(BM_CanonicalLanguage)->Unit(benchmark::kMicrosecond);

void BM_MutedSectionFiveThousandRules(benchmark::State& state) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    QSet<QString> rules;
    for (int i = 0; i < 5000; ++i) rules << QString("%1|word %2").arg(i % 3 ? "spelling" : "word_choice").arg(i);
    settings.setIgnored(rules);
    settings.setMutedCategories({"article", "style"});
    for (auto _ : state) {
        MutedSection section(settings);
        benchmark::DoNotOptimize(section.content());
    }
}
BENCHMARK(BM_MutedSectionFiveThousandRules)->Unit(benchmark::kMillisecond);

void BM_DictionaryFilterKeystroke(benchmark::State& state) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    ManualTime time;
    EngineClient engine(settings, time, time);
    QJsonArray words;
    for (int i = 0; i < 10000; ++i) words.append(QString("word%1").arg(i));
    engine.setTransport([words](const QJsonObject&, EngineClient::Completion done) {
        done({{"ok", true}, {"words", words}});
    });
    PersonalDictionarySection section(engine);
    section.resize(520, 900);
    section.show();
    QCoreApplication::sendPostedEvents();
    const QStringList filters{"w", "wo", "wor", "word", "word1", "word12"};
    qsizetype at = 0;
    // A keystroke: the words filtered, the chips of the words that left deleted, new ones made
    // for the words that came, and the list laid out. (Drawing 60 chips is the same whatever
    // the dictionary's size.)
    for (auto _ : state) {
        section.filterField()->setText(filters[at++ % filters.size()]);
        QCoreApplication::sendPostedEvents();
        section.layout()->activate();
    }
}
BENCHMARK(BM_DictionaryFilterKeystroke)->Unit(benchmark::kMillisecond);

// The settings window's shared objects over fakes, and an engine that answers at once: the model
// is ready, the learner wrote in two applications.
struct SettingsBench {
    SettingsBench() : settings(dir.filePath("settings.json")), engine(settings, time, time) {
        model.setModelFile(true);
        model.setEngineStatus("ready");
        engine.setTransport([](const QJsonObject& request, EngineClient::Completion done) {
            if (request.value("cmd") == "status") return done({{"ok", true}, {"llm", "ready"}});
            const QJsonArray apps{QJsonObject{{"app", "org.gnome.TextEditor"}, {"count", 3}},
                                  QJsonObject{{"app", "thunderbird"}, {"count", 1}}};
            done({{"ok", true},
                  {"profile", QJsonObject{{"due", 0}, {"learning", 0}, {"mastered", 0}, {"streak_days", 0},
                                          {"week_mistakes", 0}, {"prev_week_mistakes", 0}, {"categories", QJsonArray{}},
                                          {"recurring", QJsonArray{}}, {"rejected", QJsonArray{}}, {"apps", apps},
                                          {"focus", QJsonArray{}}}}});
        });
    }
    std::unique_ptr<SettingsWindowController> controller() {
        return std::make_unique<SettingsWindowController>(
            engine,
            SettingsServices{settings, workspace, hotkeys, access, login, updater, reveal, beep,
                             [this] {
                                 return std::make_unique<Speaker>(std::make_unique<FakeSpeechSynthesizer>(), settings,
                                                                  gate);
                             },
                             model},
            [] {});
    }
    // Lays the window out and paints all of it.
    void paint(SettingsWindowController& c) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        c.window()->layout()->activate();
        c.window()->render(&frame);
    }

    QTemporaryDir dir;
    Settings settings;
    ManualTime time;
    EngineClient engine;
    FakeWorkspace workspace;
    HotkeyStore hotkeys{settings};
    FakeNotifications notifications;
    NotificationAccess access{notifications};
    FakeLoginItem loginItem;
    LaunchAtLogin login{loginItem, settings};
    Updater updater{nullptr, nullptr};
    FakeFileReveal reveal;
    FakeBeep beep;
    FakeLanguageRecognizer recognizer;
    CachedLanguageGate gate{recognizer};
    ModelState model;
    QImage frame{800, 620, QImage::Format_ARGB32_Premultiplied};
};

void BM_SettingsFirstShow(benchmark::State& state) {
    SettingsBench bench;
    for (auto _ : state) {
        auto controller = bench.controller();
        controller->show();
        bench.paint(*controller);
        state.PauseTiming();
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingsFirstShow)->Unit(benchmark::kMillisecond);

void BM_SettingsLaterShow(benchmark::State& state) {
    SettingsBench bench;
    auto controller = bench.controller();
    controller->show(SettingsPane::checking);
    bench.paint(*controller);
    for (auto _ : state) {
        state.PauseTiming();
        controller->window()->hide();
        state.ResumeTiming();
        controller->show();
        bench.paint(*controller);
    }
}
BENCHMARK(BM_SettingsLaterShow)->Unit(benchmark::kMillisecond);

// Each iteration chooses the next pane on the rail, round the eight.
void BM_SettingsPaneSwitch(benchmark::State& state) {
    SettingsBench bench;
    auto controller = bench.controller();
    controller->show(SettingsPane::you);
    bench.paint(*controller);
    std::size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % SettingsPanes::all().size();
        controller->model().setPane(SettingsPanes::all()[next].pane);
        bench.paint(*controller);
    }
}
BENCHMARK(BM_SettingsPaneSwitch)->Unit(benchmark::kMillisecond);

// The profile of a learner with a long history: every card full.
QJsonObject largeProfile() {
    QJsonArray categories, recurring, rejected, apps, focus;
    for (int i = 0; i < 20; ++i) {
        const QString category = QString("category_%1").arg(i);
        categories.append(QJsonObject{{"category", category}, {"total", 100 - i}, {"recent", 10}, {"previous", 8},
                                      {"trend", i % 2 ? "worse" : "improving"}, {"practice_attempts", 4},
                                      {"practice_accuracy", 0.75}});
        rejected.append(QJsonObject{{"category", category}, {"source", i % 2 ? "llm" : "rules"}, {"shown", 12},
                                    {"rejected_rate", 0.6}});
    }
    for (int i = 0; i < 50; ++i)
        recurring.append(QJsonObject{{"pattern", QString("p%1").arg(i)}, {"category", QString("category_%1").arg(i % 20)},
                                     {"original", "a apple"}, {"replacement", "an apple"},
                                     {"message", "Use an before a vowel sound."}, {"count", 3}, {"last_seen", 1},
                                     {"status", "learning"}});
    for (int i = 0; i < 6; ++i) apps.append(QJsonObject{{"app", QString("org.example.App%1").arg(i)}, {"count", 9}});
    for (int i = 0; i < 3; ++i)
        focus.append(QJsonObject{{"category", QString("category_%1").arg(i)}, {"recent", 9}, {"trend", "worse"}});
    return {{"due", 7}, {"learning", 40}, {"mastered", 10}, {"streak_days", 4}, {"week_mistakes", 12},
            {"prev_week_mistakes", 9}, {"categories", categories}, {"recurring", recurring}, {"rejected", rejected},
            {"apps", apps}, {"focus", focus},
            {"clarity", QJsonObject{{"recent", 5}, {"previous", 2}, {"words", 1600}, {"per_1k", 3.1},
                                    {"trend", "steady"}, {"types", QJsonArray{}}, {"tip", "One idea a sentence."},
                                    {"practice_attempts", 0}, {"practice_accuracy", QJsonValue::Null}}}};
}

// The progress window's view over an engine that answers the profile with the large one.
struct ProgressBench {
    ProgressBench() : settings(dir.filePath("settings.json")), engine(settings, time, time), model(engine, settings, modelState, time, time) {
        engine.setTransport([](const QJsonObject& request, EngineClient::Completion done) {
            if (request.value("cmd") == "profile") return done({{"ok", true}, {"profile", largeProfile()}});
            done({{"ok", false}, {"error", "not here"}});
        });
        view = std::make_unique<YourProgressView>(model, settings, workspace);
        view->show();
        model.reload();
        settle();
    }
    // What a frame of the event loop does: the events posted meanwhile (the old content's
    // deletion, layout requests), the tab laid out at its full height, and what the window shows
    // of it drawn.
    void settle() {
        QCoreApplication::sendPostedEvents();
        QWidget* tab = view->scrollArea(ProgressTab::insights)->widget();
        tab->layout()->activate();
        if (frame.isNull()) frame = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
        view->render(&frame);
    }
    QTemporaryDir dir;
    Settings settings;
    ManualTime time;
    FakeWorkspace workspace;
    EngineClient engine;
    ModelState modelState;
    ProgressModel model;
    std::unique_ptr<YourProgressView> view;
    QImage frame;
};

void BM_InsightsOfALargeProfile(benchmark::State& state) {
    ProgressBench bench;
    for (auto _ : state) {
        bench.view->rebuildInsights();
        bench.settle();
    }
}
BENCHMARK(BM_InsightsOfALargeProfile)->Unit(benchmark::kMillisecond);

void BM_MuteToggleRedrawn(benchmark::State& state) {
    ProgressBench bench;
    QWidget* tab = bench.view->scrollArea(ProgressTab::insights)->widget();
    bool muted = false;
    for (auto _ : state) {
        muted = !muted;
        bench.settings.setMutedCategories(muted ? QSet<QString>{"category_3"} : QSet<QString>{});
        bench.settle();
    }
    state.counters["rebuilds"] = tab == bench.view->scrollArea(ProgressTab::insights)->widget() ? 0 : 1;
}
BENCHMARK(BM_MuteToggleRedrawn)->Unit(benchmark::kMillisecond);

void BM_LessonLoadingTick(benchmark::State& state) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    ManualTime time;
    EngineClient engine(settings, time, time);
    engine.setTransport([](const QJsonObject&, EngineClient::Completion) {});  // the lesson never comes
    LessonModel model(engine, settings, time);
    ModelState modelState;
    modelState.setModelFile(true);
    modelState.setEngineStatus("ready");
    LessonView view(model, modelState, time, time, [] {});
    view.show();
    model.load("article", false, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view.layout()->activate();
    QImage bar(view.loadingBar()->size(), QImage::Format_ARGB32_Premultiplied);
    QImage seconds(QSize(120, 30), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        time.advance(1000);
        // What a tick changes: the bar and the seconds under it.
        view.loadingBar()->render(&bar);
        view.elapsedLabel()->render(&seconds);
    }
}
BENCHMARK(BM_LessonLoadingTick)->Unit(benchmark::kMicrosecond);

// The first-run setup over a fresh settings store.
struct SetupBench : quillmore::testing::SetupFixture {
    std::unique_ptr<SetupController> controller() {
        return std::make_unique<SetupController>(services(windows, {"pt-BR"}));
    }
    FakeWindowOps windows;
};

// A keystroke of "swahili" typed into the search: the rows it lists and the row it offers.
void BM_SetupLanguageMatches(benchmark::State& state) {
    SetupBench bench;
    SetupModel model(bench.settings, {"pt-BR"});
    const QString word = "swahili";
    qsizetype length = 0;
    for (auto _ : state) {
        length = length % word.size() + 1;
        const QString query = word.left(length);
        benchmark::DoNotOptimize(LanguageChoices::matches(model, query));
        benchmark::DoNotOptimize(LanguageChoices::typed(query));
        benchmark::DoNotOptimize(LanguageChoices::customLanguage(model));
    }
}
BENCHMARK(BM_SetupLanguageMatches)->Unit(benchmark::kMicrosecond);

// The same keystroke in the step itself: the list made again, laid out and painted.
void BM_SetupLanguageKeystrokeRedrawn(benchmark::State& state) {
    SetupBench bench;
    auto controller = bench.controller();
    controller->launch(false);
    auto* step = controller->view()->findChild<LanguageStep*>();
    QImage frame(712, 500, QImage::Format_ARGB32_Premultiplied);
    const QString word = "swahili";
    qsizetype length = 0;
    for (auto _ : state) {
        length = length % word.size() + 1;
        step->search()->setText(word.left(length));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        controller->view()->layout()->activate();
        controller->view()->render(&frame);
    }
}
BENCHMARK(BM_SetupLanguageKeystrokeRedrawn)->Unit(benchmark::kMillisecond);

// One frame of the live panel miniature: its arrow where the clock puts it now.
void BM_MenuBarStripFrame(benchmark::State& state) {
    QImage frame(420, 65, QImage::Format_ARGB32_Premultiplied);
    MenuBarStrip strip(std::nullopt);
    strip.resize(420, strip.sizeHint().height());
    for (auto _ : state) strip.render(&frame);
    // A frame's seconds times 60 frames times 100.
    state.counters["core_percent_at_60Hz"] =
        benchmark::Counter(1.0 / 6000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MenuBarStripFrame)->Unit(benchmark::kMicrosecond);

// From launch(trusted:) on a first run to the setup window painted.
void BM_SetupWindowShown(benchmark::State& state) {
    SetupBench bench;
    QImage frame(712, 500, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto controller = bench.controller();
        controller->launch(true);
        controller->window()->layout()->activate();
        controller->window()->render(&frame);
        state.PauseTiming();
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetupWindowShown)->Unit(benchmark::kMillisecond);

// --- Practice chat ----------------------------------------------------------------------------

QString chatWords(int count, int changeEvery) {
    QStringList out;
    for (int i = 0; i < count; ++i) out.append(changeEvery && i % changeEvery == 0 ? QString("new%1").arg(i) : QString("word%1,").arg(i % 37));
    return out.join(' ');
}

void BM_WordDiffThreeHundredWords(benchmark::State& state) {
    const QString from = chatWords(300, 0);
    const QString to = chatWords(300, 5);
    for (auto _ : state) benchmark::DoNotOptimize(WordDiff::pieces(from, to));
}
BENCHMARK(BM_WordDiffThreeHundredWords)->Unit(benchmark::kMillisecond);

void BM_BeadsFiftyIssues(benchmark::State& state) {
    const QString text = chatWords(200, 0);
    QList<Issue> issues;
    for (int i = 0; i < 50; ++i) {
        Issue issue;
        issue.start = (49 - i) * 20;  // out of order, as the merge may leave them
        issue.end = issue.start + 6;
        issue.kind = i % 2 ? "grammar" : "style";
        issues.append(issue);
    }
    for (auto _ : state) benchmark::DoNotOptimize(ChatText::beads(text, issues));
}
BENCHMARK(BM_BeadsFiftyIssues)->Unit(benchmark::kMicrosecond);

// Six turns with ten attempts in all; each iteration the rule check of the last answer replies
// again (with one issue, then none) and the screen is laid out and drawn.
void BM_ChatReplyRedrawn(benchmark::State& state) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    ManualTime time;
    EngineClient engine(settings, time, time);
    EngineClient::Completion lastCheck;
    engine.setTransport([&](const QJsonObject& request, EngineClient::Completion done) {
        const QString cmd = request.value("cmd").toString();
        if (cmd == "check_fast") lastCheck = done;
        if (cmd == "check_deep") done({{"ok", true}, {"issues", QJsonArray{}}});
        if (cmd == "chat_turn")
            done({{"ok", true}, {"reply", "And then what happened next?"}, {"better", "A better answer."},
                  {"unchanged", false}, {"natural", 7}, {"clear", 8}, {"complete", 6}, {"tip", "Add a detail."},
                  {"praise", "Clear."}});
    });
    ChatModel model(engine, settings);
    model.start({"interview", "Job interview", "interviewer", "formal", "Hint.", "Tell me about yourself."});
    ChatSession screen(model);
    screen.resize(700, 560);
    screen.show();
    for (int turn = 0; turn < 6; ++turn) {
        model.setDraft(QString("I has worked on answer %1 for a long time with my team.").arg(turn));
        model.send();
        if (turn < 4) {
            model.retry();
            model.send();
            model.choose(1);
        }
    }
    QImage frame(700, 560, QImage::Format_ARGB32_Premultiplied);
    const QJsonObject marked = QJsonObject{{"ok", true},
                                           {"issues", QJsonArray{QJsonObject{{"start", 2}, {"end", 5}, {"original", "has"},
                                                                            {"suggestions", QJsonArray{"have"}},
                                                                            {"kind", "grammar"}, {"category", "agreement"},
                                                                            {"message", "m"}, {"source", "rules"},
                                                                            {"severity", "error"}}}}};
    const QJsonObject clean{{"ok", true}, {"issues", QJsonArray{}}};
    const int before = screen.turnBuilds();
    bool withIssue = false;
    for (auto _ : state) {
        withIssue = !withIssue;
        lastCheck(withIssue ? marked : clean);
        // What the event loop does before the next frame: old widgets go, layouts run.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        screen.layout()->activate();
        screen.render(&frame);
    }
    state.counters["builds"] = double(screen.turnBuilds() - before) / double(state.iterations());
}
BENCHMARK(BM_ChatReplyRedrawn)->Unit(benchmark::kMillisecond);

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

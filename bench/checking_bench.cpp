// Checking text in other applications, in a headless application (offscreen platform) with the
// real engine over its pipes and a fake field whose every accessibility call costs 100 µs (what a
// call to another process on the accessibility bus costs on a desktop):
//   - a keystroke that completes a misspelled word in a 1,000-word field, until its underline is
//     placed: the 0.15-s quiet time of the fast check, then the engine's check and the layout
//     (beyond_quiet_ms is what comes after the quiet time);
//   - laying out 60 underlines over one field, and shaping the overlay to them as it is without a
//     compositing manager (drawn, its drawn pixels found, its mask set), at device scale 1 and 2;
//   - the explain button: from its 0.12-s read after a double click until it is on screen
//     (beyond_read_ms), with its monitors installed during the keystroke rounds as in the app;
//   - read-aloud: the best of espeak-ng's installed voices (with the voice list kept, and right
//     after the application became active, when espeak reads its voice files again), and cleaning
//     a 100,000-character text;
//   - the English-only filter on a 1,000-word field's findings, cold and warm, and a cached verdict;
//   - a global shortcut: from a Ctrl+Alt+G that XTest types until the shortcut's handler runs, on
//     the X display that DISPLAY names (run under xvfb-run; skipped without one);
//   - the rewrite card: the word diff and its display on 2,000 words with every tenth word changed,
//     and writing 30 changed words back into the field (the write-back's waits on a manual clock,
//     so what is measured is the work beyond them).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "cards/ExplainButtonController.h"
#include "cards/FocusedFieldSelection.h"
#include "cards/Speaker.h"
#include "cards/CardList.h"
#include "widgets/CardPanel.h"
#include "cards/CorrectionPanelController.h"
#include "cards/ExplainStore.h"
#include "cards/RewriteController.h"
#include "cards/RewriteDiff.h"
#include "cards/SuggestionCardController.h"
#include "checking/ActivityPanelWindow.h"
#include "checking/BadgePanel.h"
#include "checking/FixFlashPanel.h"
#include "shortcuts/HotkeyStore.h"
#include "shortcuts/Hotkeys.h"
#include "checking/CheckingParts.h"
#include "checking/Coordinator.h"
#include "checking/AccessHint.h"
#include "checking/CheckScope.h"
#include "checking/LanguageGate.h"
#include "checking/PendingFixes.h"
#include "engine/EngineClient.h"
#include "engine/ModelState.h"
#include "preferences/Settings.h"
#include "ui/WindowShape.h"
#include "platform/fake/FakeCompositing.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/FakeKeys.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/fake/ManualTime.h"
#include "platform/linux/Cld2Recognizer.h"
#include "platform/linux/EspeakSynthesizer.h"
#include "platform/linux/SystemTime.h"
#include "platform/linux/XcbGlobalHotkeys.h"

#include <chrono>

// X11 last: its macros (None, Bool, Status) would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace quillmore;

// A lower bound: sleep_for may last longer, never less. Sixty calls made one after another cost at
// least 6 ms.
constexpr auto kCallCost = std::chrono::microseconds(100);

// The fake field, each call waiting as long as a call over the bus would.
class CostlyAccessibility final : public Accessibility {
public:
    // Public, so that the benchmarks can type, focus, send events and read results directly on the
    // fake without paying for a call. Only what goes through the interface waits.
    FakeAccessibility fake;
    // The methods that do not go through cost() (switching access on, the timeout, its count,
    // observing, replacesInOneEdit) answer at once; those that read or change an element wait.
    bool isEnabled() override { return fake.isEnabled(); }
    bool enable() override { return fake.enable(); }
    void enableScreenReaderSupport() override { fake.enableScreenReaderSupport(); }
    void setTimeout(std::chrono::milliseconds t) override { fake.setTimeout(t); }
    quint64 timeouts() const override { return fake.timeouts(); }
    std::optional<AccessibleElement> application(qint64 pid) override { return cost(fake.application(pid)); }
    std::optional<AccessibleElement> focusedElement(const AccessibleElement& a) override {
        return cost(fake.focusedElement(a));
    }
    std::optional<AccessibleElement> window(const AccessibleElement& e) override { return cost(fake.window(e)); }
    std::optional<AccessibleElement> focusedWindow(const AccessibleElement& a) override {
        return cost(fake.focusedWindow(a));
    }
    std::optional<QList<AccessibleElement>> children(const AccessibleElement& e) override { return cost(fake.children(e)); }
    std::optional<AccessibleRole> role(const AccessibleElement& e) override { return cost(fake.role(e)); }
    std::optional<QString> roleName(const AccessibleElement& e) override { return cost(fake.roleName(e)); }
    std::optional<bool> isEditable(const AccessibleElement& e) override { return cost(fake.isEditable(e)); }
    std::optional<QString> value(const AccessibleElement& e) override { return cost(fake.value(e)); }
    std::optional<QString> text(const AccessibleElement& e, TextRange r) override { return cost(fake.text(e, r)); }
    std::optional<TextRange> selectedRange(const AccessibleElement& e) override { return cost(fake.selectedRange(e)); }
    // The fake makes the change before cost() sleeps, because its call is the argument. A write is
    // therefore in the field before the caller's wait begins.
    bool setSelectedRange(const AccessibleElement& e, TextRange r) override { return cost(fake.setSelectedRange(e, r)); }
    bool moveSelection(const AccessibleElement& e, TextRange from, TextRange r) override {
        return cost(fake.moveSelection(e, from, r));
    }
    std::optional<QString> selectedText(const AccessibleElement& e) override { return cost(fake.selectedText(e)); }
    bool replace(const AccessibleElement& e, TextRange r, const QString& t) override { return cost(fake.replace(e, r, t)); }
    bool replacesInOneEdit() const override { return fake.replacesInOneEdit(); }
    std::optional<QRectF> frame(const AccessibleElement& e) override { return cost(fake.frame(e)); }
    std::optional<QRectF> frameInWindow(const AccessibleElement& e) override { return cost(fake.frameInWindow(e)); }
    std::optional<QRectF> bounds(const AccessibleElement& e, TextRange r) override { return cost(fake.bounds(e, r)); }
    std::optional<AccessibleElement> elementAt(const AccessibleElement& w, const QPointF& p) override {
        return cost(fake.elementAt(w, p));
    }
    // The handler is registered with the fake itself, so an event sent with fake.send() reaches it
    // without an added wait.
    bool observe(const AccessibleElement& a, std::function<void(AccessibilityEvent, const AccessibleElement&)> h) override {
        return fake.observe(a, std::move(h));
    }
    void stopObserving() override { fake.stopObserving(); }

private:
    // Sleeps on the calling thread, as a synchronous call would block it, then hands on the answer
    // the fake gave before the sleep. An empty optional or a false costs as much as a success.
    template <typename T>
    T cost(T value) {
        std::this_thread::sleep_for(kCallCost);
        return value;
    }
};

// 1,000 words of plain prose in paragraphs of about 100 words.
QString thousandWords() {
    // 26 words, repeated in order until 1,000 are written. "the" is in the list three times, which
    // gives sixtyIssues enough places to find.
    const QStringList words = QString("the letter we wrote to our friends last summer said that everyone was well and "
                                      "that the garden had grown taller than the fence around it")
                                  .split(' ');
    QString text;
    for (int i = 0; i < 1000; ++i) {
        text += words[i % words.size()];
        // The paragraph test has to come first, since word 99 also passes the sentence test (99 %
        // 20 is 19). Words 19, 39, 59 and 79 end a sentence and word 99 the paragraph: five
        // sentences of 20 words. No space follows the line break.
        text += (i % 100 == 99) ? ".\n" : (i % 20 == 19 ? ". " : " ");
    }
    return text;
}

// The checking parts wired together around one application with one focused field. Members are
// built from top to bottom and many keep references to earlier ones, so a new member must stand
// below everything it uses.
struct Desk {
    // Declared before the settings because their file path is taken from it. Each Desk thus starts
    // with a settings file of its own.
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    SystemClock clock;
    // Real time, unlike the manual clock in BM_RewriteWriteThirtyEdits: a delay passes only while
    // the benchmark keeps processing events, hence the polling loops below.
    TimerScheduler scheduler;
    EngineClient engine{settings, scheduler, clock};
    EngineClientChecking checking{engine};
    CostlyAccessibility service;
    FakeWorkspace workspace;
    FakeInputMonitor input;
    // One object shared by the suggestion card and the correction panel, so it is declared before
    // both.
    OpenCard openCard;
    // The single screen is 1280 by 800, and the 800.0 that the other closures return is that same
    // height. Change them together, or the parts would work with different screens.
    SuggestionCardController card{{settings, scheduler, input, ExplainStore::shared(),
                                   [] { return QList<SuggestionCardController::Screen>{{QRectF(0, 0, 1280, 800),
                                                                                       QRectF(0, 0, 1280, 800)}}; },
                                   [] { return 800.0; }, openCard}};
    FixFlashPanel flash{scheduler, [] { return 800.0; }};
    FakePasteboard pasteboard;
    FakeKeys keys;
    FakeBeep beep;
    CorrectionPanelController correction{pasteboard, openCard};
    BadgePanel badge{[] { return 800.0; }, [](const QRectF&) { return std::optional<QRectF>(); }};
    ActivityPanelWindow activity{{clock, scheduler, [] { return 800.0; }, [](const QRectF&) { return std::optional<QRectF>(); }}};
    PendingFixes pending{clock, scheduler, [](const auto&, const QString&) {},
                         [](const AccessibleElement&) { return std::optional<QString>(); }};
    Cld2Recognizer recognizer;
    CachedLanguageGate gate{recognizer};
    AccessHintController hint{{settings, scheduler, [] { return QList<AccessHintController::Screen>(); },
                               [] { return std::optional<QString>(); }}};
    AccessibleElement app;
    AccessibleElement field;
    // Built in the constructor's body, once the field exists and the engine has been started. They
    // are destroyed in reverse: the button, then the selection it uses, then the coordinator that
    // the selection reads through.
    std::unique_ptr<Coordinator> coordinator;
    std::unique_ptr<FocusedFieldSelection> selection;
    std::unique_ptr<ExplainButtonController> button;

    Desk() {
        // Set before the engine and the coordinator start, so no part begins its work with deep
        // checks on.
        settings.setDeepChecks(false);
        // The process id 700 ties the fakes together: the workspace activates an application with
        // the same id at the end of this constructor. If the two differed, the active application
        // would not be the one that owns the field.
        app = service.fake.addApplication(700, ":1.700");
        FakeField f;
        f.text = thousandWords();
        f.frame = QRectF(0, 0, 1200, 800);
        f.columns = 140;
        field = service.fake.addField(app, f);
        service.fake.focus(app, field);
        engine.start();
        coordinator = std::make_unique<Coordinator>(CoordinatorServices{
            settings, checking, service, workspace, input, clock, scheduler, card, badge, activity, pending, gate, hint,
            flash, correction, pasteboard, keys, beep, [] { return 800.0; }, 1});
        coordinator->start();
        // Needs the coordinator to exist, as it takes the accessibility wrapper and the selection
        // reader from it.
        selection = std::make_unique<FocusedFieldSelection>(coordinator->ax(), workspace, coordinator->selectionReader());
        button = std::make_unique<ExplainButtonController>(ExplainButtonServices{
            settings, input, scheduler, workspace, *selection,
            [] { return QList<ExplainScreen>{{{0, 0, 1280, 800}, {0, 0, 1280, 800}}}; },
            [] { return std::optional<QString>(); }, 1});
        button->start();
        while (!engine.isReady()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // Comes after the wait for the engine, so that the application becomes active when checks
        // can already be answered and the engine's start is not part of any measured round.
        workspace.activate(RunningApplication{"org.example.Writer", "Writer", 700});
    }
    // A destructor's body runs before the members are destroyed, so the engine stops while the
    // coordinator and the cards still exist.
    ~Desk() { engine.stop(); }

    // Compares the underlined text, not its position, so it tells rounds apart only if each uses a
    // word of its own. The whole word must match: an underline on "wrodsb" does not count for
    // "wrodsbx".
    bool placed(const QString& word) {
        for (const PlacedIssue& p : coordinator->overlay().placed())
            if (p.issue.original == word) return true;
        return false;
    }
};

// Each round lets the field settle with an unfinished word, then completes it and polls until the
// underline is there. The time that the library reports includes the 400 ms of settling; the
// counter leaves it out and holds the last round's figure.
void BM_KeystrokeToUnderline(benchmark::State& state) {
    Desk desk;
    const QString base = desk.service.fake.value(desk.field).value();
    double beyondQuiet = 0;
    int round = 0;
    for (auto _ : state) {
        // A different misspelling each round, so no result is cached.
        const QString word = QString("wrods") + QChar('a' + (++round % 26)) + "x";
        // The word without its last letter: in round 1 the word is "wrodsbx" and the field first
        // ends in "wrodsb".
        const QString typed = base + " " + word.left(word.size() - 1);
        desk.service.fake.type(desk.field, typed);
        desk.service.fake.send(AccessibilityEvent::valueChanged, desk.field);
        // 400 ms is longer than the 150 ms quiet time, so the check that the unfinished word sets
        // off falls due here and not inside the measured part.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

        QElapsedTimer timer;
        timer.start();
        // Adds the last letter and a space in one change, so that the word is finished and no
        // longer being typed.
        desk.service.fake.type(desk.field, base + " " + word + " ");
        desk.service.fake.send(AccessibilityEvent::valueChanged, desk.field);
        while (!desk.placed(word) && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // Whole milliseconds, less the quiet time: an underline seen after 190 ms counts as 40. A
        // round without an underline gives up after 5,000 ms and would show about 4,850.
        beyondQuiet = double(timer.elapsed()) - double(Coordinator::kFastDelay.count());
    }
    state.counters["beyond_quiet_ms"] = beyondQuiet;
}
// A fixed count, because a round takes at least 0.55 s: 400 ms of settling and 150 ms of quiet
// time.
BENCHMARK(BM_KeystrokeToUnderline)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every "the" of the field's first 60, as spelling issues.
QList<Issue> sixtyIssues(Desk& desk) {
    const QString text = desk.service.fake.value(desk.field).value();
    QList<Issue> issues;
    // The spaces on both sides keep longer words such as "then" out. They also pass over a "the"
    // that starts the text or a paragraph, or that ends a sentence.
    for (qsizetype at = text.indexOf(" the "); at >= 0 && issues.size() < 60; at = text.indexOf(" the ", at + 1)) {
        Issue issue;
        // The match begins at the space, so the word is one further on and the end is exclusive.
        // The first match is at 83, which gives 84 to 87.
        issue.start = at + 1;
        issue.end = at + 4;
        issue.original = "the";
        issue.kind = "spelling";
        issues << issue;
    }
    return issues;
}

void BM_LayoutSixtyUnderlines(benchmark::State& state) {
    Desk desk;
    OverlayController& overlay = desk.coordinator->overlay();
    // Puts the issues on the overlay directly, without the engine. They must come with the very
    // text their offsets were taken from.
    overlay.show(sixtyIssues(desk), desk.field, desk.service.fake.value(desk.field).value());
    // The loop processes no events itself, so a check's answer waiting in the event queue is not
    // delivered between two layouts.
    for (auto _ : state) overlay.relayout();
    // A figure below 60 means that some issues got no underline, and that the time is for less
    // work than the name says.
    state.counters["placed"] = double(overlay.placed().size());
}
BENCHMARK(BM_LayoutSixtyUnderlines)->Unit(benchmark::kMillisecond);

// What each repaint of the overlay costs on top when no compositing manager runs.
void BM_ShapeSixtyUnderlines(benchmark::State& state) {
    FakeCompositing compositing(false);
    // Set before the Desk is built, so that the overlay's window is without a compositing manager
    // from the start. The fake is declared before the Desk and so outlives it.
    WindowShape::setCompositing(&compositing);
    Desk desk;
    OverlayController& overlay = desk.coordinator->overlay();
    overlay.show(sixtyIssues(desk), desk.field, desk.service.fake.value(desk.field).value());
    QWidget& window = *overlay.window();
    // 1 or 2, from the Arg calls below. It goes to shapeOf alone; the window keeps its size.
    const qreal scale = qreal(state.range(0));
    QRegion shape;
    for (auto _ : state) {
        shape = WindowShape::shapeOf(window, scale, overlay.view()->drawingArea());
        // Part of the measured work, because a repaint without a compositing manager needs the new
        // mask as well as the new shape.
        window.setMask(shape);
    }
    state.counters["placed"] = double(overlay.placed().size());
    // Figures to read the time by: the parts the mask is made of and the window's area in
    // thousands of logical pixels. At scale 2 the same area has four times as many device pixels.
    state.counters["shape_rects"] = double(shape.rectCount());
    state.counters["window_kpx"] = double(window.width() * window.height()) / 1000;
    // The pointer refers to a local object, so it must be cleared before that object goes out of
    // scope, or later benchmarks would use a dangling one.
    WindowShape::setCompositing(nullptr);
}
BENCHMARK(BM_ShapeSixtyUnderlines)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ExplainButtonOnScreen(benchmark::State& state) {
    Desk desk;
    // A start and a length: in "the letter we wrote", "letter" begins at offset 4 and has 6
    // characters. A change to the opening of thousandWords() would need a change here.
    desk.service.fake.field(desk.field).selection = TextRange{4, 6};  // "letter"
    double beyondRead = 0;
    for (auto _ : state) {
        // Without this the button of the round before would still be on screen and the wait below
        // would end at once.
        desk.button->hide();
        // The 2 is the click count that makes this press and release a double click. The timer
        // starts right after the release.
        desk.input.mouse(MouseEvent::Kind::leftDown, {300, 300}, 2);
        desk.input.mouse(MouseEvent::Kind::leftUp, {300, 300}, 2);
        QElapsedTimer timer;
        timer.start();
        while (!desk.button->isShown() && timer.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // A button that appears after 135 ms counts as 15. If it does not appear, the round ends
        // after 2 s and shows about 1,880. The counter holds the last round's figure.
        beyondRead = double(timer.elapsed()) - double(ExplainButtonController::kReadDelay.count());
    }
    state.counters["beyond_read_ms"] = beyondRead;
}
BENCHMARK(BM_ExplainButtonOnScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BestEspeakVoice(benchmark::State& state) {
    EspeakSynthesizer espeak(EspeakSynthesizer::Output::buffer);
    for (auto _ : state) benchmark::DoNotOptimize(Speaker::bestVoice(espeak, SpeechAccent::gb));
    // The number of installed voices differs between machines and the search goes through them, so
    // times compare only where this figure is alike.
    state.counters["voices"] = double(espeak.voices().size());
}
BENCHMARK(BM_BestEspeakVoice)->Unit(benchmark::kMillisecond);

void BM_BestEspeakVoiceAfterActivation(benchmark::State& state) {
    EspeakSynthesizer espeak(EspeakSynthesizer::Output::buffer);
    for (auto _ : state) {
        // Emitted by hand, as no window is really activated here. It comes before every search, so
        // none of them can use the list kept from the last one.
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        benchmark::DoNotOptimize(Speaker::bestVoice(espeak, SpeechAccent::gb));
    }
}
BENCHMARK(BM_BestEspeakVoiceAfterActivation)->Unit(benchmark::kMillisecond);

void BM_CleanHundredThousandCharacters(benchmark::State& state) {
    QString text;
    while (text.size() < 100'000) text += "The draft is ready for review and the notes are attached below. ";
    // The sentence has 64 characters, so the loop stops at 1,563 copies or 100,032 characters;
    // this cuts it to exactly 100,000.
    text.truncate(100'000);
    for (auto _ : state) benchmark::DoNotOptimize(Speaker::clean(text));
}
BENCHMARK(BM_CleanHundredThousandCharacters)->Unit(benchmark::kMillisecond);
// The English-only filter on the fast check's answer for a 1,000-word field (30 findings): cold
// (every chunk new to the language gate) and warm (every chunk's verdict cached); and one cached
// verdict.
QList<Issue> thirtyFindings(const QString& text) {
    QList<Issue> issues;
    for (int i = 0; i < 30; ++i) {
        Issue issue;
        // Spreads the findings evenly, whatever words they hit. Multiplying before dividing keeps
        // the steps exact: in a text of 6,000 characters they start at 0, 200, 400 and so on to
        // 5,800, so the last one still has room for its 3 characters.
        issue.start = qint64(text.size()) * i / 30;
        issue.end = issue.start + 3;
        issue.original = text.mid(issue.start, 3);
        issue.kind = i % 2 ? "spelling" : "grammar";
        issues << issue;
    }
    return issues;
}

void BM_EnglishOnlyThousandWordsCold(benchmark::State& state) {
    const QString text = thousandWords();
    const QList<Issue> issues = thirtyFindings(text);
    // Built outside the loop, so that only the gate, and with it the cache, is new in each
    // iteration.
    Cld2Recognizer recognizer;
    for (auto _ : state) {
        CachedLanguageGate gate(recognizer);
        benchmark::DoNotOptimize(CheckScope::englishOnly(issues, text, true, gate));
    }
}
BENCHMARK(BM_EnglishOnlyThousandWordsCold)->Unit(benchmark::kMillisecond);

void BM_EnglishOnlyThousandWordsWarm(benchmark::State& state) {
    const QString text = thousandWords();
    const QList<Issue> issues = thirtyFindings(text);
    Cld2Recognizer recognizer;
    CachedLanguageGate gate(recognizer);
    // Not timed: this first pass fills the cache that the loop then reads.
    CheckScope::englishOnly(issues, text, true, gate);
    for (auto _ : state) benchmark::DoNotOptimize(CheckScope::englishOnly(issues, text, true, gate));
}
BENCHMARK(BM_EnglishOnlyThousandWordsWarm)->Unit(benchmark::kMillisecond);

void BM_CachedVerdict(benchmark::State& state) {
    // The first paragraph, 100 words, without its line break.
    const QString text = thousandWords().section('\n', 0, 0);
    Cld2Recognizer recognizer;
    CachedLanguageGate gate(recognizer);
    // Stores the verdict, so that the loop measures lookups and not language detection.
    gate.verdict(text);
    for (auto _ : state) benchmark::DoNotOptimize(gate.verdict(text));
}
BENCHMARK(BM_CachedVerdict)->Unit(benchmark::kMicrosecond);

// From the end of the 0.3-s rest on an underline to the card on screen with its row laid out.
void BM_CardAfterRest(benchmark::State& state) {
    Desk desk;
    const QString text = desk.service.fake.value(desk.field).value();
    Issue issue;
    issue.start = text.indexOf(" the ") + 1;
    issue.end = issue.start + 3;
    issue.original = "the";
    issue.suggestions = {"a", "this"};
    issue.kind = "grammar";
    issue.category = "article";
    issue.message = "Maybe another article.";
    issue.source = "rules";
    desk.coordinator->overlay().show({issue}, desk.field, text);
    // The 200 ms wait is part of the library's time for the iteration, so to_screen_ms is the
    // figure to read; it keeps the last round's value.
    for (auto _ : state) {
        desk.card.hide();
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QElapsedTimer timer;
        timer.start();
        // Called directly, which leaves out the 0.3-s rest of the pointer.
        desk.coordinator->hover().showCard(issue);
        QCoreApplication::processEvents();
        // Renders the panel into an image, which makes Qt finish the layout and paint it even
        // though the offscreen platform shows nothing.
        benchmark::DoNotOptimize(desk.card.panel().grab());
        state.counters["to_screen_ms"] = double(timer.nsecsElapsed()) / 1e6;
    }
}
BENCHMARK(BM_CardAfterRest)->Unit(benchmark::kMillisecond)->Iterations(10);

// A card of 40 rows built, measured against the height limit and placed.
void BM_CardFortyRows(benchmark::State& state) {
    Desk desk;
    QList<Issue> issues;
    // Five more than the 40 rows named above, so the card gets more findings than it is meant to
    // list. The rows counter tells how many the list holds.
    for (int i = 0; i < 45; ++i) {
        Issue issue;
        // Ranges 0 to 4, 10 to 14 and so on to 440 to 444, so that no two findings overlap.
        issue.start = i * 10;
        issue.end = i * 10 + 4;
        issue.original = QString("wrd%1").arg(i);
        issue.suggestions = {"word", "ward", "wired"};
        issue.kind = "spelling";
        issue.category = "spelling";
        issue.message = "Possible spelling mistake.";
        issue.source = "rules";
        issues << issue;
    }
    for (auto _ : state) {
        // The anchor's lower edge is at 616, which leaves 184 of the screen's 800 below it and 600
        // above.
        desk.card.show(issues, QRectF(200, 600, 30, 16));
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = double(desk.card.list()->ids().size());
}
BENCHMARK(BM_CardFortyRows)->Unit(benchmark::kMillisecond);

// From the accept on the card to the fix in a field that takes writes (the first read-back
// comes after 0.08 s).
void BM_AcceptToFixShown(benchmark::State& state) {
    Desk desk;
    const QString base = desk.service.fake.value(desk.field).value();
    for (auto _ : state) {
        // Puts the mistake back each round, since the round before has corrected it.
        desk.service.fake.type(desk.field, base + " teh end");
        Issue issue;
        // One past the end of the base text, to step over the space before "teh".
        issue.start = base.size() + 1;
        issue.end = issue.start + 3;
        issue.original = "teh";
        issue.suggestions = {"the"};
        issue.kind = "spelling";
        issue.category = "spelling";
        QElapsedTimer timer;
        timer.start();
        // Calls the card's accept action itself, so no click or button is part of the time.
        desk.card.actions.accept(issue, "the");
        while (desk.coordinator->writer().isWriting() && timer.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.counters["fix_shown_ms"] = double(timer.nsecsElapsed()) / 1e6;
        // Reads the fake directly, at no cost. Without this test a write that was given up would
        // pass for a quick one.
        if (!desk.service.fake.value(desk.field).value().endsWith(" the end")) state.SkipWithError("the fix was not written");
    }
}
BENCHMARK(BM_AcceptToFixShown)->Unit(benchmark::kMillisecond)->Iterations(10);

// Cutting a 5,000-grapheme selection, with joined emoji among its words, at 4,000 graphemes.
void BM_CutSelectionAtGraphemes(benchmark::State& state) {
    // Three emoji of two UTF-16 units each and two joiners: 8 units that make up one grapheme, so
    // a cut that counted units could fall inside it.
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    // Grows by UTF-16 units: a sentence has 42 of them but 35 graphemes. The loop ends at 120
    // sentences, which are 5,040 units and 4,200 graphemes, so there is still something to cut at
    // 4,000.
    QString text;
    while (text.size() < 5'000) text += "We met the whole " + family + " at the station. ";
    for (auto _ : state) benchmark::DoNotOptimize(SelectionCheck::leadingGraphemes(text, SelectionCheck::kSelectionGraphemes));
}
BENCHMARK(BM_CutSelectionAtGraphemes)->Unit(benchmark::kMicrosecond);

void BM_HotkeyPressToHandler(benchmark::State& state) {
    // A connection just for typing. The presses go through the X server like those of a keyboard,
    // so the key grab is measured too and not only the handler.
    Display* typist = XOpenDisplay(nullptr);
    if (!typist) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    HotkeyStore store(settings);
    XcbGlobalHotkeys desktop;
    Hotkeys hotkeys(store, desktop);
    int handled = 0;
    // Counts any action, so the loop below sees that a shortcut arrived, not which one. It is set
    // before the shortcuts are registered, so no press can find it empty.
    hotkeys.handler = [&handled](Hotkeys::Action) {
        ++handled;
        return QString("counted");
    };
    hotkeys.registerShortcuts();
    if (!store.unavailable().empty()) state.SkipWithError("a shortcut could not be grabbed");
    // XTest takes key codes, which depend on the keyboard map of the display, so they are looked
    // up from the key symbols.
    const KeyCode keys[] = {XKeysymToKeycode(typist, XK_Control_L), XKeysymToKeycode(typist, XK_Alt_L),
                            XKeysymToKeycode(typist, XK_g)};
    for (auto _ : state) {
        const int before = handled;
        QElapsedTimer timer;
        timer.start();
        // The modifiers go down before the G, because a grab matches the modifiers held when its
        // key is pressed. The release runs backwards and leaves no key down for the next round.
        for (KeyCode k : keys) XTestFakeKeyEvent(typist, k, True, CurrentTime);
        for (int i = 2; i >= 0; --i) XTestFakeKeyEvent(typist, keys[i], False, CurrentTime);
        // Xlib keeps requests in a buffer. Without the flush the presses could stay there while
        // the loop below waits out its 2 s.
        XFlush(typist);
        while (handled == before && timer.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.counters["press_to_handler_ms"] = double(timer.nsecsElapsed()) / 1e6;
        if (handled == before) state.SkipWithError("the press never reached the handler");
    }
    XCloseDisplay(typist);
}
BENCHMARK(BM_HotkeyPressToHandler)->Unit(benchmark::kMillisecond)->Iterations(20);
// 2,000 words, and the same with every tenth word rewritten.
std::pair<QString, QString> rewrittenWords() {
    const QString from = thousandWords() + thousandWords();
    QStringList changed = from.split(' ');
    // The split is at spaces only, so the two words around a paragraph break form one item: 2,000
    // words with 19 breaks between them give 1,981 items, of which 199 change. The first, "the",
    // becomes "THEs".
    for (qsizetype i = 0; i < changed.size(); i += 10) changed[i] = changed[i].toUpper() + "s";
    return {from, changed.join(' ')};
}

void BM_RewriteEdits(benchmark::State& state) {
    // Both texts are made once, outside the loop, so only the diff is timed.
    const auto [from, to] = rewrittenWords();
    for (auto _ : state) benchmark::DoNotOptimize(RewriteDiff::edits(from, to));
}
BENCHMARK(BM_RewriteEdits)->Unit(benchmark::kMillisecond);

void BM_RewriteAttributed(benchmark::State& state) {
    const auto [from, to] = rewrittenWords();
    for (auto _ : state) benchmark::DoNotOptimize(RewriteDiff::attributed(from, to, true, QColor(Qt::yellow)));
}
BENCHMARK(BM_RewriteAttributed)->Unit(benchmark::kMillisecond);

// Runs the controller without engine or model: the benchmark supplies the rewrite itself, then
// times the writing of it into a new field. The accessibility calls still take real time while the
// waits do not.
void BM_RewriteWriteThirtyEdits(benchmark::State& state) {
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    settings.setEnglishOnly(false);
    ManualTime time;
    CostlyAccessibility service;
    AX ax{service, time, [] { return 800.0; }};
    FakeWorkspace workspace;
    FakeInputMonitor input;
    FakePasteboard pasteboard;
    FakeKeys keys;
    FakeBeep beep;
    // English only is off, so no verdict is asked for.
    struct NoVerdict final : LanguageGate {
        Verdict verdict(const QString&) override { return {}; }
    } gate;
    // Holds the controller's completion until the benchmark wants to answer. It is empty before
    // the first request, and calling it then would throw std::bad_function_call.
    std::function<void(RewriteOutcome)> answer;
    ModelState model;
    // No engine runs here, so the state is set by hand to that of an installed model with a ready
    // engine.
    model.setModelFile(true);
    model.setEngineStatus("ready");
    OpenCard openCard;
    // Declared after the services it refers to, so that it is destroyed before them.
    RewriteController controller(RewriteServices{
        settings, ax, workspace, input, time, pasteboard, keys, beep, gate,
        [&](const QString&, RewriteStyle, const QString&, std::function<void(RewriteOutcome)> completion) {
            answer = std::move(completion);
        },
        [] { return QList<ExplainScreen>{{{0, 0, 1280, 800}, {0, 0, 1280, 800}}}; }, 1, model, openCard});
    const AccessibleElement app = service.fake.addApplication(700, ":1.700");
    workspace.frontmost = RunningApplication{"org.example.Writer", "Writer", 700};
    QString from, to;
    // The texts differ in one capital letter per phrase, "word0" against "Word0". That makes 30
    // separate edits, each as long as what it replaces, so no edit moves the offsets of the
    // others.
    for (int i = 0; i < 30; ++i) {
        from += QString("word%1 stays here, ").arg(i);
        to += QString("Word%1 stays here, ").arg(i);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A new field for every iteration, because the last one already holds the rewritten text
        // and would leave nothing to write.
        FakeField f;
        f.text = from;
        f.selection = {0, from.size()};
        const AccessibleElement field = service.fake.addField(app, f);
        service.fake.focus(app, field);
        controller.start();
        // Runs what is due at once, without moving the clock. The request must have been made by
        // now, as the next line answers it.
        time.advance(0);
        answer(RewriteDone{to, 10, false});
        state.ResumeTiming();
        controller.replace(to);
        // Makes the write-back's waits fall due in one step. What remains in the measured time is
        // its own work and the 100 µs of each accessibility call.
        time.advance(30 * 1000);
        // Compares the whole text, so a single missing edit out of the 30 is enough to fail.
        if (service.fake.field(field).text != to) state.SkipWithError("the rewrite was not written");
    }
}
BENCHMARK(BM_RewriteWriteThirtyEdits)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Static, so the directory outlives the application object and is removed only when the
    // process exits.
    static QTemporaryDir home;
    // The environment has to be set before QApplication is built, since Qt picks its platform
    // plugin there. The paths below keep the run out of the user's own state and support
    // directories.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    qputenv("QUILLMORE_SUPPORT_DIR", (home.path() + "/support").toUtf8());
    qputenv("QUILLMORE_ENGINE", QUILLMORE_ENGINE_BIN);
    // Built before any benchmark runs, because widgets need it. Qt first takes its own options out
    // of the arguments, and the benchmark library reads those that are left.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// The global shortcuts on a fake desktop: which combinations may be shortcuts, their labels, the
// bindings kept in the settings (defaults, moving, reset, damaged values), grabbing them again on
// every change and never while the recorder listens, refused combinations, presses handed to the
// owner, and what the coordinator does with the caret's fix.
#include "platform/fake/FakeGlobalHotkeys.h"
#include "preferences/Settings.h"
#include "shortcuts/HotkeyStore.h"
#include "shortcuts/Hotkeys.h"
#include "support/CheckingFakes.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

namespace quillmore {
namespace {

using HotkeyAction = Hotkeys::Action;
using testing::issueAt;

// The value is 0x1000 | 0x800 = 0x1800, the modifiers of all five default shortcuts; the tables
// below write it out as a number, or as 6144 in decimal.
constexpr quint32 kControlOption = Shortcut::kControl | Shortcut::kOption;

// The rows fix the order of the checks as well as their results. A key that is itself a modifier
// is refused first: key 56 with 0x1800 is modifierOnly although its modifiers would do, and key 55
// with none is modifierOnly, not needsModifier. Otherwise control or option is enough, shift or
// command alone is not, the two together are, and function keys need nothing.
TEST(ShortcutTest, WhichCombinationsCanBeGlobalShortcuts) {
    using P = Shortcut::Problem;
    struct Case {
        const char* name;
        Shortcut shortcut;
        // Empty means the combination is allowed.
        std::optional<P> problem;
    };
    const Case cases[] = {
        {"control + option + G", {5, 0x1800}, std::nullopt},
        {"control alone", {5, 0x1000}, std::nullopt},
        {"option alone", {5, 0x800}, std::nullopt},
        {"plain G", {5, 0}, P::needsModifier},
        {"shift + G", {5, 0x200}, P::needsModifier},
        {"command + G", {5, 0x100}, P::needsModifier},
        {"command + shift + G", {5, 0x300}, std::nullopt},
        {"command + control + G", {5, 0x1100}, std::nullopt},
        {"F1 alone", {122, 0}, std::nullopt},
        {"F20 with shift", {90, 0x200}, std::nullopt},
        {"the shift key itself", {56, 0x1800}, P::modifierOnly},
        {"the command key itself", {55, 0}, P::modifierOnly},
        {"the function key itself", {63, 0x1000}, P::modifierOnly},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shortcut.problem(), c.problem) << c.name;
}

// The name is looked up in steps: the fixed names first (49 stays "Space" though the layout says
// "x"), then the layout's label in upper case, then the built-in name of the key, and last "Key"
// with its number. A label of only white space counts as none, so key 5 with " \n" falls back to
// "G".
TEST(ShortcutTest, KeyNamesAndModifierSymbols) {
    struct Case {
        quint32 keyCode;
        const char* layout;  // what the layout prints on the key; null: nothing
        QString name;
    };
    const Case cases[] = {
        {36, nullptr, "\u21A9"},     {76, nullptr, "\u2324"}, {49, "x", "Space"},  // named keys before the layout
        {111, nullptr, "F12"},       {122, nullptr, "F1"},    {90, nullptr, "F20"},
        {5, nullptr, "G"},           {50, nullptr, "`"},      {42, nullptr, "\\"},
        {5, "g", "G"},               {12, "a", "A"},          {41, "\u00f6", "\u00d6"},  // the layout's own labels
        {5, " \n", "G"},             {200, nullptr, "Key 200"}, {200, "\u00e7", "\u00c7"},
    };
    for (const Case& c : cases) {
        const Shortcut::LayoutLookup layout = [&c](quint32) -> std::optional<QString> {
            if (!c.layout) return std::nullopt;
            return QString::fromUtf8(c.layout);
        };
        EXPECT_EQ(Shortcut::keyName(c.keyCode, layout), c.name) << c.keyCode;
    }
    // The symbols come in a fixed order, control, option, shift, command: 0x1B00 is 0x1000 + 0x800
    // + 0x200 + 0x100 and gives all four.
    EXPECT_EQ(Shortcut::modifierSymbols(0x1B00), "\u2303\u2325\u21E7\u2318");
    EXPECT_EQ(Shortcut::modifierSymbols(0x300), "\u21E7\u2318");
    EXPECT_EQ(Shortcut::modifierSymbols(0), "");
}

// The lookup would answer "q" for every key, so a name of "Q" or a count above zero would show
// that it was asked. Without it, key 5 still has its built-in name and key 200 only its number.
TEST(ShortcutTest, AwayFromTheMainThreadTheLayoutIsNotAsked) {
    int asked = 0;
    const Shortcut::LayoutLookup layout = [&asked](quint32) -> std::optional<QString> {
        ++asked;
        return QString("q");
    };
    QString unknown, letter;
    // QThread::create returns a thread that has not started and belongs to the caller. The lambda
    // writes to locals by reference, so wait() has to come before they are read and before the
    // thread is deleted.
    QThread* thread = QThread::create([&] {
        unknown = Shortcut::keyName(200, layout);
        letter = Shortcut::keyName(5, layout);
    });
    thread->start();
    thread->wait();
    delete thread;
    EXPECT_EQ(unknown, "Key 200");
    EXPECT_EQ(letter, "G");
    EXPECT_EQ(asked, 0);
}

// Modifiers are spelled out in the same fixed order as the symbols, joined by plus signs. Keys
// that are named by a symbol become words, such as Return and Left, and other names pass through
// unchanged, "Key 200" included.
TEST(ShortcutTest, LinuxLabels) {
    const struct {
        quint32 modifiers;
        QString key;
        QString shown;
    } cases[] = {
        {0x1800, "G", "Ctrl+Alt+G"},       {0x1800, "\u21A9", "Ctrl+Alt+Return"}, {0x1800, "Space", "Ctrl+Alt+Space"},
        {0x300, "K", "Shift+Super+K"},     {0x1B00, "\u2190", "Ctrl+Alt+Shift+Super+Left"},
        {0, "F5", "F5"},                   {0x1000, "Key 200", "Ctrl+Key 200"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shortcut::shownLabel(c.modifiers, c.key), c.shown);
}

// Each test gets its own temporary directory, so no binding stored by one test reaches another.
// The settings file need not exist at the start.
class HotkeyStoreTest : public ::testing::Test {
protected:
    void SetUp() override { settings = std::make_unique<Settings>(dir.filePath("settings.json")); }
    // The app starting again over the same settings file (the stores made before keep theirs).
    std::unique_ptr<HotkeyStore> restarted() {
        earlier.push_back(std::make_unique<Settings>(dir.filePath("settings.json")));
        return std::make_unique<HotkeyStore>(*earlier.back());
    }
    // Reads through a new Settings object, so the answer is what has reached the file and not what
    // the fixture's object holds in memory. An empty result means nothing is stored for the
    // action, which is different from a stored "off".
    std::optional<QJsonValue> stored(HotkeyAction a) {
        return Settings(dir.filePath("settings.json")).hotkey(HotkeyStore::storageKey(a));
    }

    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    // Held by pointer, so that adding another entry does not move the Settings objects that
    // earlier stores were built on.
    std::vector<std::unique_ptr<Settings>> earlier;
};

TEST_F(HotkeyStoreTest, AFreshStoreHasTheFiveDefaults) {
    HotkeyStore store(*settings);
    EXPECT_TRUE(store.isDefault());
    EXPECT_FALSE(store.recording());
    EXPECT_TRUE(store.unavailable().empty());
    const struct {
        HotkeyAction action;
        const char* key;
        QString label;
        QString shown;
    } cases[] = {
        {HotkeyAction::checkSelection, "hotkey.checkSelection", "\u2303\u2325G", "Ctrl+Alt+G"},
        {HotkeyAction::rewriteSelection, "hotkey.rewriteSelection", "\u2303\u2325R", "Ctrl+Alt+R"},
        {HotkeyAction::explainSelection, "hotkey.explainSelection", "\u2303\u2325E", "Ctrl+Alt+E"},
        {HotkeyAction::showAtCaret, "hotkey.showAtCaret", "\u2303\u2325Space", "Ctrl+Alt+Space"},
        {HotkeyAction::acceptAtCaret, "hotkey.acceptAtCaret", "\u2303\u2325\u21A9", "Ctrl+Alt+Return"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotkeyStore::storageKey(c.action), c.key);
        EXPECT_EQ(store.label(c.action), c.label) << c.key;
        EXPECT_EQ(store.shownLabel(c.action), c.shown) << c.key;
    }
    // Checked after all the lookups above, so neither making the store nor asking it for labels
    // may create the file.
    EXPECT_FALSE(QFile::exists(dir.filePath("settings.json"))) << "loading writes nothing";
}

TEST_F(HotkeyStoreTest, TakingAnotherActionsShortcutTurnsThatActionOffForGood) {
    auto store = std::make_unique<HotkeyStore>(*settings);
    // The set() below changes two bindings, the one given and the one taken away, yet must emit a
    // single signal.
    QSignalSpy changes(store.get(), &HotkeyStore::shortcutsChanged);
    const Shortcut g{5, kControlOption};
    // The second argument is the action that asks; it is left out of the search, so giving an
    // action the shortcut it already has reports no owner.
    EXPECT_EQ(store->owner(g, HotkeyAction::rewriteSelection), HotkeyAction::checkSelection);
    EXPECT_EQ(store->owner(g, HotkeyAction::checkSelection), std::nullopt) << "its own binding is no conflict";

    store->set(g, HotkeyAction::rewriteSelection);
    EXPECT_EQ(changes.count(), 1) << "observers hear once";
    EXPECT_EQ(store->shortcut(HotkeyAction::checkSelection), std::nullopt);
    EXPECT_EQ(store->label(HotkeyAction::checkSelection), std::nullopt);
    // The loser is stored as "off" and not just removed: an action with nothing stored gets its
    // default, so control + option + G would be bound twice after a restart.
    EXPECT_EQ(stored(HotkeyAction::checkSelection), QJsonValue("off"));
    EXPECT_EQ(stored(HotkeyAction::rewriteSelection), (QJsonValue(QJsonObject{{"keyCode", 5}, {"modifiers", 0x1800}})));
    EXPECT_FALSE(store->isDefault());

    // A new store over a new Settings object shows that both changes survive in the file. The spy
    // watched the store that is replaced here, so its count is read before this.
    store = restarted();
    EXPECT_EQ(store->shortcut(HotkeyAction::checkSelection), std::nullopt);
    EXPECT_EQ(store->shortcut(HotkeyAction::rewriteSelection), g);

    // Back to its default: nothing stored; turned off: "off".
    store->set(Shortcut{15, kControlOption}, HotkeyAction::rewriteSelection);
    EXPECT_EQ(stored(HotkeyAction::rewriteSelection), std::nullopt);
    store->set(std::nullopt, HotkeyAction::explainSelection);
    EXPECT_EQ(stored(HotkeyAction::explainSelection), QJsonValue("off"));
    EXPECT_EQ(restarted()->shortcut(HotkeyAction::explainSelection), std::nullopt);

    // Both checkSelection and explainSelection are off at this point. Reset has to remove their
    // stored values, not write the defaults out, as the loop checks for each action.
    store->resetAll();
    EXPECT_TRUE(store->isDefault());
    for (HotkeyAction a : Hotkeys::kActions) EXPECT_EQ(stored(a), std::nullopt) << Hotkeys::caseName(a).toStdString();
    EXPECT_TRUE(restarted()->isDefault());
}

// Loading is strict: both numbers must be present, whole, within 32 bits and of number type, the
// modifiers may hold only the four known bits, and the combination must pass the same rule as a
// new shortcut. 0x1801 fails by its lowest bit and 0x11800 by bit 0x10000. A damaged value turns
// its action off instead of bringing back the default.
TEST_F(HotkeyStoreTest, StoredValuesThatAreNotAnAllowedShortcutLoadAsOffAndStay) {
    const auto object = [](QJsonObject o) { return QJsonValue(o); };
    struct Case {
        const char* name;
        QJsonValue value;
        // Empty when the action loads as off, whether it was turned off or its value was refused.
        std::optional<Shortcut> loaded;
    };
    const Case cases[] = {
        {"plain G", object({{"keyCode", 5}, {"modifiers", 0}}), std::nullopt},
        {"command + shift + G", object({{"keyCode", 5}, {"modifiers", 0x300}}), Shortcut{5, 0x300}},
        {"command + G", object({{"keyCode", 5}, {"modifiers", 0x100}}), std::nullopt},
        {"F1 alone", object({{"keyCode", 122}, {"modifiers", 0}}), Shortcut{122, 0}},
        {"a key this keyboard lacks", object({{"keyCode", 200}, {"modifiers", 0x1800}}), Shortcut{200, 0x1800}},
        {"a bit no modifier has", object({{"keyCode", 5}, {"modifiers", 0x1801}}), std::nullopt},
        {"a bit above the modifiers", object({{"keyCode", 5}, {"modifiers", 0x11800}}), std::nullopt},
        {"no modifiers", object({{"keyCode", 5}}), std::nullopt},
        {"no key", object({{"modifiers", 0x1800}}), std::nullopt},
        {"a negative key", object({{"keyCode", -1}, {"modifiers", 0x1800}}), std::nullopt},
        {"a fraction", object({{"keyCode", 5.5}, {"modifiers", 0x1800}}), std::nullopt},
        {"beyond 32 bits", object({{"keyCode", 4294967296.0}, {"modifiers", 0x1800}}), std::nullopt},
        {"a key as text", object({{"keyCode", "5"}, {"modifiers", 0x1800}}), std::nullopt},
        {"off", QJsonValue("off"), std::nullopt},
        {"text that is not JSON", QJsonValue("{\"keyCode\": 5,"), std::nullopt},
        {"JSON as text", QJsonValue("{\"keyCode\": 5, \"modifiers\": 6144}"), std::nullopt},
        {"a number", QJsonValue(5), std::nullopt},
        {"null", QJsonValue(QJsonValue::Null), std::nullopt},
    };
    // The store reads its bindings when it is made, so the value is set first and each row gets a
    // new store. Each row replaces the value left by the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings->setHotkey("hotkey.rewriteSelection", c.value);
        HotkeyStore store(*settings);
        EXPECT_EQ(store.shortcut(HotkeyAction::rewriteSelection), c.loaded);
        EXPECT_EQ(store.shortcut(HotkeyAction::checkSelection), (Shortcut{5, kControlOption})) << "the others keep theirs";
        EXPECT_EQ(stored(HotkeyAction::rewriteSelection), c.value) << "nothing is rewritten";
    }
    // A key code without a known name is still an allowed shortcut and is labelled by its number.
    settings->setHotkey("hotkey.rewriteSelection", QJsonObject{{"keyCode", 200}, {"modifiers", 0x1800}});
    EXPECT_EQ(HotkeyStore(*settings).label(HotkeyAction::rewriteSelection), "\u2303\u2325Key 200");
}

class HotkeysTest : public HotkeyStoreTest {
protected:
    // The base class has to run first, since the store is built over its settings. Nothing is
    // grabbed yet: registerShortcuts() is left to each test, so that it can first mark
    // combinations as taken on the fake desktop.
    void SetUp() override {
        HotkeyStoreTest::SetUp();
        store = std::make_unique<HotkeyStore>(*settings);
        hotkeys = std::make_unique<Hotkeys>(*store, desktop);
        hotkeys->handler = [this](HotkeyAction a) {
            pressed << a;
            return QString("did its job");
        };
    }
    // Each entry is id, key code, modifiers. The ids 3, 4, 6, 1, 2 stand for check, rewrite,
    // explain, show and accept; they do not follow the order of the grabs, so a mix-up of position
    // and id would show.
    QList<FakeGlobalHotkeys::Grab> defaultGrabs() const {
        return {{3, 5, kControlOption}, {4, 15, kControlOption}, {6, 14, kControlOption}, {1, 49, kControlOption},
                {2, 36, kControlOption}};
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // Hotkeys object goes before the store and the desktop it was built on.
    FakeGlobalHotkeys desktop;
    std::unique_ptr<HotkeyStore> store;
    std::unique_ptr<Hotkeys> hotkeys;
    QList<HotkeyAction> pressed;
};

TEST_F(HotkeysTest, TheBindingsAreGrabbedAtOnceAndAgainOnEveryChange) {
    hotkeys->registerShortcuts();
    EXPECT_EQ(desktop.grabs, defaultGrabs()) << "in case order, the raw value as id";

    // Rewrite takes G from check, so four grabs remain and key 5 now carries id 4. The list is
    // compared whole, which shows that the old grabs were released and not merely added to.
    store->set(Shortcut{5, kControlOption}, HotkeyAction::rewriteSelection);
    EXPECT_EQ(desktop.grabs, (QList<FakeGlobalHotkeys::Grab>{{4, 5, kControlOption}, {6, 14, kControlOption},
                                                               {1, 49, kControlOption}, {2, 36, kControlOption}}));
    store->resetAll();
    EXPECT_EQ(desktop.grabs, defaultGrabs());
    hotkeys->registerShortcuts();
    EXPECT_EQ(desktop.grabs, defaultGrabs()) << "a second register grabs nothing more";
}

// One refusal must not stop the rest: acceptAtCaret comes last in the grab order, and the other
// four are held and still deliver their presses.
TEST_F(HotkeysTest, ACombinationAnotherClientHoldsIsUnavailableAndTheOthersWork) {
    desktop.taken.insert({36, kControlOption});
    QSignalSpy unavailable(store.get(), &HotkeyStore::unavailableChanged);
    testing::LogReader log;
    hotkeys->registerShortcuts();
    EXPECT_EQ(store->unavailable(), std::set<HotkeyAction>{HotkeyAction::acceptAtCaret});
    EXPECT_EQ(log.lines(), QStringList{"hotkey acceptAtCaret \u2303\u2325\u21A9 registration failed: 10"});
    EXPECT_EQ(desktop.grabs.size(), 4);
    EXPECT_TRUE(desktop.press(5, kControlOption));
    QCoreApplication::processEvents();
    EXPECT_EQ(pressed, QList<HotkeyAction>{HotkeyAction::checkSelection});

    // Grabbing again with the same refusal tells nobody anything new.
    store->set(Shortcut{16, kControlOption}, HotkeyAction::showAtCaret);
    // The change above grabs everything again and acceptAtCaret is refused once more. The set of
    // unavailable actions stays the same, so the count is still the 1 from registering.
    EXPECT_EQ(unavailable.count(), 1);
    // Moved to a free combination, it works.
    store->set(Shortcut{17, kControlOption}, HotkeyAction::acceptAtCaret);
    EXPECT_TRUE(store->unavailable().empty());
    EXPECT_EQ(unavailable.count(), 2);
}

// A grabbed combination goes to its owner and not to the window in front, so the recorder could
// not hear a shortcut that is in use unless the grabs were released.
TEST_F(HotkeysTest, WhileTheRecorderListensNothingIsGrabbed) {
    desktop.taken.insert({14, kControlOption});
    hotkeys->registerShortcuts();
    ASSERT_EQ(store->unavailable(), std::set<HotkeyAction>{HotkeyAction::explainSelection});

    // The refusal is lifted before recording starts. That explainSelection is still listed while
    // recording therefore shows that the set is kept, and that it empties afterwards shows that it
    // was worked out again.
    desktop.taken.clear();
    store->setRecording(true);
    EXPECT_TRUE(desktop.grabs.isEmpty());
    EXPECT_EQ(store->unavailable(), std::set<HotkeyAction>{HotkeyAction::explainSelection}) << "kept while recording";
    store->set(Shortcut{17, kControlOption}, HotkeyAction::checkSelection);
    EXPECT_TRUE(desktop.grabs.isEmpty()) << "a new binding waits for the recorder to finish";
    EXPECT_FALSE(desktop.press(17, kControlOption));

    store->setRecording(false);
    // All five are held, explainSelection among them now that its combination is free, and
    // checkSelection with the key it was given while recording.
    EXPECT_EQ(desktop.grabs.size(), 5);
    EXPECT_TRUE(store->unavailable().empty()) << "recomputed";
    EXPECT_EQ(desktop.grabs.first(), (FakeGlobalHotkeys::Grab{3, 17, kControlOption}));
}

TEST_F(HotkeysTest, PressesReachTheHandlerAfterTheDesktopsEventAndUnknownIdsAreIgnored) {
    hotkeys->registerShortcuts();
    testing::LogReader log;
    // press() returning true only says that a grab matched. The handler runs later from the event
    // loop, so the list stays empty until processEvents().
    ASSERT_TRUE(desktop.press(36, kControlOption));
    EXPECT_TRUE(pressed.isEmpty()) << "never inside the desktop's event handling";
    QCoreApplication::processEvents();
    EXPECT_EQ(pressed, QList<HotkeyAction>{HotkeyAction::acceptAtCaret});

    // The ids in use are 1 to 4 and 6, so these are the values below, between and above them. They
    // reach no handler and, as the log below shows, leave no line.
    for (quint32 id : {0u, 5u, 7u, 1000u}) desktop.onPress(id);
    QCoreApplication::processEvents();
    EXPECT_EQ(pressed, QList<HotkeyAction>{HotkeyAction::acceptAtCaret});

    // The handler may be cleared while the grabs are still held; a press is then logged and
    // otherwise dropped.
    hotkeys->handler = nullptr;
    desktop.onPress(1);
    QCoreApplication::processEvents();
    // Each press is logged with its key and what came of it, also when nothing handles it.
    EXPECT_EQ(log.lines(), (QStringList{"hotkey acceptAtCaret Ctrl+Alt+Return: did its job",
                                        "hotkey showAtCaret Ctrl+Alt+Space: nothing handles it"}));
}

// What the coordinator does with each press.
class CoordinatorHotkeysTest : public testing::CoordinatorHarness {
protected:
    // The positions used by the tests below: "recieve" covers 2 to 8, "teh" 10 to 12 and "letter"
    // 14 to 19.
    static inline const QString kText = "I recieve teh letter.";

    // Deep checks are off so that the one fast answer given in checked() decides which issues
    // there are. The selection callbacks only note their names, in the order they are called.
    void SetUp() override {
        CoordinatorHarness::SetUp();
        settings->setDeepChecks(false);
        coordinator->shortcuts().onCheckSelection = [this] { selectionActions << "check"; };
        coordinator->shortcuts().onRewriteSelection = [this] { selectionActions << "rewrite"; };
        coordinator->shortcuts().onExplainSelection = [this] { selectionActions << "explain"; };
    }
    // Brings the field to the state after a finished check. The order counts: the field is
    // focused, the caret placed, the clock run so that the fast request goes out, and only then
    // can it be answered. The ASSERT leaves this helper alone, not the test that called it.
    void checked(const QList<Issue>& found, qint64 caret) {
        focusField(kText);
        // A selection of length 0 is a bare caret.
        service.field(field).selection = {caret, 0};
        time.advance(0);
        ASSERT_FALSE(engine.fast.isEmpty());
        engine.answerFast(found);
    }
    QString fieldText() { return service.value(field).value_or("<unreadable>"); }

    // Two suggestions, so that the accept test can tell that the first one is written.
    const Issue recieve = issueAt(kText, "recieve", "spelling", {"receive", "relieve"});
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
    QStringList selectionActions;
};

TEST_F(CoordinatorHotkeysTest, TheSelectionShortcutsGoToTheirOwners) {
    QStringList outcomes;
    // The actions are pressed in an order other than that of the grabs, so the two lists below
    // show that each press reached its own callback and returned its own outcome.
    for (HotkeyAction a : {HotkeyAction::explainSelection, HotkeyAction::checkSelection, HotkeyAction::rewriteSelection})
        outcomes << coordinator->shortcuts().press(a);
    EXPECT_EQ(selectionActions, (QStringList{"explain", "check", "rewrite"}));
    EXPECT_EQ(outcomes, (QStringList{"explaining the selection", "checking the selection", "rewriting the selection"}));
    EXPECT_EQ(card.shows, 0);
    EXPECT_EQ(beep.beeps, 0);
}

TEST_F(CoordinatorHotkeysTest, ShowAtCaretOpensTheCaretsIssueAndThenClosesIt) {
    // Position 11 lies inside "teh", so the card must hold that issue alone and not "recieve",
    // which comes earlier in the text.
    checked({recieve, teh}, 11);
    EXPECT_EQ(coordinator->shortcuts().press(HotkeyAction::showAtCaret), "showed the card of the spelling issue at the caret");
    ASSERT_TRUE(card.shown);
    EXPECT_EQ(card.issues, QList<Issue>{teh});
    // The fake may have counted hides before this point, so only the difference is checked.
    const int hides = card.hides;
    EXPECT_EQ(coordinator->shortcuts().press(HotkeyAction::showAtCaret), "hid the card");
    EXPECT_FALSE(card.shown);
    EXPECT_EQ(card.hides, hides + 1);
    EXPECT_EQ(beep.beeps, 0);
}

// The field has been checked and has no issues, so the outcome differs from that of having no
// field at all. Each of the two presses beeps once.
TEST_F(CoordinatorHotkeysTest, WithoutAnIssueTheCaretShortcutsOnlyBeep) {
    checked({}, 3);
    EXPECT_EQ(coordinator->shortcuts().press(HotkeyAction::showAtCaret), "no issue in the field");
    EXPECT_EQ(coordinator->shortcuts().press(HotkeyAction::acceptAtCaret), "no issue in the field");
    EXPECT_EQ(beep.beeps, 2);
    EXPECT_EQ(card.shows, 0);
    EXPECT_EQ(fieldText(), kText);
}

TEST_F(CoordinatorHotkeysTest, AcceptAtCaretWritesTheFirstSuggestionAndRecordsItAtOnce) {
    checked({recieve, teh}, 4);
    EXPECT_EQ(coordinator->shortcuts().press(HotkeyAction::acceptAtCaret), "accepting the first fix of the spelling issue at the caret");
    // The write is not finished when press() returns; moving the test's clock on lets its timed
    // steps run before the field is read.
    time.advance(5000);
    EXPECT_EQ(fieldText(), "I receive teh letter.");
    ASSERT_EQ(pending.added.size(), 1);
    EXPECT_EQ(pending.added[0].replacement, "receive");
    EXPECT_TRUE(pending.added[0].confirmed) << "a shortcut's fix has no Undo row to wait for";
    EXPECT_EQ(beep.beeps, 0);
}

// The caret is at 4, inside "recieve", while the card shows "teh". The open card wins over the
// caret, so "teh" is corrected and "recieve" stays.
TEST_F(CoordinatorHotkeysTest, AcceptAtCaretTakesTheOpenCardsFirstIssue) {
    checked({recieve, teh}, 4);
    card.show({teh}, QRectF(100, 500, 30, 16));
    coordinator->shortcuts().press(HotkeyAction::acceptAtCaret);
    // Checked before the clock moves, so the card has to be hidden by the press itself.
    EXPECT_FALSE(card.shown) << "the card goes before the write";
    time.advance(5000);
    EXPECT_EQ(fieldText(), "I recieve the letter.");
}

// An empty list of suggestions must be caught before the first is taken. The clock still runs on,
// to show that no write follows later.
TEST_F(CoordinatorHotkeysTest, AcceptAtCaretOnAnIssueWithoutSuggestionsOnlyBeeps) {
    const Issue unsure = issueAt(kText, "letter", "style", {}, "word_choice");
    checked({unsure}, 15);
    EXPECT_EQ(coordinator->shortcuts().press(HotkeyAction::acceptAtCaret), "the issue at the caret has no fix");
    time.advance(5000);
    EXPECT_EQ(beep.beeps, 1);
    EXPECT_EQ(fieldText(), kText);
    EXPECT_TRUE(pending.added.isEmpty());
}

// A window in front that cannot be told (no class, no process) may be any application: the field
// checked before lets go, its underlines go, and the caret's shortcuts only beep, so that no fix
// is written into the editor behind it.
TEST_F(CoordinatorHotkeysTest, AnUnknownApplicationInFrontDetachesChecking) {
    checked({recieve, teh}, 11);
    // The badge has to be visible first, or its absence below would prove nothing.
    ASSERT_TRUE(badge.visible);
    workspace.activate(std::nullopt);
    EXPECT_FALSE(coordinator->isActive());
    EXPECT_FALSE(badge.visible);
    EXPECT_TRUE(coordinator->issues().isEmpty());
    // The outcome names the missing field, not a missing issue: the coordinator has let go of the
    // field altogether. Each press beeps, which makes the two counted below.
    for (HotkeyAction a : {HotkeyAction::showAtCaret, HotkeyAction::acceptAtCaret})
        EXPECT_EQ(coordinator->shortcuts().press(a), "no field followed");
    time.advance(5000);
    EXPECT_EQ(beep.beeps, 2);
    EXPECT_EQ(card.shows, 0);
    EXPECT_EQ(fieldText(), kText) << "nothing is written into the editor behind";
}

}  // namespace
}  // namespace quillmore

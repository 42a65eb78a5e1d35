// The first-run setup's state without a window: the moves between steps, saving the answers,
// the level check's score, the language list's choices, the try-it state, the dots and the
// arrow of the shortcuts step, and where the setup window goes.
#include "learner/EnglishLevel.h"
#include "learner/NativeNotes.h"
#include "onboarding/Beads.h"
#include "onboarding/LanguageStep.h"
#include "onboarding/LevelStep.h"
#include "onboarding/MenuBarStrip.h"
#include "onboarding/SetupController.h"
#include "onboarding/SetupModel.h"
#include "onboarding/SetupRail.h"
#include "onboarding/ShortcutsStep.h"
#include "onboarding/TryItStep.h"
#include "platform/linux/DesktopAccessibilitySettings.h"
#include "preferences/Settings.h"
#include "shortcuts/HotkeyStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <numbers>

using namespace quillmore;
using Step = SetupModel::Step;
using Access = SetupModel::Access;

namespace {

class SetupModelTest : public ::testing::Test {
protected:
    SetupModelTest() : settings(folder.filePath("settings.json")) {}

    // Each call replaces the model but keeps the same settings, so what one model saved is there
    // for the next. A reference from an earlier call is dead after a new one.
    SetupModel& model(QStringList languages = {}) {
        made = std::make_unique<SetupModel>(settings, languages);
        made->finish = [this] { ++finishes; };
        // The false says that access is not yet trusted, so no step starts out done. With true,
        // reset() would mark the access step done.
        made->reset(SetupModel::kAllSteps, false);
        return *made;
    }

    // The order of these members matters: the folder must exist before the settings file path is
    // made from it, and it is removed after the settings are gone.
    QTemporaryDir folder;
    Settings settings;
    std::unique_ptr<SetupModel> made;
    // Counts over the whole test and is not cleared by reset(), so later checks compare with the
    // running total.
    int finishes = 0;
};

TEST_F(SetupModelTest, StepsAreVisitedBackwardsAndForwardOnlyWhenDone) {
    SetupModel& m = model();
    // The run stands at access. Language and level lie before it and are open though not done,
    // tryIt lies after it and is closed, and shortcuts also lies after it but is open because it
    // is done.
    m.setStep(Step::access);
    m.markDone(Step::shortcuts);
    const struct {
        Step target;
        bool visitable;
    } cases[] = {
        {Step::language, true}, {Step::level, true}, {Step::access, true}, {Step::tryIt, false}, {Step::shortcuts, true},
    };
    for (const auto& c : cases) EXPECT_EQ(m.canVisit(c.target), c.visitable) << int(c.target);

    m.reset({Step::language, Step::level}, false);
    EXPECT_FALSE(m.canVisit(Step::access)) << "a step outside the run";
    // setStep() moves without asking whether the step belongs to the run, which is how a current
    // step outside the run can be set up here.
    m.setStep(Step::shortcuts);
    EXPECT_FALSE(m.canVisit(Step::language)) << "the current step outside the run";
}

TEST_F(SetupModelTest, AdvanceSkipsDoneStepsAndFinishesAfterTheLast) {
    SetupModel& m = model();
    m.markDone(Step::level);
    m.markDone(Step::access);
    // From language, the done steps level and access are passed over, so one call lands on tryIt.
    m.advance();
    EXPECT_EQ(m.step(), Step::tryIt);
    EXPECT_FALSE(m.isDone(Step::language)) << "advance never marks the step it leaves";
    m.markDone(Step::shortcuts);
    // The one step after tryIt is done, so nothing is left to go to: the step stays and the finish
    // callback runs once.
    m.advance();
    EXPECT_EQ(m.step(), Step::tryIt);
    EXPECT_EQ(finishes, 1);

    // With a run of language alone and the step set to tryIt, there is no position to move from.
    // Neither call moves, and advance() must not take this for the end of the run.
    m.reset({Step::language}, false);
    m.setStep(Step::tryIt);
    m.advance();
    m.back();
    EXPECT_EQ(m.step(), Step::tryIt) << "outside the run nothing moves";
    EXPECT_EQ(finishes, 1);
}

TEST_F(SetupModelTest, BackGoesToThePreviousStepDoneOrNotAndNotPastTheFirst) {
    SetupModel& m = model();
    m.back();
    EXPECT_EQ(m.step(), Step::language);
    // Marked done so that going back has a done step to land on; advance() would have skipped it.
    m.markDone(Step::level);
    m.setStep(Step::access);
    // A check is started by hand at the access step to show that the move itself ends it,
    // whichever step it was left on.
    m.setLevelCheck(LevelCheck{});
    m.back();
    EXPECT_EQ(m.step(), Step::level);
    EXPECT_FALSE(m.levelCheck()) << "going anywhere ends a running check";
}

TEST_F(SetupModelTest, GoingToAccessWhileWaitingStartsItsExplanationAgain) {
    SetupModel& m = model();
    // switchOn is the state of waiting for the user. Coming to the step again returns to why as
    // long as the step is not done.
    m.setAccess(Access::switchOn);
    m.go(Step::access);
    EXPECT_EQ(m.access(), Access::why);
    m.setAccess(Access::switchOn);
    m.markDone(Step::access);
    m.go(Step::access);
    EXPECT_EQ(m.access(), Access::switchOn) << "a done step keeps its state";
}

TEST_F(SetupModelTest, ResetTakesTheSavedAnswersTheComputersLanguageAndTheTrust) {
    // Saved before the model is made, because reset() inside model() is what reads the answers.
    settings.setLevel("C1");
    settings.setExplainInNativeLanguage(true);
    // "en-US" is passed over as English and "pt-BR" gives Portuguese. No native language is saved
    // yet, so the computer's language also becomes the answer.
    SetupModel& m = model({"en-US", "pt-BR"});
    EXPECT_EQ(m.macLanguage(), "Portuguese");
    EXPECT_EQ(m.language(), "Portuguese");
    EXPECT_EQ(m.level(), "C1");
    EXPECT_TRUE(m.explainInNative());
    EXPECT_EQ(m.access(), Access::why);
    EXPECT_TRUE(m.done().isEmpty());

    // A saved language now goes before the computer's, which is still Portuguese.
    settings.setNativeLanguage("Swahili");
    // This and the step set below are leftovers that the next reset() has to clear.
    m.setNativeEnglish(true);
    m.setStep(Step::tryIt);
    // The true reports access as already trusted: the step is marked done and its state is
    // granted. The start is the first step of the given run, done or not.
    m.reset({Step::level, Step::access}, true);
    EXPECT_EQ(m.step(), Step::level);
    EXPECT_EQ(m.language(), "Swahili");
    EXPECT_FALSE(m.nativeEnglish());
    EXPECT_EQ(m.done(), QSet<Step>{Step::access});
    EXPECT_EQ(m.access(), Access::granted);

    m.reset({}, false);
    EXPECT_EQ(m.step(), Step::language) << "an empty run starts at the language step";
    // Neither tag gives a language: one is English and the other is not known. The call makes a
    // new model, so the earlier reference is not used after it.
    EXPECT_FALSE(model({"en-GB", "zz"}).macLanguage());
}

TEST_F(SetupModelTest, SavingTheLanguageStoresItTrimmedAndExplainingOnlyForALanguage) {
    // Spaces and tabs are trimmed at the ends, but the line break after "Deutsch" is kept.
    // Choosing English or leaving the text blank stores an empty language and turns explaining off
    // even if it was ticked.
    const struct {
        const char* language;
        bool english;
        bool explain;
        const char* stored;
        bool storedExplain;
    } cases[] = {
        {"  Swahili\t", false, true, "Swahili", true},
        {"Portuguese", true, true, "", false},
        {" \t ", false, true, "", false},
        {"Deutsch\n", false, false, "Deutsch\n", false},
    };
    for (const auto& c : cases) {
        // The settings carry over from case to case, so the second one finds "Swahili" and true
        // already stored and must overwrite both.
        SetupModel& m = model();
        m.setLanguage(c.language);
        m.setNativeEnglish(c.english);
        m.setExplainInNative(c.explain);
        m.saveLanguage();
        EXPECT_EQ(settings.nativeLanguage(), c.stored) << c.language;
        EXPECT_EQ(settings.explainInNativeLanguage(), c.storedExplain) << c.language;
        // Unlike advance(), saving marks its own step done before moving on.
        EXPECT_TRUE(m.isDone(Step::language));
        EXPECT_EQ(m.step(), Step::level);
    }
}

TEST_F(SetupModelTest, SavingTheLevelStoresAnyCodeAndEndsTheCheck) {
    // The code is stored as given, with no check that it is a known level; "zz" and the empty code
    // go through the same way as "B2".
    for (const char* code : {"B2", "zz", ""}) {
        SetupModel& m = model();
        m.setStep(Step::level);
        m.setLevel(code);
        m.setLevelCheck(LevelCheck{});
        m.saveLevel();
        EXPECT_EQ(settings.level(), code);
        EXPECT_FALSE(m.levelCheck());
        EXPECT_EQ(m.step(), Step::access);
        // The rail shows the same label that EnglishLevel gives for the code, for an unknown or
        // empty one too.
        EXPECT_EQ(SetupRail::answer(m, Step::level), EnglishLevel::label(code));
    }
}

TEST_F(SetupModelTest, TheLanguageNameIsTheSupportedNameOrTheTrimmedTextAsTyped) {
    // "castellano" is recognised as another name for Spanish, while "Kiswahili" is not known and
    // is returned trimmed as typed. An empty text counts as chosen just when English is ticked;
    // blanks alone do not.
    const struct {
        const char* language;
        bool english;
        bool chosen;
        const char* name;
    } cases[] = {
        {"castellano", false, true, "Spanish"}, {"  Kiswahili ", false, true, "Kiswahili"},
        {"", true, true, "English"},            {" \t", false, false, ""},
        {"\u05E2\u05D1\u05E8\u05D9\u05EA", false, true, "\u05E2\u05D1\u05E8\u05D9\u05EA"},
        {"\U0001F600", false, true, "\U0001F600"},
    };
    for (const auto& c : cases) {
        SetupModel& m = model();
        m.setLanguage(c.language);
        m.setNativeEnglish(c.english);
        EXPECT_EQ(m.languageChosen(), c.chosen) << c.language;
        EXPECT_EQ(m.languageName(), c.name) << c.language;
    }
    SetupModel& m = model();
    // The length of a typed name is not limited: all 10000 characters come back.
    m.setLanguage(QString(10000, 'x'));
    EXPECT_EQ(m.languageName().size(), 10000);
    m.pickEnglish();
    EXPECT_EQ(m.language(), "");
    EXPECT_FALSE(m.explainInNative());
    EXPECT_EQ(m.step(), Step::language) << "picking English saves nothing and stays";
}

TEST_F(SetupModelTest, SystemLanguagesDropEncodingAndModifier) {
    // Trimming stops at the first character that is neither a space nor a tab. The final line
    // break is such a character, so the tab and the space before it stay as well.
    EXPECT_EQ(SetupModel::trimmed(" \tword\t \n"), "word\t \n");
    EXPECT_EQ(SetupModel::trimmed("\n word"), "\n word");
    // The list comes from the computer running the test, so just the form of the tags can be
    // checked. A locale such as de_DE.UTF-8@euro has both an encoding and a modifier to drop.
    for (const QString& tag : SetupModel::systemLanguages()) {
        EXPECT_FALSE(tag.contains('.')) << qPrintable(tag);
        EXPECT_FALSE(tag.contains('@')) << qPrintable(tag);
    }
}

TEST(LevelCheck, SixRightSuggestNearNativeAndEachScoreItsLevel) {
    const char* byScore[] = {"A2", "A2", "B1", "B1", "B2", "C1", "C2", "C2"};
    // There are six questions, so 7 is one more than can be reached; it must still give the top
    // level and not read past the end.
    for (int right = 0; right < 8; ++right) EXPECT_EQ(LevelCheck::suggestedCode(right), byScore[right]) << right;
    EXPECT_EQ(EnglishLevel::of(LevelCheck::suggestedCode(6))->name, "Near-native");

    // B, C, A, B, C, B: every question answered right.
    LevelCheck check;
    for (int option : {1, 2, 0, 1, 2, 1}) {
        check.pick(option);
        // A second, different pick on the same question. It is a wrong option each time, so if it
        // replaced the first the score would end at 0 instead of 6.
        check.pick((option + 1) % 3);
        check.next();
    }
    EXPECT_TRUE(check.isDone());
    EXPECT_EQ(LevelCheckView::score(check), "You got 6 of 6 right");
    EXPECT_EQ(LevelCheck::suggestedCode(check.right), "C2");
}

TEST(LevelCheck, TheFirstPickIsFinalAndTheHeaderCountsQuestions) {
    LevelCheck check;
    EXPECT_EQ(LevelCheckView::header(check), "1-MINUTE CHECK \u00B7 1 OF 6");
    // The right option of the first question is 1. Picking 0 is therefore wrong, and picking 1
    // afterwards must neither replace it nor add to the score.
    check.pick(0);
    check.pick(1);
    EXPECT_EQ(check.picked, 0);
    EXPECT_EQ(check.right, 0);
    // The index is set directly to reach the last question without answering the others. It counts
    // from 0, so 5 is shown as 6.
    check.index = 5;
    EXPECT_EQ(LevelCheckView::header(check), "1-MINUTE CHECK \u00B7 6 OF 6");
    check.index = 9;
    // The addresses are compared, so it must be the very entry of the shared list, not an equal
    // copy.
    EXPECT_EQ(&check.question(), &LevelCheck::questions().last()) << "past the end, the last question";
    for (const auto& question : LevelCheck::questions()) {
        EXPECT_EQ(question.options.size(), 3);
        // The answer is an index into the options, so with three of them it has to be 0, 1 or 2.
        EXPECT_GE(question.answer, 0);
        EXPECT_LT(question.answer, 3);
    }
}

// Adds nothing to the fixture; it gives the language list's tests a suite name of their own.
class LanguageChoicesTest : public SetupModelTest {};

TEST_F(LanguageChoicesTest, TheComputersLanguageLeadsAndIsNoted) {
    using namespace LanguageChoices;
    SetupModel& m = model({"pt-BR"});
    // An empty query lists every supported language. The computer's is moved to the front, not
    // added, so there are still 15, and Arabic follows as the first of the rest.
    const QStringList listed = matches(m, "");
    ASSERT_EQ(listed.size(), 15);
    EXPECT_EQ(listed.first(), "Portuguese");
    EXPECT_EQ(listed[1], "Arabic");
    EXPECT_EQ(detail(m, "Portuguese"), "Portuguese \u00B7 your computer");
    EXPECT_EQ(computerNote(m), "Your computer also uses Portuguese, so it\u2019s picked. Change it below if that\u2019s wrong.");
    EXPECT_TRUE(isSelected(m, "Portuguese"));
    EXPECT_EQ(checkboxLabel(m), "Also explain rules in Portuguese");

    m.setLanguage("German");
    EXPECT_FALSE(computerNote(m));
    // The selection recognises the name whatever its case, but the note needs the exact text
    // "Portuguese", so one shows and the other does not.
    m.setLanguage("portuguese");
    EXPECT_TRUE(isSelected(m, "Portuguese"));
    EXPECT_FALSE(computerNote(m)) << "the note compares the texts exactly";
    // Picking English clears the language, so no row stays selected and the hint changes to the
    // one for English.
    m.pickEnglish();
    EXPECT_FALSE(isSelected(m, "Portuguese"));
    EXPECT_EQ(hint(m), "Native-language hints stay off. Everything else works the same.");
}

TEST_F(LanguageChoicesTest, SearchingListsNamesOwnNamesAndWhatTheTextStandsFor) {
    using namespace LanguageChoices;
    SetupModel& m = model();
    // The typed text gets a row of its own unless it already names a language by itself. "deu"
    // stands for German and gets none; "span" is just part of Spanish, so both are offered.
    // English is listed in neither way, and blanks count as no query.
    const struct {
        const char* query;
        QStringList listed;
        std::optional<QString> typedRow;
    } cases[] = {
        {"castellano", {"Spanish"}, std::nullopt},
        {"deu", {"German"}, std::nullopt},
        {"span", {"Spanish"}, "span"},
        {"Swahili", {}, "Swahili"},
        {"  ENGLISH ", {}, std::nullopt},
        {"   ", supported(), std::nullopt},
        {"\u05E2\u05D1", {}, "\u05E2\u05D1"},
        {"\U0001F600", {}, "\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matches(m, c.query), c.listed) << c.query;
        EXPECT_EQ(typed(c.query), c.typedRow) << c.query;
    }
    EXPECT_EQ(matches(m, QString(10000, ' ')).size(), 15);
}

TEST_F(LanguageChoicesTest, ATypedLanguageIsTheCustomRowWithItsOwnHint) {
    using namespace LanguageChoices;
    SetupModel& m = model();
    EXPECT_EQ(hint(m), "Pick a language to see what its hints look like.");
    EXPECT_EQ(checkboxLabel(m), "Also explain rules in my language");
    // The spaces around the name must not reach the custom row, the hint or the checkbox label,
    // which all show it trimmed.
    m.setLanguage(" Swahili ");
    EXPECT_EQ(customLanguage(m), "Swahili");
    EXPECT_EQ(hint(m), "No hints for Swahili yet. With the AI model, Explain can still translate into it.");
    EXPECT_EQ(checkboxLabel(m), "Also explain rules in Swahili");
    m.setLanguage("Deutsch");
    EXPECT_FALSE(customLanguage(m)) << "a supported language is no custom row";
    m.setLanguage("Swahili");
    // The text "Swahili" would be a custom row; picking English has to remove it.
    m.pickEnglish();
    EXPECT_FALSE(customLanguage(m));
    // Every language the list offers has notes, so none says it has no hints.
    for (const QString& name : supported()) {
        const auto note = NativeNotes::sample(name);
        // Stops the test when a language has no sample, because the sample is dereferenced below.
        ASSERT_TRUE(note) << name.toStdString();
        // pickEnglish() above left the English answer set, and the hint would speak of that
        // instead of the language.
        m.setNativeEnglish(false);
        m.setLanguage(name);
        EXPECT_EQ(hint(m), "You\u2019ll see hints like: " + *note);
    }
    m.setLanguage("French");
    EXPECT_EQ(hint(m), "You\u2019ll see hints like: French uses the article for general ideas (la nature), but "
                       "English drops it: 'Nature is beautiful'.");
}

TEST(TryItState, FixesOpenTheNextCardAndOnlyTheLastLightGoesOut) {
    tryit::State state;
    EXPECT_FALSE(state.pointed());
    // The two words are numbered 0 and 1. Pointing at one opens its card and closes the other's,
    // as open holds a single number.
    state.point(0);
    state.point(1);
    EXPECT_EQ(state.open, 1);
    EXPECT_TRUE(state.isLit(1));
    // Fixing the second word first: the card that opens is that of the word still to fix, here 0,
    // not the next number up.
    state.fix(1);
    EXPECT_EQ(state.open, 0) << "fixing has first opens report's card";
    EXPECT_EQ(tryit::progressTitle(state), "Fix both mistakes (1 of 2)");
    state.point(1);
    EXPECT_EQ(state.open, 0) << "a fixed word opens nothing";
    state.fix(0);
    EXPECT_FALSE(state.open);
    EXPECT_TRUE(state.allFixed());
    // Word 0 was fixed last, so the light is now its own. The end of word 1's light arrives late
    // and must not put it out.
    state.endGlow(1);
    EXPECT_EQ(state.glow, 0) << "the first light's end leaves the second lit";
    state.endGlow(0);
    EXPECT_FALSE(state.glow);
    EXPECT_TRUE(state.pointed());
}

TEST(Beads, DotsSpreadEvenlyFromEdgeToEdge) {
    // A dot is 2.5 wide and neighbours start at least 5 apart. For 20 there are 17.5 between the
    // first and last left edges, room for 3 gaps and so 4 dots, each gap stretched to 17.5 / 3.
    // For 7 the 4.5 left is too short for a second dot, and width 0 still gives one.
    const struct {
        qreal width;
        QList<qreal> lefts;
    } cases[] = {
        {7, {0}},
        {7.5, {0, 5}},
        {12.5, {0, 5, 10}},
        {20, {0, 17.5 / 3, 35.0 / 3, 17.5}},
        {0, {0}},
    };
    for (const auto& c : cases) {
        const QList<QRectF> dots = Beads::dots(c.width);
        ASSERT_EQ(dots.size(), c.lefts.size()) << c.width;
        for (qsizetype i = 0; i < dots.size(); ++i) {
            EXPECT_NEAR(dots[i].left(), c.lefts[i], 1e-9) << c.width;
            EXPECT_EQ(dots[i].size(), QSizeF(2.5, 2.5));
        }
    }
}

TEST(MenuBarStrip, TheArrowBobsBetween22And30PointsBelowTheIcon) {
    // The three samples fit 26 + 4 sin(4t): the sine is 0 at time 0, 1 at pi/8 and -1 at 3 pi/8,
    // which gives 26, 30 and 22.
    EXPECT_DOUBLE_EQ(MenuBarStrip::bobOffset(0), 26);
    EXPECT_NEAR(MenuBarStrip::bobOffset(std::numbers::pi / 8), 30, 1e-9);
    EXPECT_NEAR(MenuBarStrip::bobOffset(3 * std::numbers::pi / 8), 22, 1e-9);
    // A strip built with a time shows that time, so a given moment of the movement can be drawn.
    EXPECT_DOUBLE_EQ(MenuBarStrip(std::numbers::pi / 8).shownTime(), std::numbers::pi / 8);
}

TEST_F(SetupModelTest, ShortcutRowsFollowTheBindingsAndNeverTeachAccepting) {
    HotkeyStore hotkeys(settings);
    // The second argument says whether the AI model is there. It changes the wording of the rows,
    // not their number.
    EXPECT_EQ(ShortcutsStep::rows(hotkeys, true).size(), 4);
    // Without the model, what needs it says so; the rest reads as before.
    const auto plain = ShortcutsStep::rows(hotkeys, false);
    ASSERT_EQ(plain.size(), 4);
    EXPECT_EQ(plain[0].second, "Check it, even where nothing is underlined");
    EXPECT_EQ(plain[1].second, "Rewrite it: natural, formal, friendly or shorter (needs the AI model)");
    EXPECT_EQ(plain[2].second, "Explain a word or sentence, and hear it read aloud (needs the AI model)");
    EXPECT_EQ(plain[3].second, "Show the fix at the caret");
    // A row is shown just for an action that has a shortcut, so clearing them all empties the
    // list.
    for (Hotkeys::Action action : Hotkeys::kActions) hotkeys.set(std::nullopt, action);
    EXPECT_TRUE(ShortcutsStep::rows(hotkeys, true).isEmpty());
    // Accepting is now the one action bound, and the list must stay empty: it has no row even with
    // a shortcut.
    hotkeys.set(HotkeyStore::defaultShortcut(Hotkeys::Action::acceptAtCaret), Hotkeys::Action::acceptAtCaret);
    EXPECT_TRUE(ShortcutsStep::rows(hotkeys, true).isEmpty());
    hotkeys.set(HotkeyStore::defaultShortcut(Hotkeys::Action::explainSelection), Hotkeys::Action::explainSelection);
    const auto rows = ShortcutsStep::rows(hotkeys, true);
    ASSERT_EQ(rows.size(), 1);
    // The first half of a row is the label the store shows for the binding, so a changed shortcut
    // changes the row too.
    EXPECT_EQ(rows.first().first, hotkeys.shownLabel(Hotkeys::Action::explainSelection));
    EXPECT_EQ(rows.first().second, "Explain a word or sentence, and hear it read aloud");
}

TEST(SetupWindow, FloatsOnlyAfterTheAccessibilityStep) {
    const QList<Step> all = SetupModel::kAllSteps;
    // The window floats when the step comes after access within the run. A run without access
    // never floats, and in the last case the run has access but the step is outside it, which does
    // not count as after.
    const struct {
        QList<Step> steps;
        Step step;
        bool floats;
    } cases[] = {
        {all, Step::language, false}, {all, Step::access, false}, {all, Step::tryIt, true},
        {all, Step::shortcuts, true}, {{Step::language, Step::level}, Step::level, false},
        {{Step::access, Step::level}, Step::tryIt, false},
    };
    for (const auto& c : cases) EXPECT_EQ(SetupController::floats(c.steps, c.step), c.floats) << int(c.step);
}

TEST(SetupWindow, ItIsPlacedAboveTheMiddleOfTheScreenUnderThePointer) {
    // Each screen has its whole area and then the part free for windows. The first loses 40 at the
    // top, the second 24 at the bottom, and the placement is worked out from the free part.
    const QList<ScreenArea> screens = {{QRect(0, 0, 1920, 1080), QRect(0, 40, 1920, 1040)},
                                       {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1000)}};
    const QRect frame(0, 0, 712, 532);
    // On the first screen x is 960 - 356 = 604 and y is 40 + 520 - 266 - 104 = 190. A pointer on
    // no screen falls back to the first one. A visible window is moved when it is on another
    // screen than the pointer, and left alone, with no origin, when it is already on that one.
    const struct {
        QPoint pointer;
        QRect frame;
        bool visible;
        std::optional<QPoint> origin;
    } cases[] = {
        // Centred across the free area, raised by a tenth of its height: the top of the screen is up.
        {{50, 50}, frame, false, QPoint(604, 40 + 520 - 266 - 104)},
        {{2000, 500}, frame, false, QPoint(1920 + 640 - 356, 500 - 266 - 100)},
        {{-500, -500}, frame, false, QPoint(604, 190)},
        {{2000, 500}, frame.translated(100, 100), true, QPoint(2204, 134)},
        {{2000, 500}, frame.translated(2000, 100), true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetupController::placement(screens, c.pointer, c.frame, c.visible), c.origin) << c.pointer.x();
    EXPECT_FALSE(SetupController::placement({}, {0, 0}, frame, false)) << "no screen: the window stays";
    // Halves are rounded away from zero.
    EXPECT_EQ(SetupController::placement({{QRect(0, 0, 101, 101), QRect(0, 0, 101, 101)}}, {1, 1}, QRect(0, 0, 10, 10),
                                         false),
              QPoint(46, 35));
}

}  // namespace

namespace {

TEST(AccessibilitySettingsPrograms, TheFirstInstalledStartsWithItsArgumentsAndNoShell) {
    // The order in which programs are preferred belongs to the class, not to the installed list:
    // gnome-control-center comes before systemsettings, and that before
    // xfce4-accessibility-settings. The last one takes no arguments.
    const struct {
        QStringList installed;
        std::optional<SettingsCommand> command;
    } cases[] = {
        {{"systemsettings", "xfce4-accessibility-settings"}, SettingsCommand{"/usr/bin/systemsettings", {"kcm_access"}}},
        {{"gnome-control-center", "systemsettings"},
         SettingsCommand{"/usr/bin/gnome-control-center", {"universal-access"}}},
        {{"xfce4-accessibility-settings"}, SettingsCommand{"/usr/bin/xfce4-accessibility-settings", {}}},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        QList<SettingsCommand> started;
        // Finding and starting programs are passed in as functions, so the test neither depends on
        // what is installed nor opens anything. An empty path means the program is not there.
        DesktopAccessibilitySettings page(
            [&](const QString& name) { return c.installed.contains(name) ? "/usr/bin/" + name : QString(); },
            [&](const QString& program, const QStringList& arguments) {
                // Program and arguments arrive separately, so no command line is put together that
                // would need quoting.
                started.append({program, arguments});
                return true;
            });
        EXPECT_EQ(page.command(), c.command) << c.installed.join(",").toStdString();
        // With nothing installed, open() reports failure and must not call the starting function
        // at all.
        EXPECT_EQ(page.open(), c.command.has_value());
        // Checked after both calls, so the single entry also shows that asking for the command
        // starts nothing and that open() starts it just once.
        EXPECT_EQ(started, c.command ? QList<SettingsCommand>{*c.command} : QList<SettingsCommand>{});
    }
}

}  // namespace

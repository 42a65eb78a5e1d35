// The lesson model over a scripted engine: what it asks, how each reply lands in its phases, the
// replies it drops, and how its practice session starts and ends.
#include "lessons/LessonModel.h"

#include "engine/NoModel.h"

#include "support/LogReader.h"
#include "support/ProgressFixtures.h"
#include "support/ScriptedEngine.h"

#include <gtest/gtest.h>

using namespace quillmore;
using namespace quillmore::testing;
using LessonPhase = LessonModel::Phase;

namespace {

// The members stand in the order they must be built: the model's constructor takes the engine's
// client, settings and time, so `engine` comes before `model`, and it also outlives it.
class LessonModelTest : public ::testing::Test {
protected:
    LessonModelTest() : model(engine.client, engine.settings, engine.time) {
        // The callback captures the fixture and counts its calls, so a test can tell "called once"
        // from "called again". The constructor's body runs after `finished` has its 0.
        model.onFinished = [this] { ++finished; };
    }

    ScriptedEngine engine;
    LessonModel model;
    int finished = 0;
};

// The object comes in by value, so removing the key leaves the caller's copy whole.
QJsonObject without(QJsonObject object, const QString& key) {
    object.remove(key);
    return object;
}

}  // namespace

TEST_F(LessonModelTest, TheRequestCarriesCategoryFreshAndLevelAndTheNativeLanguageOnlyWhenSet) {
    model.load("article", false, false);
    QJsonObject sent = engine.last("lesson");
    EXPECT_EQ(sent.value("category").toString(), "article");
    // Compared as a QJsonValue because toBool() gives false for a missing key too: this way the
    // key has to be there and be a boolean.
    EXPECT_EQ(sent.value("fresh"), QJsonValue(false));
    EXPECT_EQ(sent.value("level").toString(), "B1");
    // With no native language set the key is left out altogether, not sent as an empty text.
    EXPECT_FALSE(sent.contains("native_language"));
    engine.settings.setNativeLanguage("Polish");
    // The first request is still unanswered here. A second load goes out all the same, and last()
    // reads the newer of the two.
    model.load("article", true, false);
    sent = engine.last("lesson");
    EXPECT_EQ(sent.value("fresh"), QJsonValue(true));
    EXPECT_EQ(sent.value("native_language").toString(), "Polish");
}

TEST_F(LessonModelTest, ALessonArrivesWhole) {
    // Moves the clock 5 s on first, so that startedAt() has to be the time of the load and not the
    // time the model was made.
    engine.time.advance(5000);
    model.load("article", false, false);
    EXPECT_EQ(model.phase(), LessonPhase::loading);
    EXPECT_EQ(model.startedAt(), engine.time.now());
    // Three exercises, cached, and a creation time in seconds: the values checked again below. The
    // other fields are the fixture's defaults.
    engine.answerLast("lesson", lessonReply(lessonJson(3, true, 1'699'000'000)));
    EXPECT_EQ(model.phase(), LessonPhase::intro);
    ASSERT_TRUE(model.lesson());
    const FocusLesson& lesson = *model.lesson();
    EXPECT_EQ(lesson.category, "article");
    EXPECT_EQ(lesson.title, "A or an");
    EXPECT_EQ(lesson.explanation, "Use an before a vowel sound.");
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. The mistakes below need them too.
    EXPECT_EQ(lesson.tips, (QStringList{"Say it aloud.", "Listen to the first sound."}));
    EXPECT_EQ(lesson.mistakes, (QList<FocusLesson::Mistake>{{"a apple", "an apple"}}));
    // An assertion that ends the test, because the next line reads index 2. The ids count from 0,
    // so the third exercise ends in -2.
    ASSERT_EQ(lesson.exercises.size(), 3);
    EXPECT_EQ(lesson.exercises[2].id, "l7-2");
    EXPECT_TRUE(lesson.cached);
    EXPECT_EQ(lesson.created, 1'699'000'000);
    EXPECT_EQ(model.error(), "");
}

TEST_F(LessonModelTest, EveryFailureEndsInTheFailedPhaseWithItsText) {
    QJsonObject badExercise = lessonJson();
    // toArray() gives a copy, so the longer array has to be put back into the object below. The
    // appended exercise has an id and nothing else; the ones before it stay readable, which shows
    // that a single bad entry fails the whole lesson.
    QJsonArray exercises = badExercise["exercises"].toArray();
    exercises.append(QJsonObject{{"id", "l7-9"}});
    badExercise["exercises"] = exercises;
    QJsonObject wrongType = lessonJson();
    wrongType["tips"] = "Say it aloud.";
    // The rows form three groups. A reply with an error text logs that text, while the screen may
    // get another sentence. A lesson that does not decode logs the decoding. A reply with neither
    // a usable `ok` nor an error text logs nothing and counts as no answer.
    const struct {
        const char* name;
        QJsonObject reply;
        QString error;
        const char* logged;  // the start of the one line logged, if any
    } rows[] = {
        {"no model: the app's sentence, the engine's text in the log", failure("local model unavailable: no model configured"),
         nomodel::kMessage, "lesson failed: local model unavailable: no model configured"},
        {"a failed check of the model's exercises", failure("only 2 usable exercises; try again for a new lesson"),
         "The AI model wrote a lesson that couldn't be used. Try again for a new one.",
         "lesson failed: only 2 usable exercises"},
        {"the engine's sentence for the learner", failure("Make a few mistakes in this area first: lessons build on them."),
         "Make a few mistakes in this area first: lessons build on them.", "lesson failed: Make a few"},
        {"no created", lessonReply(without(lessonJson(), "created")), "Couldn't read the lesson.", "decode lesson failed: "},
        {"no cached", lessonReply(without(lessonJson(), "cached")), "Couldn't read the lesson.", "decode lesson failed: "},
        {"a list that is a text", lessonReply(wrongType), "Couldn't read the lesson.", "decode lesson failed: "},
        {"one exercise that does not read", lessonReply(badExercise), "Couldn't read the lesson.",
         "decode lesson failed: "},
        {"ok without a lesson", QJsonObject{{"ok", true}}, "The engine didn't answer.", nullptr},
        {"not ok, no error text", QJsonObject{{"ok", false}, {"error", 7}}, "The engine didn't answer.", nullptr},
        {"ok that is not a boolean", QJsonObject{{"ok", "true"}, {"lesson", lessonJson()}},
         "The engine didn't answer.", nullptr},
    };
    // One model goes through all rows, so each load also starts from the phase the row before
    // ended in. No row delivers a lesson, so none may be held at any point.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A reader for each row, made before the load: the check for exactly one line would fail
        // if it also saw lines of earlier rows.
        LogReader log;
        model.load("article", false, false);
        engine.answerLast("lesson", row.reply);
        EXPECT_EQ(model.phase(), LessonPhase::failed);
        EXPECT_EQ(model.error(), row.error);
        EXPECT_FALSE(model.lesson()) << "nothing of a lesson that does not read is used";
        const QStringList lines = log.lines();
        EXPECT_EQ(lines.size(), row.logged ? 1 : 0) << lines.join('\n').toStdString();
        // The size check above does not stop the test, and first() must not be called on an empty
        // list.
        if (row.logged && !lines.isEmpty()) {
            EXPECT_TRUE(lines.first().startsWith(row.logged)) << lines.first().toStdString();
        }
    }
}

TEST_F(LessonModelTest, WithTheEngineNotRunningTheLoadFailsWithinTheCall) {
    // A client with no engine behind it and no stand-in: it answers at once.
    EngineClient down(engine.settings, engine.time, engine.time);
    LessonModel offline(down, engine.settings, engine.time);
    QList<LessonPhase> seen;
    // Connected before the load, because both phase changes happen inside the call. The slot runs
    // directly and reads the phase at each signal, so a skipped or doubled change would show in
    // the list.
    QObject::connect(&offline, &LessonModel::changed, [&] { seen.append(offline.phase()); });
    offline.load("article", false, false);
    // The loading phase is announced even though the failure follows at once, so a view always
    // sees the same order of phases.
    EXPECT_EQ(seen, (QList<LessonPhase>{LessonPhase::loading, LessonPhase::failed}));
    EXPECT_EQ(offline.error(), "The checker isn't running right now. Try again in a moment.");
}

TEST_F(LessonModelTest, OnlyTheReplyToTheLatestRequestIsApplied) {
    model.load("article", false, false);
    model.load("preposition", false, false);
    // The indexes come in the order of sending: 0 is the article request, 1 the preposition
    // request.
    const QList<qsizetype> sent = engine.indexesOf("lesson");
    QJsonObject preposition = lessonJson();
    preposition["category"] = "preposition";
    preposition["title"] = "In, on, at";
    // The newer reply comes first (a kept lesson is answered at once, a written one later).
    engine.answer(sent[1], lessonReply(preposition));
    // This reply would read well and carries the title "A or an". It is dropped because a later
    // load has taken its place, not because of its content.
    engine.answer(sent[0], lessonReply());
    EXPECT_EQ(model.lesson()->title, "In, on, at");
    EXPECT_EQ(model.category(), "preposition");

    // Closing the window drops the reply still on its way and leaves the phase as it was.
    model.load("article", true, false);
    model.windowClosed();
    engine.answerLast("lesson", failure("llm worker stopped"));
    EXPECT_EQ(model.phase(), LessonPhase::loading);
    EXPECT_EQ(model.error(), "");
    // The lesson from before the load is still held, although the phase says loading.
    EXPECT_EQ(model.lesson()->title, "In, on, at");
}

TEST_F(LessonModelTest, ANewLessonThatFailsKeepsTheLessonBefore) {
    model.load("article", false, false);
    engine.answerLast("lesson", lessonReply());
    model.load("article", true, false);
    engine.answerLast("lesson", failure("only 1 usable exercises; try again for a new lesson"));
    // Failed and holding a lesson at the same time: whether lesson() has a value does not tell the
    // phase, so code that draws a screen has to go by phase().
    EXPECT_EQ(model.phase(), LessonPhase::failed);
    ASSERT_TRUE(model.lesson());
    EXPECT_EQ(model.lesson()->title, "A or an");
}

TEST_F(LessonModelTest, TheExercisesRunInAPracticeSessionOfTheirOwnAndEndOnTheSummaryOnce) {
    // The phase is loading from the beginning, before any load, and start() without a lesson
    // leaves it there.
    model.start();
    EXPECT_EQ(model.phase(), LessonPhase::loading) << "no lesson, nothing to start";
    model.load("article", false, false);
    engine.answerLast("lesson", lessonReply(lessonJson(2)));
    model.start();
    EXPECT_EQ(model.phase(), LessonPhase::exercises);
    // Taken once and used through the repeat below: the model keeps one practice model and starts
    // new sessions in it, so a reference to it stays good.
    PracticeModel& practice = model.practice();
    EXPECT_EQ(practice.phase(), PracticeModel::Phase::question);
    EXPECT_EQ(practice.exercises().size(), 2);
    EXPECT_EQ(engine.count("practice_session"), 0) << "the lesson's own exercises, not the engine's mix";
    for (int i = 0; i < 2; ++i) {
        practice.submit("an");
        EXPECT_EQ(engine.last("practice_answer").value("exercise_id").toString(), QString("l7-%1").arg(i));
        // The verdict comes from the scripted grade, not from the text submitted: the first answer
        // counts as right and the second as wrong, which gives the one correct and one missed
        // below.
        engine.answerLast("practice_answer", gradeReply(i == 0, "an"));
        // Grading the last answer does not end the session yet. The learner first sees the grade,
        // and next() then leads to the summary and calls onFinished.
        EXPECT_EQ(finished, 0);
        practice.next();
    }
    EXPECT_EQ(model.phase(), LessonPhase::summary);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(practice.correctCount(), 1);
    EXPECT_EQ(practice.missed().size(), 1);

    // "Repeat": a kept lesson, straight into a new session without the intro.
    model.load("article", false, true);
    EXPECT_FALSE(engine.last("lesson").value("fresh").toBool());
    EXPECT_EQ(model.phase(), LessonPhase::loading);
    engine.answerLast("lesson", lessonReply(lessonJson(3)));
    EXPECT_EQ(model.phase(), LessonPhase::exercises);
    EXPECT_EQ(practice.exercises().size(), 3);
    EXPECT_EQ(practice.correctCount(), 0);
    EXPECT_TRUE(practice.missed().isEmpty());
    EXPECT_EQ(finished, 1) << "leaving a session under way calls nothing";
}

// A grade sent before the lesson's session started again lands on nothing: neither on the new
// session's counters nor on its open question.
TEST_F(LessonModelTest, AGradeForTheSessionBeforeARestartIsDropped) {
    // Each way of restarting ends with a session under way. The repeat row has no start(), because
    // a load with the last argument true starts the session when the lesson arrives.
    const struct {
        const char* name;
        std::function<void(LessonModel&, ScriptedEngine&)> restart;
    } rows[] = {
        {"closed, shown again and started", [](LessonModel& m, ScriptedEngine& e) {
             m.windowClosed();
             m.load("article", false, false);
             e.answerLast("lesson", lessonReply());
             m.start();
         }},
        {"a new lesson started", [](LessonModel& m, ScriptedEngine& e) {
             m.load("article", true, false);
             e.answerLast("lesson", lessonReply());
             m.start();
         }},
        {"repeat", [](LessonModel& m, ScriptedEngine& e) {
             m.load("article", false, true);
             e.answerLast("lesson", lessonReply());
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        model.load("article", false, false);
        engine.answerLast("lesson", lessonReply());
        model.start();
        model.practice().submit("a");
        // Noted before the restart, so that exactly this request can be answered afterwards.
        const qsizetype pending = engine.indexesOf("practice_answer").last();
        row.restart(model, engine);
        ASSERT_EQ(model.phase(), LessonPhase::exercises);
        // A wrong grade on purpose: if it were applied, it would show in the missed list and in
        // the open question's grade.
        engine.answer(pending, gradeReply(false, "an"));
        EXPECT_EQ(model.practice().phase(), PracticeModel::Phase::question);
        EXPECT_EQ(model.practice().index(), 0);
        EXPECT_TRUE(model.practice().missed().isEmpty());
        EXPECT_FALSE(model.practice().grade());
    }
}

TEST_F(LessonModelTest, ALessonWithoutExercisesReachesThePracticeEmptyStateAndNoSummary) {
    model.load("article", false, false);
    engine.answerLast("lesson", lessonReply(lessonJson(0)));
    EXPECT_EQ(model.phase(), LessonPhase::intro);
    // An empty list of exercises is not the same as no lesson: start() does leave the intro here.
    // Practice has no question to ask and stays in its empty phase, so next() never leads to a
    // summary and onFinished is not called.
    model.start();
    EXPECT_EQ(model.phase(), LessonPhase::exercises);
    EXPECT_EQ(model.practice().phase(), PracticeModel::Phase::empty);
    EXPECT_EQ(finished, 0);
}

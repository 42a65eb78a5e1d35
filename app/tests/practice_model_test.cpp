// The practice session model over a scripted engine: what it asks for, how replies move the
// session, the guards on answers, and that replies meant for an earlier session are dropped.
#include "practice/PracticeModel.h"

#include "support/PracticeFixtures.h"
#include "support/ScriptedEngine.h"

#include <gtest/gtest.h>

using namespace quillmore;
using namespace quillmore::testing;
using PracticePhase = PracticeModel::Phase;

namespace {

// Joins a model to a scripted engine and counts its callbacks. Nothing is answered until a test
// says so, which lets tests look at the model between a request and its reply, or deliver replies
// late and out of order.
class PracticeModelTest : public ::testing::Test {
protected:
    PracticeModelTest() : model(engine.client, engine.settings) {
        model.onAnswered = [this] { ++answered; };
        model.onFinished = [this] { ++finished; };
    }

    // Starts a session and has the engine reply with these exercises.
    void startWith(const QList<Exercise>& exercises) {
        // The request has to go out first, since the reply is given to one already sent.
        model.start();
        engine.answerLast("practice_session", sessionReply(exercises));
    }

    // Declared before the model, which is built from its client and settings and must be destroyed
    // before them.
    ScriptedEngine engine;
    PracticeModel model;
    int answered = 0;
    int finished = 0;
};

}  // namespace

TEST_F(PracticeModelTest, SessionRequestCarriesLengthLevelAndOnlyTheFieldsThatAreSet) {
    struct Row {
        qint64 length;
        QString level;
        QString native;
        std::optional<QString> skill;
        QJsonObject expected;
    };
    // An empty native language and an unset skill must be absent from the request, not sent as
    // empty values.
    const Row rows[] = {
        {10, "B1", "", std::nullopt, {{"limit", 10}, {"level", "B1"}}},
        {3, "C1", "de", std::nullopt, {{"limit", 3}, {"level", "C1"}, {"native_language", "de"}}},
        {25, "A2", "", QString("clarity"), {{"limit", 25}, {"level", "A2"}, {"skill", "clarity"}}},
    };
    for (const Row& row : rows) {
        engine.settings.setPracticeLength(row.length);
        engine.settings.setLevel(row.level);
        engine.settings.setNativeLanguage(row.native);
        // Assigned for each row, so a row without a skill also clears one set earlier.
        model.skill = row.skill;
        model.start();
        QJsonObject sent = engine.last("practice_session");
        // These two belong to the request itself rather than the session. The rest is compared as
        // a whole, so an unexpected extra field fails as well.
        sent.remove("id");
        sent.remove("cmd");
        EXPECT_EQ(sent, row.expected) << row.length;
        EXPECT_EQ(model.phase(), PracticePhase::loading);
    }
}

TEST_F(PracticeModelTest, ExercisesOpenTheFirstQuestionAndAFixStartsFromTheWholeWrongSentence) {
    Exercise choose = exercise("x2", "choose", "She ", "go", " home.");
    startWith({goedHome(), choose, goedHome("x3")});
    EXPECT_EQ(model.phase(), PracticePhase::question);
    ASSERT_TRUE(model.current());
    EXPECT_EQ(model.current()->id, "x1");
    // A fix exercise opens with its text before, the wrong part and the text after joined, for the
    // learner to edit.
    EXPECT_EQ(model.input(), "I goed home.");
    model.setInput("I went home.");
    model.submit(model.input());
    engine.answerLast("practice_answer", gradeReply(true, "I went home."));
    model.next();
    EXPECT_EQ(model.current()->id, "x2");
    EXPECT_EQ(model.input(), "") << "only a fix exercise starts with text";
    // The grade and the choice belong to one exercise, so moving on must clear both.
    EXPECT_FALSE(model.grade());
    EXPECT_FALSE(model.chosen());
}

TEST_F(PracticeModelTest, NothingToPracticeEndsEmptyWithOneProfileRequest) {
    struct Row {
        const char* name;
        QJsonObject reply;
    };
    const Row rows[] = {
        {"an empty list", jsonObject(R"({"ok":true,"exercises":[]})")},
        {"no list", jsonObject(R"({"ok":true})")},
        {"a failure", jsonObject(R"({"ok":false,"error":"store closed"})")},
        {"one exercise that does not decode",
         jsonObject(R"({"ok":true,"exercises":[{"id":"x1","type":"fix"}]})")},
    };
    for (const Row& row : rows) {
        // Requests pile up over the rows, so each row compares with the count before it.
        const qsizetype profilesBefore = engine.count("profile");
        model.start();
        engine.answerLast("practice_session", row.reply);
        EXPECT_EQ(model.phase(), PracticePhase::empty) << row.name;
        EXPECT_EQ(engine.count("profile"), profilesBefore + 1) << row.name;
        // A failed profile request leaves the profile unset and the phase alone, so the next row
        // starts without one.
        engine.answerLast("profile", jsonObject(R"({"ok":false,"error":"no"})"));
        EXPECT_FALSE(model.profile()) << row.name;
    }
}

TEST_F(PracticeModelTest, TheProfileOfAnEmptySessionIsKept) {
    model.start();
    engine.answerLast("practice_session", jsonObject(R"({"ok":true,"exercises":[]})"));
    engine.answerLast("profile", jsonObject(R"({"ok":true,"profile":{"due":0,"learning":3,"mastered":1,"streak_days":0,
        "week_mistakes":0,"prev_week_mistakes":0,"categories":[],"recurring":[],"rejected":[],"apps":[],
        "focus":[]}})"));
    ASSERT_TRUE(model.profile());
    EXPECT_EQ(model.profile()->learning, 3);
}

TEST(PracticeModelOffline, AnEngineThatIsNotRunningAnswersAtOnceAndTheSessionIsEmpty) {
    // No transport and no engine: every request fails within the call.
    ScriptedEngine engine;
    // With an empty transport the reply arrives before the call returns. The model must therefore
    // set its waiting state before sending, or it would overwrite what the reply had just set.
    engine.client.setTransport({});
    PracticeModel model(engine.client, engine.settings);
    model.start();
    EXPECT_EQ(model.phase(), PracticePhase::empty);
    EXPECT_FALSE(model.profile());
    model.startWith({goedHome()});
    model.submit("I went home.");
    EXPECT_EQ(model.phase(), PracticePhase::answered) << "the failure reply came within submit";
    EXPECT_FALSE(model.checking());
    // The phase is answered, but the grade is the model's own fallback, and wasGraded tells the
    // two apart.
    EXPECT_FALSE(model.wasGraded());
}

TEST_F(PracticeModelTest, TheGoedHomeSession) {
    startWith({goedHome("x1"), goedHome("x2")});
    // Two quick submits send one answer, unchanged (not trimmed).
    model.submit(" I went home. ");
    // Dropped because the first answer is still being checked. Sending it too would answer the
    // same exercise twice.
    model.submit("I went home.");
    ASSERT_EQ(engine.count("practice_answer"), 1);
    QJsonObject sent = engine.last("practice_answer");
    EXPECT_EQ(sent.value("exercise_id"), "x1");
    EXPECT_EQ(sent.value("answer"), " I went home. ");
    EXPECT_TRUE(model.checking());
    // The choice is known from submit on, before the grade arrives.
    EXPECT_EQ(model.chosen(), " I went home. ");

    engine.answerLast("practice_answer", gradeReply(true, "I went home.", "Correct."));
    EXPECT_EQ(model.phase(), PracticePhase::answered);
    EXPECT_FALSE(model.checking());
    EXPECT_EQ(model.correctCount(), 1);
    EXPECT_TRUE(model.wasGraded());
    EXPECT_EQ(answered, 1);

    // The second answer is never graded: the fallback grade, counted as missed.
    model.next();
    model.submit("I go home.");
    engine.answerLast("practice_answer", jsonObject(R"({"ok":false,"error":"unknown or already answered exercise"})"));
    ASSERT_TRUE(model.grade());
    EXPECT_FALSE(model.grade()->correct);
    EXPECT_EQ(model.grade()->note, "Couldn't check this answer.");
    EXPECT_EQ(model.grade()->expected, "");
    // The failed reply carries no explanation, so the fallback grade has to get it elsewhere.
    EXPECT_EQ(model.grade()->explanation, "The past of go is went.");
    EXPECT_FALSE(model.wasGraded());
    ASSERT_EQ(model.missed().size(), 1);
    EXPECT_EQ(model.missed()[0].first.id, "x2");
    // The callback runs for a fallback grade too, so each exercise answered counts once, as
    // correct or as missed.
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(model.correctCount() + model.missed().size(), 2);

    // Grading the last exercise does not finish the session. Only the next() that moves past it
    // does.
    EXPECT_EQ(finished, 0);
    model.next();
    EXPECT_EQ(model.phase(), PracticePhase::done);
    EXPECT_EQ(finished, 1);
}

TEST_F(PracticeModelTest, ShowAnswerSendsTheEmptyTextAndTheExerciseIsMissed) {
    startWith({goedHome()});
    model.submit(QString());
    // The choice is set and empty, which differs from no choice at all: the feedback title tells
    // the two apart.
    EXPECT_EQ(model.chosen(), "");
    engine.answerLast("practice_answer", gradeReply(false, "I went home."));
    EXPECT_EQ(model.missed().size(), 1);
    EXPECT_EQ(model.correctCount(), 0);
}

TEST_F(PracticeModelTest, AnswersOutsideAnOpenQuestionAreIgnored) {
    model.start();
    model.submit("early");  // loading
    engine.answerLast("practice_session", sessionReply({goedHome()}));
    model.submit("I went home.");
    engine.answerLast("practice_answer", gradeReply(true, "I went home."));
    model.submit("again");  // answered
    model.next();
    model.submit("late");  // done
    // Three of the four submits came while loading, after grading and after the end. Only the one
    // made during the open question was sent.
    EXPECT_EQ(engine.count("practice_answer"), 1);
}

TEST_F(PracticeModelTest, AGradeForAnEarlierSessionIsDropped) {
    startWith({goedHome("x1")});
    model.submit("I went home.");
    ASSERT_TRUE(model.checking());
    // The learner picks another skill while the grade is on its way.
    model.skill = "clarity";
    model.start();
    EXPECT_FALSE(model.checking()) << "nothing would clear it once its reply is dropped";
    // Delivers the late reply to the answer sent before the restart. It must neither change the
    // phase nor count as an answer.
    engine.answer(engine.indexesOf("practice_answer").last(), gradeReply(true, "I went home."));
    EXPECT_EQ(model.phase(), PracticePhase::loading);
    EXPECT_FALSE(model.grade());
    EXPECT_EQ(model.correctCount(), 0);
    EXPECT_EQ(answered, 0);

    // The same holds for a lesson's exercises started meanwhile.
    engine.answerLast("practice_session", sessionReply({goedHome("x5")}));
    model.submit("I went home.");
    // Given exercises send no session request, so a late grade can't be recognized by a newer
    // request. Starting this way has to count as a new session in itself.
    model.startWith({exercise("l1", "choose")});
    engine.answerLast("practice_answer", gradeReply(false, "I went home."));
    EXPECT_EQ(model.phase(), PracticePhase::question);
    EXPECT_TRUE(model.missed().isEmpty());
}

TEST_F(PracticeModelTest, OfTwoSessionRepliesInAnyOrderTheLaterSessionDecides) {
    for (bool laterFirst : {false, true}) {
        model.start();
        model.start();
        // The second pass finds the first pass's requests here too, so only the last two belong to
        // it.
        const QList<qsizetype> sent = engine.indexesOf("practice_session");
        const qsizetype earlier = sent[sent.size() - 2];
        const qsizetype later = sent.last();
        const QJsonObject earlierReply = sessionReply({exercise("old", "choose")});
        const QJsonObject laterReply = sessionReply({exercise("new", "choose")});
        if (laterFirst) {
            engine.answer(later, laterReply);
            // The later session is already open here, so this reply must not replace its exercises
            // with "old".
            engine.answer(earlier, earlierReply);
        } else {
            engine.answer(earlier, earlierReply);
            engine.answer(later, laterReply);
        }
        ASSERT_TRUE(model.current()) << laterFirst;
        EXPECT_EQ(model.current()->id, "new") << laterFirst;
    }
}

TEST_F(PracticeModelTest, StartingWithGivenExercisesAsksNothingOfTheEngine) {
    model.skill = "articles";
    model.startWith({});
    EXPECT_EQ(model.phase(), PracticePhase::empty);
    model.startWith({goedHome(), goedHome("x2")});
    EXPECT_EQ(model.phase(), PracticePhase::question);
    EXPECT_EQ(model.input(), "I goed home.");
    // Covers the empty start above as well: unlike an empty reply from the engine, an empty given
    // list asks for no profile.
    EXPECT_TRUE(engine.requests.isEmpty());
    EXPECT_EQ(model.skill, "articles");
}

TEST_F(PracticeModelTest, TheSessionLengthIsReadAtEachStart) {
    engine.settings.setPracticeLength(5);
    model.start();
    EXPECT_EQ(engine.last("practice_session").value("limit"), 5);
    engine.settings.setPracticeLength(12);
    // Changing the length sends nothing by itself and leaves the session under way alone.
    EXPECT_EQ(engine.count("practice_session"), 1);
    model.start();
    EXPECT_EQ(engine.last("practice_session").value("limit"), 12);
}

TEST_F(PracticeModelTest, ASessionOfOneCallsEachCallbackOnce) {
    startWith({exercise("x1", "choose")});
    model.submit("went");
    engine.answerLast("practice_answer", gradeReply(false, "goes"));
    model.next();
    // One call came from the grade and the other from next(), and neither step triggers both.
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(model.phase(), PracticePhase::done);
}

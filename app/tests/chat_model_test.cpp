// The practice chat's model over a scripted engine: the scenario list, the three requests of an
// answer and their replies in any order, retries and the choice of an attempt, the end of a chat,
// the scores and records, and the mistakes sent to practice.
#include "chat/ChatModel.h"

#include "support/ChatFixtures.h"
#include "support/ScriptedEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quillmore;
using namespace quillmore::testing;
using ChatPhase = ChatModel::Phase;

namespace {

// Holds a chat model wired to a scripted engine. Requests wait in the engine until a test answers
// them, so each test decides which replies arrive, in what order, and whether they arrive at all.
class ChatModelTest : public ::testing::Test {
protected:
    ChatModelTest() : model(engine.client, engine.settings) {}

    // Sends `text` as the next answer.
    void say(const QString& text) {
        // send() takes its text from the draft, so the draft has to be set first. Going through
        // the draft also lets tests see whether the model cleared it or left it.
        model.setDraft(text);
        model.send();
    }
    // Sends an answer and gives it these issues and this coaching.
    void answer(const QString& text, const Coach& coach = {}, const QList<Issue>& rules = {}) {
        say(text);
        // The first list holds the issues of the rules check and the empty one those of the AI
        // check, so issues passed to this helper count as found by the rules.
        answerAttempt(engine, kInOrder, rules, {}, coach.json());
    }
    // Returns the newest request of a command without its id and command name. What is left can be
    // compared as a whole object, so a field that is missing, extra or changed fails the test.
    QJsonObject lastFields(const QString& cmd) {
        QJsonObject sent = engine.last(cmd);
        sent.remove("id");
        sent.remove("cmd");
        return sent;
    }

    // The engine must stay declared before the model. Members are built in declaration order and
    // the model's constructor is given the engine's client and settings; in reverse order it would
    // get references into an engine not built yet.
    ScriptedEngine engine;
    ChatModel model;
};

// Builds the history array as the engine receives it, oldest line first, with "ai" for the coach's
// questions and "me" for the learner's answers.
QJsonArray history(std::initializer_list<std::pair<const char*, QString>> lines) {
    QJsonArray out;
    for (const auto& [role, text] : lines) out.append(QJsonObject{{"role", role}, {"text", text}});
    return out;
}

// Coaching in which only the reply matters, for tests that follow how one reply becomes the next
// question.
Coach replying(const QString& reply) {
    Coach coach;
    coach.reply = reply;
    return coach;
}

}  // namespace

TEST_F(ChatModelTest, TheScenarioListIsFetchedOnceAndAFailureLineGoesWhenAListArrives) {
    model.loadScenarios();
    engine.answerLast("chat_scenarios", {{"ok", false}, {"error", "engine not running"}});
    EXPECT_EQ(model.error(), QString(ChatModel::kNotRunning));
    EXPECT_TRUE(model.scenarios().isEmpty());

    // A failed load leaves the list empty, so a second call asks again. After this success the
    // third call sends nothing, which is why the count below stays at 2.
    model.loadScenarios();
    engine.answerLast("chat_scenarios", {{"ok", true}, {"scenarios", QJsonArray{scenarioJson(chatScenario())}}});
    ASSERT_EQ(model.scenarios().size(), 1);
    EXPECT_EQ(model.scenarios().first(), chatScenario());
    EXPECT_FALSE(model.error()) << "a working grid shows no failure over it";

    model.loadScenarios();
    EXPECT_EQ(engine.count("chat_scenarios"), 2) << "a loaded list is not asked for again";
}

TEST_F(ChatModelTest, OneBadScenarioFailsTheWholeList) {
    QJsonObject bad = scenarioJson(chatScenario("standup"));
    // The opener becomes the first question of a chat, so a scenario without it can't be used. The
    // list is taken whole or not at all: the valid scenario beside it is lost too, and the learner
    // sees the same line as for an engine that is down.
    bad.remove("opener");
    model.loadScenarios();
    engine.answerLast("chat_scenarios", {{"ok", true}, {"scenarios", QJsonArray{scenarioJson(chatScenario()), bad}}});
    EXPECT_TRUE(model.scenarios().isEmpty());
    EXPECT_EQ(model.error(), QString(ChatModel::kNotRunning));
}

TEST_F(ChatModelTest, ScenarioLooksFollowTheirIds) {
    struct Row {
        const char* id;
        const char* symbol;
        Hue hue;
    };
    // The last row differs from the first only in its capital letter and gets the fallback look,
    // so ids are matched exactly and an unknown id still has a symbol and a hue.
    const Row rows[] = {
        {"interview", "filled/briefcase", Theme::lilac}, {"standup", "users-group", Theme::blue},
        {"small_talk", "coffee", Theme::mint}, {"client", "filled/mail", Theme::amber},
        {"Interview", "messages", Theme::pink},
    };
    for (const Row& row : rows) {
        const ScenarioLook look = ScenarioLook::of(row.id);
        EXPECT_EQ(look.symbol, row.symbol) << row.id;
        EXPECT_EQ(look.hue, row.hue) << row.id;
        EXPECT_TRUE(Theme::hasSymbol(look.symbol)) << look.symbol.toStdString();
    }
}

// Symbols are looked up by name at run time, so the compiler can't catch a misspelt or removed
// one. A name newly drawn in the chat window should be added to this list.
TEST(ChatSymbols, EverySymbolTheChatWindowDrawsHasAnIcon) {
    for (const char* name : {"filled/briefcase", "users-group", "coffee", "filled/mail", "messages",
                             "filled/message-report", "rotate", "send", "arrow-up-right",
                             "filled/rosette-discount-check", "eye-off", "hand-stop", "check", "filled/thumb-up",
                             "bulb", "sparkles", "arrow-right"})
        EXPECT_TRUE(Theme::hasSymbol(name)) << name;
}

TEST_F(ChatModelTest, AnAnswerSendsBothChecksThenTheTurnWithTheOpenerAsHistory) {
    engine.settings.setLevel("B2");
    model.start(chatScenario());
    EXPECT_EQ(model.phase(), ChatPhase::chatting);
    EXPECT_EQ(model.question(), QString("Tell me about yourself."));
    EXPECT_EQ(model.answerNumber(), 1);
    say("  I am a developer.\n");

    // The order is part of the contract: both checks go out before the coaching request.
    QStringList order;
    for (const auto& request : engine.requests) order.append(request.cmd());
    EXPECT_EQ(order, (QStringList{"check_fast", "check_deep", "chat_turn"}));
    EXPECT_EQ(engine.last("check_fast").value("tone"), "formal");
    EXPECT_EQ(engine.last("check_deep").value("text"), "I am a developer.");
    // The answer travels trimmed and in its own field, so the history holds only what came before
    // it, here the opener alone.
    EXPECT_EQ(lastFields("chat_turn"), (QJsonObject{{"scenario", "interview"},
                                                    {"answer", "I am a developer."},
                                                    {"turn", 1},
                                                    {"turns", 6},
                                                    {"level", "B2"},
                                                    {"history", history({{"ai", "Tell me about yourself."}})}}));
    EXPECT_TRUE(model.busy());
    EXPECT_EQ(model.draft(), "");
    // The number moves on only when a reply has been accepted, so the answer still waiting remains
    // number 1.
    EXPECT_EQ(model.answerNumber(), 1);
}

// The history is the opener plus two lines for each settled turn, the answer and the reply to it.
// With two turns behind it the third request carries 1 + 2 * 2 = 5 lines.
TEST_F(ChatModelTest, TheThirdAnswerCarriesFiveHistoryLinesEndingWithTheSecondReply) {
    model.start(chatScenario());
    answer("First.", replying("Why us?"));
    answer("Second.", replying("What is hard for you?"));
    EXPECT_EQ(model.answerNumber(), 3);
    say("Third.");
    EXPECT_EQ(engine.last("chat_turn").value("turn"), 3);
    EXPECT_EQ(engine.last("chat_turn").value("history"),
              history({{"ai", "Tell me about yourself."}, {"me", "First."}, {"ai", "Why us?"}, {"me", "Second."},
                       {"ai", "What is hard for you?"}}));
}

TEST_F(ChatModelTest, TheThreeRepliesOfAnAnswerGiveOneResultInEveryOrder) {
    const Issue rule = chatIssue(2, 5, "has", "have");
    const Issue ai = chatIssue(8, 13, "apple", "an apple", "grammar", "article", "llm");
    QStringList order = kInOrder;
    // next_permutation stops after the last arrangement in sorted order, so starting from an
    // unsorted list would skip some. From the sorted one the loop covers all 3! = 6 orders of the
    // three commands.
    std::sort(order.begin(), order.end());
    do {
        // Each order gets a new chat, so nothing from the previous pass can make up for a result
        // that this one failed to build.
        model.start(chatScenario());
        say("I has a apple.");
        answerAttempt(engine, order, {rule}, {ai}, replying("Nice.").json());
        ASSERT_EQ(model.turns().size(), 1);
        const ChatAttempt& attempt = model.turns().first().attempts.first();
        QStringList found;
        for (const Issue& issue : attempt.issues) found.append(issue.original + "/" + issue.source);
        EXPECT_EQ(found, (QStringList{"has/rules", "apple/llm"})) << order.join(",").toStdString();
        EXPECT_TRUE(attempt.checked);
        EXPECT_EQ(attempt.coaching, replying("Nice.").value());
        // The first attempt at a turn is chosen as soon as it is coached, without a call to
        // choose(), and its reply then becomes the next question.
        EXPECT_EQ(model.turns().first().chosen, 0);
        EXPECT_EQ(model.question(), QString("Nice."));
        EXPECT_EQ(model.answerNumber(), 2);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(ChatModelTest, AFailedOrSupersededDeepCheckKeepsTheIssuesAndStillCountsAsChecked) {
    const Issue rule = chatIssue(2, 5, "has", "have");
    // The second reply looks like a success with no issues. Its superseded mark means the empty
    // list is no verdict on the text, and it must not wipe out what the rules found.
    for (const QJsonObject& reply : {QJsonObject{{"ok", false}, {"error", "engine exited"}},
                                     QJsonObject{{"ok", true}, {"superseded", true}, {"issues", QJsonArray{}}}}) {
        model.start(chatScenario());
        say("I has a apple.");
        engine.answerLast("check_fast", issuesReply({rule}));
        engine.answerLast("check_deep", reply);
        const ChatAttempt& attempt = model.turns().first().attempts.first();
        // The check counts as over even when it failed; otherwise the attempt would wait for a
        // result that won't come.
        EXPECT_TRUE(attempt.checked);
        EXPECT_EQ(attempt.issues.size(), 1);
    }
}

TEST_F(ChatModelTest, AnswersAreCountedInScalarValuesAsTheEngineCountsThem) {
    struct Row {
        const char* name;
        QString text;
        bool sent;
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");       // two UTF-16 units, one scalar
    const QString accented = QString::fromUtf8("e\xCC\x81");           // one grapheme, two scalars
    // The limit is 600 scalar values. 600 emoji take 1200 UTF-16 units and still pass, so
    // QString::size() would refuse them wrongly. 301 accented letters are 301 characters to the
    // eye but 602 scalars, so they are refused.
    const Row rows[] = {
        {"600 letters", QString(600, 'a'), true},
        {"601 letters", QString(601, 'a'), false},
        {"600 emoji", emoji.repeated(600), true},
        {"601 emoji", emoji.repeated(601), false},
        {"300 accented letters", accented.repeated(300), true},
        {"301 accented letters", accented.repeated(301), false},
    };
    for (const Row& row : rows) {
        model.start(chatScenario());
        say(row.text);
        // The count is tested first because a refused text sends no request whose fields could be
        // read. The second half also proves that the text went out unshortened.
        EXPECT_EQ(engine.count("chat_turn") > 0 && lastFields("chat_turn").value("answer") == row.text, row.sent)
            << row.name;
        EXPECT_EQ(model.error(), row.sent ? std::nullopt : std::optional<QString>(ChatModel::kTooLong)) << row.name;
        // A refused answer stays in the draft, so the learner can shorten it instead of typing it
        // again.
        EXPECT_EQ(model.draft(), row.sent ? QString() : row.text) << row.name;
        // Clears the log so that the count in the next row can't be satisfied by this row's
        // request.
        engine.requests.clear();
    }
}

TEST_F(ChatModelTest, SendDoesNothingWhenThereIsNothingToAnswer) {
    model.start(chatScenario());
    // Blank text is ignored silently: no turn is added and no error is set, unlike a text that is
    // too long.
    say(" \n\t ");
    EXPECT_TRUE(model.turns().isEmpty());
    EXPECT_FALSE(model.error());

    say("First.");
    say("Second while waiting.");
    EXPECT_EQ(model.turns().size(), 1) << "busy";

    engine.answerLast("chat_turn", {{"ok", false}, {"error", "llm worker stopped"}});
    // Both checks are still unanswered here, so it is the coaching reply, even a failed one, that
    // ends the wait.
    EXPECT_FALSE(model.busy());
    EXPECT_FALSE(model.question());
    say("After a failure.");
    // The failed attempt still holds the turn. A new answer would otherwise skip a question that
    // got no reply, so the way on is resend().
    EXPECT_EQ(model.turns().size(), 1) << "a failed new turn waits for Send again";
    EXPECT_EQ(model.turns().first().attempts.first().error, QString::fromUtf8("The AI model could not be loaded. Settings \u2192 AI model shows why."));
}

TEST_F(ChatModelTest, CoachingWithoutItsKeysOrWithoutAnErrorTextIsTheEngineNotAnswering) {
    QJsonObject missing = Coach{}.json();
    missing.remove("praise");
    // The three rows are a success lacking one key, a failure without a reason, and a failure with
    // a reason the model has no special text for. The first two read as no answer at all; the
    // third asks the learner to send again.
    const QJsonObject rows[] = {missing, {{"ok", false}}, {{"ok", false}, {"error", "unknown scenario x"}}};
    const QString expected[] = {ChatModel::kNoAnswer, ChatModel::kNoAnswer,
                                "The coach's reply couldn't be read. Send the answer again."};
    for (int i = 0; i < 3; ++i) {
        model.start(chatScenario());
        say("Hello.");
        engine.answerLast("chat_turn", rows[i]);
        EXPECT_EQ(model.turns().first().attempts.first().error, expected[i]) << i;
        // An attempt without coaching is never chosen by itself, so the turn stays open.
        EXPECT_FALSE(model.turns().first().chosen);
    }
}

TEST_F(ChatModelTest, ARetryRepeatsTheTurnAndItsHistoryAndWaitsForTheLearnersChoice) {
    model.start(chatScenario());
    answer("First.", replying("Why us?"));
    answer("Second.", replying("What is hard?"));
    answer("Third.", replying("Thanks."));
    const QJsonValue firstHistory = engine.last("chat_turn").value("history");

    // retry() reopens the last turn: its question comes back, the old answer is put in the draft
    // for editing, and the answer number returns from 4 to 3.
    model.retry();
    EXPECT_TRUE(model.retrying());
    EXPECT_EQ(model.draft(), "Third.");
    EXPECT_EQ(model.question(), QString("What is hard?"));
    EXPECT_EQ(model.answerNumber(), 3);
    say("Third, better.");
    EXPECT_EQ(engine.last("chat_turn").value("turn"), 3);
    // The retry must be judged against the same conversation as the first try, so neither the
    // earlier third answer nor its reply may appear in the history.
    EXPECT_EQ(engine.last("chat_turn").value("history"), firstHistory);
    answerAttempt(engine, kInOrder, {}, {}, replying("Great.").json());
    EXPECT_EQ(model.turns().last().chosen, 0) << "a retried reply is not chosen by itself";
    EXPECT_TRUE(model.retrying());

    // Choosing ends the retry and makes that attempt the one the chat continues from: its reply is
    // the next question and its text goes into later histories.
    model.choose(1);
    EXPECT_FALSE(model.retrying());
    EXPECT_EQ(model.turns().last().chosen, 1);
    EXPECT_EQ(model.question(), QString("Great."));
    say("Fourth.");
    const QJsonArray lines = engine.last("chat_turn").value("history").toArray();
    // Index 5 is the third answer: the opener is 0, and each turn adds an answer and a reply, so
    // answers sit at 1, 3 and 5.
    EXPECT_EQ(lines.at(5).toObject().value("text"), "Third, better.");
}

TEST_F(ChatModelTest, OnlyACoachedAttemptCanBeChosenAndAFailedRetryDoesNotBlockTheNext) {
    model.start(chatScenario());
    answer("First.");
    model.retry();
    say("Again.");
    engine.answerLast("chat_turn", {{"ok", false}, {"error", "llm worker stopped"}});
    // Attempt 1 failed and has no reply to continue from, so this call changes nothing: attempt 0
    // stays chosen and the retry stays open.
    model.choose(1);
    EXPECT_EQ(model.turns().last().chosen, 0);
    EXPECT_TRUE(model.retrying());
    say("Once more.");
    // The failed attempt is kept in the turn beside the first and the new one, which makes three.
    EXPECT_EQ(model.turns().last().attempts.size(), 3);
}

TEST_F(ChatModelTest, SendAgainDropsTheFailedAttemptAndSendsItsTextAfresh) {
    model.start(chatScenario());
    say("First.");
    engine.answerLast("chat_turn", {{"ok", false}, {"error", "local model unavailable: none"}});
    model.resend();
    ASSERT_EQ(model.turns().size(), 1);
    // The failed attempt is replaced, not joined, by the new one. It was the only one in its turn,
    // yet the turn doesn't appear twice or vanish.
    EXPECT_EQ(model.turns().first().attempts.size(), 1);
    EXPECT_TRUE(model.busy());
    EXPECT_EQ(engine.count("chat_turn"), 2);
    answerAttempt(engine, kInOrder, {}, {}, Coach{}.json());

    model.retry();
    say("Retry.");
    engine.answerLast("chat_turn", {{"ok", false}, {"error", "llm worker stopped"}});
    model.resend();
    EXPECT_EQ(model.turns().size(), 1);
    EXPECT_EQ(model.turns().first().attempts.size(), 2) << "a failed retry comes back as a fresh attempt";
    EXPECT_EQ(model.turns().first().attempts.last().text, "Retry.");
    // Sending again must not end the retry: the learner still has to choose between the first
    // attempt and this one.
    EXPECT_TRUE(model.retrying());
}

TEST_F(ChatModelTest, TheSixthChosenAnswerClosesTheChatAndARetryOfItReplacesTheClosingLine) {
    model.start(chatScenario());
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(model.answerNumber(), i);
        answer(QString("Answer %1.").arg(i), replying(i == 6 ? "Goodbye." : "Next?"));
    }
    // The reply to the last of the six answers is a farewell, so it is offered as the closing line
    // and there is no question left to answer.
    EXPECT_EQ(model.closing(), QString("Goodbye."));
    EXPECT_FALSE(model.question());
    EXPECT_EQ(model.answerNumber(), 6);
    // Once the chat is closed, send() adds no seventh turn.
    say("Seventh.");
    EXPECT_EQ(model.turns().size(), 6);

    model.retry();
    // Retrying the sixth answer brings its question back even though the chat had closed. Choosing
    // the new attempt closes it again, with that attempt's reply as the closing line.
    EXPECT_EQ(model.question(), model.turns().last().question);
    say("Sixth again.");
    answerAttempt(engine, kInOrder, {}, {}, replying("Bye for now.").json());
    model.choose(1);
    EXPECT_EQ(model.closing(), QString("Bye for now."));
}

TEST_F(ChatModelTest, FinishSettlesTheLastTurn) {
    model.start(chatScenario());
    model.finish();
    EXPECT_EQ(model.phase(), ChatPhase::picking) << "no turns: back to the picker";

    model.start(chatScenario());
    say("Waiting.");
    model.finish();
    EXPECT_EQ(model.phase(), ChatPhase::summary);
    EXPECT_TRUE(model.turns().isEmpty()) << "an unanswered last question is dropped";

    model.start(chatScenario());
    answer("First.");
    model.retry();
    say("Retry.");
    // Finishing in the middle of a retry doesn't wait for it: the coached first attempt stands and
    // the retry state ends at once.
    model.finish();
    EXPECT_EQ(model.turns().first().chosen, 0);
    EXPECT_FALSE(model.retrying());
    // These replies belong to the chat still on show in the summary, so they are accepted, unlike
    // those of a chat that was left or restarted.
    answerAttempt(engine, kInOrder, {}, {}, Coach{}.json());
    EXPECT_EQ(model.turns().first().chosen, 1) << "a late coached retry becomes the chosen one";
    EXPECT_EQ(model.phase(), ChatPhase::summary);
}

TEST_F(ChatModelTest, RepliesOfAnEarlierChatAreDropped) {
    model.start(chatScenario());
    say("Old.");
    model.start(chatScenario("standup"));
    // The last requests sent are those of the first chat. Their replies arrive when the second has
    // no turns, and must neither create one nor put an issue in it.
    answerAttempt(engine, kInOrder, {chatIssue(0, 3, "Old", "New")}, {}, Coach{}.json());
    EXPECT_TRUE(model.turns().isEmpty());

    answer("First.");
    model.finish();
    model.backToPicker();
    // finish() sent this word scan. Going back to the picker ends that chat, so its late reply is
    // dropped as well.
    engine.answerLast("vocab_scan", {{"ok", true}, {"counts", QJsonObject{{"really", 4}}}});
    EXPECT_TRUE(model.leanWords().isEmpty());
}

TEST_F(ChatModelTest, TheFeedbackSwitchStartsLiveAndKeepsTheLearnersChoice) {
    EXPECT_TRUE(model.feedbackLive());
    model.setFeedbackLive(false);
    EXPECT_EQ(engine.settings.stored().value("chatFeedbackLive"), false);
    // A second Settings object reads the same file, which proves that the choice was written to
    // disk and not just held in memory.
    Settings again(engine.dir.filePath("settings.json"));
    EXPECT_FALSE(ChatModel(engine.client, again).feedbackLive());
}

TEST(ChatScores, GrammarAndScoreOfAnAttempt) {
    struct Row {
        int mistakes;
        int words;
        double grammar;
        Coach coach;
        std::optional<qint64> score;
    };
    const auto coach = [](qint64 n, qint64 c, qint64 k) {
        Coach out;
        out.natural = n;
        out.clear = c;
        out.complete = k;
        return out;
    };
    // Grammar starts at 10, loses 50 * mistakes / words, and never falls below 1. Answers under 20
    // words count as 20, so one mistake in 12 words costs 50 / 20 = 2.5 and gives 7.5. The score
    // weighs grammar 0.3, natural and clear 0.25 each and complete 0.2, times ten: 3 + 2 + 1.75 +
    // 1.8 = 8.55 gives 85.5, rounded to 86.
    const Row rows[] = {
        {0, 12, 10, coach(8, 7, 9), 86},
        {1, 12, 7.5, coach(8, 7, 9), 78},
        {2, 30, 10 - 50.0 * 2 / 30, coach(8, 7, 9), std::nullopt},
        {1, 40, 8.75, coach(8, 7, 9), std::nullopt},
        {4, 20, 1, coach(1, 1, 1), 10},
        {5, 10, 1, coach(1, 1, 1), 10},
    };
    for (const Row& row : rows) {
        ChatAttempt attempt;
        QStringList words;
        for (int i = 0; i < row.words; ++i) words.append("word");
        // Mixed runs of spaces, tabs and line breaks, also at both ends, must not add empty words
        // to the count.
        attempt.text = " " + words.join(" \n\t") + "\n";
        for (int i = 0; i < row.mistakes; ++i) attempt.issues.append(chatIssue(0, 4, "word", "Word"));
        // A logic issue is in every row and must not lower the grammar mark; only the grammar
        // mistakes added above it count.
        attempt.issues.append(chatIssue(0, 4, "word", "", "logic", "logic", "llm"));
        EXPECT_EQ(attempt.words(), row.words);
        EXPECT_DOUBLE_EQ(attempt.grammar(), row.grammar) << row.mistakes << " in " << row.words;
        // Grammar needs only the issues, but a score also needs the coach's three marks, so there
        // is none until coaching arrives.
        EXPECT_FALSE(attempt.score());
        attempt.coaching = row.coach.value();
        if (row.score) {
            EXPECT_EQ(attempt.score(), row.score) << row.mistakes << " in " << row.words;
        }
    }
}

namespace {

// A chat whose answers get these coachings; the answers are twelve words, `mistakes` of them
// flagged in the first answer.
class ChatSummaryTest : public ChatModelTest {
protected:
    static Coach scoring(qint64 natural, qint64 clear, qint64 complete) {
        Coach coach;
        coach.natural = natural;
        coach.clear = clear;
        coach.complete = complete;
        return coach;
    }
    void answers(const QList<Coach>& coaches) {
        for (const Coach& coach : coaches) answer("one two three four five six seven eight nine ten eleven twelve", coach);
    }
};

}  // namespace

TEST_F(ChatSummaryTest, AveragesOfFirstAndBestAttemptsAndTheRetriesThatImproved) {
    model.start(chatScenario());
    // Scores 86 (8/7/9), then 70 (6/6/5) and a retry at 82 (8/8/6), with no mistakes.
    answers({scoring(8, 7, 9), scoring(6, 6, 5)});
    // 6/6/5 without mistakes gives 3 + 1.5 + 1.5 + 1 = 7.0, so 70. The retry at 8/8/6 gives 3 + 2
    // + 2 + 1.2 = 8.2, so 82, and counts as improved because it beats that.
    ASSERT_EQ(model.turns().last().attempts.first().score(), 70);
    model.retry();
    answer("one two three four five six seven eight nine ten eleven twelve", scoring(8, 8, 6));
    model.choose(1);
    EXPECT_EQ(model.turns().last().attempts.last().score(), 82);
    // Two turns are scored although there are three attempts: a retry belongs to its turn and
    // doesn't add to the count that averages divide by.
    EXPECT_EQ(model.scored().size(), 2);
    EXPECT_EQ(model.firstScore(), 78) << "(86 + 70) / 2";
    EXPECT_EQ(model.bestScore(), 84) << "(86 + 82) / 2";
    EXPECT_EQ(model.retriedTurns().size(), 1);
    EXPECT_EQ(model.improvedRetries(), 1);
}

TEST(ChatScores, AveragesRoundHalvesAwayFromZero) {
    // Two turns scoring 71 and 72: coaching that gives each score with no mistakes.
    ScriptedEngine engine;
    ChatModel model(engine.client, engine.settings);
    model.start(chatScenario());
    // Sends one answer without issues, so grammar stays at 10 and adds its full 3 points; the
    // three marks alone decide the score that is returned.
    const auto give = [&](qint64 natural, qint64 clear, qint64 complete) {
        model.setDraft("Short answer.");
        model.send();
        Coach coach;
        coach.natural = natural;
        coach.clear = clear;
        coach.complete = complete;
        answerAttempt(engine, kInOrder, {}, {}, coach.json());
        return model.turns().last().attempts.last().score();
    };
    EXPECT_EQ(give(6, 6, 6), 72);  // 3 + 1.5 + 1.5 + 1.2
    EXPECT_EQ(give(6, 6, 5), 70);
    EXPECT_EQ(model.firstScore(), 71);
    EXPECT_EQ(give(6, 6, 6), 72);
    EXPECT_EQ(model.bestScore(), 71) << "(72 + 70 + 72) / 3 = 71.33";
}

TEST_F(ChatSummaryTest, AChatIsRecordedOnceFromThreeScoredTurns) {
    model.start(chatScenario());
    // Three scored turns are the least that makes a record. With two, finish() shows a summary but
    // leaves the records untouched and reports the chat as not counted.
    answers({scoring(5, 5, 5), scoring(5, 5, 5)});
    model.finish();
    EXPECT_TRUE(model.records().isEmpty()) << "two scored turns are not recorded";
    EXPECT_FALSE(model.counted());

    const auto chat = [&](const QList<Coach>& coaches) {
        model.start(chatScenario());
        answers(coaches);
        model.finish();
    };
    chat({scoring(6, 6, 2), scoring(6, 6, 2), scoring(6, 6, 2)});  // 3 + 1.5 + 1.5 + 0.4 = 6.4 → 64
    EXPECT_EQ(model.records().value("interview"), (ChatRecord{64, 64, 1}));
    EXPECT_TRUE(model.counted());
    chat({scoring(4, 4, 4), scoring(4, 4, 4), scoring(4, 4, 4)});  // 3 + 1 + 1 + 0.8 = 5.8 → 58
    // The second chat scored lower, so the best stays at 64, the last becomes 58 and the number of
    // chats rises to 2.
    EXPECT_EQ(model.records().value("interview"), (ChatRecord{64, 58, 2}));

    EXPECT_EQ(ChatRecord::load(engine.settings), model.records()) << "saved whole";
    // A new model on the same settings loads the same records, so they outlive the model that made
    // them.
    EXPECT_EQ(ChatModel(engine.client, engine.settings).records(), model.records());
}

TEST(ChatRecords, StoredRecordsAreReadStrictlyAndKeptUntilTheNextSave) {
    ScriptedEngine engine;
    const QJsonObject good{{"best", 80}, {"last", 60}, {"chats", 3}};
    struct Row {
        const char* name;
        QJsonObject stored;
        qsizetype count;
    };
    // One bad record rejects the whole set: in the second row the interview entry is valid, yet
    // nothing is loaded. Numbers must be whole and of number type, so neither 1.5 nor the text
    // "80" is accepted.
    const Row rows[] = {
        {"good", {{"interview", good}}, 1},
        {"a key missing", {{"interview", good}, {"standup", QJsonObject{{"best", 1}, {"last", 1}}}}, 0},
        {"a fraction", {{"interview", QJsonObject{{"best", 1.5}, {"last", 1}, {"chats", 1}}}}, 0},
        {"a text", {{"interview", QJsonObject{{"best", "80"}, {"last", 1}, {"chats", 1}}}}, 0},
        {"not an object", {{"interview", 3}}, 0},
    };
    for (const Row& row : rows) {
        engine.settings.setChatRecords(row.stored);
        EXPECT_EQ(ChatRecord::load(engine.settings).size(), row.count) << row.name;
        // Loading only reads. Stored data that can't be used is not cleared or rewritten.
        EXPECT_EQ(engine.settings.stored().value("chatRecords"), row.stored) << row.name << ": left as stored";
    }
    // Here the whole value is text instead of an object, which must load as no records, just like
    // a bad entry.
    engine.settings.setHotkey("chatRecords", QJsonValue("text"));
    EXPECT_TRUE(ChatRecord::load(engine.settings).isEmpty());
}

TEST_F(ChatSummaryTest, MistakesComeFromFirstAttemptsOnceEachAndGroupByCategory) {
    model.start(chatScenario());
    const Issue has = chatIssue(2, 5, "has", "have");
    const Issue hasAgain = chatIssue(4, 7, "HAS", "have");  // the same words in another case
    const Issue otherCategory = chatIssue(2, 5, "has", "have", "grammar", "verb_form");
    const Issue noSuggestion = chatIssue(0, 1, "I", QString());
    const Issue logic = chatIssue(0, 1, "I", "We", "logic", "logic", "llm");
    // Only the first of the three issues counts: the second has no replacement to practise and the
    // third is logic, not grammar.
    answer("I has a apple.", {}, {has, noSuggestion, logic});
    // The first issue repeats an earlier mistake apart from its case and is left out. The second
    // has the same words but another category, so it is kept as a mistake of its own.
    answer("Yes HAS it.", {}, {hasAgain, otherCategory});
    model.retry();
    answer("Yes, I have it.", {}, {});

    const QList<ChatModel::Mistake> mistakes = model.mistakes();
    ASSERT_EQ(mistakes.size(), 2) << "a fix made only in a retry still counts";
    EXPECT_EQ(mistakes[0].issue, has);
    EXPECT_EQ(mistakes[0].sentence, "I has a apple.");
    EXPECT_EQ(mistakes[1].issue, otherCategory);
    EXPECT_EQ(mistakes[1].sentence, "Yes HAS it.");
    const QList<ChatModel::CategoryMistakes> groups = model.categories();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].examples.size(), 1);
}

TEST_F(ChatSummaryTest, WithoutTheModelTheSummaryCountsWhatTheNotesShowedAndNamesTheChecksThatRan) {
    // The deep check succeeds here but says that no model took part. Its empty list therefore
    // covers the rules alone, and checked and aiChecked have to be kept apart.
    const QJsonObject noModel{{"ok", true}, {"issues", QJsonArray{}}, {"llm", "no model configured"}};
    const QJsonObject noTurn{{"ok", false}, {"error", "local model unavailable: no model configured"}};
    const Issue has = chatIssue(2, 5, "has", "have");
    const struct {
        const char* name;
        bool answered;  // the checks and the turn answer (the turn with a failure)
        QList<Issue> rules;
        qsizetype turns;
        qsizetype mistakes;
        QString line;  // what "What to work on" says without mistakes
    } cases[] = {
        {"two mistakes in the notes", true, {has, chatIssue(6, 7, "a", "an", "grammar", "article")}, 1, 2, {}},
        {"the rules found nothing", true, {}, 1, 0,
         "The spelling and grammar rules found no mistakes in your answers. The AI check was not available."},
        {"nothing answered: the turn goes", false, {}, 0, 0,
         "None of your answers was checked, so there are no mistakes to show."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.start(chatScenario());
        say("I has a apple.");
        if (c.answered) {
            engine.answerLast("check_fast", issuesReply(c.rules));
            engine.answerLast("check_deep", noModel);
            engine.answerLast("chat_turn", noTurn);
            const ChatAttempt& attempt = model.turns().first().attempts.first();
            EXPECT_TRUE(attempt.checked);
            EXPECT_FALSE(attempt.aiChecked);
        }
        model.finish();
        // A turn whose checks answered survives finish() even though its coaching failed, because
        // its notes are worth showing. The turn that got no reply at all is dropped.
        EXPECT_EQ(model.turns().size(), c.turns);
        EXPECT_EQ(model.mistakes().size(), c.mistakes);
        EXPECT_EQ(model.mistakesToAdd(), c.mistakes);
        EXPECT_TRUE(model.scored().isEmpty()) << "no reply, no score";
        if (c.mistakes == 0) {
            // The wording depends on what was checked, so that "no mistakes" is never claimed for
            // answers nobody looked at.
            EXPECT_EQ(model.noMistakesLine(), c.line);
        }
    }
}

TEST(ChatVerdicts, TheNoMistakeTextsNameTheChecksThatRan) {
    ChatAttempt attempt;
    attempt.checked = true;
    EXPECT_EQ(attempt.noIssuesNote(),
              "The spelling and grammar rules found no mistakes. The AI check was not available.");
    attempt.aiChecked = true;
    EXPECT_EQ(attempt.noIssuesNote(), "No grammar mistakes.");
}

TEST_F(ChatSummaryTest, AChatPartlyCheckedByTheModelSaysForHowManyAnswersItWasNot) {
    model.start(chatScenario());
    answer("First answer.");
    EXPECT_EQ(model.noMistakesLine(), "No grammar mistakes in your answers. Try a harder scenario, or longer answers.");
    say("Second answer.");
    engine.answerLast("check_fast", issuesReply({}));
    // Only the AI check fails for this answer; the rules check and the coaching still arrive. That
    // makes one answer of two without the AI check, the "1 of 2" in the line below.
    engine.answerLast("check_deep", {{"ok", false}, {"error", "llm worker stopped"}});
    engine.answerLast("chat_turn", Coach{}.json());
    EXPECT_EQ(model.noMistakesLine(), "No grammar mistakes in your answers, but the AI check was not available for 1 of 2.");
}

TEST_F(ChatSummaryTest, TheBestPolishedAnswerAndTheStrength) {
    model.start(chatScenario());
    EXPECT_FALSE(model.bestPolished());
    Coach low = scoring(5, 5, 5);
    low.better = "Low better.";
    low.praise = "Good start.";
    Coach high = scoring(9, 9, 9);
    high.better = "High better.";
    high.unchanged = true;  // not consulted here
    // A copy with the same marks and another text, so the expected result shows which of two equal
    // scores wins.
    Coach tie = high;
    tie.better = "Later tie.";
    // This one scores highest but sets no polished text of its own, so it must not win over an
    // answer that has one.
    Coach plain = scoring(10, 10, 10);
    answers({low, high, tie, plain});
    EXPECT_EQ(model.bestPolished(), QString("High better.")) << "the highest, the earliest on a tie";
    // Only the first coaching sets its praise, so the strength comes from there even though that
    // answer has the lowest score.
    EXPECT_EQ(model.strength(), QString("Good start."));
}

TEST_F(ChatSummaryTest, WordsLeanedOnAreThoseUsedMoreThanOnceMostFirst) {
    model.start(chatScenario());
    answer("First.");
    model.retry();
    answer("Really first.");
    model.choose(1);
    answer("Second.");
    model.finish();
    // The scan gets one text per turn, the chosen attempt's, joined by line breaks. "First." is
    // missing because the retry was chosen in its place.
    EXPECT_EQ(engine.last("vocab_scan").value("text"), "Really first.\nSecond.");
    EXPECT_FALSE(engine.last("vocab_scan").contains("final"));
    engine.answerLast("vocab_scan",
                      {{"ok", true}, {"counts", QJsonObject{{"really", 4}, {"very", 2}, {"just", 1}, {"so", "x"}}}});
    // "just" was used once, which isn't leaning on it, and the count of "so" is not a number. Both
    // are left out, and the bad value doesn't spoil the rest.
    EXPECT_EQ(model.leanWords(), (QList<ChatModel::LeanWord>{{"really", 4}, {"very", 2}}));
}

TEST_F(ChatSummaryTest, MistakesGoToPracticeOnceEachAndOnlyWhenWritten) {
    engine.settings.setSaveSentences(true);
    model.start(chatScenario());
    const Issue has = chatIssue(2, 5, "has", "have");
    const Issue an = chatIssue(8, 13, "apple", "an apple", "grammar", "article");
    // The sentence has 14 characters, so a range ending at 40 runs past it. The next two end
    // before they start or start below zero. None can be cut out of the text, yet all still count
    // as mistakes in the summary.
    const Issue pastEnd = chatIssue(10, 40, "x", "y", "grammar", "spelling");
    const Issue backwards = chatIssue(6, 4, "x", "y", "grammar", "word_order");
    const Issue negative = chatIssue(-2, 3, "x", "y", "grammar", "clarity");
    answer("I has a apple.", {}, {has, an, pastEnd, backwards, negative});
    model.finish();
    EXPECT_EQ(model.mistakes().size(), 5);
    EXPECT_EQ(model.mistakesToAdd(), 2) << "a range the sentence cannot hold is never sent";

    // The first is written, then the engine goes away.
    int written = 0;
    engine.client.setTransport([&](const QJsonObject& request, EngineClient::Completion completion) {
        engine.requests.append({request, completion});
        // Only feedback requests raise the counter. The first is left without a reply and counts
        // as written; the second is refused at once, inside the call that sent it, so the model
        // must cope with a completion that runs before sending returns.
        if (request.value("cmd") == "feedback" && ++written > 1) completion({{"ok", false}, {"error", "engine not running"}});
    });
    model.addMistakesToPractice();
    EXPECT_FALSE(model.addedToPractice()) << "one of them was not written";
    EXPECT_EQ(model.mistakesToAdd(), 1);

    // Sets the counter far enough below 1 that the next feedback isn't refused.
    written = -10;
    model.addMistakesToPractice();
    EXPECT_TRUE(model.addedToPractice());
    EXPECT_EQ(model.mistakesToAdd(), 0);
    QStringList sent;
    for (qsizetype i : engine.indexesOf("feedback"))
        sent.append(engine.requests[i].fields.value("feedback").toObject().value("original").toString());
    EXPECT_EQ(sent, (QStringList{"has", "apple", "apple"})) << "the refused one is sent again, the written one not";
    const QJsonObject last = engine.last("feedback");
    EXPECT_EQ(last.value("app"), "app.quillmore.Quillmore");
    // The context is cut at the issue's range of 8 to 13: the first 8 characters go before it, and
    // from 13 on only the full stop is left after it.
    EXPECT_EQ(last.value("feedback").toObject(), (QJsonObject{{"category", "article"},
                                                              {"kind", "grammar"},
                                                              {"source", "rules"},
                                                              {"original", "apple"},
                                                              {"replacement", "an apple"},
                                                              {"message", "Check this."},
                                                              {"outcome", "accepted"},
                                                              {"before", "I has a "},
                                                              {"after", "."}}));
}

TEST_F(ChatSummaryTest, WithoutSentencesSavedTheFeedbackCarriesNoContextAndNoMistakesStillCountsAsAdded) {
    engine.settings.setSaveSentences(false);
    model.start(chatScenario());
    answer("I has it.", {}, {chatIssue(2, 5, "has", "have")});
    model.finish();
    model.addMistakesToPractice();
    // The sentence is the learner's own text, so it goes along only while saving sentences is
    // switched on.
    EXPECT_FALSE(engine.last("feedback").value("feedback").toObject().contains("before"));

    model.start(chatScenario());
    answer("Fine.");
    model.finish();
    model.addMistakesToPractice();
    // With nothing to send there is nothing that could fail, so the step counts as done at once.
    EXPECT_TRUE(model.addedToPractice());
}

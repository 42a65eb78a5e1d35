// Role-play chat: the scenarios, reading a turn, the prompts and grammar of a turn, and reading
// and repairing the model's coaching answer.
#include "learning/chat.h"

#include <gtest/gtest.h>

namespace quillmore_engine::chat {
namespace {

using nlohmann::json;

// Sends the keys the way a request line arrives: dumped to text and decoded again before Turn
// reads them, so wrong types and escapes take the real path. The JSON is taken by value because id
// and cmd are added to it. The Result is handed back unopened, which lets one helper serve both
// refused and accepted turns.
Result<Turn> turn_of(json keys) {
    keys["id"] = 5;
    keys["cmd"] = "chat_turn";
    auto request = protocol::decode_request(keys.dump());
    EXPECT_TRUE(request.ok()) << keys.dump();
    return Turn::from_request(*request);
}

// Opens the Result at once, so it fits only answers that Turn accepts; go through turn_of to look
// at an error.
Turn interview(const std::string& answer) { return turn_of({{"scenario", "interview"}, {"answer", answer}}).value(); }

TEST(ChatScenarios, FiveInTheirOrder) {
    const json list = scenarios_json();
    ASSERT_EQ(list.size(), 5u);
    std::vector<std::string> ids;
    for (const json& s : list) ids.push_back(s["id"]);
    EXPECT_EQ(ids, (std::vector<std::string>{"interview", "standup", "small_talk", "client", "free"}));
    // Compared as parsed JSON, so the order of the keys does not matter, but an extra key fails
    // the test: the sample texts of a scenario stay out of the list.
    EXPECT_EQ(list[0], json::parse(R"({"hint":"Tell real stories: the situation, what you did and the result.",
        "id":"interview","opener":"Thanks for joining today. To start, could you tell me a little about yourself and what you do now?",
        "role":"Interviewer","title":"Job interview","tone":"neutral"})"));
    for (const json& s : list) {
        // Each listed id must also be found by the lookup, or the list would offer a scenario that
        // a turn then refuses as unknown.
        const Scenario* row = scenario(s["id"].get<std::string>());
        ASSERT_NE(row, nullptr);
        // The model gets this text as a sample answer through shots(), so it has to be a JSON
        // object itself.
        EXPECT_TRUE(json::parse(row->shot_output).is_object()) << row->id;
    }
    // Ids match by exact case.
    EXPECT_EQ(scenario("Interview"), nullptr);
}

TEST(ChatTurn, ReadingTheRequest) {
    struct Case {
        json keys;
        std::string error;
    };
    // A missing or non-string scenario reads as the empty id, and the id is escaped when quoted in
    // the message. The 600 limit is counted before inner white space is collapsed: 300 letters,
    // 301 spaces and a "b" are 602 characters and are refused, although they would shrink to 302.
    // History may be left out, but a null or a single object in its place is an error.
    const Case cases[] = {
        {{{"answer", "Hi"}}, "unknown scenario \"\""},
        {{{"scenario", "Interview"}}, "unknown scenario \"Interview\""},
        {{{"scenario", "a\"b\\c\n"}}, "unknown scenario \"a\\\"b\\\\c\\n\""},
        {{{"scenario", 3}}, "unknown scenario \"\""},
        {{{"scenario", "free"}, {"answer", "  " + std::string(601, 'a') + "  "}}, "Keep an answer under 600 characters."},
        {{{"scenario", "free"}, {"answer", std::string(300, 'a') + std::string(301, ' ') + "b"}},
         "Keep an answer under 600 characters."},
        {{{"scenario", "free"}, {"history", nullptr}}, "bad history: invalid type: null, expected a sequence"},
        {{{"scenario", "free"}, {"history", {{"role", "ai"}}}}, "bad history: invalid type: map, expected a sequence"},
        {{{"scenario", "free"}, {"history", json::array({{{"role", "ai"}}})}}, "bad history: missing field `text`"},
    };
    for (const Case& c : cases) {
        auto turn = turn_of(c.keys);
        ASSERT_FALSE(turn.ok()) << c.keys.dump();
        // Compares the start only, which leaves room for further detail after the reason; the
        // whole message is printed when a case fails.
        EXPECT_EQ(turn.error().message.substr(0, c.error.size()), c.error) << turn.error().message;
    }
    // The ends are trimmed before counting: 602 characters come in, 600 remain, and that is still
    // allowed.
    auto six_hundred = turn_of({{"scenario", "free"}, {"answer", " " + std::string(600, 'a') + " "}});
    ASSERT_TRUE(six_hundred.ok());
    EXPECT_EQ(six_hundred->answer.size(), 600u);
    // Any run of white space inside the answer, line breaks included, becomes one space.
    EXPECT_EQ(turn_of({{"scenario", "free"}, {"answer", "a \n  b"}})->answer, "a b");
    EXPECT_TRUE(turn_of({{"scenario", "free"}, {"history", json::array()}})->history.empty());
}

TEST(ChatTurn, TurnsLevelsAndLanguages) {
    struct Case {
        json turn;
        json turns;
        std::uint64_t expected_turn;
        std::uint64_t expected_turns;
    };
    // A count that is not a non-negative whole number (-3, 2.5, "6") falls back to 6 turns, while
    // a number out of range is clamped: 0 becomes 1 and 25 becomes 20. The turn defaults to 1 and
    // is held between 1 and the number of turns, so turn 9 of the default 6 reads as 6.
    const Case cases[] = {
        {nullptr, 0, 1, 1},        {nullptr, 25, 1, 20},     {nullptr, -3, 1, 6},     {nullptr, 2.5, 1, 6},
        {nullptr, "6", 1, 6},      {0, nullptr, 1, 6},       {9, nullptr, 6, 6},      {3, 4, 3, 4},
        {"2", 4, 1, 4},            {-1, 4, 1, 4},
    };
    for (const Case& c : cases) {
        json keys = {{"scenario", "standup"}};
        // Null in the table means that the key is left out of the request, not that a JSON null is
        // sent.
        if (!c.turn.is_null()) keys["turn"] = c.turn;
        if (!c.turns.is_null()) keys["turns"] = c.turns;
        Turn t = turn_of(keys).value();
        EXPECT_EQ(t.turn, c.expected_turn) << keys.dump();
        EXPECT_EQ(t.turns, c.expected_turns) << keys.dump();
    }
    // The level is trimmed and the native language is cut to 40 characters instead of being
    // refused.
    Turn t = turn_of({{"scenario", "free"}, {"level", "  B2 "}, {"native_language", std::string(50, 'x')}}).value();
    EXPECT_EQ(t.level, "B2");
    EXPECT_EQ(t.native_language, std::string(40, 'x'));
    // A level of blanks counts as no level at all.
    EXPECT_EQ(turn_of({{"scenario", "free"}, {"level", "   "}})->level, std::nullopt);
}

TEST(ChatPrompts, SystemPromptShotsAndGrammarOnce) {
    Turn t = turn_of({{"scenario", "client"}, {"answer", "We are late, sorry."}, {"turns", 4}, {"level", "B1"}}).value();
    // The whole text is pinned, so a change of wording must be made here as well. The missing
    // native language shows as "unknown". The prompt lists the fields in the order the grammar
    // below forces; change both together, or the model is told one order and held to another.
    EXPECT_EQ(t.system_prompt(),
              "You help an English learner (level: B1; native language: unknown) practise speaking in a role-play. "
              "You play a polite but frustrated client whose delivery from the learner's team is late. The learner "
              "should sound formal.\n"
              "After the learner's LAST ANSWER, answer with JSON with these fields, in this order:\n"
              "- \"better\": the LAST ANSWER the way a fluent speaker would say it in this situation. Fix every mistake "
              "and make it natural, but keep the learner's meaning, facts and roughly their length. Do not invent new "
              "facts. If the answer is already natural, copy it.\n"
              "- \"natural\": 1 to 10, how natural and fluent the answer sounds.\n"
              "- \"clear\": 1 to 10, how clearly it answers the question.\n"
              "- \"complete\": 1 to 10, whether it gives what a good answer needs here: a short apology, the reason, a "
              "clear next step and a date.\n"
              "- \"tip\": one short sentence: the most useful way to make the answer stronger (content, structure or "
              "word choice; grammar fixes are shown separately). Empty when there is nothing to add.\n"
              "- \"praise\": one short sentence about something the learner did well, or empty.\n"
              "- \"reply\": your next line as the Client: 1 to 3 short sentences that react to what the learner said "
              "and ask one follow-up question. Stay in the role and never mention mistakes or English.\n"
              "Answer with JSON only.");
    const llm::Shots shots = t.shots();
    ASSERT_EQ(shots.size(), 1u);
    // The sample question has the same layout as a real user prompt, so the model sees one format
    // throughout.
    EXPECT_EQ(shots[0].first, "CONVERSATION:\nClient: When can I expect it?\nLAST ANSWER: Sorry for this. We had problem "
                              "with the server. I think maybe next week it will be ready.\nTURN: 1 of 4");
    EXPECT_EQ(json::parse(shots[0].second)["natural"], 5);
    // The limit is 200 plus twice the length of the answer: "We are late, sorry." has 19
    // characters, which gives 238. The same number must appear in the grammar as ch{1,238}.
    EXPECT_EQ(t.better_limit(), 238u);
    // "better" and "reply" need at least one character, while "tip" and "praise" may be empty.
    // Scores can only be 1 to 10. White space is bounded to one space, or a line break with up to
    // eight blanks, so the model cannot fill its output with it.
    EXPECT_EQ(t.grammar(),
              R"(root ::= "{" ws "\"better\"" ws ":" ws "\"" ch{1,238} "\"" ws "," ws "\"natural\"" ws ":" ws score ws "," ws "\"clear\"" ws ":" ws score ws "," ws "\"complete\"" ws ":" ws score ws "," ws "\"tip\"" ws ":" ws "\"" ch{0,220} "\"" ws "," ws "\"praise\"" ws ":" ws "\"" ch{0,180} "\"" ws "," ws "\"reply\"" ws ":" ws "\"" ch{1,360} "\"" ws "}")"
              "\n"
              R"(score ::= [1-9] | "10")"
              "\n"
              R"(ch    ::= [^"\\\x7F\x00-\x1F] | "\\" ( ["\\/bfnrt] | "u" [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] ))"
              "\n"
              R"(ws    ::= | " " | "\n" [ \t]{0,8})"
              "\n");
    // The same sum at other lengths: 100 gives 400, 400 gives 1000 and 1 gives 202.
    EXPECT_EQ(interview(std::string(100, 'a')).better_limit(), 400u);
    EXPECT_EQ(interview(std::string(400, 'a')).better_limit(), 1000u);
    EXPECT_EQ(interview("a").better_limit(), 202u);
}

TEST(ChatPrompts, TheUserPromptTakesTheLastSixLines) {
    json history = json::array();
    // Ten lines, of which the prompt below shows only 4 to 9. Even numbers are the role-play
    // partner, odd ones the learner.
    for (int i = 0; i < 10; ++i) {
        history.push_back({{"role", i % 2 == 0 ? "ai" : "me"}, {"text", "line " + std::to_string(i)}});
    }
    // Only the exact role "ai" is the partner; "AI" is still printed as the learner.
    history[9]["role"] = "AI";
    // White space is collapsed before the line is cut at 400 characters, so 300 x, one space and
    // 99 y remain.
    history[8]["text"] = std::string(300, 'x') + "  \n " + std::string(300, 'y');
    Turn t = turn_of({{"scenario", "standup"}, {"answer", "Done."}, {"history", history}, {"turn", 2}, {"turns", 3}}).value();
    const std::string cut = std::string(300, 'x') + " " + std::string(99, 'y');
    EXPECT_EQ(t.user_prompt(), "CONVERSATION:\nTeam lead: line 4\nLearner: line 5\nTeam lead: line 6\nLearner: line 7\n"
                               "Team lead: " + cut + "\nLearner: line 9\nLAST ANSWER: Done.\nTURN: 2 of 3");
    // On the final turn, here 1 of 1, the prompt gains the instruction to close the conversation.
    // Turn 2 of 3 above does not get it. An empty history leaves just the heading.
    Turn last = turn_of({{"scenario", "standup"}, {"answer", "Done."}, {"turn", 1}, {"turns", 1}}).value();
    EXPECT_EQ(last.user_prompt(),
              "CONVERSATION:\nLAST ANSWER: Done.\nTURN: 1 of 1\nThis was the last answer: in \"reply\", react to it, "
              "thank the learner and close the conversation as the Team lead without asking a new question.");
}

// A model answer with good defaults, so that a test changes only the field it is about. Clear is 0
// and complete is 200 on purpose: every answer built here also needs its scores brought into
// range.
std::string output(const std::string& better, const std::string& reply, const std::string& tip = "Name the bug you fixed.",
                   const std::string& praise = "Clear example.", int natural = 7) {
    return json{{"better", better}, {"natural", natural}, {"clear", 0}, {"complete", 200},
                {"tip", tip},       {"praise", praise},   {"reply", reply}}
        .dump();
}

TEST(ChatParse, RepairsTheReply) {
    const Turn t = interview("I fixed many bugs in my last job.");
    struct Case {
        std::string reply;
        std::string repaired;  // "" for the no-reply error
    };
    const std::string long_sentence(300, 'w');
    // A leading speaker name, the scenario's role or a general one, is removed, and so are the
    // quotes around the reply. After "AI:" just one word is left, which is too little for a reply.
    // The "Nice work." text has 358 characters, close to the grammar's 360, and no sentence end at
    // its close, so it counts as cut off.
    const Case cases[] = {
        {"Interviewer: \u201CThat sounds great. What did you learn?\u201D", "That sounds great. What did you learn?"},
        {"Assistant:   \"Tell me more, please.\"", "Tell me more, please."},
        {"AI: Sure.", ""},
        {"Good.  What   next?", "Good. What next?"},
        {"Nice work. " + std::string(345, 'a') + " b", "Nice work."},  // cut off at 360: the last sentence goes
        {std::string(345, 'a') + " and more words", ""},  // no sentence end before the limit
    };
    for (const Case& c : cases) {
        // The better version equals the learner's answer, so only the reply decides the outcome.
        auto coaching = parse(output("I fixed many bugs in my last job.", c.reply), t);
        if (c.repaired.empty()) {
            ASSERT_FALSE(coaching.ok()) << c.reply;
            EXPECT_EQ(coaching.error().message, "The model didn't reply. Send the answer again.");
        } else {
            ASSERT_TRUE(coaching.ok()) << coaching.error().message;
            EXPECT_EQ(coaching->reply, c.repaired);
        }
    }
}

TEST(ChatParse, DropsABetterVersionThatDoesNotHold) {
    struct Case {
        std::string answer;
        std::string better;
        std::string kept;
        bool unchanged;
    };
    // "Here is" marks a preamble unless the learner's own answer starts that way. One word is too
    // little for a four-word answer but fine for a two-word one. Of think, strength, solving,
    // problems and quickly, "My strength is teamwork." keeps one in five and is dropped; "solving
    // hard tasks" keeps two, 0.4, and stays. Case and end marks do not count as a change.
    const Case cases[] = {
        {"I went home early", "Here is a better version: I went home.", "", false},
        {"Here is my plan", "Here is my plan.", "Here is my plan.", true},
        {"I went home early", "Home.", "", false},
        {"Went home", "Home.", "Home.", false},
        {"I think my strength is solving problems quickly", "My strength is teamwork.", "", false},
        {"I think my strength is solving problems quickly", "My strength is solving hard tasks.",
         "My strength is solving hard tasks.", false},
        {"i fixed the BUGS", "I fixed the bugs!", "I fixed the bugs!", true},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        // A dropped version leaves an empty string and does not fail the turn, so the reply still
        // reaches the learner and value() holds for each case.
        auto coaching = parse(output(c.better, "Tell me more."), interview(c.answer)).value();
        // googletest allows one stderr capture at a time, so it must be ended before the next pass
        // starts another.
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(coaching.better, c.kept) << c.better;
        EXPECT_EQ(coaching.unchanged, c.unchanged) << c.better;
        // Something is logged exactly when a version was dropped.
        EXPECT_EQ(log.empty(), !c.kept.empty() || c.better.empty()) << log;
    }
    ::testing::internal::CaptureStderr();
    (void)parse(output("Here is a better version: I went home.", "Tell me more."), interview("I went home early"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[chat] dropped the stronger version (preamble)\n")
        << "the learner's words are never logged";
}

TEST(ChatParse, TipsPraiseScoresAndUnreadableAnswers) {
    const Turn t = interview("I fixed bugs.");
    // A tip or praise that says too little is blanked without failing the answer.
    Coaching c = parse(output("I fixed bugs.", "Tell me more.", "Be specific.", "Good."), t).value();
    EXPECT_EQ(c.tip, "");
    EXPECT_EQ(c.praise, "");
    EXPECT_EQ(c.natural, 7);
    // The helper sent 0 and 200; they are clamped to the nearest end of the scale.
    EXPECT_EQ(c.clear, 1);
    EXPECT_EQ(c.complete, 10);
    c = parse(output("I fixed bugs.", "Tell me more.", "Say which bug it was.", "Good start."), t).value();
    EXPECT_EQ(c.tip, "Say which bug it was.");
    EXPECT_EQ(c.praise, "Good start.");
    // Tip and praise may be missing altogether.
    EXPECT_TRUE(parse(R"({"better":"b","natural":1,"clear":1,"complete":1,"reply":"Tell me more."})", t).ok());

    const std::string text = output("I fixed bugs.", "Tell me more.") + " x";
    auto trailing = parse(text, t);
    ASSERT_FALSE(trailing.ok());
    // Only the start is compared, because the column depends on the length of the text before it.
    EXPECT_EQ(trailing.error().message.rfind("bad chat JSON (trailing characters at line 1 column ", 0), 0u);
    EXPECT_EQ(trailing.error().message.find("I fixed bugs."), std::string::npos) << "the answer is never quoted";
    // 200 was clamped above, but 256, one more than a byte can hold, makes the whole answer
    // unreadable.
    EXPECT_EQ(parse(R"({"better":"b","natural":256,"clear":1,"complete":1,"reply":"r r"})", t).error().message.rfind("bad chat JSON (", 0), 0u);
    // The better version may be dropped later, but the field itself has to be there.
    EXPECT_EQ(parse(R"({"natural":1,"clear":1,"complete":1,"reply":"r r"})", t).error().message.rfind("bad chat JSON (missing field `better`", 0), 0u);
}

TEST(ChatText, WholeSentencesNormAndKeptShare) {
    // The number is not the longest result allowed but the length from which a text counts as cut
    // off. Ten characters against 360 come back as they are, even without a sentence end.
    EXPECT_EQ(whole_sentences("Short text", 360), "Short text");
    EXPECT_EQ(whole_sentences("One. Two! Three", 10), "One. Two!");
    // A closing quote or bracket belongs to its sentence, so the result can be longer than the
    // number given: 13 characters here against 10.
    EXPECT_EQ(whole_sentences("He said \u201CGo.\u201D Then", 10), "He said \u201CGo.\u201D");
    // A full stop directly before a letter ends nothing, so no whole sentence is left.
    EXPECT_EQ(whole_sentences("a.b.c", 4), "");
    EXPECT_EQ(whole_sentences("(Fine.) rest", 5), "(Fine.)");
    EXPECT_EQ(norm("  It\u2019s   FINE, isn't it?! "), "its fine isn't it");
    // Small words such as "i", "my" and "is" do not count. That leaves two words here, too few to
    // judge, so there is no share at all.
    EXPECT_EQ(kept_share("i think my strength is", "my strength"), std::nullopt);
    // Two of five words are found again: 2 / 5 = 0.4.
    EXPECT_EQ(kept_share("think strength solving problems quickly", "strength solving"), 0.4);
    // Repeated words count each time, which is how three words are reached here.
    EXPECT_EQ(kept_share("very very very", "very"), 1.0);
}

}  // namespace
}  // namespace quillmore_engine::chat

// The rewrite command: styles, the passage's preparation, the prompt parts, the answer checks as
// a table of answers, the facts a rewrite must keep, and the replies.
#include "assist/rewrite.h"

#include "generation_capture.h"
#include "protocol/protocol.h"

#include <gtest/gtest.h>

namespace quillmore_engine::rewrite {

// Beside Keep, so that test failures print facts readably.
void PrintTo(const Keep& keep, std::ostream* out) {
    *out << keep.text << " (";
    for (const auto& alternative : keep.alternatives) *out << alternative << ";";
    *out << ")";
}

namespace {

using nlohmann::json;

TEST(RewriteStyle, ParsesNamesAndQuotesUnknownOnes) {
    const std::pair<std::optional<std::string_view>, Style> known[] = {
        {std::nullopt, Style::Natural}, {"", Style::Natural},        {"  ", Style::Natural},
        {"natural", Style::Natural},    {"FORMAL", Style::Formal},   {" Friendly\n", Style::Friendly},
        {"shorter", Style::Shorter},    {" SHORT ", Style::Shorter},
    };
    for (const auto& [name, style] : known) {
        auto parsed = Style::parse(name);
        ASSERT_TRUE(parsed.ok()) << name.value_or("(absent)");
        EXPECT_EQ(*parsed, style);
    }
    const std::pair<std::string_view, std::string> unknown[] = {
        {"Casual ", "unknown style \"casual\" (natural, formal, friendly, shorter)"},
        {"a\"b\\c\td", "unknown style \"a\\\"b\\\\c\\td\" (natural, formal, friendly, shorter)"},
        {"x\x01", "unknown style \"x\\u{1}\" (natural, formal, friendly, shorter)"},
    };
    for (const auto& [name, message] : unknown) {
        auto parsed = Style::parse(name);
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error().message, message);
    }
    EXPECT_EQ(Style(Style::Shorter).name(), "shorter");
}

TEST(RewritePrepare, RefusesAndKeepsTheLayout) {
    const std::pair<std::string, std::string> refused[] = {
        {"  \n\t ", "Select some text to rewrite first."},
        {"123 456", "There are no words to rewrite."},
        {std::string(2501, 'a'),
         "That's 2501 characters, too long to rewrite at once. Select up to 2500 characters (a few paragraphs) and try "
         "again."},
    };
    for (const auto& [text, message] : refused) {
        auto input = prepare(text);
        ASSERT_FALSE(input.ok());
        EXPECT_EQ(input.error().message, message);
    }
    EXPECT_TRUE(prepare("  " + std::string(2500, 'a') + "\n\n").ok());
    std::string accented;
    for (int i = 0; i < 2500; ++i) accented += "\u00e9";
    EXPECT_TRUE(prepare(accented).ok());

    auto input = prepare("  Hello\r\nworld\r\n");
    ASSERT_TRUE(input.ok());
    EXPECT_EQ(input->leading, "  ");
    EXPECT_EQ(input->body, "Hello\nworld");
    EXPECT_EQ(input->trailing, "\r\n");
    EXPECT_EQ(input->newline, "\r\n");
    EXPECT_EQ(prepare("a\rb")->newline, "\r");
    EXPECT_EQ(prepare("a\rb")->body, "a\nb");
    EXPECT_EQ(prepare("a\nb")->newline, "\n");
}

TEST(RewriteBudget, GrammarLimitAndTokens) {
    const std::string hundred(100, 'a');
    const std::string most(2500, 'a');
    struct Case {
        Style style;
        const std::string* body;
        std::size_t budget;
        unsigned tokens;
    };
    const Case cases[] = {
        {Style::Natural, &hundred, 190, 108}, {Style::Formal, &hundred, 280, 144},
        {Style::Friendly, &hundred, 210, 116}, {Style::Shorter, &hundred, 100, 72},
        {Style::Formal, &most, 5080, 2000},    {Style::Natural, &most, 3790, 1548},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(budget(c.style, c.body->size()), c.budget) << c.style.name();
        EXPECT_EQ(max_tokens(c.style, *c.body), c.tokens) << c.style.name();
    }
    EXPECT_EQ(grammar(Style::Natural, hundred),
              "root ::= \"{\" ws \"\\\"text\\\"\" ws \":\" ws \"\\\"\" char{1,190} \"\\\"\" ws \"}\"\n"
              "char ::= [^\"\\\\\\x7F\\x00-\\x1F] | \"\\\\\" ( [\"\\\\/bfnrt] | \"u\" [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] "
              "[0-9a-fA-F] )\n"
              "ws   ::= | \" \"\n");
}

TEST(RewritePrompt, SystemPromptShotsAndToneLine) {
    const std::string prompt = system_prompt(Style::Shorter, std::string(""), std::nullopt);
    EXPECT_EQ(prompt.substr(0, prompt.find('\n')),
              "You rewrite text for an English learner (level: intermediate; native language: unknown). Rewrite TEXT "
              "in this style:");
    EXPECT_NE(prompt.find("\nSHORTER: make it clearly shorter and more direct, about half to two thirds of the "
                          "length. Remove filler, repetition and needless words, but keep every fact, request, name, "
                          "number and date.\nRules:\n"),
              std::string::npos);
    EXPECT_EQ(std::count(prompt.begin(), prompt.end(), '\n'), 9);
    EXPECT_EQ(prompt.substr(prompt.rfind('\n') + 1),
              "Answer with JSON only: {\"text\": \"the rewritten text\"}. No explanation, no \"Here is\", no quotation "
              "marks around the text.");
    EXPECT_NE(system_prompt(Style::Natural, std::string("B1"), std::string("Polish")).find("(level: B1; native language: Polish)"),
              std::string::npos);

    const auto pairs = shots(Style::Friendly);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first.rfind("TEXT:\nI want to ask you about the report. I didn't received it yet", 0), 0u);
    EXPECT_NE(pairs[0].first.find("with client.\n\nCan you send it please?"), std::string::npos);
    EXPECT_EQ(pairs[0].second,
              "{\"text\":\"Just checking in about the report. I haven't got it yet, and I'll need it by Friday for the "
              "client meeting.\\n\\nCould you send it over? If it's not ready, no worries, just let me know when you'll "
              "have it.\"}");
    EXPECT_EQ(pairs[1].second,
              "{\"text\":\"Never mind what I wrote before, just a quick yes or no: can you come to the office on "
              "Monday?\"}");

    EXPECT_EQ(user_message_in_tone(Style::Natural, "Hi", std::string("formal")),
              "TONE: The text is formal writing, such as an email to a client or a document: it should avoid slang, "
              "chat abbreviations and overly casual words. Keep this tone, but still fix grammar mistakes.\nTEXT:\nHi");
    EXPECT_EQ(user_message_in_tone(Style::Friendly, "Hi", std::string("formal")), "TEXT:\nHi");
    EXPECT_EQ(user_message_in_tone(Style::Shorter, "Hi", std::string("   ")), "TEXT:\nHi");
    EXPECT_EQ(user_message_in_tone(Style::Shorter, "Hi", std::nullopt), "TEXT:\nHi");
    EXPECT_EQ(user_message_in_tone(Style::Shorter, "Hi", std::string("business")),
              "TONE: The text is everyday writing, such as an email or a note: a neutral tone, neither slangy nor "
              "stiff. Keep this tone, but still fix grammar mistakes.\nTEXT:\nHi");
}

// A passage of exactly n characters.
std::string chars(std::size_t n) {
    std::string text = "We need the report by Friday, please send it soon";
    while (text.size() < n) text += " and more";
    return text.substr(0, n);
}

std::string answer(std::string_view text) { return json{{"text", text}}.dump(); }

TEST(RewriteAnswerChecks, TableOfAnswers) {
    const std::string malformed = "The model's answer was cut off or malformed. Try again or pick another style.";
    const std::string empty = "The model returned an empty rewrite. Try again or pick another style.";
    const std::string comments = "The model added its own comments instead of only rewriting. Try again or pick another style.";
    const std::string too_long = "The rewrite came out much longer than your text, so it was dropped. Try another style.";
    const std::string already_short = "This text is already about as short as it gets.";
    const std::string too_short =
        "The rewrite left out too much of your text, so it was dropped. Try again or another style.";
    const std::string paragraphs_changed =
        "The rewrite changed your paragraphs, so it was dropped. Try again or another style.";
    const std::string list_changed = "The rewrite changed your list, so it was dropped. Try again or another style.";

    struct Case {
        const char* name;
        Style style;
        std::string passage;
        std::string answer;
        std::string outcome;  // the rewritten text, "=" for unchanged, or the error message
    };
    const Case cases[] = {
        {"a plain rewrite", Style::Natural, "I has a cat.", answer("I have a cat."), "I have a cat."},
        {"the array form", Style::Natural, "I has a cat.", R"(  ["I have a cat."]  )", "I have a cat."},
        {"other members are skipped", Style::Natural, "I has a cat.", R"({"note":1,"text":"I have a cat."})",
         "I have a cat."},
        {"cut off", Style::Natural, "I has a cat.", R"({"text":"I have a)", malformed},
        {"two texts", Style::Natural, "I has a cat.", R"({"text":"a","text":"b"})", malformed},
        {"no text", Style::Natural, "I has a cat.", R"({"words":"I have a cat."})", malformed},
        {"something after", Style::Natural, "I has a cat.", answer("I have a cat.") + " ok", malformed},
        {"not a string", Style::Natural, "I has a cat.", R"({"text":5})", malformed},
        {"an echo of TEXT:", Style::Natural, "I has a cat.", answer("TEXT: I have a cat."), "I have a cat."},
        {"straight quotes come off", Style::Natural, "I has a cat.", answer("\"I have a cat.\""), "I have a cat."},
        {"unless the passage has them", Style::Natural, "\"I has a cat.\"", answer("\"I have a cat.\""),
         "\"I have a cat.\""},
        {"or the text holds the mark inside", Style::Natural, "She said hi.", answer("\"She said \"hi\" to me.\""),
         "\"She said \"hi\" to me.\""},
        {"curly quotes come off", Style::Natural, "I has a cat.", answer("\u201CI have a cat.\u201D"), "I have a cat."},
        {"guillemets come off", Style::Natural, "I has a cat.", answer("\u00ABI have a cat.\u00BB"), "I have a cat."},
        {"single quotes come off", Style::Natural, "I has a cat.", answer("'I have a cat.'"), "I have a cat."},
        {"only two quotes", Style::Natural, "I has a cat.", answer("\"\""), empty},
        {"blank", Style::Natural, "I has a cat.", answer("  "), empty},
        {"a comment", Style::Natural, "I has a cat.", answer("Sure, here you go: I have a cat."), comments},
        {"markers are plain prefixes", Style::Natural, "I has a cat.", answer("Surely I have a cat."), comments},
        {"unless the passage begins so", Style::Natural, "sure I has a cat.", answer("Sure, I have a cat."),
         "Sure, I have a cat."},
        {"a refusal", Style::Natural, "I has a cat.", answer("I'm sorry, I can't."), comments},
        {"only spacing changed", Style::Natural, "I has\na cat.", answer("I has a  cat."), "="},
        {"spacing and paragraphs", Style::Formal, "One.\n\nTwo.\n\nThree.", answer("One. Two. Three."), "="},
        {"190 of 100 pass", Style::Natural, chars(100), answer(chars(190)), chars(190)},
        {"191 of 100 are too long", Style::Natural, chars(100), answer(chars(191)), too_long},
        {"40 of 100 pass", Style::Natural, chars(100), answer(chars(40)), chars(40)},
        {"39 of 100 are too little", Style::Natural, chars(100), answer(chars(39)), too_short},
        {"shorter: as long is not shorter", Style::Shorter, chars(100), answer(chars(99) + "!"), already_short},
        {"shorter: 20 of 100 pass", Style::Shorter, chars(100), answer(chars(20)), chars(20)},
        {"shorter: 19 of 100 are too little", Style::Shorter, chars(100), answer(chars(19)), too_short},
        {"a 39-character passage is never too short", Style::Natural, chars(39), answer("We"), "We"},
        {"two paragraphs as two lines", Style::Natural, "First line here.\n\nSecond line here.",
         answer("First line now.\nSecond line now."), "First line now.\nSecond line now."},
        {"one line as three lines", Style::Natural, "One long line of text here.",
         answer("One long\nline of\ntext now."), "One long\nline of\ntext now."},
        {"one line as three paragraphs", Style::Shorter, "One long line of text here and there.",
         answer("One.\n\nLong.\n\nLine."), paragraphs_changed},
        {"one line as three paragraphs, natural", Style::Natural, "One long line of text here and there.",
         answer("One long.\n\nLine of text.\n\nHere and there now."), paragraphs_changed},
        {"shorter: three paragraphs as two", Style::Shorter, "First part is here.\n\nSecond part.\n\nThird part.",
         answer("First part here.\n\nSecond, third."), "First part here.\n\nSecond, third."},
        {"a list of three as two", Style::Natural, "Buy:\n- milk\n- eggs\n- bread", answer("Buy:\n- milk\n- eggs and bread"),
         list_changed},
        {"shorter: a list of three as two", Style::Shorter, "Buy:\n- milk\n- eggs\n- bread",
         answer("Buy:\n- milk\n- eggs, bread"), "Buy:\n- milk\n- eggs, bread"},
        {"shorter: a list of three as one", Style::Shorter, "Buy:\n- milk\n- eggs\n- bread",
         answer("Buy:\n- milk, eggs, bread"), list_changed},
        {"a single list item is never refused", Style::Natural, "Note:\n- milk please", answer("Note:\nmilk, please"),
         "Note:\nmilk, please"},
        {"a lost number", Style::Natural, "We need 1,000 units", answer("We need many units"),
         "The rewrite lost \u201C1000\u201D, so it was dropped. Try again or another style."},
        {"a number in words", Style::Natural, "We need 1,000 units", answer("We need a thousand units"),
         "We need a thousand units"},
    };
    for (const Case& c : cases) {
        auto input = prepare(c.passage);
        ASSERT_TRUE(input.ok()) << c.name;
        auto outcome = parse(*input, c.style, c.answer);
        std::string seen;
        if (!outcome) {
            seen = outcome.error().message;
        } else if (std::holds_alternative<Unchanged>(*outcome)) {
            seen = "=";
        } else {
            seen = std::get<std::string>(*outcome);
        }
        EXPECT_EQ(seen, c.outcome) << c.name;
    }
}

TEST(RewriteAnswerChecks, TheUsersLayoutIsRestored) {
    auto input = prepare("  Hello\r\nworld\r\n");
    auto outcome = parse(*input, Style::Natural, answer("Hello,\nworld!"));
    EXPECT_EQ(std::get<std::string>(*outcome), "  Hello,\r\nworld!\r\n");
    auto cr = prepare("\tOne\rtwo ");
    EXPECT_EQ(std::get<std::string>(*parse(*cr, Style::Natural, answer("One,\r\ntwo."))), "\tOne,\rtwo. ");
}

TEST(RewriteFacts, WhatAPassageMustKeep) {
    struct Case {
        const char* passage;
        const char* rewrite;
        std::optional<std::string> missing;
    };
    const Case cases[] = {
        {"We need 1,000 units", "We need 1000 units", std::nullopt},
        {"We need 1,000 units", "We need a thousand units", std::nullopt},
        {"We need 1,000 units", "We need many units", "1000"},
        {"Meet at 10:30", "Meet at half past ten", "30"},
        {"Meet at 10:00", "Meet at ten", std::nullopt},
        {"See you on the 2nd", "See you on the second", std::nullopt},
        {"See you on the 21st", "See you on the twenty-first", "21"},
        {"I have 1 apple", "I have an apple", std::nullopt},
        {"I have 1 apple", "I have one apple", std::nullopt},
        {"I have 1 apple", "I have apples", "1"},
        {"Ten is 10", "Ten is ten", std::nullopt},
        {"It is 10", "It is often", "10"},  // "ten" must stand alone
        {"Ask @tova in #team-news", "Ask @Tova in #team-news", "@tova"},
        {"See https://example.com/a today", "See it today", "https://example.com/a"},
        {"Mail a@b.org now", "Mail a@b.org", std::nullopt},
        {"Ask @ or # now", "Ask now", std::nullopt},
        {"1. Call Anna\n2. Write", "Call Anna, write", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(missing_fact(c.passage, c.rewrite), c.missing) << c.passage;
}

TEST(RewriteFacts, KeepTokens) {
    using Keeps = std::vector<Keep>;
    EXPECT_EQ(keep_tokens("Please (1) call and (2) write."), Keeps{});
    EXPECT_EQ(keep_tokens("(see 2)"), (Keeps{{"2", {"two"}}}));
    EXPECT_EQ(keep_tokens("mp3s item7 007"), (Keeps{{"7", {"seven"}}, {"007", {}}}));
    EXPECT_EQ(keep_tokens("a 1st and 30 and 45 and 99999999999999999999"),
              (Keeps{{"1", {"first"}}, {"30", {"thirty"}}, {"45", {}}, {"99999999999999999999", {}}}));
    EXPECT_EQ(keep_tokens("1 apple, 1 apple. 1"), (Keeps{{"1", {"one", "a apple", "an apple"}}, {"1", {"one"}}}));
    EXPECT_EQ(keep_tokens("#tag #tag www.x.org www. 2.0 v1.0"),
              (Keeps{{"#tag", {}}, {"www.x.org", {}}, {"2", {"two"}}, {"1", {"one"}}}));
    EXPECT_EQ(join_digit_groups("1,234,567 and 1,2345 and 12,34 and ,123"), "1234567 and 1,2345 and 12,34 and ,123");
}

TEST(RewriteLines, ListMarkersParagraphsAndLines) {
    const std::pair<std::string_view, std::optional<std::size_t>> markers[] = {
        {"- milk", 1},   {"  * eggs", 3}, {"\u2022 x", 3}, {"\u2013\tx", 3}, {"\u00B7 x", 2},
        {"12. Call", 3}, {"3) Write", 2}, {"1234. No", {}}, {"-milk", {}},  {"-", {}}, {"1.5 kg", {}},
    };
    for (const auto& [line, offset] : markers) EXPECT_EQ(list_marker(line), offset) << line;
    EXPECT_EQ(paragraphs("a\nb\n\n\nc\n"), 2u);
    EXPECT_EQ(text_lines("a\nb\n\n\nc\n"), 3u);
    EXPECT_EQ(paragraphs("a\u2029b"), 2u);
    EXPECT_EQ(text_lines("a\u2028b\r\n"), 2u);
    EXPECT_EQ(list_items("- a\n- b\nc\n1) d"), 3u);
}

TEST(RewriteReply, ModelFailuresAndUnchangedAnswers) {
    auto input = *prepare("  I has a cat. ");
    auto reply = rewrite_reply(9, Style::Formal, input, "  I has a cat. ");
    EXPECT_EQ(reply(Error{"prompt too long (5000 tokens)"}, 12),
              (json{{"id", 9}, {"ok", false}, {"error", "That text is too long for the local model. Select less and try again."},
                    {"style", "formal"}, {"ms", 12}}));
    EXPECT_EQ(reply(Error{"decode: failed"}, 3),
              (json{{"id", 9}, {"ok", false}, {"error", "The local model failed: decode: failed"}, {"style", "formal"},
                    {"ms", 3}}));
    EXPECT_EQ(reply(answer("I  has a cat."), 4),
              (json{{"id", 9}, {"ok", true}, {"text", "  I has a cat. "}, {"style", "formal"}, {"unchanged", true},
                    {"ms", 4}}));
    EXPECT_EQ(reply(answer("I have a cat."), 5),
              (json{{"id", 9}, {"ok", true}, {"text", "  I have a cat. "}, {"style", "formal"}, {"unchanged", false},
                    {"ms", 5}}));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(reply(std::string(R"({"text":"Here is it: I have a cat."})"), 6)["error"],
              "The model added its own comments instead of only rewriting. Try again or pick another style.");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[engine] rewrite rejected (The model added its own comments instead of only rewriting. Try again or "
              "pick another style.)\n")
        << "the answer, the user's text rewritten, is never logged";
}

protocol::Request request(std::string line) { return *protocol::decode_request(line); }

TEST(RewriteCommand, ChecksFirstThenQueuesOneGeneration) {
    testing::GenerationCapture worker;
    worker.answer(handle(request(R"({"id":1,"cmd":"rewrite","text":"Hi","style":"Casual"})"), worker.sender, worker.status));
    worker.answer(handle(request(R"({"id":2,"cmd":"rewrite","text":"  ","style":5})"), worker.sender, worker.status));
    worker.answer(handle(request(R"({"id":3,"cmd":"rewrite","text":"123","style":"short"})"), worker.sender, worker.status));
    EXPECT_EQ(worker.replies,
              (std::vector<json>{
                  {{"id", 1}, {"ok", false}, {"error", "unknown style \"casual\" (natural, formal, friendly, shorter)"}},
                  {{"id", 2}, {"ok", false}, {"error", "Select some text to rewrite first."}, {"style", "natural"}},
                  {{"id", 3}, {"ok", false}, {"error", "There are no words to rewrite."}, {"style", "shorter"}},
              }));
    EXPECT_FALSE(worker.take());

    worker.answer(handle(request(R"({"id":4,"cmd":"rewrite","text":" I has a cat.\n","style":"shorter","tone":"casual","level":"B1"})"),
                         worker.sender, worker.status));
    auto job = worker.take();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->id, 4u);
    EXPECT_EQ(job->system, system_prompt(Style::Shorter, std::string("B1"), std::nullopt));
    EXPECT_EQ(job->shots, shots(Style::Shorter));
    EXPECT_EQ(job->user, user_message_in_tone(Style::Shorter, "I has a cat.", std::string("casual")));
    EXPECT_EQ(job->grammar, grammar(Style::Shorter, "I has a cat."));
    EXPECT_EQ(job->max_tokens, max_tokens(Style::Shorter, "I has a cat."));
    EXPECT_FALSE(job->long_context);
    EXPECT_EQ(job->reply(answer("I have cat."), 7),
              (json{{"id", 4}, {"ok", true}, {"text", " I have cat.\n"}, {"style", "shorter"}, {"unchanged", false},
                    {"ms", 7}}));
}

TEST(RewriteCommand, WithoutAModelOnlyValidRequestsReachTheGenerationCall) {
    ModelStatus status("no model configured");
    EXPECT_EQ((*handle(request(R"({"id":1,"cmd":"rewrite","text":"  "})"), std::nullopt, status))["error"],
              "Select some text to rewrite first.");
    EXPECT_EQ((*handle(request(R"({"id":2,"cmd":"rewrite","text":"Hi","style":"loud"})"), std::nullopt, status))["error"],
              "unknown style \"loud\" (natural, formal, friendly, shorter)");
    EXPECT_EQ(handle(request(R"({"id":3,"cmd":"rewrite","text":"Hi there"})"), std::nullopt, status),
              (json{{"id", 3}, {"ok", false}, {"error", "local model unavailable: no model configured"}}));
}

}  // namespace
}  // namespace quillmore_engine::rewrite

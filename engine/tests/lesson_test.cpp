// Focus lessons: their records and cache body, the prompt and its helpers, the checks of the
// model's exercises, the cache in the learner database and the practice exercises of a lesson.
#include "learning/lesson.h"

#include "store/sqlite.h"
#include "store/store.h"

#include <gtest/gtest.h>

#include <set>

namespace quillmore_engine::lesson {
namespace {

using nlohmann::json;

// Follows a lesson from the learner's stored mistakes to the prompt, from the model's JSON through
// the checks of each exercise to the cache, and on to practice exercises and the reply. There are
// two JSON readers: a forgiving one for what the model wrote and a stricter one for the body kept
// in the database. Checking an exercise takes a sentence test, which gets the sentence with the
// answer filled in and says whether it is acceptable; the function here accepts them all, so that
// in most tests only the structural rules decide. The checks also share a set of sentences already
// used, which the caller owns and which grows as exercises are kept. Most later tests start from
// one small article lesson, so a change to it moves the expected text of several of them.
bool clean(std::string_view) { return true; }

// The sample has one exercise of each kind, and the second has an empty wrong option, which stands
// for "no word". The creation time is fixed, so that the written body is the same on each run.
Lesson small_lesson() {
    Lesson l;
    l.category = "article";
    l.title = "A or an";
    l.explanation = "Use an before a vowel sound.";
    l.tips = {"Say it aloud."};
    l.exercises = {{"choose", "I ate ", "an", {"a"}, " apple.", "Apple starts with a vowel."},
                   {"fill", "She is ", "an", {"", "a"}, " engineer.", ""}};
    l.mistakes = {{"a apple", "an apple", "Use an."}};
    l.created = 1'700'000'000;
    return l;
}

// The body is compared as text, which also pins the order of the keys. Reading it back is checked
// by writing it again: equal text means that no field got lost on the way.
TEST(LessonRecords, TheBodyKeepsTheFieldOrderAndReadsBack) {
    const std::string written = body(small_lesson()).value();
    EXPECT_EQ(written,
              R"({"category":"article","title":"A or an","explanation":"Use an before a vowel sound.","tips":["Say it aloud."],)"
              R"("exercises":[{"kind":"choose","before":"I ate ","answer":"an","wrong":["a"],"after":" apple.","why":"Apple starts with a vowel."},)"
              R"({"kind":"fill","before":"She is ","answer":"an","wrong":["","a"],"after":" engineer.","why":""}],)"
              R"("mistakes":[{"original":"a apple","replacement":"an apple","message":"Use an."}],"created":1700000000})");
    const Lesson back = read_lesson(written).value();
    EXPECT_EQ(body(back).value(), written);

    // Empty lists are still written, as [], and not left out.
    Lesson bare = small_lesson();
    bare.tips.clear();
    bare.mistakes.clear();
    const std::string bare_body = body(bare).value();
    EXPECT_NE(bare_body.find(R"("tips":[])"), std::string::npos);
    EXPECT_NE(bare_body.find(R"("mistakes":[])"), std::string::npos);

    // The byte 0xFF cannot occur in UTF-8, so the title cannot be put into JSON; body must return
    // an error for it.
    Lesson unwritable = small_lesson();
    unwritable.title = "A \xff title";
    EXPECT_FALSE(body(unwritable).ok());
}

TEST(LessonRecords, StrictReading) {
    struct Case {
        const char* text;
        bool reads;
    };
    // An exercise with all its fields; the rows below change one thing at a time around it.
    const char* exercise = R"({"kind":"fill","before":"a ","answer":"b","wrong":["c"],"after":" d","why":"e"})";
    const std::string lesson_start = R"({"category":"x","title":"t","explanation":"e","tips":[],"exercises":[)";
    // In a stored lesson an exercise needs its "why", and "wrong" has to be a list. A second
    // object after the first and a repeated key both fail the reading. The list of mistakes, a
    // mistake's message and the creation time may be missing.
    const std::vector<std::pair<std::string, bool>> lessons = {
        {lesson_start + exercise + "]}", true},  // no mistakes, no created
        {lesson_start + R"({"kind":"fill","before":"a ","answer":"b","wrong":["c"],"after":" d"})" + "]}", false},
        {lesson_start + R"({"kind":"fill","before":"a ","answer":"b","wrong":"c","after":" d","why":"e"})" + "]}", false},
        {lesson_start + exercise + "]} " + lesson_start + "]}", false},
        {lesson_start + exercise + R"(],"mistakes":[{"original":"o","replacement":"r"}]})", true},
        {lesson_start + exercise + R"(],"title":"again"})", false},
    };
    for (const auto& [text, reads] : lessons) EXPECT_EQ(read_lesson(text).ok(), reads) << text;
    // The defaults behind the rows that read: no message gives an empty string and no creation
    // time gives 0. The rows are picked by index, so a new row belongs at the end of the list.
    EXPECT_EQ(read_lesson(lessons[4].first)->mistakes[0].message, "");
    EXPECT_EQ(read_lesson(lessons[0].first)->created, 0);

    // The model's answer is read with more patience than a stored lesson: an unknown key such as
    // "level" is skipped, and "tips" and "why" may be missing. The title, the explanation and the
    // list of exercises are present in each row that reads; an empty error text marks those rows.
    const std::vector<std::pair<std::string, std::string>> raw = {
        {R"({"title":"t","level":"B1","explanation":"e","exercises":[]})", ""},
        {R"({"title":"t","explanation":"e","exercises":[{"kind":"fill","sentence":"s","answer":"a","wrong":[]}]})", ""},
        {R"({"title":"t","explanation":"e"})", "missing field `exercises`"},
        {R"({"title":"t","explanation":"e","exercises":[{"kind":"fill","sentence":"s","wrong":[]}]})",
         "missing field `answer`"},
    };
    for (const auto& [text, error] : raw) {
        auto read = read_raw_lesson(text);
        if (error.empty()) {
            EXPECT_TRUE(read.ok()) << text;
        } else {
            ASSERT_FALSE(read.ok()) << text;
            // Just the start of the message is compared, so whatever the parser adds after the
            // field name can change freely.
            EXPECT_EQ(read.error().message.substr(0, error.size()), error);
        }
    }
    EXPECT_TRUE(read_raw_lesson(raw[0].first)->tips.empty());
    EXPECT_EQ(read_raw_lesson(raw[1].first)->exercises[0].why, "");
}

// The prompt is pinned word for word, so an edit to the template has to be repeated here. An empty
// replacement is shown as "(remove)", and a mistake without a message gets no brackets after it.
// Seed 19 picks the restaurant and work meetings pair, which the themes test pins as well.
TEST(LessonPrompt, TheWholeTextOnce) {
    const std::vector<Mistake> mistakes = {{"informations", "information", "Uncountable noun."},
                                           {"very very", "", ""}};
    EXPECT_EQ(lesson_prompt("article", mistakes, std::string("B1"), std::string("Polish"), 19),
              "You are a friendly English teacher. Write a 5-minute lesson for one learner (level: B1; native language: "
              "Polish). Topic: articles (a, an, the, or no article).\n"
              "The learner recently made these mistakes (wrong -> correct):\n"
              "- \"informations\" -> \"information\" (Uncountable noun.)\n"
              "- \"very very\" -> \"(remove)\"\n"
              "Write JSON with:\n"
              "- \"title\": a short title naming the rule (at most 6 words).\n"
              "- \"explanation\": 3 to 5 short, simple sentences for a B1 learner that explain the rule or rules "
              "behind these mistakes. Refer to the learner's own examples. If it helps, mention in one sentence how "
              "this differs from Polish.\n"
              "- \"tips\": 2 or 3 short, practical tips to remember the rule.\n"
              "- \"exercises\": new, natural, everyday sentences of 6 to 16 words about a restaurant and work meetings. "
              "Base each exercise on one of the learner's mistakes above, taking them in turn: a new sentence that "
              "needs the same correct words, with the learner's wrong version among the wrong options. For each: "
              "\"sentence\" = the sentence with exactly one gap, written ___ (three underscores), where the practised "
              "words go; Every gap is an article: a, an, the, or no word. \"answer\" = the correct words for the gap "
              "(1 to 3 words); \"wrong\" = 1 or 2 typical wrong versions a learner would write instead; \"why\" = one "
              "short sentence explaining the answer. With the answer in the gap the sentence must be correct, and "
              "only the answer may fit the gap. If the right choice is no word at all, use \"\". Example: "
              "{\"kind\":\"choose\",\"sentence\":\"Can we talk ___ the budget tomorrow?\",\"answer\":\"about\","
              "\"wrong\":[\"of\"],\"why\":\"We talk about a topic.\"}\n"
              "Answer with JSON only.");
}

// Blank counts as not given: a level of spaces becomes "intermediate" and a language of spaces
// "unknown". Without a language the sentence that compares it with English is left out, and
// without mistakes the heading of their list goes too, so the topic is followed directly by "Write
// JSON with:".
TEST(LessonPrompt, PartsByCategoryLevelAndLanguage) {
    const std::string none = lesson_prompt("register", {}, std::string("   "), std::string(" "), 0);
    EXPECT_NE(none.find("(level: intermediate; native language: unknown)"), std::string::npos);
    EXPECT_NE(none.find("for a intermediate learner"), std::string::npos);
    EXPECT_NE(none.find("register.\nWrite JSON with:\n"), std::string::npos);
    EXPECT_NE(none.find("Each one practises a common case of this topic."), std::string::npos);
    EXPECT_EQ(none.find("If it helps"), std::string::npos);
    // "register" has no rule about what may stand in the gap; "article" and "preposition" each
    // have their own.
    EXPECT_EQ(none.find("Every gap"), std::string::npos);
    EXPECT_NE(lesson_prompt("preposition", {}, std::nullopt, std::nullopt, 0)
                  .find(" Every gap holds a preposition (alone or with its verb), or no word where none is needed."),
              std::string::npos);
    // The mistakes go in before the later placeholders, so a learner's text that names one is filled too.
    const std::string chained = lesson_prompt("spelling", {{"{themes}", "x", ""}}, std::nullopt, std::nullopt, 0);
    // Seed 0 gives the pair "work meetings and emails to colleagues", which is what the learner's
    // "{themes}" turns into.
    EXPECT_NE(chained.find("- \"work meetings and emails to colleagues\" -> \"x\""), std::string::npos) << chained;
}

// A known category has a phrase of its own. Another one is used as it stands with its underscores
// turned into spaces, and the lookup minds the case, so "Article" is not found and comes back
// unchanged.
TEST(LessonPrompt, TopicsAndThemes) {
    EXPECT_EQ(topic("article"), "articles (a, an, the, or no article)");
    EXPECT_EQ(topic("other"), "common grammar mistakes");
    EXPECT_EQ(topic("phrasal_verb"), "phrasal verb");
    EXPECT_EQ(topic(""), "");
    EXPECT_EQ(topic("Article"), "Article");
    EXPECT_EQ(themes(0), "work meetings and emails to colleagues");
    EXPECT_EQ(themes(19), "a restaurant and work meetings");
    EXPECT_EQ(themes(20), "work meetings and travel");
    // Twenty themes give 20 * 19 = 380 ordered pairs of two different ones. Seeds 0 to 379 must
    // hit each pair once, and seed 380 starts over.
    std::set<std::string> pairs;
    for (std::uint64_t seed = 0; seed < 380; ++seed) {
        const std::string t = themes(seed);
        // Both halves are cut at the first " and ", five characters long, so a theme that
        // contained " and " itself would upset this comparison.
        const std::size_t and_at = t.find(" and ");
        EXPECT_NE(t.substr(0, and_at), t.substr(and_at + 5)) << seed;
        pairs.insert(t);
    }
    EXPECT_EQ(pairs.size(), 380u);
    EXPECT_EQ(themes(380), themes(0));
}

// The grammar fixes the order of the keys and the number of items: two or three tips, then three
// "choose" exercises, then two or three "fill" ones. The char rule shuts out bare quotes,
// backslashes and control characters, so a finished answer is valid JSON. The ws rule allows one
// space, or a line break with at most eight blanks, so the model cannot run on in white space.
TEST(LessonPrompt, TheGrammarOnce) {
    EXPECT_EQ(lesson_grammar(),
              "\n"
              R"(root    ::= "{" ws "\"title\"" ws ":" ws short ws "," ws "\"explanation\"" ws ":" ws long ws "," ws "\"tips\"" ws ":" ws "[" ws text ws "," ws text ( ws "," ws text )? ws "]" ws "," ws "\"exercises\"" ws ":" ws "[" ws choose ws "," ws choose ws "," ws choose ws "," ws fill ws "," ws fill ( ws "," ws fill )? ws "]" ws "}")"
              "\n"
              R"(choose  ::= "{" ws "\"kind\"" ws ":" ws "\"choose\"" ws "," ws body ws "}")"
              "\n"
              R"(fill    ::= "{" ws "\"kind\"" ws ":" ws "\"fill\"" ws "," ws body ws "}")"
              "\n"
              R"(body    ::= "\"sentence\"" ws ":" ws text ws "," ws "\"answer\"" ws ":" ws short ws "," ws "\"wrong\"" ws ":" ws "[" ws short ( ws "," ws short )? ws "]" ws "," ws "\"why\"" ws ":" ws text)"
              "\n"
              R"(short   ::= "\"" char{0,60} "\"")"
              "\n"
              R"(text    ::= "\"" char{0,160} "\"")"
              "\n"
              R"(long    ::= "\"" char{0,600} "\"")"
              "\n"
              R"(char    ::= [^"\\\x7F\x00-\x1F] | "\\" ( ["\\/bfnrt] | "u" [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] ))"
              "\n"
              R"(ws      ::= | " " | "\n" [ \t]{0,8})"
              "\n");
}

TEST(LessonHelpers, NoWordSplitGapOnTopicAndClip) {
    // Ways in which a model says that the gap takes no word; they become the empty string,
    // whatever their case or brackets. "None" is an English word that can be an answer, so it is
    // merely trimmed, and brackets around a real word stay.
    const std::pair<const char*, const char*> no_words[] = {
        {"(No word)", ""}, {" \u2014 ", ""}, {"[nothing]", ""},  {"\u00D8", ""},  {"zero article", ""},
        {" None ", "None"}, {"()", "()"},   {" -- ", "--"},      {"(the)", "(the)"},
    };
    for (const auto& [text, result] : no_words) EXPECT_EQ(no_word(text), result) << text;

    using Parts = std::optional<std::pair<std::string, std::string>>;
    // A run of three or more underscores is one gap, and the text on both sides keeps its spaces.
    // No gap, two gaps or just two underscores give nothing.
    const std::pair<const char*, Parts> gaps[] = {
        {"I go ___ work.", std::pair<std::string, std::string>{"I go ", " work."}},
        {"I go _____ work.", std::pair<std::string, std::string>{"I go ", " work."}},
        {"___", std::pair<std::string, std::string>{"", ""}},
        {"A ___ and ___", std::nullopt},
        {"no gap here", std::nullopt},
        {"two __ underscores", std::nullopt},
    };
    for (const auto& [sentence, parts] : gaps) EXPECT_EQ(split_gap(sentence), parts) << sentence;

    // A preposition exercise needs a preposition somewhere in its answer, or an empty answer. In
    // an article exercise the options may differ in the article alone: "the book" against "a
    // books" changes the noun as well, so it is off topic. "word_choice" has no such rule.
    struct Topical {
        const char* category;
        const char* answer;
        std::vector<std::string> wrong;
        bool on;
    };
    const Topical topical[] = {
        {"preposition", "look after", {}, true},   {"preposition", "the", {}, false},
        {"preposition", "", {"in"}, true},          {"article", "the", {"a", "an"}, true},
        {"article", "the book", {"a books"}, false}, {"article", "the book", {}, true},
        {"article", "", {"the"}, true},             {"word_choice", "x", {"y"}, true},
    };
    for (const Topical& t : topical) EXPECT_EQ(on_topic(t.category, t.answer, t.wrong), t.on) << t.answer;

    // Trimming comes first, so the leading spaces do not use up the limit.
    EXPECT_EQ(clip("  abcdef  ", 3), "abc");
    // The limit counts characters, not bytes: two characters of this word take three bytes, and
    // none is cut in half.
    EXPECT_EQ(clip(" \u00E9t\u00E9 ", 2), "\u00E9t");
}

// The padding around the reason is there on purpose, so that the tests can see it trimmed.
RawExercise raw(const char* kind, const char* sentence, const char* answer, std::vector<std::string> wrong) {
    return RawExercise{kind, sentence, answer, std::move(wrong), "  Because.  "};
}

// An exercise is dropped as a whole when its kind is unknown, when its sentence does not have
// exactly one gap with words around it, or when no wrong option survives. An empty answer is fine
// for "choose" but not for "fill", where the learner would have nothing to type. An answer of five
// words is too long, and one with a double underscore is refused.
TEST(CheckExercise, DropsWhatCannotBeUsed) {
    struct Case {
        RawExercise raw;
        const char* category;
        bool kept;
    };
    // Counted by spaces with the gap as one word, this sentence has 30 words and is kept; with
    // "Zero" in front it has 31 and is dropped. At the other end, "Go ___ now." has three words
    // and is dropped, while "Go ___ now please." has four and is kept.
    const std::string thirty = "One two three four five six seven eight nine ten eleven twelve thirteen fourteen "
                               "fifteen sixteen seventeen eighteen nineteen twenty twenty-one twenty-two twenty-three "
                               "twenty-four twenty-five twenty-six twenty-seven twenty-eight ___ end.";
    const Case cases[] = {
        {raw("choose", "She lives ___ Paris.", "in", {"on"}), "preposition", true},
        {raw("match", "She lives ___ Paris.", "in", {"on"}), "preposition", false},
        {raw("fill", "She lives ___ Paris.", "-", {"on"}), "preposition", false},
        {raw("choose", "She works ___ home today.", "no word", {"at"}), "preposition", true},
        {raw("fill", "It is ___ here.", "one two three four five", {"x"}), "grammar", false},
        {raw("fill", "It is ___ here.", "one ___ two", {"x"}), "grammar", false},
        {raw("fill", "It is ___ here.", "a__b", {"x"}), "grammar", false},
        {raw("fill", "___ is a nice day.", "It", {"This"}), "grammar", true},
        {raw("fill", "There is no gap.", "It", {"This"}), "grammar", false},
        {raw("fill", "___ and ___ again.", "It", {"This"}), "grammar", false},
        {raw("fill", " ___ ", "It", {"This"}), "grammar", false},
        {raw("fill", "She lives ___ Paris.", "in", {"lives", "PARIS"}), "preposition", false},  // neighbours only
        {raw("fill", "She lives ___ Paris.", "in", {"In"}), "preposition", false},
        {raw("fill", "She lives ___ Paris.", "near", {"the"}), "preposition", true},  // "near" is a preposition
        {raw("fill", "She lives ___ Paris.", "close", {"on"}), "preposition", false},
        {raw("fill", "I read ___ book.", "the", {"an"}), "article", true},
        {raw("fill", "I read ___ book.", "the", {"many"}), "article", false},
        {raw("fill", "Go ___ now.", "home", {"house"}), "grammar", false},  // three words
        {raw("fill", "Go ___ now please.", "home", {"house"}), "grammar", true},
        {raw("fill", thirty.c_str(), "the", {"a"}), "grammar", true},
        {raw("fill", ("Zero " + thirty).c_str(), "the", {"a"}), "grammar", false},
    };
    for (const Case& c : cases) {
        // Each case gets a new set. Many of them share the sentence "She lives ___ Paris.", and
        // with one set for all the later ones would be dropped as repeats, whatever else was right
        // or wrong with them.
        std::set<std::string> seen;
        EXPECT_EQ(check_exercise(c.raw, c.category, seen, clean).has_value(), c.kept) << c.raw.sentence << " / "
                                                                                     << c.raw.answer;
    }
}

// Of the seven options, "in" and "In" equal the answer, "paris" is the word next to the gap, and
// "near" comes after three have been found. That leaves "on", "at" and "by", in the order given. A
// kept exercise also enters its sentence into the set, which is why the next call is refused.
TEST(CheckExercise, KeepsThreeWrongOptionsUnlikeTheAnswerAndTheNeighbours) {
    std::set<std::string> seen;
    auto kept = check_exercise(raw("choose", "She lives ___ Paris.", "in", {"in", "In", "on", "paris", "at", "by", "near"}),
                               "preposition", seen, clean)
                    .value();
    EXPECT_EQ(kept.wrong, (std::vector<std::string>{"on", "at", "by"}));
    EXPECT_EQ(kept.before, "She lives ");
    EXPECT_EQ(kept.after, " Paris.");
    EXPECT_EQ(kept.why, "Because.");
    EXPECT_EQ(kept.answer, "in");
    // The same sentence again, up to case, spacing, quotes and the final full stop, is dropped.
    EXPECT_FALSE(check_exercise(raw("fill", "she  LIVES ___ paris", "in", {"on"}), "preposition", seen, clean));
    // The test is given the whole sentence with the answer in the gap, so "She lives in Rome." is
    // what it refuses here.
    const SentenceTest flags = [](std::string_view s) { return s != "She lives in Rome."; };
    EXPECT_FALSE(check_exercise(raw("fill", "She lives ___ Rome.", "in", {"on"}), "preposition", seen, flags));
    EXPECT_TRUE(check_exercise(raw("fill", "He lives ___ Rome.", "in", {"on"}), "preposition", seen, flags));
    // A new set, to show that curly and straight quotes count as the same sentence.
    std::set<std::string> quotes;
    ASSERT_TRUE(check_exercise(raw("fill", "He said \u201Cit's ___ time.\u201D", "about", {"on"}), "grammar", quotes, clean));
    EXPECT_FALSE(check_exercise(raw("fill", "He said \"it's ___ time.\"", "about", {"on"}), "grammar", quotes, clean));
}

// The title and the explanation are pasted in without escaping, and the tips have to be a JSON
// array already, so callers must pass text that needs no escapes.
std::string lesson_json(const std::string& title, const std::string& explanation, const std::string& tips,
                        const std::vector<std::string>& exercises) {
    std::string list;
    for (const std::string& e : exercises) list += (list.empty() ? "" : ",") + e;
    return R"({"title":")" + title + R"(","explanation":")" + explanation + R"(","tips":)" + tips +
           R"(,"exercises":[)" + list + "]}";
}

// The place is what tells one sentence from another; the same place twice is a repeat, even with
// another kind.
std::string exercise(const char* kind, const std::string& place) {
    return json{{"kind", kind}, {"sentence", "We met ___ " + place + " yesterday."}, {"answer", "in"},
                {"wrong", json::array({"on"})}, {"why", "Cities take in."}}
        .dump();
}

TEST(ParseLesson, ChecksTheWholeLesson) {
    const std::vector<std::string> five = {exercise("fill", "Paris"), exercise("choose", "Rome"),
                                           exercise("fill", "Oslo"), exercise("choose", "Lima"),
                                           exercise("choose", "Bern")};
    const std::vector<Mistake> mistakes = {{"on Paris", "in Paris", ""}};
    // A blank title is replaced by the topic of the category, and blank tips are left out while
    // the others are trimmed. White space around the JSON does no harm.
    auto lesson = parse_lesson("\n  " + lesson_json("  ", " Explained. ", R"([" a ","  "," b "," c "])", five) + "\n",
                               "preposition", mistakes, clean)
                      .value();
    EXPECT_EQ(lesson.title, "prepositions (in, on, at, for, to, of, with, about...)");
    EXPECT_EQ(lesson.explanation, "Explained.");
    EXPECT_EQ(lesson.tips, (std::vector<std::string>{"a", "b", "c"}));
    // "choose" exercises are moved in front of "fill" ones, and within each kind the model's order
    // stays. The text after the gap starts with a space, hence the two spaces in the expected
    // strings.
    std::vector<std::string> order;
    for (const LessonExercise& e : lesson.exercises) order.push_back(e.kind + " " + e.after);
    EXPECT_EQ(order, (std::vector<std::string>{"choose  Rome yesterday.", "choose  Lima yesterday.",
                                               "choose  Bern yesterday.", "fill  Paris yesterday.",
                                               "fill  Oslo yesterday."}));
    EXPECT_EQ(lesson.category, "preposition");
    EXPECT_EQ(lesson.mistakes.size(), 1u);
    EXPECT_GT(lesson.created, 0);

    // Checking stops once six exercises are kept, and only then are they sorted by kind. Doha
    // comes seventh and is not used, so the last one is Oslo, the second "fill". If sorting came
    // before the cut, Doha would be in and the last would be Paris.
    std::vector<std::string> seven = five;
    seven.push_back(exercise("choose", "Kyiv"));
    seven.push_back(exercise("choose", "Doha"));
    auto six = parse_lesson(lesson_json("T", "E", "[]", seven), "preposition", {}, clean).value();
    EXPECT_EQ(six.exercises.size(), 6u);
    EXPECT_EQ(six.exercises.back().after, " Oslo yesterday.");  // Doha was never checked
    EXPECT_EQ(six.title, "T");
}

// The JSON has to be right as a whole, and after that the lesson has to be of use: a blank
// explanation fails it, and so do too few exercises. In the last case Paris appears twice and
// counts once, which leaves two.
TEST(ParseLesson, Failures) {
    const std::vector<std::string> three = {exercise("fill", "Paris"), exercise("fill", "Rome"), exercise("fill", "Oslo")};
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {lesson_json("T", "E", "[]", three) + " {}", "bad lesson JSON: trailing characters at line 1 column"},
        {R"({"title":"T","explanation":"E"})", "bad lesson JSON: missing field `exercises`"},
        {lesson_json("T", "   ", "[]", three), "the lesson has no explanation"},
        {lesson_json("T", "E", "[]", {three[0], three[1], three[0]}),
         "only 2 usable exercises; try again for a new lesson"},
    };
    for (const Case& c : cases) {
        auto parsed = parse_lesson(c.text, "preposition", {}, clean);
        // An ASSERT, because the error is read on the next line and exists only after a failure.
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error().message.substr(0, c.error.size()), c.error);
    }
}

// Each test gets its own empty database in memory. The connection belongs to the store and is
// initialised from it, so the store has to be declared first.
class LessonCache : public ::testing::Test {
protected:
    store::Store store = store::Store::in_memory();
    sqlite3* db = store.connection();
};

// A request without a level takes the stored lesson whatever its level. A request with a level
// needs exactly the one it was saved with: " B1" does not match "B1", as nothing is trimmed here.
TEST_F(LessonCache, ServesAStoredLessonWhoseLevelFits) {
    EXPECT_FALSE(load(db, "article", std::nullopt));
    ASSERT_TRUE(save(db, small_lesson(), std::string("B1")).ok());
    struct Case {
        std::optional<std::string> level;
        bool served;
    };
    for (const Case& c : {Case{std::string("B1"), true}, Case{std::nullopt, true}, Case{std::string("B2"), false},
                          Case{std::string(" B1"), false}}) {
        EXPECT_EQ(load(db, "article", c.level).has_value(), c.served) << c.level.value_or("(none)");
    }
    EXPECT_EQ(load(db, "article", std::nullopt)->title, "A or an");

    Lesson other = small_lesson();
    other.category = "preposition";
    ASSERT_TRUE(save(db, other, std::nullopt).ok());
    // A lesson saved without a level is not served to a request that names one.
    EXPECT_FALSE(load(db, "preposition", std::string("B1")));
    EXPECT_TRUE(load(db, "preposition", std::nullopt));

    // A stored body that cannot be read counts as no lesson rather than as an error, so the caller
    // can go on as if nothing had been cached.
    ASSERT_TRUE(store::exec(db, "UPDATE lessons SET body = '{\"title\":1}' WHERE category = 'preposition'").ok());
    EXPECT_FALSE(load(db, "preposition", std::nullopt));
}

// A single byte 0xC3 at the end begins a UTF-8 character that does not follow, so the body cannot
// be written. The error must come before the stored row is touched: the old title is still served,
// and there is still one row.
TEST_F(LessonCache, ALessonThatCannotBeWrittenLeavesTheStoredOne) {
    ASSERT_TRUE(save(db, small_lesson(), std::nullopt).ok());
    Lesson broken = small_lesson();
    broken.title = "bad \xc3";
    Status s = save(db, broken, std::nullopt);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message.rfind("lesson body: ", 0), 0u) << s.error().message;
    EXPECT_EQ(load(db, "article", std::nullopt)->title, "A or an");
    EXPECT_EQ(store::query_integer(db, "SELECT COUNT(*) FROM lessons").value(), 1);
}

// The id is made of the request number and the position, so request 7 gives "l7-0" to "l7-3".
// Options for "choose" are the answer, the usable wrong ones and added distractors, in an order
// that depends on the request and the time passed in.
TEST(ToExercises, IdsPatternsAndOptions) {
    Lesson l = small_lesson();
    l.exercises = {{"choose", "We met ", "in", {"in", "at"}, " Paris.", "why"},
                   {"choose", "", "The", {"A"}, " sun is hot.", "why"},
                   {"fill", "I ate ", "an", {"", "a"}, " apple.", "why"},
                   {"choose", "", "the", {"The"}, " sun.", "why"}};
    const std::vector<practice::Exercise> seven = to_exercises(l, 7, 12345);
    ASSERT_EQ(seven.size(), 4u);
    EXPECT_EQ(seven[0].id, "l7-0");
    EXPECT_EQ(seven[3].id, "l7-3");
    EXPECT_EQ(seven[0].pattern, "lesson|article");
    EXPECT_EQ(seven[0].source, "lesson");
    EXPECT_EQ(seven[0].seen, 0);
    EXPECT_EQ(seven[0].answer, "in");
    EXPECT_EQ(seven[0].explanation, "why");

    // The first exercise has its answer "in" among the wrong options too. That repeat is removed
    // and the list is filled up to four, and all four must still differ after the normalising that
    // practice uses to compare answers.
    std::set<std::string> keys;
    for (const std::string& o : seven[0].options) keys.insert(practice::norm_for("article", o));
    EXPECT_EQ(seven[0].options.size(), 4u);
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_TRUE(keys.contains("in") && keys.contains("at"));

    // A capital answer at the start capitalises the added distractors only.
    std::set<std::string> capital(seven[1].options.begin(), seven[1].options.end());
    EXPECT_EQ(capital, (std::set<std::string>{"The", "A", "An"}));

    // A "fill" exercise offers no options. Its single wrong form is the first one that is not
    // empty, so {"", "a"} gives "a".
    EXPECT_EQ(seven[2].type, "fill");
    EXPECT_TRUE(seven[2].options.empty());
    EXPECT_EQ(seven[2].wrong, "a");

    // The same request and second give the same order; the category "capitalization" tells the cases apart.
    EXPECT_EQ(to_exercises(l, 7, 12345)[0].options, seven[0].options);
    // For "article" the options "the" and "The" would count as the same. Under "capitalization"
    // the case is the very thing practised, so both have to be offered.
    l.category = "capitalization";
    const std::vector<practice::Exercise> capitalization = to_exercises(l, 7, 12345);
    const std::set<std::string> cased(capitalization[3].options.begin(), capitalization[3].options.end());
    EXPECT_TRUE(cased.contains("the") && cased.contains("The"));
}

// The second call clears what the first one entered, so answers to the old ids "l7-0" and "l7-1"
// find nothing any more.
TEST(RegisterExercises, ReplacesTheEarlierLessonsExercises) {
    LessonExercises map;
    register_exercises(map, to_exercises(small_lesson(), 7, 1));
    register_exercises(map, to_exercises(small_lesson(), 9, 1));
    std::vector<std::string> ids;
    for (const auto& [id, e] : map.exercises) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"l9-0", "l9-1"}));
}

// The arguments are the request id, the lesson, its practice exercises, whether it came from the
// cache and the milliseconds taken. The ids of the exercises come from the practice list, so both
// have to be built from the same lesson.
TEST(LessonResponse, TheReplyObject) {
    const Lesson l = small_lesson();
    const json reply = response(7, l, to_exercises(l, 7, 1), true, 0);
    EXPECT_EQ(reply["id"], 7);
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(reply["ms"], 0);
    const json& lesson = reply["lesson"];
    EXPECT_EQ(lesson["cached"], true);
    EXPECT_EQ(lesson["created"], 1'700'000'000);
    // JSON objects compare by their keys and values, so the order of the keys in this literal does
    // not matter.
    EXPECT_EQ(lesson["mistakes"], json::parse(R"([{"message":"Use an.","original":"a apple","replacement":"an apple"}])"));
    EXPECT_EQ(lesson["tips"], json::array({"Say it aloud."}));
    EXPECT_EQ(lesson["exercises"][1]["id"], "l7-1");
    // The answer stays out of the reply, so the client cannot show it before the learner has
    // tried.
    EXPECT_FALSE(lesson["exercises"][1].contains("answer"));
}

TEST(UserMistakes, NewestFirstAndClarityFromItsCategories) {
    store::Store store = store::Store::in_memory();
    // Category and original together make the pattern, which gives each row its own. The padded
    // rule shows whether the message is trimmed. A failed ASSERT leaves just this lambda, not the
    // test, so the expectations below still run after it.
    auto add = [&](const char* category, const char* original, const char* replacement, int last_seen, int retired) {
        ASSERT_TRUE(store::execute(store.connection(),
                                   "INSERT INTO items (pattern, category, kind, original, replacement, message, "
                                   "first_seen, last_seen, retired) VALUES (?1, ?2, 'g', ?3, ?4, '  Rule.  ', 1, ?5, ?6)",
                                   std::string(category) + original, std::string_view(category), std::string_view(original),
                                   std::string_view(replacement), std::int64_t{last_seen}, std::int64_t{retired})
                        .ok());
    };
    add("connector", " and ", "but", 5, 0);
    add("tense_drift", "go", "went", 7, 0);
    add("redundancy", "very unique", "", 6, 0);
    add("logic", "x", "y", 9, 0);
    add("connector", "so", "because", 8, 1);
    add("article", "", "an", 9, 0);
    std::vector<std::string> clarity;
    // "clarity" gathers several categories, here tense_drift, redundancy and connector, ordered by
    // last_seen: 7, 6, 5. The "logic" row is newer at 9 but does not belong to it, and the
    // connector row at 8 is retired.
    for (const Mistake& m : user_mistakes(store, "clarity", 4)) clarity.push_back(m.original + ">" + m.replacement);
    EXPECT_EQ(clarity, (std::vector<std::string>{"go>went", "very unique>", "and>but"}));
    EXPECT_EQ(user_mistakes(store, "clarity", 1).size(), 1u);
    EXPECT_EQ(user_mistakes(store, "connector", 4)[0].message, "Rule.");
    // The article row has an empty original, so there is no wrong wording to show the model, and
    // it is left out.
    EXPECT_TRUE(user_mistakes(store, "article", 4).empty());
}

}  // namespace
}  // namespace quillmore_engine::lesson

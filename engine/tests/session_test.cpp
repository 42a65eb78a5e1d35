// Practice sessions: choosing and ordering items, building each exercise, grading answers, the
// preview, and the checks of model-written practice sentences.
#include "learning/session.h"

#include "store/sqlite.h"
#include "store/store.h"

#include <gtest/gtest.h>

#include <set>

namespace quillmore_engine::practice {
namespace {

using nlohmann::json;

// A fixed "now" in seconds. Due times and event times are set relative to it, so no result depends
// on the day the tests run.
constexpr std::int64_t kNow = 1'800'000'000;

// A rules check that finds no mistake in any sentence, for tests where the rules should not decide
// the outcome.
bool clean(std::string_view) { return true; }

// Builds an item whose key comes from its own category and texts, as the stored ones do. Box 0 and
// practiced 0 make it a new item. The fixed 3 comes back as the exercise's "seen" count.
Item item(std::string category, std::string original, std::string replacement, std::int64_t box = 0,
          std::int64_t practiced = 0) {
    return Item{pattern_key(category, original, replacement), category, original, replacement, "Rule.", 3, 0, box,
                practiced};
}

// The order of the options depends on the seed, so tests compare them as a set. A set also hides
// repeats, which is why the number of options is checked separately where it matters.
std::set<std::string> options_of(const Exercise& e) { return {e.options.begin(), e.options.end()}; }

TEST(SelectItems, TakesReviewsFirstAndAtMostFiveNewItems) {
    // Puts the new items in front of the reviews, so a selection that merely kept the input order
    // would fail. Reviews differ from new items in both box and practiced count.
    auto due = [](int reviews, int fresh) {
        std::vector<Item> items;
        for (int i = 0; i < fresh; ++i) items.push_back(item("c", "new " + std::to_string(i), "x", 0, 0));
        for (int i = 0; i < reviews; ++i) items.push_back(item("c", "old " + std::to_string(i), "x", 1, 2));
        return items;
    };
    auto originals = [](const std::vector<Item>& items) {
        std::vector<std::string> list;
        for (const Item& i : items) list.push_back(i.original);
        return list;
    };
    // With twelve reviews for ten places, the reviews fill the session from "old 0" to "old 9" and
    // none of the eight new items gets in.
    const std::vector<Item> many_reviews = select_items(due(12, 8), 10);
    ASSERT_EQ(many_reviews.size(), 10u);
    EXPECT_EQ(many_reviews.front().original, "old 0");
    EXPECT_EQ(many_reviews.back().original, "old 9");
    // Three reviews and five of the eight new items make eight. The limit on new items wins over
    // filling the session, so two of the ten places stay empty.
    EXPECT_EQ(originals(select_items(due(3, 8), 10)),
              (std::vector<std::string>{"old 0", "old 1", "old 2", "new 0", "new 1", "new 2", "new 3", "new 4"}));
}

TEST(SelectItems, InterleavesCategories) {
    // Three items of one category against one of another. The two alternate while both have items
    // left, giving a1, b1, a2, and the rest of the longer category follows in its own order.
    const std::vector<Item> due = {item("A", "a1", "x"), item("A", "a2", "x"), item("A", "a3", "x"),
                                   item("B", "b1", "x")};
    std::vector<std::string> order;
    for (const Item& i : select_items(due, 10)) order.push_back(i.original);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
}

TEST(Distractors, ComeFromTheAnswersWordSet) {
    // The capitalised "The" is still found, so the lookup ignores case.
    EXPECT_EQ(distractors("article", "The").size(), 3u);
    EXPECT_EQ(distractors("preposition", "on").size(), 10u);
    EXPECT_EQ(distractors("connector", "However").size(), 10u);
    EXPECT_EQ(distractors("word_choice", "about").size(), 10u);  // any category answering a preposition
    // Naming the category is not enough: "some" is not in the article set, so nothing is offered.
    EXPECT_TRUE(distractors("article", "some").empty());
    // The reverse of the line above: the answer is a preposition, and the connector category does
    // not stand in its way.
    EXPECT_TRUE(distractors("connector", "in").size() == 10u);
    EXPECT_TRUE(distractors("grammar", "goes").empty());
}

TEST(BuildExercise, BarePairs) {
    // With no example sentence the item's own two texts become the exercise, marked as "phrase".
    // The id is "x" followed by the number passed in, here 4, and 77 is the seed for the shuffle.
    auto spelling = build_exercise(item("spelling", "teh", "the"), {}, 4, 77).value();
    EXPECT_EQ(spelling.type, "choose");
    EXPECT_EQ(options_of(spelling), (std::set<std::string>{"the", "teh"}));
    EXPECT_EQ(spelling.source, "phrase");
    EXPECT_EQ(spelling.id, "x4");
    EXPECT_EQ(spelling.explanation, "Rule.");
    EXPECT_EQ(spelling.seen, 3);

    // A single word with nothing around it gives too little to decide between "a" and "an", so no
    // exercise comes back. The spelling pair above is also one word each, but there the word
    // itself shows which form is right.
    EXPECT_FALSE(build_exercise(item("article", "a", "an"), {}, 4, 77).has_value());  // one word each
    // Two words on each side are enough. Box 2 asks the learner to type the answer, so the options
    // stay empty.
    auto fill = build_exercise(item("article", "a apple", "an apple", 2), {}, 4, 77).value();
    EXPECT_EQ(fill.type, "fill");
    EXPECT_EQ(fill.before, "");
    EXPECT_EQ(fill.after, "");
    EXPECT_EQ(fill.wrong, "a apple");
    EXPECT_EQ(fill.answer, "an apple");
    EXPECT_TRUE(fill.options.empty());
}

TEST(BuildExercise, ChooseOptionsAddDistractorsOfTheAnswersCase) {
    const Item preposition = item("preposition", "interested on", "interested in");
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        // The blank comes from the example, "in" against "on", and not from the longer texts of
        // the item. Single words are what lets other prepositions join as distractors.
        auto e = build_exercise(preposition, {{"I am interested ", "in", "on", " music.", "own"}}, 1, seed).value();
        // The answer, the learner's wrong word and two distractors make four.
        ASSERT_EQ(e.options.size(), 4u);
        EXPECT_EQ(options_of(e).count("on"), 1u);
        EXPECT_EQ(options_of(e).count("in"), 1u);
        // A word outside the preposition set would give an empty list here, so this shows that
        // each option is itself a preposition.
        for (const std::string& option : e.options) EXPECT_NE(distractors("preposition", option).size(), 0u) << option;

        // The answer "In" opens the sentence with a capital. Distractors in lower case would give
        // it away, so they must take the same case.
        auto capital = build_exercise(preposition, {{"", "In", "On", " the morning we left.", "own"}}, 1, seed).value();
        for (const std::string& option : capital.options) EXPECT_TRUE(option[0] >= 'A' && option[0] <= 'Z') << option;
        EXPECT_EQ(capital.options.size(), 4u);
    }
    // One option alone makes no exercise: a blank wrong and no distractors, or a wrong that
    // compares as the answer.
    EXPECT_FALSE(build_exercise(item("word_choice", "x y", "p q"), {{"We ", " ", "made", " it.", "own"}}, 1, 5));
    EXPECT_FALSE(build_exercise(item("word_choice", "x y", "p q"), {{"We ", "Made ", "made", " it.", "own"}}, 1, 5));
}

TEST(BuildExercise, PicksTheOwnExampleFirstThenRotates) {
    const std::vector<Example> examples = {{"G ", "a", "b", " .", "generated"},
                                           {"O1 ", "a", "b", " .", "own"},
                                           {"O2 ", "a", "b", " .", "own"}};
    // Practiced is 0, so the first example marked "own" is shown, although a generated one stands
    // before it in the list.
    EXPECT_EQ(build_exercise(item("grammar", "a", "b", 1, 0), examples, 1, 9)->before, "O1 ");
    std::set<std::string> shown;
    // Runs 38 seeds so that both values of the random bit turn up. With practiced 1 the position
    // is 1 or 2 in the list as passed in, which here means "O1 " or "O2 "; the generated example
    // at position 0 is not reached.
    for (std::uint64_t seed = 2; seed < 40; ++seed) shown.insert(build_exercise(item("grammar", "a", "b", 1, 1), examples, 1, seed)->before);
    // practiced 1 plus a random bit: the second or the third example.
    EXPECT_EQ(shown, (std::set<std::string>{"O1 ", "O2 "}));
}

TEST(BuildExercise, TypeFollowsTheBoxAndTheContext) {
    struct Case {
        const char* category;
        std::int64_t box;
        Example example;
        const char* type;  // "" for no exercise
    };
    // The type depends on whether there is text around the blank. This example has it; the next
    // one is a bare phrase, and a bare phrase cannot be set as "find" or "fix".
    const Example with_context{"Yesterday I ", "go", "went", " home.", "own"};
    const Example without_context{"", "have go", "have gone", "", "generated"};
    // An empty answer means the right move is to delete the wrong words. Nothing can be chosen or
    // typed into a blank, so such an item is a "fix" in box 0 as well as in box 3.
    const Example deletion{"It is ", "very", "", " unique.", "own"};
    // A deletion without surrounding text leaves no sentence to rewrite, and an answer of blanks
    // counts as empty, so there is no exercise.
    const Example bare_deletion{"", "very", "  ", "", "own"};
    const Case cases[] = {
        {"grammar", 1, with_context, "choose"},
        {"grammar", 2, with_context, "fill"},
        {"grammar", 3, without_context, "fill"},
        {"grammar", 5, with_context, "fix"},
        {"grammar", 5, without_context, "fill"},
        {"tense_drift", 1, with_context, "find"},
        {"tense_drift", 1, without_context, "choose"},
        {"tense_drift", 3, with_context, "fill"},
        {"tense_drift", 4, with_context, "fix"},
        {"redundancy", 0, deletion, "fix"},
        {"redundancy", 3, deletion, "fix"},
        {"redundancy", 1, bare_deletion, ""},
    };
    for (const Case& c : cases) {
        // The single example leaves the rotation nothing to choose, so a practiced count of 3 does
        // not affect the result. The item's own texts stay "go" and "went" throughout; the example
        // supplies the words.
        auto e = build_exercise(item(c.category, "go", "went", c.box, 3), {c.example}, 2, 11);
        // A missing exercise is compared as an empty type, which matches the "" rows of the table.
        EXPECT_EQ(e ? e->type : std::string(), c.type) << c.category << " box " << c.box << " " << c.example.before;
    }
    // Blanks at the edges of the example are passed on untouched. Trimming is for comparing, and a
    // trimmed piece would run into its neighbour when the sentence is put together.
    auto kept = build_exercise(item("grammar", "go", "went", 2, 3), {{"  I  ", " go ", " went ", "  home. ", "own"}}, 2, 11);
    EXPECT_EQ(kept->before, "  I  ");
    EXPECT_EQ(kept->wrong, " go ");
    EXPECT_EQ(kept->answer, " went ");
    EXPECT_EQ(kept->after, "  home. ");
}

TEST(BuildExercise, SameInputsSameExercise) {
    const Item preposition = item("preposition", "depend of", "depend on");
    const std::vector<Example> examples = {{"We ", "depend of", "depend on", " you.", "own"}};
    for (std::uint64_t seed : {0u, 1u, 5u, 123456789u}) {
        // The options are compared as lists, so their order must repeat too and not just their
        // content.
        EXPECT_EQ(build_exercise(preposition, examples, 3, seed)->options,
                  build_exercise(preposition, examples, 3, seed)->options);
    }
    // Seeds 0 and 1 must give the same options in the same order. Different seeds therefore do not
    // promise different exercises.
    EXPECT_EQ(build_exercise(preposition, examples, 3, 0)->options, build_exercise(preposition, examples, 3, 1)->options);
}

TEST(Grade, ComparesAnswersInTheirForms) {
    struct Case {
        const char* type;
        const char* category;
        const char* answer;
        const char* reply;
        bool correct;
        const char* note;
    };
    // A typed answer may be one letter off and still count, with a note: "acommodate" lacks one
    // "c". That leniency is refused where spelling is the skill being practised, for the two
    // swapped letters of "recieve", for the short "bok", for a missing word, and for "forwards".
    // Letter case is ignored except in the capitalization category, and an unknown type is never
    // correct, even with the exact answer.
    const Case cases[] = {
        {"fill", "preposition", "on", "On.", true, ""},
        {"fill", "word_choice", "accommodate", "acommodate", true, "Almost: watch the spelling, it is “accommodate”."},
        {"fill", "spelling", "accommodate", "acommodate", false, ""},
        {"fill", "word_choice", "receive", "recieve", false, ""},
        {"fill", "word_choice", "book", "bok", false, ""},
        {"fill", "word_choice", "responsible for", "responsable for", true,
         "Almost: watch the spelling, it is “responsible for”."},
        {"fill", "word_choice", "responsible for", "responsible", false, ""},
        {"fill", "word_choice", "look forward to", "look forwards to", false, ""},
        {"choose", "article", "an", "An", true, ""},
        {"choose", "capitalization", "Monday", "monday", false, ""},
        {"choose", "grammar", "goes", " goes ", true, ""},
        {"unknown", "grammar", "goes", "goes", false, ""},
    };
    for (const Case& c : cases) {
        Exercise e;
        e.type = c.type;
        e.category = c.category;
        e.answer = c.answer;
        e.explanation = "why";
        Grade g = grade(e, c.reply, clean);
        EXPECT_EQ(g.correct, c.correct) << c.type << " " << c.reply;
        EXPECT_EQ(g.note, c.note) << c.type << " " << c.reply;
        // The expected text and the explanation come back for right and wrong replies alike, with
        // the answer spelled as stored.
        EXPECT_EQ(g.expected, c.answer);
        EXPECT_EQ(g.explanation, "why");
    }
}

TEST(Grade, FixTakesAnyCleanRewriteThatDropsTheMistake) {
    Exercise e;
    e.type = "fix";
    e.category = "preposition";
    e.before = "I am interested ";
    e.wrong = "on";
    e.answer = "in";
    e.after = " music.";
    // The first flagged sentence is the exercise left unfixed; the second is a rewrite that avoids
    // "on" but brings in a new mistake.
    const std::set<std::string> flagged = {"I am interested on music.", "Music interest me."};
    // True means the rules accept the sentence. The set is searched by string, hence the copy of
    // the view.
    const NoMistake rules = [&](std::string_view s) { return !flagged.contains(std::string(s)); };
    struct Case {
        const char* reply;
        bool correct;
        const char* note;
    };
    const Case cases[] = {
        {"I am interested in music", true, ""},
        {"I am interested in music.", true, ""},
        {"i am  interested IN music!", true, ""},
        {"I am interested on music.", false, ""},
        {"I like music.", true, "That works too. The fix we expected is shown below."},
        {"Music interests me, I am interested in it.", true, "Correct."},
        {"Music interest me.", false, ""},  // the rules find a mistake
        {"I depend on music.", false, ""},  // keeps the wrong word where the fix has none
    };
    for (const Case& c : cases) {
        Grade g = grade(e, c.reply, rules);
        EXPECT_EQ(g.correct, c.correct) << c.reply;
        EXPECT_EQ(g.note, c.note) << c.reply;
        // The expected text is the whole sentence, put together from before, answer and after, and
        // not just the word "in".
        EXPECT_EQ(g.expected, "I am interested in music.");
    }

    // The same kind of exercise where the fix is to remove "very" and put nothing in its place.
    Exercise deletion = e;
    deletion.before = "It is ";
    deletion.wrong = "very";
    deletion.answer = "";
    deletion.after = " unique.";
    EXPECT_EQ(grade(deletion, "It is unique.", rules).note, "");
    EXPECT_TRUE(grade(deletion, "It is unique.", rules).correct);
    EXPECT_EQ(grade(deletion, "It is truly unique.", rules).note, "Correct.");
    // The rules here accept this sentence, so it fails purely because "very" is still in it.
    EXPECT_FALSE(grade(deletion, "It is very special.", rules).correct);
    // Joining "It is ", an empty answer and " unique." leaves two spaces in the middle; the
    // expected text must have one.
    EXPECT_EQ(grade(deletion, "x", rules).expected, "It is unique.");
}

TEST(Grade, HandsVocabularyAndWordPositionsOn) {
    Exercise vocab;
    vocab.type = "fill";
    vocab.category = "vocab";
    // The alternatives of a vocabulary answer are separated by a bar. Any one of the two could be
    // typed, and the note names the other.
    vocab.answer = "exhausted|drained";
    EXPECT_EQ(grade(vocab, "drained", clean).note, "Also good: exhausted.");
    Exercise split;
    split.type = "split";
    split.category = "long_sentence";
    // For a split exercise the reply is a position written as text, compared with this list. The
    // answer is just the text shown as expected.
    split.positions = {8};
    split.answer = "cut";
    EXPECT_TRUE(grade(split, "8", clean).correct);
    EXPECT_EQ(grade(split, "7", clean).expected, "cut");
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty database in
// memory and sees nothing of the others.
class Sessions : public ::testing::Test {
protected:
    store::Store store = store::Store::in_memory();

    // The assertion leaves this helper but not the test that called it, so a failed statement is
    // reported and the test runs on.
    void exec(const std::string& sql) { ASSERT_TRUE(store::exec(store.connection(), sql.c_str()).ok()) << sql; }

    // Adds an item that is already due and has not been practised, unless told otherwise. The
    // texts go straight between single quotes in the statement, so they must not contain a single
    // quote themselves.
    void add_item(const std::string& category, const std::string& original, const std::string& replacement,
                  std::int64_t box, std::int64_t due = kNow - 10, std::int64_t practiced = 0) {
        exec("INSERT INTO items (pattern, category, kind, original, replacement, message, wild_count, first_seen, "
             "last_seen, box, due, practiced) VALUES ('" +
             pattern_key(category, original, replacement) + "', '" + category + "', 'grammar', '" + original + "', '" +
             replacement + "', 'Rule.', 3, 1, 1, " + std::to_string(box) + ", " + std::to_string(due) + ", " +
             std::to_string(practiced) + ")");
    }
    // Finds its item through the same key that add_item stores, so all three texts must match that
    // call exactly.
    void add_example(const std::string& category, const std::string& original, const std::string& replacement,
                     const Example& example) {
        ASSERT_TRUE(store.add_example(pattern_key(category, original, replacement), example.source, example, kNow).ok());
    }
    // Returns one category for each planned exercise, sorted so that tests don't depend on the
    // session's order. An item that gives no exercise does not appear in it.
    std::vector<std::string> categories(const std::optional<std::string>& skill) {
        std::uint64_t counter = 0;
        std::vector<std::string> list;
        for (const Planned& p : plan(store, kNow, 30, skill, counter, clean).value()) list.push_back(p.item.category);
        std::sort(list.begin(), list.end());
        return list;
    }
    json mix(const NoMistake& no_mistake = clean) { return preview(store, kNow, 10, no_mistake).value(); }
};

TEST_F(Sessions, ASkillKeepsItsCategories) {
    // Each pair has more than one word on at least one side and sits in box 2, so all four give an
    // exercise without any example sentence.
    add_item("tense_drift", "go home", "went home", 2);
    add_item("connector", "and so", "but so", 2);
    add_item("redundancy", "very unique", "unique", 2);
    add_item("preposition", "depend of", "depend on", 2);
    // "clarity" is a skill that gathers several categories, while "preposition" is both a skill
    // and its one category. A skill with no stored items gives an empty plan and not an error.
    EXPECT_EQ(categories("clarity"), (std::vector<std::string>{"connector", "redundancy", "tense_drift"}));
    EXPECT_EQ(categories("preposition"), (std::vector<std::string>{"preposition"}));
    EXPECT_EQ(categories("vocab"), std::vector<std::string>{});
    EXPECT_EQ(categories(std::nullopt).size(), 4u);
}

TEST_F(Sessions, ExamplesTheRulesFlagAreLeftOutAndEveryItemUsesANumber) {
    add_item("preposition", "depend of", "depend on", 2);
    add_item("article", "a", "an", 0);  // a bare one-word pair: no exercise, but a number
    add_example("preposition", "depend of", "depend on", {"We ", "depend of", "depend on", " you.", "own"});
    std::uint64_t counter = 41;
    // Refuses each sentence. The example is dropped for that, but the item's bare pair is still
    // used, so the rules are not applied to the pair itself.
    const NoMistake flags_all = [](std::string_view) { return false; };
    auto planned = plan(store, kNow, 10, std::nullopt, counter, flags_all).value();
    // Two items were considered, so the counter goes from 41 to 43 although one exercise came out.
    // The article took 42 and left a gap.
    EXPECT_EQ(counter, 43u);
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_EQ(planned[0].exercise.source, "phrase");
    EXPECT_EQ(planned[0].exercise.id, "x43");  // the article item came first
    // The counter is passed on from the first plan, so numbering continues: the article takes 44
    // and the preposition 45. Ids therefore don't repeat between sessions that share a counter.
    auto with_clean = plan(store, kNow, 10, std::nullopt, counter, clean).value();
    EXPECT_EQ(with_clean[0].exercise.source, "own");
    EXPECT_EQ(with_clean[0].exercise.id, "x45");
    EXPECT_EQ(counter, 45u);
}

TEST_F(Sessions, PreviewOfNothingDue) {
    // An empty session still says one minute, and next_due is null because no item exists at all.
    EXPECT_EQ(mix(), json::parse(R"({"minutes":1,"next_due":null,"reason":"","skills":[],"total":0})"));
    // An item due later is not part of the session, but its time becomes next_due.
    add_item("preposition", "depend of", "depend on", 2, kNow + 500);
    EXPECT_EQ(mix()["next_due"], kNow + 500);
}

TEST_F(Sessions, PreviewSumsTheTimeOfEachType) {
    struct Case {
        int items;
        std::int64_t box;
        bool context;
        int minutes;
    };
    // Eight bare box 0 items fit into one minute, while three box 4 items with a sentence around
    // them need two. The time depends on the type of each exercise and not on the count alone.
    for (Case c : {Case{3, 2, false, 1}, Case{4, 4, true, 2}, Case{8, 0, false, 1}, Case{3, 4, true, 2}}) {
        // The cases share one store and use the same texts again. Old examples left behind would
        // give later bare items a context and change their type.
        exec("DELETE FROM items; DELETE FROM examples");
        for (int i = 0; i < c.items; ++i) {
            // Reviews, as a session takes only five new items.
            const std::string original = "depend of " + std::to_string(i);
            const std::string replacement = "depend on " + std::to_string(i);
            // Practiced 1 is what makes these reviews, even in box 0. As new items, the case of
            // eight would stop at five.
            add_item("preposition", original, replacement, c.box, kNow - 10, 1);
            if (c.context) add_example("preposition", original, replacement, {"We ", original, replacement, " it.", "own"});
        }
        const json m = mix();
        EXPECT_EQ(m["total"], c.items);
        EXPECT_EQ(m["minutes"], c.minutes) << c.items << " at box " << c.box;
        EXPECT_EQ(m["skills"], json::parse(R"([{"count":)" + std::to_string(c.items) + R"(,"skill":"preposition"}])"));
        // Every item is already due, so there is no later time to report.
        EXPECT_EQ(m["next_due"], nullptr);
    }
    // The three items of the last case are still stored here, and the reason counts those.
    EXPECT_EQ(mix()["reason"], "Most from prepositions: 3 due for review.");
    for (int i = 0; i < 3; ++i) {
        // Accepted corrections from 100 seconds ago, with no older events to compare with. They
        // make the reason speak of recent mistakes in place of the number due.
        exec("INSERT INTO events (ts, kind, category, source, original, outcome) VALUES (" + std::to_string(kNow - 100) +
             ", 'grammar', 'preposition', 'rules', 'x', 'accepted')");
    }
    EXPECT_EQ(mix()["reason"], "Most from prepositions: you've made more of these this week.");
}

TEST_F(Sessions, PreviewReasonNamesTheLeadingSkill) {
    add_item("tense_drift", "go home", "went home", 2);
    EXPECT_EQ(mix()["reason"], "");  // one exercise of one skill
    // This item has been due longer than the first, yet with one exercise each "clarity" is listed
    // first and gives the reason. Being overdue does not break the tie.
    add_item("word_choice", "make a photo", "take a photo", 2, kNow - 20);
    json m = mix();
    EXPECT_EQ(m["skills"], json::parse(R"([{"count":1,"skill":"clarity"},{"count":1,"skill":"word_choice"}])"));
    EXPECT_EQ(m["reason"], "Most from clarity: 1 due for review.");
    // Now it is two against one, so word choice takes the lead, and the reason shows the skill's
    // name without its underscore.
    add_item("word_choice", "do a mistake", "make a mistake", 2, kNow - 30);
    EXPECT_EQ(mix()["reason"], "Most from word choice: 2 due for review.");
    // A connector counts towards "clarity" together with the tense item. That makes two against
    // two, and clarity leads again.
    add_item("connector", "and so", "but so", 2);
    EXPECT_EQ(mix()["skills"][0], json::parse(R"({"count":2,"skill":"clarity"})"));
}

TEST_F(Sessions, PreviewChangesNothing) {
    add_item("preposition", "depend of", "depend on", 2);
    // SQLite's total_changes() counts the rows inserted, updated or deleted since the connection
    // was opened. An equal value after the preview shows that it wrote nothing through this
    // connection.
    const std::int64_t before = store::query_integer(store.connection(), "SELECT total_changes()").value();
    // Makes sure the preview had an item to work on; an empty one would prove little.
    EXPECT_EQ(mix()["total"], 1);
    EXPECT_EQ(store::query_integer(store.connection(), "SELECT total_changes()").value(), before);
}

TEST(PracticeSentences, PromptAndGrammar) {
    Item i{"preposition|depend of=>depend on", "preposition", "depend of", "depend on", "Use on.", 2, 0, 0, 0};
    // The complete text is compared, so any change of wording in the prompt has to be made here as
    // well.
    EXPECT_EQ(exercise_prompt(i, 4, std::string("B2"), std::string("German")),
              "You write short English practice sentences for a language learner (level: B2; native language: "
              "German). The learner keeps making this mistake: they write \"depend of\" where correct English is "
              "\"depend on\" (preposition). Rule: Use on.\n"
              "Write 4 new, natural, everyday sentences (work, email, chat) of 6 to 16 words where the correct form "
              "\"depend on\" or the same rule is needed. Vary the topic and the words around it. For each sentence "
              "give: \"before\" = the text before the practised words, \"answer\" = the correct words, \"wrong\" = "
              "what this learner would wrongly write instead, \"after\" = the rest of the sentence. before + answer + "
              "after must be one correct sentence. Answer with JSON only.");
    // Tries the fallbacks: no message, no level, no language, and a category with an underscore
    // that must read as two words. The original text looks like the placeholder for the number of
    // sentences, so filling that in later changes it to 3.
    Item bare{"verb_tense|go=>went", "verb_tense", "{n}", "went", "", 2, 0, 0, 0};
    const std::string prompt = exercise_prompt(bare, 3, std::nullopt, std::nullopt);
    EXPECT_NE(prompt.find("(level: intermediate; native language: unknown)"), std::string::npos);
    EXPECT_NE(prompt.find("Rule: (none given)"), std::string::npos);
    EXPECT_NE(prompt.find("(verb tense)"), std::string::npos);
    EXPECT_NE(prompt.find("they write \"3\""), std::string::npos);  // filled in one after the other
    // The grammar allows one item and up to five more, so an answer holds one to six. A string has
    // at most 160 characters or escapes, and raw control characters are excluded, so a line break
    // can appear in it only as an escape.
    EXPECT_EQ(practice_grammar(),
              "\n"
              R"(root   ::= "{" ws "\"items\"" ws ":" ws "[" ws item ( ws "," ws item ){0,5} ws "]" ws "}")"
              "\n"
              R"(item   ::= "{" ws "\"before\"" ws ":" ws string ws "," ws "\"answer\"" ws ":" ws string ws "," ws "\"wrong\"" ws ":" ws string ws "," ws "\"after\"" ws ":" ws string ws "}")"
              "\n"
              R"(string ::= "\"" ( [^"\\\x7F\x00-\x1F] | "\\" ( ["\\/bfnrt] | "u" [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] ) ){0,160} "\"")"
              "\n"
              R"(ws     ::= | " " | "\n" [ \t]{0,8})"
              "\n");
}

std::string items(const std::string& entries) { return R"({"items":[)" + entries + "]}"; }

// Going through the JSON library escapes quotes and backslashes. It also writes the keys in
// alphabetical order, unlike the grammar, so the parser has to find fields by name and not by
// position.
std::string entry(const std::string& before, const std::string& answer, const std::string& wrong,
                  const std::string& after) {
    return json{{"before", before}, {"answer", answer}, {"wrong", wrong}, {"after", after}}.dump();
}

TEST(PracticeSentences, ParseKeepsOnlySentencesThatPassEveryCheck) {
    const Item depend{"preposition|depend of=>depend on", "preposition", "depend of", "depend on", "", 2, 0, 0, 0};
    const std::string good = entry("We ", "depend on", "depend of", " our suppliers.");
    struct Case {
        std::string entries;
        std::vector<std::string> sentences;  // before + answer + after of each kept example
    };
    std::string long_after;
    // Together with "We" and "depend on" these 28 words make the 31 of the sentence that is too
    // long.
    for (int i = 0; i < 28; ++i) long_after += " word";
    // An entry that fails a check is dropped quietly and the others stay. Comparing ignores case
    // and the final mark, so the second sentence of the repeated pair counts as the same one.
    // Where the model left out the blanks between the pieces, they are put in.
    const Case cases[] = {
        {good, {"We depend on our suppliers."}},
        {entry("We ", "rely on", "depend of", " our suppliers."), {}},           // lacks the replacement
        {entry("We ", "depend on", "Depend On", " our suppliers."), {}},         // wrong = answer
        {entry("We ", "depend on", "rely of", " our suppliers."), {}},           // wrong lacks the original
        {entry("Hi", "depend on", "depend of", ""), {}},                          // three words
        {entry("We ", "depend on", "depend of", long_after + "."), {}},          // 31 words
        {entry("  ", "   ", "depend of", "x"), {}},                               // no answer
        {good + "," + entry("we ", "Depend on", "depend of", " our suppliers!"), {"We depend on our suppliers."}},
        {entry("We", "depend on", "depend of", "our friends."), {"We depend on our friends."}},
        {entry("They ", "depend on", "depend of", " luck."), {}},                 // the rules flag it
    };
    // Accepts everything but one sentence, which passes all the other checks, so the rules alone
    // can be the reason it is missing.
    const NoMistake rules = [](std::string_view s) { return s != "They depend on luck."; };
    for (const Case& c : cases) {
        auto kept = parse_generated(items(c.entries), depend, rules);
        ASSERT_TRUE(kept.ok()) << kept.error().message;
        std::vector<std::string> sentences;
        for (const Example& e : *kept) {
            // Joins the stored pieces without adding anything, so a missing blank between them
            // would show up here.
            sentences.push_back(e.before + e.answer + e.after);
            EXPECT_EQ(e.source, "generated");
            EXPECT_EQ(e.wrong, "depend of");
        }
        EXPECT_EQ(sentences, c.sentences) << c.entries;
    }
}

TEST(PracticeSentences, CapitalizationKeepsCase) {
    const Item monday{"capitalization|monday=>Monday", "capitalization", "monday", "Monday", "", 2, 0, 0, 0};
    // In this category case is the point, so "MONDAY" does not contain the required "Monday", and
    // "monday" as an answer is the same as the wrong text. The middle entry is kept although its
    // two forms differ in nothing but case.
    auto kept = parse_generated(items(entry("See you on ", "MONDAY", "monday", ".") + "," +
                                      entry("See you on ", "Monday", "monday", ".") + "," +
                                      entry("See you next ", "monday", "monday", ".")),
                                monday, clean)
                    .value();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].before + kept[0].answer + kept[0].after, "See you on Monday.");
}

TEST(PracticeSentences, UnreadableAnswersAreErrors) {
    const Item depend{"preposition|depend of=>depend on", "preposition", "depend of", "depend on", "", 2, 0, 0, 0};
    struct Case {
        std::string answer;
        std::string error_start;
    };
    // These faults make the whole answer an error, unlike a poor sentence, which costs just its
    // own entry. In the row with "item" the misspelled key is passed over and the missing "items"
    // is reported.
    const Case cases[] = {
        {items(entry("We ", "depend on", "depend of", " you.")) + " {}", "bad exercise JSON: trailing characters"},
        {R"({"items":[{"before":"","answer":"a","wrong":"b"}]})", "bad exercise JSON: missing field `after`"},
        {R"({"items":[{"before":"","answer":"a","answer":"c","wrong":"b","after":""}]})",
         "bad exercise JSON: duplicate field `answer`"},
        {R"({"item":[]})", "bad exercise JSON: missing field `items`"},
        {R"([[]])", "bad exercise JSON: invalid type: sequence"},
        {R"({"items":[{"before":1,"answer":"a","wrong":"b","after":""}]})", "bad exercise JSON: invalid type: integer"},
    };
    for (const Case& c : cases) {
        auto parsed = parse_generated(c.answer, depend, clean);
        ASSERT_FALSE(parsed.ok()) << c.answer;
        // Compares the start of the message, which leaves room for details after it.
        EXPECT_EQ(parsed.error().message.substr(0, c.error_start.size()), c.error_start) << parsed.error().message;
    }
    EXPECT_TRUE(parse_generated("  \n" + items(entry("We ", "depend on", "depend of", " you.")) + "\n ", depend, clean).ok());
    // An unknown field is ignored, and an empty list is a valid answer that yields no examples.
    EXPECT_TRUE(parse_generated(R"({"note":1,"items":[]})", depend, clean).value().empty());
}

TEST(PracticeSentences, VocabularyEntriesNeedTheWeakWordAndCleanAlternatives) {
    const Item very{"vocab|very", "vocab", "very", "", "", 2, 0, 0, 0};
    const Item none{"vocab|umm", "vocab", "umm", "", "", 2, 0, 0, 0};
    // No entries are needed for this error: a vocabulary item whose word belongs to no known group
    // fails as a whole.
    EXPECT_EQ(parse_generated(items(""), none, clean).error().message, "unknown word group");
    // The answer is a list separated by bars. "superb" and "excellent" stay; the second "superb"
    // is a repeat, "very good" is the learner's own wording, and "really great" is refused too.
    // The last entry differs from the first in its final mark and so counts as the same sentence.
    auto kept = parse_generated(items(entry("The film was ", "superb | really great | excellent | superb |  very good",
                                            "very good", ".") +
                                      "," + entry("It was ", "huge", "big", " news.") +           // no "very"
                                      "," + entry("It was ", "great", "very very very very good", ".") +  // five words
                                      "," + entry("The film was ", "superb", "very good", "!")),   // the same sentence
                                very, clean)
                    .value();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].before, "The film was ");
    EXPECT_EQ(kept[0].wrong, "very good");
    // The kept alternatives are joined again with bare bars and no blanks, in their first order,
    // which is the form the grading of vocabulary answers reads.
    EXPECT_EQ(kept[0].answer, "superb|excellent");
    EXPECT_EQ(kept[0].after, ".");
    // Both the better and the learner's sentence must be clean.
    const NoMistake flags_learner = [](std::string_view s) { return s != "The film was very good."; };
    // The sentence with "superb" passes here, so it is the learner's version alone that costs the
    // entry. The result is an empty list and not an error.
    EXPECT_TRUE(parse_generated(items(entry("The film was ", "superb", "very good", ".")), very, flags_learner)->empty());
}

}  // namespace
}  // namespace quillmore_engine::practice

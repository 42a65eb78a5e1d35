// The deep check's model answer turned into issues: placing, capital letters, apostrophes, kinds,
// logic items, and answers that cannot be read.
#include "assist/findings.h"

#include <gtest/gtest.h>

namespace quillmore_engine::deep_check {
namespace {

using protocol::Issue;

// Feeds hand-written model answers and the texts they talk about to to_issues and compares the
// resulting issues field by field. placed is the path for answers that can be read: it checks the
// parse and the source of each issue, then copies the remaining fields into Placed, which has the
// equality and the printing that the gtest comparisons need. The last test calls to_issues
// directly, because it needs the error and not the issues. Positions are half-open ranges counted
// in UTF-16 code units, not in the bytes of the std::string that holds the text.
struct Placed {
    std::uint64_t start, end;
    std::string original;
    std::vector<std::string> suggestions;
    std::string kind, category, message, severity;
    bool operator==(const Placed&) const = default;
};

// gtest finds this by argument-dependent lookup and prints a mismatch with it, so it must stay in
// the namespace of Placed. The quotes around each suggestion make an empty one visible as '' and
// so tell a deletion from an issue without suggestions.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
    out << "[" << p.start << "," << p.end << ") " << p.original << " ->";
    for (const auto& s : p.suggestions) out << " '" << s << "'";
    return out << " " << p.kind << "/" << p.category << " (" << p.severity << ") " << p.message;
}

// Returns an empty list when the answer cannot be read. The expectation on ok() has by then marked
// the test as failed, so a test that expects no issues cannot pass by way of a parse error.
std::vector<Placed> placed(std::string_view text, std::string_view answer) {
    auto issues = to_issues(text, answer);
    EXPECT_TRUE(issues.ok()) << (issues.ok() ? "" : issues.error().message);
    std::vector<Placed> out;
    if (!issues) return out;
    for (const Issue& i : *issues) {
        // The source is the same for each issue, so it is checked here once and left out of
        // Placed.
        EXPECT_EQ(i.source, "llm");
        out.push_back({i.start, i.end, i.original, i.suggestions, i.kind, i.category, i.message, i.severity});
    }
    return out;
}

// An edit becomes an "error" and a logic item a "question". The kind comes from the category, here
// "grammar" for both edits, while a logic item has the kind "logic" and its type as category. "am
// agree" starts after "I ", so it covers [2,10).
TEST(ModelFindings, TheExampleAnswerOverItsText) {
    const std::string text = "I am agree with you, but it depend of the budget. However, we have enough budget.";
    const std::string answer =
        R"({"edits":[{"original":"am agree","replacement":"agree","category":"verb_form","explanation":"'Agree' is already a verb, so say 'I agree', not 'I am agree'."},{"original":"depend of","replacement":"depends on","category":"preposition","explanation":"After 'it' the verb takes -s, and 'depend' is followed by 'on'."}],"logic":[{"span":"However","type":"connector","question":"Nothing here contrasts with the previous sentence. Did you mean 'Luckily' or 'And'?","fix":"Luckily"}]})";
    EXPECT_EQ(placed(text, answer),
              (std::vector<Placed>{
                  {2, 10, "am agree", {"agree"}, "grammar", "verb_form",
                   "'Agree' is already a verb, so say 'I agree', not 'I am agree'.", "error"},
                  {28, 37, "depend of", {"depends on"}, "grammar", "preposition",
                   "After 'it' the verb takes -s, and 'depend' is followed by 'on'.", "error"},
                  {50, 57, "However", {"Luckily"}, "logic", "connector",
                   "Nothing here contrasts with the previous sentence. Did you mean 'Luckily' or 'And'?", "question"},
              }));
}

// Both keys may be missing and white space around the object is allowed, so " {} \n" means no
// issues and not a bad answer.
TEST(ModelFindings, EmptyAnswersAndDroppedEdits) {
    EXPECT_EQ(placed("Fine.", R"({"edits":[],"logic":[]})"), std::vector<Placed>{});
    EXPECT_EQ(placed("Fine.", " {} \n"), std::vector<Placed>{});
    // Three edits that are dropped without failing the answer: an original that is blank, a
    // replacement that equals the original once trimmed, and an original that does not occur in
    // the text.
    EXPECT_EQ(placed("we gonna go",
                     R"({"edits":[{"original":"  ","replacement":"x","category":"spelling"},
                                  {"original":"gonna","replacement":" gonna ","category":"register"},
                                  {"original":"absent","replacement":"x","category":"spelling"}]})"),
              std::vector<Placed>{});
}

// An edit carries no position, so its words are searched in the text and the replacement is then
// fitted to the words found. A second edit with the same words takes the next occurrence: in "it
// is it." the first goes to [0,2) and the second to [6,8). After the emoji, "has" starts at unit
// 5, though at byte 7.
TEST(ModelFindings, PlacingAndFittingTheSuggestion) {
    struct Case {
        const char* name;
        const char* text;
        const char* answer;
        std::vector<Placed> expected;
    };
    // A capital is carried over when the replacement starts with the same letter as the words
    // found: "Alot" gives "A lot" and "LIKE" gives "Love", but "Depend" leaves "relies" alone. The
    // curly apostrophe is likewise taken from the words found, not from the rest of the text, so
    // "dont" gets a straight one. As arrays, records are read by position, and edits come before
    // logic items even where the logic item starts earlier in the text.
    const Case cases[] = {
        {"an empty replacement is a deletion", "It is very very good.",
         R"({"edits":[{"original":"very very","replacement":"","category":"redundancy","explanation":"Once is enough."}]})",
         {{6, 15, "very very", {""}, "style", "redundancy", "Once is enough.", "error"}}},
        {"two edits quoting the same word", "it is it.",
         R"({"edits":[{"original":"it","replacement":"this","category":"word_choice"},{"original":"it","replacement":"that","category":"word_choice"}]})",
         {{0, 2, "it", {"this"}, "grammar", "word_choice", "", "error"},
          {6, 8, "it", {"that"}, "grammar", "word_choice", "", "error"}}},
        {"curly text, no apostrophe in the located words", "I dont know, it\u2019s late.",
         R"({"edits":[{"original":"dont","replacement":"don't","category":"spelling"}]})",
         {{2, 6, "dont", {"don't"}, "spelling", "spelling", "", "error"}}},
        {"curly apostrophe in the located words", "I do\u2019nt know.",
         R"({"edits":[{"original":"do’nt","replacement":"don't","category":"spelling"}]})",
         {{2, 7, "do\u2019nt", {"don\u2019t"}, "spelling", "spelling", "", "error"}}},
        {"a straight quote found in curly text", "I do\u2019nt know.",
         R"({"edits":[{"original":"do'nt","replacement":"don't","category":"spelling"}]})",
         {{2, 7, "do\u2019nt", {"don\u2019t"}, "spelling", "spelling", "", "error"}}},
        {"a capital at the start of the sentence", "Alot of people came.",
         R"({"edits":[{"original":"Alot","replacement":"a lot","category":"spelling"}]})",
         {{0, 4, "Alot", {"A lot"}, "spelling", "spelling", "", "error"}}},
        {"their to there", "Their is a cat.",
         R"({"edits":[{"original":"Their","replacement":"there","category":"word_choice"}]})",
         {{0, 5, "Their", {"There"}, "grammar", "word_choice", "", "error"}}},
        {"another first letter keeps its case", "Depend on me.",
         R"({"edits":[{"original":"Depend","replacement":"relies","category":"word_choice"}]})",
         {{0, 6, "Depend", {"relies"}, "grammar", "word_choice", "", "error"}}},
        {"the text's own letters in another case", "I LIKE it",
         R"({"edits":[{"original":"like","replacement":"love","category":"word_choice"}]})",
         {{2, 6, "LIKE", {"Love"}, "grammar", "word_choice", "", "error"}}},
        {"an emoji counts two units", "\U0001F600 I has a cat",
         R"({"edits":[{"original":"has","replacement":"have","category":"agreement"}]})",
         {{5, 8, "has", {"have"}, "grammar", "agreement", "", "error"}}},
        {"edits in any key order, logic as an array", "So we won. But it rained.",
         R"({"logic":[["But","contradiction","Did it matter?","However"]],"edits":[{"category":"grammar","replacement":"So, we","original":"So we"}]})",
         {{0, 5, "So we", {"So, we"}, "grammar", "grammar", "", "error"},
          {11, 14, "But", {}, "logic", "contradiction", "Did it matter?", "question"}}},
        {"every record as an array, optional values left off", "I has a cat.",
         R"([[["has","have","agreement"]],[["I","vague_pronoun","Who?"]]])",
         {{2, 5, "has", {"have"}, "grammar", "agreement", "", "error"},
          {0, 1, "I", {}, "logic", "vague_pronoun", "Who?", "question"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(placed(c.text, c.answer), c.expected) << c.name;
}

// The fix becomes a suggestion for a connector or a tense_drift, but is dropped for a
// contradiction and when, once trimmed, it equals the span. The type is compared with its case:
// "Connector" is unknown, falls back to the category "logic" and loses its fix.
TEST(ModelFindings, LogicItemsAndTheirFixes) {
    const std::string text = "However, it rained. He said so.";
    // The arguments are pasted into the JSON without escaping, so a quote or a backslash in them
    // would make the answer unreadable.
    auto logic = [&](const char* type, const char* fix, const char* span = "However") {
        auto list = placed(text, std::string(R"({"logic":[{"span":")") + span + R"(","type":")" + type +
                                     R"(","question":"Why?","fix":")" + fix + R"("}]})");
        return list;
    };
    EXPECT_EQ(logic("connector", " However "),
              (std::vector<Placed>{{0, 7, "However", {}, "logic", "connector", "Why?", "question"}}));
    EXPECT_EQ(logic("tense_drift", " Also "),
              (std::vector<Placed>{{0, 7, "However", {"Also"}, "logic", "tense_drift", "Why?", "question"}}));
    EXPECT_EQ(logic("contradiction", "Also"),
              (std::vector<Placed>{{0, 7, "However", {}, "logic", "contradiction", "Why?", "question"}}));
    EXPECT_EQ(logic("Connector", "Also"),
              (std::vector<Placed>{{0, 7, "However", {}, "logic", "logic", "Why?", "question"}}));
    // "However" also begins with "He", yet the issue must lie at 20, so a span matches whole words
    // and not the start of a longer one.
    EXPECT_EQ(logic("", "Also", "He"), (std::vector<Placed>{{20, 22, "He", {}, "logic", "logic", "Why?", "question"}}));
    // A blank span has nothing to place, so the item is dropped even though its type is known.
    EXPECT_EQ(logic("vague_pronoun", "", "   "), std::vector<Placed>{});
}

// Missing keys are forgiven at the top level but not inside a record: an edit without its category
// fails the whole answer. A null is not the same as a missing key, a repeated key is an error, and
// so is a second value after the first.
TEST(ModelFindings, AnswersThatCannotBeRead) {
    const std::string text = "I has a cat.";
    // An answer cut off inside a string. Its head is the first 300 characters, so an error that
    // quotes just a part of a long answer is caught too.
    const std::string long_answer = "{\"edits\":[{\"original\":\"" + std::string(1000, 'x');
    const struct {
        std::string answer;
        std::string head;  // the answer's start, which echoes the user's text: never in the error
    } cases[] = {
        {R"({"edits":[{"original":"has","replacement":"have")", R"({"edits":[{"original":"has","replacement":"have")"},
        {R"({"edits":[{"original":"has","replacement":"have"}]})", R"({"edits":[{"original":"has","replacement":"have"}]})"},
        {R"({"edits":[]} {"logic":[]})", R"({"edits":[]} {"logic":[]})"},
        {R"({"edits":null})", R"({"edits":null})"},
        {R"({"edits":[],"edits":[]})", R"({"edits":[],"edits":[]})"},
        {R"({"logic":[{"span":"has","question":null}]})", R"({"logic":[{"span":"has","question":null}]})"},
        {"not json", "not json"},
        {R"({"edits":[["has","have"]]})", R"({"edits":[["has","have"]]})"},  // an array too short
        {R"({"logic":[["has","connector","Why?","had","more"]]})",
         R"({"logic":[["has","connector","Why?","had","more"]]})"},  // an array too long
        {long_answer, long_answer.substr(0, 300)},
    };
    for (const auto& c : cases) {
        auto issues = to_issues(text, c.answer);
        // This has to be an ASSERT, since error() is read next and there is an error only when the
        // parse failed.
        ASSERT_FALSE(issues.ok()) << c.answer;
        const std::string& e = issues.error().message;
        // rfind with position 0 can match at the start alone, so this is a test for the prefix.
        EXPECT_EQ(e.rfind("bad LLM JSON: ", 0), 0u) << e;
        EXPECT_EQ(e.find(c.head), std::string::npos) << e;
    }
}

}  // namespace
}  // namespace quillmore_engine::deep_check

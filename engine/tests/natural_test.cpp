// The natural pass's text processing: cleaning the rewrite, tokens, the word diff with its
// anchors and limits, sentences, the explanation prompts and grammar, and reading explanations.
#include "assist/natural.h"

#include <gtest/gtest.h>

namespace quillmore_engine::natural {
namespace {

// A change with the words it replaces instead of byte offsets, so the tables below can be read
// without counting. The defaulted comparison is what lets EXPECT_EQ compare whole vectors.
struct Shown {
    std::string original;
    std::string replacement;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this through the type's namespace and prints the words when a comparison fails,
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "'" << s.original << "' -> '" << s.replacement << "'";
}

// Cuts the original words out of the text with each change's offsets, so a wrong offset shows up
// as wrong words. A change may not have an empty span, which is why insertions and deletions
// borrow a neighbouring word.
std::vector<Shown> shown(std::string_view text, std::string_view rewrite) {
    std::vector<Shown> out;
    for (const Change& c : changes(text, rewrite)) {
        EXPECT_LT(c.start, c.end);
        out.push_back({std::string(text.substr(c.start, c.end - c.start)), c.replacement});
    }
    return out;
}

TEST(NaturalCleanRewrite, MakesTheRewriteComparable) {
    struct Case {
        const char* text;
        const char* output;
        const char* cleaned;
    };
    // The label goes only with its colon, so a bare TEXT stays. Outer quotes go unless the
    // writer's text has them too, and a pair with nothing between is left alone. For a one-line
    // text the rewrite is cut at its first line break, which removes added remarks, while a text
    // with line breaks keeps them.
    const Case cases[] = {
        {"I go", "  I went \n", "I went"},
        {"I go", "TEXT: I went", "I went"},
        {"I go", "TEXT:", ""},
        {"I go", "TEXT", "TEXT"},
        {"I go", "\"I went\"", "I went"},
        {"\"I go\"", "\"I went\"", "\"I went\""},
        {"I go", "\u201CI went\u201D", "I went"},
        {"I go", "\"\"", "\"\""},
        {"I go", "I went.\nThis sentence is now natural.", "I went."},
        {"I go", "I went.\r\nNote", "I went."},
        {"I go\nhome", "I went\nhome now", "I went\nhome now"},
    };
    for (const Case& c : cases) EXPECT_EQ(clean_rewrite(c.text, c.output), c.cleaned) << c.output;
}

TEST(NaturalTokens, WordsSpacesAndOtherCharacters) {
    // The curly apostrophe and the hyphen stay inside their words, and the two spaces form one
    // token. "!?" gives two tokens, because other characters are never grouped.
    const std::string text = "don\u2019t well-known,  ok!?";
    std::vector<std::pair<std::string, Kind>> seen;
    // Token offsets are bytes with the end not included. The curly apostrophe is three bytes long,
    // so the first token spans 7 bytes for 5 characters.
    for (const Token& t : tokens(text)) seen.emplace_back(text.substr(t.start, t.end - t.start), t.kind);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, Kind>>{{"don\u2019t", Kind::Word},
                                                                {" ", Kind::Space},
                                                                {"well-known", Kind::Word},
                                                                {",", Kind::Other},
                                                                {"  ", Kind::Space},
                                                                {"ok", Kind::Word},
                                                                {"!", Kind::Other},
                                                                {"?", Kind::Other}}));
    EXPECT_EQ(norm("don\u2019t \u201Cso\u201D"), "don't \"so\"");
    // norm() evens out quotes but keeps the case, so code that has to ignore case must do that
    // separately.
    EXPECT_EQ(norm("Word"), "Word");
}

TEST(NaturalChanges, WordDiffWithAnchors) {
    struct Case {
        const char* name;
        const char* text;
        const char* rewrite;
        std::vector<Shown> expected;
    };
    const Case cases[] = {
        {"a replacement", "I make a photo of it", "I take a photo of it", {{"make", "take"}}},
        {"a deletion with the word before", "I very like it", "I like it", {{"I very", "I"}}},
        {"a deletion at the start", "Very I like it", "I like it", {{"Very ", ""}}},
        {"an insertion with the word after", "I went store", "I went to the store", {{"store", "to the store"}}},
        {"an insertion at the end with the word before", "I called", "I called him", {{"called", "called him"}}},
        {"curly and straight apostrophes are equal", "I don\u2019t go", "I don't go", {}},
        {"case, space and punctuation only", "i went, home", "I went home.", {}},
        {"gaps joined across a comma", "I seen, heard it", "I saw, hear it", {{"seen, heard", "saw, hear"}}},
        {"gaps apart across a word", "I goes, she go home", "I go, she goes home", {{"goes", "go"}, {"go", "goes"}}},
        {"a change reaching across a full stop is dropped", "I went. Home", "I went home", {}},
        {"two separate changes", "He go to school and she go home", "He goes to school and she goes home",
         {{"go", "goes"}, {"go", "goes"}}},
        {"more than half of ten words", "one two three four five six seven eight nine ten",
         "uno dos tres four five seis siete ocho nine ten", {}},
        {"four words may all change", "one two three four", "uno dos tres cuatro",
         {{"one two three four", "uno dos tres cuatro"}}},
        {"seven changes are too many", "a b c d e f g h i j k l m n o p q r s t u v w x y z",
         "A b C d E f G h I j K l M n O p Q r S t U v W x Y z", {}},
        {"seven real changes are too many",
         "x1 a x2 b x3 c x4 d x5 e x6 f x7 g h i j k l m n o",
         "y1 a y2 b y3 c y4 d y5 e y6 f y7 g h i j k l m n o", {}},
        {"six real changes all count",
         "x1 a x2 b x3 c x4 d x5 e x6 f g h i j k l m n o",
         "y1 a y2 b y3 c y4 d y5 e y6 f g h i j k l m n o",
         {{"x1", "y1"}, {"x2", "y2"}, {"x3", "y3"}, {"x4", "y4"}, {"x5", "y5"}, {"x6", "y6"}}},
        {"more than six words in one change",
         "a b c d e f g h i j k l m n o p q r s t",
         "a Z1 Z2 Z3 Z4 Z5 Z6 Z7 i j k l m n o p q r s t", {}},
        {"nothing to compare", "", "x", {}},
    };
    // The limits empty the whole list. Six changed words out of ten are over half, yet a four-word
    // text may change completely. Seven changes among 22 words are well under half, so it is their
    // number that counts, and six pass. A single change of seven words out of 20 also fails.
    // Capitals alone are no change, so the rows with x1 and y1 are what test the count.
    for (const Case& c : cases) EXPECT_EQ(shown(c.text, c.rewrite), c.expected) << c.name;
}

TEST(NaturalChanges, OffsetsAreBytes) {
    const std::string text = "Caf\u00e9 I very like it";
    const auto list = changes(text, "Caf\u00e9 I like it");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (Change{"I", 6, 12}));
}

TEST(NaturalChanges, TooManyTokensToCompare) {
    std::string text;
    // One changed word out of 700 would pass the other limits, so the empty result comes from the
    // size alone. Comparing every pair would mean 1400 * 1400, nearly two million steps.
    for (int i = 0; i < 700; ++i) text += "a ";  // 1400 tokens on each side
    std::string rewrite = text;
    rewrite[0] = 'b';
    EXPECT_TRUE(changes(text, rewrite).empty());
}

TEST(NaturalSentenceAround, SentenceEndsAndWhiteSpace) {
    const std::string text = "First one.  Second one! Third";
    // The sentence keeps its end mark but not the two spaces before it: "Second one!" is bytes 12
    // to 23. The last sentence has no mark and runs to the end of the text.
    EXPECT_EQ(sentence_around(text, 12, 18), (std::pair<std::size_t, std::size_t>{12, 23}));
    EXPECT_EQ(sentence_around(text, 0, 5), (std::pair<std::size_t, std::size_t>{0, 10}));
    EXPECT_EQ(sentence_around(text, 24, 29), (std::pair<std::size_t, std::size_t>{24, 29}));
    // White space before the span is passed over only up to the span.
    EXPECT_EQ(sentence_around("a.   b", 4, 5), (std::pair<std::size_t, std::size_t>{4, 6}));
    // A line break ends a sentence too, even with no punctuation before it.
    EXPECT_EQ(sentence_around("line\nnext", 5, 9), (std::pair<std::size_t, std::size_t>{5, 9}));
}

TEST(NaturalExplanationRequest, PromptsAndGrammar) {
    // With nothing set the level reads intermediate and the language unknown.
    const std::string system = explain_system(std::nullopt, std::nullopt);
    EXPECT_EQ(system,
              "You are a careful English writing tutor. The writer is an English learner (level: intermediate; "
              "native language: unknown). A native speaker made the CHANGES below to the writer's TEXT. For each "
              "change, in order, give its category and one short, friendly sentence that explains why the new words "
              "sound more natural, so the writer learns the right phrase. Answer with JSON only.");
    // An empty string counts as a value and is printed as it is. The defaults are for settings
    // that are absent.
    EXPECT_NE(explain_system(std::string("B1"), std::string("")).find("(level: B1; native language: )"),
              std::string::npos);
    // The plain prompt replaces the JSON instruction with a list of categories and a sample line.
    // That sample is the format parse_plain() reads, so the two must change together.
    const std::string plain = explain_system_plain(std::string("B1"), std::string("Polish"));
    EXPECT_EQ(plain.find(" Answer with JSON only."), std::string::npos);
    const std::string tail =
        "so the writer learns the right phrase. Categories: collocation = words that usually go together "
        "(make/do/take/have + noun, heavy rain, deep sleep); word_choice = a wrong word with a different meaning "
        "(false friends, lend/borrow); preposition; article (a/an/the); verb_form; verb_tense; agreement; "
        "word_order; spelling; grammar = anything else. Answer with one line per change, in order: the change "
        "number, the explanation, then its category in brackets. For example:\n1. We say 'take a photo', not "
        "'make a photo'. [collocation]";
    EXPECT_EQ(plain.substr(plain.size() - tail.size()), tail);

    const std::string text = "I make a photo. I very like it.";
    const std::vector<Kept> kept = {{{"take", 2, 6}, 4.0, 0}, {{"I", 16, 22}, 5.0, -1}};
    EXPECT_EQ(explain_user(text, kept),
              "TEXT: I make a photo. I very like it.\nCHANGES:\n1. \"make\" -> \"take\"\n2. \"I very\" -> \"I\"\n");

    // These rules are the same for any number of changes. They limit the category to ten names and
    // the explanation to 300 characters, with quotes and control characters only as escapes.
    const std::string rules =
        "item ::= \"{\" ws \"\\\"category\\\"\" ws \":\" ws category ws \",\" ws \"\\\"explanation\\\"\" ws \":\" ws "
        "string ws \"}\"\n"
        "category ::= \"\\\"collocation\\\"\" | \"\\\"word_choice\\\"\" | \"\\\"preposition\\\"\" | \"\\\"article\\\"\" | "
        "\"\\\"verb_form\\\"\" | \"\\\"verb_tense\\\"\" | \"\\\"agreement\\\"\" | \"\\\"word_order\\\"\" | "
        "\"\\\"spelling\\\"\" | \"\\\"grammar\\\"\"\n"
        "string ::= \"\\\"\" ( [^\"\\\\\\x7F\\x00-\\x1F] | \"\\\\\" ( [\"\\\\/bfnrt] | \"u\" [0-9a-fA-F] [0-9a-fA-F] "
        "[0-9a-fA-F] [0-9a-fA-F] ) ){0,300} \"\\\"\"\n"
        "ws ::= | \" \" | \"\\n\" [ \\t]{0,8}\n";
    EXPECT_EQ(explain_grammar(1),
              "root ::= \"{\" ws \"\\\"changes\\\"\" ws \":\" ws \"[\" ws item ws \"]\" ws \"}\"\n\n" + rules);
    // The root rule writes out one item per change instead of a free repeat, so the model must
    // give exactly three explanations here and they can be matched to the changes by position.
    EXPECT_EQ(explain_grammar(3), "root ::= \"{\" ws \"\\\"changes\\\"\" ws \":\" ws \"[\" ws item ws \",\" ws item ws "
                                  "\",\" ws item ws \"]\" ws \"}\"\n\n" +
                                      rules);
}

TEST(NaturalParsePlain, NumberedLinesWithBracketedCategories) {
    // The opening line has no number and is skipped. Bullets, either mark after the number and the
    // carriage return are accepted. "Verb Tense" becomes verb_tense, and the unknown "tone" falls
    // back to word_choice. With a count of 4 the fourth line is in range whatever it says, but 0
    // is not. The second line for 1 replaces the first.
    const std::string answer =
        "Here you go:\n"
        " * 2) Use the past tense here. [Verb Tense]\r\n"
        "- 1. We say 'take a photo'. [collocation]\n"
        "+3. Nobody says it like that. [tone]\n"
        "4. Out of range. [grammar]\n"
        "0. Zero. [grammar]\n"
        "1. A later line replaces an earlier one. [word order]\n";
    EXPECT_EQ(parse_plain(answer, 4), (std::vector<Explained>{
                                          {"word_order", "A later line replaces an earlier one."},
                                          {"verb_tense", "Use the past tense here."},
                                          {"word_choice", "Nobody says it like that."},
                                          {"grammar", "Out of range."},
                                      }));
    // The result has one entry per change even when the answer misses some. Number 1 is filled
    // with an empty word_choice, so positions still match the changes.
    EXPECT_EQ(parse_plain("2. No category given", 2),
              (std::vector<Explained>{{"word_choice", ""}, {"word_choice", "No category given"}}));
    EXPECT_EQ(parse_plain("", 1), (std::vector<Explained>{{"word_choice", ""}}));
}

TEST(NaturalToIssues, ExplanationsJsonPlainOrNone) {
    // The curly apostrophe is three bytes but one character. The first change ends at byte 13,
    // which the issue reports as 11.
    const std::string text = "It\u2019s a nice weather and I make a photo.";
    const std::vector<Kept> kept = {{{"It's", 0, 13}, 4.0, 0}, {{"take", 28, 32}, 5.0, 0}};
    // The spaces around the object and the unknown key "extra" do not make the answer unreadable.
    auto issues = to_issues(text, kept, std::string(R"( {"changes":[{"category":"article","explanation":"No article."},{"category":"spelling","explanation":"Sp.","extra":1}]} )"));
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].start, 0u);
    EXPECT_EQ(issues[0].end, 11u);
    EXPECT_EQ(issues[0].original, "It\u2019s a nice");
    // The change says "It's" with a straight apostrophe, but the suggestion takes the curly one
    // the writer used.
    EXPECT_EQ(issues[0].suggestions, std::vector<std::string>{"It\u2019s"});
    // Article is reported under the broad kind grammar, while spelling is a kind of its own, as
    // the second issue shows.
    EXPECT_EQ(issues[0].kind, "grammar");
    EXPECT_EQ(issues[0].category, "article");
    EXPECT_EQ(issues[0].message, "No article.");
    EXPECT_EQ(issues[0].source, "llm");
    EXPECT_EQ(issues[0].severity, "error");
    EXPECT_EQ(issues[1].kind, "spelling");
    EXPECT_EQ(issues[1].original, "make");

    // In order: no answer, an item without its explanation, text after the object, an item that is
    // an array, and a key given twice. Nothing is taken from a partly good answer: the third row
    // has a complete first item and still gives no message.
    const std::optional<std::string> unreadable[] = {
        std::nullopt,
        std::string(R"({"changes":[{"category":"article"}]})"),
        std::string(R"({"changes":[{"category":"article","explanation":"x"}]} trailing)"),
        std::string(R"({"changes":[["article","x"]]})"),
        std::string(R"({"changes":[],"changes":[]})"),
    };
    for (const auto& answer : unreadable) {
        for (const auto& issue : to_issues(text, kept, answer)) {
            EXPECT_EQ(issue.category, "word_choice") << answer.value_or("(none)");
            EXPECT_EQ(issue.kind, "grammar");
            EXPECT_EQ(issue.message, "");
        }
    }
    auto plain = to_issues(text, kept, std::string("2. Take a photo. [collocation]"));
    EXPECT_EQ(plain[0].category, "word_choice");
    EXPECT_EQ(plain[1].category, "collocation");
    EXPECT_EQ(plain[1].message, "Take a photo.");
}

// The settings as the tuning switches give them: each switch alone, the others unset.
TEST(NaturalSettings, ReadFromTheTuningSwitches) {
    // Makes a lookup that knows one switch and reports the others as unset. The value is copied
    // into it, but the name is only a view, so it has to outlive the lookup, as the string
    // literals below do.
    auto only = [](std::string_view name, std::string value) -> tuning::Lookup {
        return [name, value](std::string_view asked) -> std::optional<std::string> {
            if (asked == name) return value;
            return std::nullopt;
        };
    };
    const Settings s = Settings::from([](std::string_view) { return std::nullopt; });
    EXPECT_EQ(s.margin, 3.5);
    EXPECT_EQ(s.explain, ExplainMode::Plain);
    EXPECT_FALSE(s.debug);
    // The whole value must be a number, so a leading space or a trailing letter brings back 3.5.
    // Zero and negative margins are real settings and must not be taken for unset. The numbers are
    // exact in binary, so comparing them for equality works.
    const std::pair<const char*, double> margins[] = {{"abc", 3.5}, {"0", 0.0}, {"-1.25", -1.25}, {"", 3.5},
                                                      {" 2", 3.5},  {"2x", 3.5}};
    for (const auto& [value, margin] : margins) {
        EXPECT_EQ(Settings::from(only("QUILLMORE_NATURAL_MARGIN", value)).margin, margin) << value;
    }
    // The names are matched exactly. "JSON" in capitals is unknown, and an unknown name gives the
    // default mode instead of an error.
    const std::pair<const char*, ExplainMode> modes[] = {
        {"none", ExplainMode::None}, {"json", ExplainMode::Json}, {"JSON", ExplainMode::Plain}, {"", ExplainMode::Plain}};
    for (const auto& [value, mode] : modes) {
        EXPECT_EQ(Settings::from(only("QUILLMORE_NATURAL_EXPLAIN", value)).explain, mode) << value;
    }
    EXPECT_TRUE(Settings::from(only("QUILLMORE_NATURAL_DEBUG", "1")).debug);
    // Debug is turned on by "1" and not by other words for yes.
    EXPECT_FALSE(Settings::from(only("QUILLMORE_NATURAL_DEBUG", "true")).debug);
}

}  // namespace
}  // namespace quillmore_engine::natural

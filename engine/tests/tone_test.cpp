// Tone names, the rule and model filters for casual and spoken text, and the deep check's tone line.
#include "assist/tone.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillmore_engine::tone {
namespace {

using protocol::Issue;

// Builds an issue with the fields a filter looks at. The end is computed from the byte length,
// which equals the UTF-16 length for the ASCII originals used here, and it has to be computed
// before original is moved from.
Issue issue(std::string original, std::vector<std::string> suggestions, std::string category,
            std::uint64_t start = 0, std::string kind = "grammar", std::string message = "") {
    Issue i;
    i.start = start;
    i.end = start + original.size();
    i.original = std::move(original);
    i.suggestions = std::move(suggestions);
    i.kind = std::move(kind);
    i.category = std::move(category);
    i.message = std::move(message);
    return i;
}

// Reduces the issues to their quoted text, so that one comparison shows both which of them
// survived a filter and in what order.
std::vector<std::string> originals(const std::vector<Issue>& issues) {
    std::vector<std::string> out;
    for (const Issue& i : issues) out.push_back(i.original);
    return out;
}

// Names match as a whole after trimming and lower-casing: "informal" contains "formal" but still
// falls back to neutral, as an absent tone does.
TEST(ToneNormalize, KnowsFourNames) {
    const std::pair<std::optional<std::string_view>, std::string> cases[] = {
        {"casual", "casual"}, {"  casual ", "casual"}, {"CASUAL", "casual"}, {"Spoken", "spoken"},
        {"formal", "formal"}, {"informal", "neutral"}, {"", "neutral"},      {std::nullopt, "neutral"},
        {"neutral", "neutral"},
    };
    for (const auto& [tone, name] : cases) EXPECT_EQ(normalize(tone), name) << tone.value_or("(absent)");
}

TEST(ToneWords, KeepLettersNumbersAndApostrophes) {
    // A curly apostrophe stays inside its word and is not folded to a straight one, so comparing
    // word lists distinguishes the two spellings. Dashes and punctuation yield no words.
    EXPECT_EQ(words("Well, I DON\u2019T know -- 42 times!"),
              (std::vector<std::string>{"well", "i", "don\u2019t", "know", "42", "times"}));
    EXPECT_EQ(words("  ... , "), std::vector<std::string>{});
    // The wanted words may have gaps between them but must keep their order: "we" matches the
    // third word and "had" the sixth, with the three in between skipped.
    EXPECT_TRUE(is_subsequence({"we", "had"}, {"i've", "got", "we", "got", "we", "had"}));
    EXPECT_TRUE(is_subsequence({}, {"a"}));
    EXPECT_FALSE(is_subsequence({"had", "we"}, {"we", "had"}));
}

TEST(SentenceStartCapitalization, OnlyTheFirstLetterOfASentence) {
    struct Case {
        const char* text;
        Issue issue;
        bool expected;
    };
    // The text before the issue decides whether a sentence starts there. Opening quotes and
    // brackets are looked through, as in the "Really?" case, where three of them stand between the
    // question mark's space and the word at 11. An ellipsis counts as a sentence end, and so does
    // a line break, even after a comma.
    const Case cases[] = {
        {"hello there.", issue("hello", {"Hello"}, "capitalization", 0), true},
        {"Done. then we go", issue("then", {"Then"}, "capitalization", 6), true},
        {"We said then we go", issue("then", {"Then"}, "capitalization", 8), false},
        {"We said,\nthen we go", issue("then", {"Then"}, "capitalization", 9), true},
        {"Really? \"(\u201Cthen", issue("then", {"Then"}, "capitalization", 11), true},
        {"Wait\u2026 then", issue("then", {"Then"}, "capitalization", 6), true},
        // Other letters change case too: still only a case change.
        {"iphone is here", issue("iphone", {"IPhone"}, "capitalization", 0), true},
        // More than a case change, or no capital at the start of the suggestion.
        {"hello there", issue("hello", {"Hi"}, "capitalization", 0), false},
        {"hello there", issue("hello", {"hELLO"}, "capitalization", 0), false},
        {"hello there", issue("hello", {}, "capitalization", 0), false},
        {"Hello there", issue("Hello", {"Hello"}, "capitalization", 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_sentence_start_capitalization(c.issue, c.text), c.expected) << c.text;
    }
}

// Byte and unit offsets part here: the emoji takes four bytes in UTF-8, so "then" begins at byte 6
// but at unit 4. Reading the start as a byte offset would cut the text in the wrong place.
TEST(SentenceStartCapitalization, CountsUtf16UnitsBeforeTheIssue) {
    // The emoji counts two units, so the issue starts at 4.
    EXPECT_TRUE(is_sentence_start_capitalization(issue("then", {"Then"}, "capitalization", 4), "\U0001F600. then"));
    // An offset inside the emoji leaves half of it, which reads as a replacement character.
    EXPECT_FALSE(is_sentence_start_capitalization(issue("then", {"Then"}, "capitalization", 1), "\U0001F600 then"));
}

TEST(FilterRuleIssues, CasualAndSpokenDropChatWordsAndSentenceStarts) {
    // The starts given below are offsets into this text: "gonna" at 4, "see" at 10, "u" at 14 and
    // "tmrw" at 16. The sentence-start check reads what stands before them, so changing the text
    // means recounting.
    const std::string text = "ok. gonna see u tmrw. Then gonna";
    const std::vector<Issue> issues = {
        issue("gonna", {"going to"}, "spelling", 4),
        issue("gonna ", {"going to"}, "word_choice", 4),  // not trimmed by the rule filter
        issue("u", {"you"}, "word_choice", 14),
        issue("tmrw", {"tomorrow"}, "grammar", 16),       // another category
        issue("ok", {"OK"}, "capitalization", 0),
        issue("gonna", {"Gonna"}, "capitalization", 4),   // a casual word and a sentence start
        issue("see", {"See"}, "capitalization", 10),      // mid-sentence
    };
    // The padded, capitalized name shows that the filter normalizes the tone itself. Three issues
    // survive: "gonna " because its trailing space keeps it from matching the casual word, "tmrw"
    // because of its category, and "see" because no sentence starts there.
    for (const char* tone : {"casual", " Spoken "}) {
        EXPECT_EQ(originals(filter_rule_issues(issues, tone, text)),
                  (std::vector<std::string>{"gonna ", "tmrw", "see"}))
            << tone;
    }
    // For any other tone the filter passes the list through, so comparing the sizes is enough.
    for (std::optional<std::string_view> tone : {std::optional<std::string_view>("formal"),
                                                 std::optional<std::string_view>("neutral"),
                                                 std::optional<std::string_view>(std::nullopt)}) {
        EXPECT_EQ(filter_rule_issues(issues, tone, text).size(), issues.size());
    }
}

TEST(FilterLlmIssues, CasualDropsRegisterAndInformality) {
    const std::string text = "hey. gonna be late";
    // Each of the first four issues falls to a different check: the category, the trimmed casual
    // word, the wording of the message, and the sentence start. "be" has a grammar category and no
    // casual word, so its message alone gets it dropped.
    const std::vector<Issue> issues = {
        issue("hey", {"Hello"}, "register", 0),
        issue(" gonna ", {"going to"}, "word_choice", 4),  // trimmed by the model filter
        issue("be", {"being"}, "grammar", 11, "grammar", "This is too casual for an email."),
        issue("gonna", {"Gonna"}, "capitalization", 5),
        issue("late", {"lately"}, "word_choice", 14),
    };
    EXPECT_EQ(originals(filter_llm_issues(issues, "casual", text)), (std::vector<std::string>{"late"}));
    EXPECT_EQ(filter_llm_issues(issues, "formal", text).size(), issues.size());
    EXPECT_EQ(filter_llm_issues(issues, "neutral", text).size(), issues.size());
}

TEST(FilterLlmIssues, SpokenDropsTheNoiseOfSpeech) {
    struct Case {
        const char* name;
        const char* text;
        Issue issue;
        bool kept;
    };
    // Each case sends one issue through the filter alone. The logic issue comes with a style
    // category and no suggestion, either of which drops a grammar issue further down, so the kind
    // has to be looked at before those checks. A false start is a suggestion whose words appear in
    // order in a clearly longer original: "we had" is four words shorter and is dropped, while
    // "went" for "go went" is only one shorter and is kept.
    const Case cases[] = {
        {"logic is always kept", "so however we won",
         issue("however", {}, "style", 3, "logic", "Is there a contrast? punctuation"), true},
        {"a real grammar mistake", "he go home", issue("go", {"goes"}, "verb_form", 3), true},
        {"category", "we need a analysis", issue("a", {"an"}, "article", 8, "spelling"), false},
        {"style category", "it was very very good", issue("very very", {"very"}, "style", 7), false},
        {"formality message", "we was going",
         issue("was", {"were"}, "agreement", 3, "grammar", "Slang does not fit here."), false},
        {"spoken message word", "we was going",
         issue("was", {"were"}, "agreement", 3, "grammar", "Add a Comma here."), false},
        {"no fix", "we was going", issue("was", {}, "agreement", 3), false},
        {"punctuation only, even as grammar", "yes we can", issue("yes we", {"Yes, we"}, "grammar", 0), false},
        {"filler", "it is you know fine", issue("is you know", {"is"}, "grammar", 3), false},
        {"a word that only begins like the filler", "it is you knowing", issue("you knowing", {"you know"}, "grammar", 6),
         true},
        {"false start", "I've got we got we had it",
         issue("I've got we got we had", {"we had"}, "grammar", 0), false},
        {"one word fewer is no false start", "we go went home", issue("go went", {"went"}, "verb_tense", 3), true},
        {"restart", "we went we went home", issue("we went", {"we go"}, "verb_tense", 0), false},
        {"restart inside the original", "so we go and we go now", issue("we go and we go", {"we go now"}, "grammar", 3),
         false},
        {"repeats the next word", "we went to the the shop", issue("went to", {"went to the"}, "grammar", 3), false},
        {"cut off", "then we went to", issue("went to", {"went to the"}, "grammar", 8), false},
        {"finished sentence at the end", "then we went to.", issue("went to.", {"went to the."}, "grammar", 8), true},
    };
    // The last two cases differ only in the full stop. "went to" starts at 8 and ends at 15, the
    // end of the text, so it reads as cut off; with the full stop the sentence is finished and the
    // mistake counts.
    for (const Case& c : cases) {
        auto kept = filter_llm_issues({c.issue}, "spoken", c.text);
        EXPECT_EQ(kept.size(), c.kept ? 1u : 0u) << c.name;
    }
}

// Each drop is logged with its reason, never with the words said.
TEST(FilterLlmIssues, SpokenDropsAreLogged) {
    ::testing::internal::CaptureStderr();
    // The filter's result is not needed, only what it writes to stderr, so the capture has to
    // begin before this call. The second original holds a tab and quotes; the exact comparison
    // below would fail if any of it reached the log. The lines follow the order of the issues.
    filter_llm_issues({issue("is you know", {"is"}, "grammar", 3), issue("was\t\"so\"", {}, "agreement", 0)}, "spoken",
                      "it is you know fine");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[llm] spoken: dropped a finding (filler)\n"
              "[llm] spoken: dropped a finding (no fix)\n");
}

// An unknown name such as "business" is treated as neutral and so gets no tone line either.
TEST(CheckUserMessage, HasAToneLineForEveryToneButNeutral) {
    EXPECT_EQ(check_user_message("Hi there", "neutral"), "TEXT: Hi there");
    EXPECT_EQ(check_user_message("Hi there", "business"), "TEXT: Hi there");
    EXPECT_EQ(check_user_message("Hi", "casual"),
              "TONE: The text is a casual chat message: contractions, lowercase sentence starts, short fragments, "
              "emoji, chat abbreviations (u, pls, tmrw, btw) and informal words (gonna, wanna, yeah) are normal here. "
              "Do not report register, style or informality, and do not capitalize the first word of a sentence. "
              "Still report real grammar, spelling and word-choice mistakes.\nTEXT: Hi");
    EXPECT_EQ(check_user_message("Hi", "formal"),
              "TONE: The text is formal writing, such as an email to a client or a document: it should avoid slang, "
              "chat abbreviations and overly casual words. Report slang, chat abbreviations, informal words like "
              "gonna or wanna, and overly casual greetings as \"register\", with a formal replacement. Contractions "
              "like don't are fine.\nTEXT: Hi");
    // Kept apart from the instruction that follows it because the override cases below replace
    // only the instruction and must leave this description as it is.
    const std::string spoken_description =
        "The text is what someone said aloud in a meeting, written down by speech recognition. The recognizer chose "
        "the punctuation, the sentence ends and the spelling, not the speaker. Speech has false starts (\"I've got we "
        "got we had\"), repeated words, fillers (you know, kind of, sort of, I mean, like), informal words (gonna, "
        "'cause, yeah, cheapy, finance-wise) and sentences cut off when someone else starts talking.";
    EXPECT_EQ(check_user_message("Hi", "spoken"),
              "TONE: " + spoken_description +
                  " Do not report punctuation, capital letters, hyphens, false starts, fillers, informal words or "
                  "unfinished sentences. Report the grammar and word-choice mistakes a teacher would correct in "
                  "speech, such as verb tense, prepositions and agreement.\nTEXT: Hi");

    // Makes a lookup that answers for this one switch and reports all others as unset, so the test
    // doesn't depend on the environment. The value is captured by copy because the lookup outlives
    // the call that made it.
    auto instruction = [](std::string value) -> tuning::Lookup {
        return [value](std::string_view name) -> std::optional<std::string> {
            if (name == "QUILLMORE_SPOKEN_INSTRUCTION") return value;
            return std::nullopt;
        };
    };
    EXPECT_EQ(check_user_message("Hi", "spoken", instruction("")), "TONE: " + spoken_description + " \nTEXT: Hi");
    EXPECT_EQ(check_user_message("Hi", "spoken", instruction("Only verbs.")),
              "TONE: " + spoken_description + " Only verbs.\nTEXT: Hi");
    // The override belongs to the spoken tone: casual gives the same message with it as without
    // it.
    EXPECT_EQ(check_user_message("Hi", "casual", instruction("Only verbs.")), check_user_message("Hi", "casual"));
    // The neutral tone does have a description, although check_user_message writes no tone line
    // for it.
    EXPECT_EQ(description("neutral"),
              "The text is everyday writing, such as an email or a note: a neutral tone, neither slangy nor stiff.");
}

}  // namespace
}  // namespace quillmore_engine::tone

// The lesson prompt and its grammar, the topic of each category, the learner's mistakes a lesson
// builds on, and the small text helpers that check each exercise the model writes.
#include "learning/lesson.h"

#include "common/unicode.h"
#include "llm/answer_grammar.h"
#include "protocol/text.h"
#include "store/sqlite.h"
#include "store/store.h"

#include <algorithm>

namespace quillmore_engine::lesson {
namespace {

// themes() has this table's length of 20 written into its arithmetic, so adding or removing a
// subject means changing the numbers there too.
constexpr std::string_view kThemes[] = {
    "work meetings", "emails to colleagues", "travel",          "shopping",     "family",
    "cooking",       "sports",               "the weather",     "school",       "health",
    "weekend plans", "moving house",         "a job interview", "friends",      "online orders",
    "a holiday",     "public transport",     "a birthday",      "a new project", "a restaurant",
};

// Single lower-case words, compared with whole lower-cased words of an answer. A longer phrase
// such as "next to" still matches through its "to".
constexpr std::string_view kPrepositions[] = {
    "about",  "above",   "across",  "after", "against", "along",      "among",   "around", "as",     "at",
    "before", "behind",  "below",   "beside", "between", "beyond",    "by",      "during", "except", "for",
    "from",   "in",      "inside",  "into",  "like",    "near",       "of",      "off",    "on",     "onto",
    "out",    "outside", "over",    "past",  "since",   "through",    "throughout", "till", "to",    "toward",
    "towards", "under",  "until",   "up",    "upon",    "with",       "within",  "without",
};

struct Topic {
    std::string_view category;
    std::string_view text;
};

// Searched from the top by exact category name. The text serves twice: as the topic in the prompt
// and as the lesson's title when the model leaves that blank. The "clarity" entry spans the
// connector, tense and redundancy categories, the same three that user_mistakes gathers for it.
constexpr Topic kTopics[] = {
    {"grammar", "common grammar mistakes"},
    {"other", "common grammar mistakes"},
    {"clarity",
     "clear writing: connectors that match the meaning (however, therefore, so, because), keeping one tense, and "
     "short sentences with one idea each"},
    {"tense_drift", "keeping the same tense through a story or message"},
    {"connector", "connectors that match the meaning (however = contrast, so / therefore = result, because = reason)"},
    {"redundancy", "avoiding unnecessary words"},
    {"register", "formal and informal register"},
    {"spelling", "spelling of common words"},
    {"capitalization", "capital letters"},
    {"punctuation", "punctuation (commas, apostrophes, full stops)"},
    {"word_choice", "choosing the right word"},
    {"collocation", "collocations (words that naturally go together)"},
    {"word_order", "word order"},
    {"agreement", "subject-verb agreement"},
    {"verb_form", "verb forms (-s endings, -ing, to + verb, past participles)"},
    {"verb_tense", "verb tenses"},
    {"preposition", "prepositions (in, on, at, for, to, of, with, about...)"},
    {"article", "articles (a, an, the, or no article)"},
};

// Written in lower case and without brackets, because no_word lowers the text and strips brackets
// before comparing. An entry with a capital letter would never match.
constexpr std::string_view kNoWordMarkers[] = {"-", "\u2014", "\u00F8", "no word", "nothing", "no article",
                                               "zero article"};
constexpr std::string_view kArticles[] = {"a", "an", "the"};

// The names in braces are filled in by lesson_prompt, and {level} occurs twice. {mistakes} has no
// line break after it because its block brings its own, and {lang_hint} and {gap_rule} have no
// space before them because their texts start with one. Each of these three can therefore be empty
// without leaving a hole in the prompt. The braces of the JSON example are ordinary text.
constexpr std::string_view kPromptTemplate =
    "You are a friendly English teacher. Write a 5-minute lesson for one learner (level: {level}; native language: "
    "{lang}). Topic: {topic}.\n"
    "{mistakes}Write JSON with:\n"
    "- \"title\": a short title naming the rule (at most 6 words).\n"
    "- \"explanation\": 3 to 5 short, simple sentences for a {level} learner that explain the rule or rules behind "
    "these mistakes. Refer to the learner's own examples.{lang_hint}\n"
    "- \"tips\": 2 or 3 short, practical tips to remember the rule.\n"
    "- \"exercises\": new, natural, everyday sentences of 6 to 16 words about {themes}. {focus} For each: "
    "\"sentence\" = the sentence with exactly one gap, written ___ (three underscores), where the practised words "
    "go;{gap_rule} \"answer\" = the correct words for the gap (1 to 3 words); \"wrong\" = 1 or 2 typical wrong "
    "versions a learner would write instead; \"why\" = one short sentence explaining the answer. With the answer in "
    "the gap the sentence must be correct, and only the answer may fit the gap. If the right choice is no word at "
    "all, use \"\". Example: {\"kind\":\"choose\",\"sentence\":\"Can we talk ___ the budget tomorrow?\",\"answer\":"
    "\"about\",\"wrong\":[\"of\"],\"why\":\"We talk about a topic.\"}\n"
    "Answer with JSON only.";

// The root rule fixes the order of the keys and asks for three choose exercises followed by two or
// three fill ones, so five or six in all. With five, check_exercise can reject two and the lesson
// still reaches its minimum of three. The strings may be empty, since their repeats start at zero,
// which is why blank titles, tips and explanations are still handled after reading. Key names here
// must match those in the RawLesson and RawExercise records.
constexpr std::string_view kGrammarRules[][2] = {
    {"root",
     R"("{" ws "\"title\"" ws ":" ws short ws "," ws "\"explanation\"" ws ":" ws long ws "," ws "\"tips\"" ws ":" ws "[" ws text ws "," ws text ( ws "," ws text )? ws "]" ws "," ws "\"exercises\"" ws ":" ws "[" ws choose ws "," ws choose ws "," ws choose ws "," ws fill ws "," ws fill ( ws "," ws fill )? ws "]" ws "}")"},
    {"choose", R"("{" ws "\"kind\"" ws ":" ws "\"choose\"" ws "," ws body ws "}")"},
    {"fill", R"("{" ws "\"kind\"" ws ":" ws "\"fill\"" ws "," ws body ws "}")"},
    {"body",
     R"("\"sentence\"" ws ":" ws text ws "," ws "\"answer\"" ws ":" ws short ws "," ws "\"wrong\"" ws ":" ws "[" ws short ( ws "," ws short )? ws "]" ws "," ws "\"why\"" ws ":" ws text)"},
    {"short", R"("\"" char{0,60} "\"")"},
    {"text", R"("\"" char{0,160} "\"")"},
    {"long", R"("\"" char{0,600} "\"")"},
    {"char", answer_grammar::kJsonCharRule},
    {"ws", answer_grammar::kWhiteSpaceRule},
};

// Present when it holds something other than white space; then used as it was sent.
std::optional<std::string> non_blank(const std::optional<std::string>& value) {
    if (!value || text::is_blank(*value)) return std::nullopt;
    return value;
}

std::string mistakes_block(const std::vector<Mistake>& mistakes) {
    // No heading without entries; lesson_prompt then also picks the focus text that does not speak
    // of mistakes "above".
    if (mistakes.empty()) return std::string();
    std::string block = "The learner recently made these mistakes (wrong -> correct):\n";
    for (const Mistake& m : mistakes) {
        // An empty replacement means the words should go, and "(remove)" says so where empty
        // quotes could puzzle the model. A typical line reads: - "discuss about" -> "discuss" (No
        // preposition here).
        block += "- \"" + m.original + "\" -> \"" + (m.replacement.empty() ? std::string("(remove)") : m.replacement) +
                 "\"";
        if (!m.message.empty()) block += " (" + m.message + ")";
        block += "\n";
    }
    return block;
}

// Punctuation stays attached to its word, so "to," is not the same as "to" for the comparisons
// made with these lists.
std::vector<std::string> lower_words(std::string_view text) {
    std::vector<std::string> words;
    for (std::string_view word : text::split_white_space(text)) words.push_back(common::unicode::to_lower(word));
    return words;
}

// The words without a leading article.
std::vector<std::string> article_free(std::string_view text) {
    std::vector<std::string> words = lower_words(text);
    // Only the first word is looked at: "the budget" gives "budget", a lone "an" gives an empty
    // list, and an article further in stays.
    if (!words.empty() && std::find(std::begin(kArticles), std::end(kArticles), words.front()) != std::end(kArticles)) {
        words.erase(words.begin());
    }
    return words;
}

}  // namespace

std::vector<Mistake> user_mistakes(store::Store& store, std::string_view category, std::size_t limit) {
    // Both conditions are fixed texts and the category itself is only bound as a value. The
    // clarity form still mentions ?1, in a test that holds for it, so the same two bindings serve
    // either query.
    const std::string condition = category == "clarity"
                                      ? "category IN ('connector', 'tense_drift', 'redundancy') AND ?1 <> ''"
                                      : "category = ?1";
    // The result of the walk is dropped on purpose: when the query fails, the caller gets the rows
    // read so far, perhaps none, and the prompt falls back to its general focus.
    std::vector<Mistake> mistakes;
    (void)store::for_each_row(
        store::prepare_bound(store.connection(),
                             "SELECT original, replacement, message FROM items\n         WHERE " + condition +
                                 " AND retired = 0 AND original <> ''\n"
                                 "         ORDER BY last_seen DESC, wild_count DESC LIMIT ?2",
                             category, static_cast<std::int64_t>(limit)),
        [&](store::Statement& row) {
            Mistake m;
            // Leaves out only this row when its texts cannot be read.
            if (!row.texts(0, {&m.original, &m.replacement, &m.message})) return;
            // Trimmed before cutting, so white space does not use up the limit. The cuts keep one
            // long entry from swelling the prompt.
            mistakes.push_back(Mistake{std::string(text::first_chars(text::trim(m.original), 60)),
                                       std::string(text::first_chars(text::trim(m.replacement), 60)),
                                       std::string(text::first_chars(text::trim(m.message), 140))});
        });
    return mistakes;
}

std::string topic(std::string_view category) {
    for (const Topic& t : kTopics) {
        if (t.category == category) return std::string(t.text);
    }
    // A category missing from the table still gives a readable topic: "phrasal_verb" becomes
    // "phrasal verb".
    std::string text(category);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

std::string themes(std::uint64_t seed) {
    // The second index lies 1 to 19 places after the first, wrapping around, so it can never be
    // the same one. Seed 45 gives a = 5, j = 2 and b = 8, which is "cooking and school".
    const std::uint64_t a = seed % 20;
    const std::uint64_t j = (seed / 20) % 19;
    const std::uint64_t b = (a + 1 + j) % 20;
    return std::string(kThemes[a]) + " and " + std::string(kThemes[b]);
}

std::string lesson_prompt(std::string_view category, const std::vector<Mistake>& mistakes,
                          const std::optional<std::string>& level, const std::optional<std::string>& native_language,
                          std::uint64_t seed) {
    const std::optional<std::string> lang = non_blank(native_language);
    std::string gap_rule;
    // Only these two categories have an extra rule, and they are the same two that on_topic tests
    // afterwards. For the others the placeholder simply disappears.
    if (category == "preposition") {
        gap_rule = " Every gap holds a preposition (alone or with its verb), or no word where none is needed.";
    } else if (category == "article") {
        gap_rule = " Every gap is an article: a, an, the, or no word.";
    }
    // The first text must not refer to the learner's mistakes, as the prompt has no such block
    // when the list is empty.
    const std::string focus = mistakes.empty()
                                  ? "Each one practises a common case of this topic."
                                  : "Base each exercise on one of the learner's mistakes above, taking them in turn: a "
                                    "new sentence that needs the same correct words, with the learner's wrong version "
                                    "among the wrong options.";
    // One after the other: the mistakes go in before the later placeholders are filled.
    std::string prompt(kPromptTemplate);
    prompt = answer_grammar::replace_all(std::move(prompt), "{level}", non_blank(level).value_or("intermediate"));
    // A missing or blank language is named "unknown" here, and the hint about differences from it
    // is left out below.
    prompt = answer_grammar::replace_all(std::move(prompt), "{lang}", lang.value_or("unknown"));
    prompt = answer_grammar::replace_all(std::move(prompt), "{topic}", topic(category));
    prompt = answer_grammar::replace_all(std::move(prompt), "{mistakes}", mistakes_block(mistakes));
    prompt = answer_grammar::replace_all(
        std::move(prompt), "{lang_hint}",
        lang ? " If it helps, mention in one sentence how this differs from " + *lang + "." : std::string());
    prompt = answer_grammar::replace_all(std::move(prompt), "{themes}", themes(seed));
    prompt = answer_grammar::replace_all(std::move(prompt), "{gap_rule}", gap_rule);
    return answer_grammar::replace_all(std::move(prompt), "{focus}", focus);
}

const std::string& lesson_grammar() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The initialisation of a local static is thread-safe.
    static const std::string text = [] {
        std::string g = "\n";
        for (const auto& [name, rhs] : kGrammarRules) g += answer_grammar::rule_line(name, 7, rhs) + "\n";
        return g;
    }();
    return text;
}

std::string no_word(std::string_view text) {
    const std::string_view trimmed = text::trim(text);
    // The lower-cased copy is only for comparing; what comes back is the trimmed original. "(No
    // article)" gives "", while "(At)" comes back with its capital and brackets.
    std::string lower = common::unicode::to_lower(trimmed);
    // Testing single bytes is enough, since these ASCII characters never occur inside a longer
    // UTF-8 sequence.
    auto bracket = [](char c) { return c == '(' || c == ')' || c == '[' || c == ']'; };
    const std::size_t first = static_cast<std::size_t>(std::find_if_not(lower.begin(), lower.end(), bracket) - lower.begin());
    // The backward scan stops at `first`, so text made of brackets alone gives an empty piece
    // rather than a negative length.
    std::size_t last = lower.size();
    while (last > first && bracket(lower[last - 1])) --last;
    const std::string_view bare = std::string_view(lower).substr(first, last - first);
    if (std::find(std::begin(kNoWordMarkers), std::end(kNoWordMarkers), bare) != std::end(kNoWordMarkers)) return {};
    return std::string(trimmed);
}

bool on_topic(std::string_view category, std::string_view answer, const std::vector<std::string>& wrong) {
    if (category == "preposition") {
        // "No word" is a proper preposition answer, for cases where a learner adds one that is not
        // needed.
        if (answer.empty()) return true;
        const std::vector<std::string> words = lower_words(answer);
        // One preposition among the words is enough, so "interested in" passes. The wrong options
        // are not examined for this category.
        return std::any_of(words.begin(), words.end(), [](const std::string& w) {
            return std::find(std::begin(kPrepositions), std::end(kPrepositions), w) != std::end(kPrepositions);
        });
    }
    if (category == "article") {
        // The options may differ from the answer in their leading article only. For "the budget",
        // "a budget" passes and "the budgets" does not; for a bare "an", both "a" and no word
        // pass. One option that differs otherwise rejects the whole exercise.
        const std::vector<std::string> base = article_free(answer);
        return std::all_of(wrong.begin(), wrong.end(), [&](const std::string& w) { return article_free(w) == base; });
    }
    return true;
}

std::optional<std::pair<std::string, std::string>> split_gap(std::string_view sentence) {
    const std::size_t gap = sentence.find("___");
    if (gap == std::string_view::npos) return std::nullopt;
    // A longer run of underscores is still one gap, so "talk ____ the" splits into "talk " and "
    // the". A second run of three or more refuses the sentence, while one or two underscores later
    // on count as text.
    std::size_t rest = gap + 3;
    while (rest < sentence.size() && sentence[rest] == '_') ++rest;
    const std::string_view after = sentence.substr(rest);
    if (after.find("___") != std::string_view::npos) return std::nullopt;
    return std::pair{std::string(sentence.substr(0, gap)), std::string(after)};
}

std::string clip(std::string_view text, std::size_t limit) {
    return std::string(text::first_chars(text::trim(text), limit));
}

}  // namespace quillmore_engine::lesson

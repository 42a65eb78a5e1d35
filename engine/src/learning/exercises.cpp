// Building one exercise from a due item: which example, which type for the item's box, and the
// wrong choices of a "choose" exercise.
#include "learning/session.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "learning/clarity.h"
#include "learning/random.h"
#include "learning/vocab.h"
#include "protocol/text.h"

#include <algorithm>
#include <set>

namespace quillmore_engine::practice {
namespace {

// distractors() returns spans over these arrays, so they must stay at namespace scope. The lookup
// there lower-cases the answer first, so entries must be in lower case to be found.
constexpr std::string_view kArticles[] = {"a", "an", "the"};
constexpr std::string_view kPrepositions[] = {"in", "on", "at", "of", "for", "to", "with", "about", "from", "by"};
constexpr std::string_view kConnectors[] = {"however", "therefore", "so",       "because", "but",
                                            "and",     "also",      "although", "instead", "luckily"};

template <std::size_t N>
bool one_of(const std::string_view (&set)[N], std::string_view word) {
    // An exact comparison: the caller must have lower-cased the word.
    return std::find(std::begin(set), std::end(set), word) != std::end(set);
}

// White space around the words is not context; there has to be real text on at least one side.
bool has_context(const Example& example) { return !text::is_blank(example.before) || !text::is_blank(example.after); }

std::string with_capital(std::string_view word) {
    std::u32string chars = text::decode(word);
    if (chars.empty()) return std::string();
    // Works on code points, so an accented first letter is replaced whole. upper_of gives a
    // string, which may be longer than the character it replaces.
    chars.replace(0, 1, common::unicode::upper_of(chars.front()));
    return common::utf8::encode(chars);
}

bool starts_upper_case(std::string_view text) {
    const std::u32string chars = text::decode(text::first_chars(text, 1));
    return !chars.empty() && common::unicode::is_uppercase(chars.front());
}

// The answer, the wrong words and shuffled built-in distractors, four at most, no two alike.
std::vector<std::string> choose_options(const Item& item, const Example& example, learning::Xorshift64& random) {
    // The answer goes in first, so it can't be dropped as a duplicate or pushed out by the limit
    // of four.
    std::vector<std::string> options{example.answer};
    std::set<std::string> keys{norm_for(item.category, example.answer)};
    if (!text::is_blank(example.wrong) && keys.insert(norm_for(item.category, example.wrong)).second) {
        options.push_back(example.wrong);
    }
    // The set can contain the answer and the wrong words again; the keys drop them. For the
    // article "the" with wrong "a", just "an" is added, which makes three options.
    const std::span<const std::string_view> set = distractors(item.category, example.answer);
    std::vector<std::string> shuffled(set.begin(), set.end());
    // Shuffled before the limit applies, so the seed decides which distractors get in and not
    // merely their order.
    learning::shuffle(shuffled, random);
    const bool capital = starts_upper_case(example.answer);
    for (const std::string& word : shuffled) {
        if (options.size() >= 4) break;
        // The distractors take on the capital of the answer; otherwise the only capitalised option
        // would give it away.
        std::string distractor = capital ? with_capital(word) : word;
        if (keys.insert(norm_for(item.category, distractor)).second) options.push_back(std::move(distractor));
    }
    // Until here the answer is in first place. This second shuffle hides it, and the same seed and
    // input give the same order again.
    if (options.size() >= 2) learning::shuffle(options, random);
    return options;
}

}  // namespace

std::span<const std::string_view> distractors(std::string_view category, std::string_view answer) {
    const std::string word = common::unicode::to_lower(answer);
    if (category == "article" && one_of(kArticles, word)) return kArticles;
    if (category == "preposition" && one_of(kPrepositions, word)) return kPrepositions;
    if (category == "connector" && one_of(kConnectors, word)) return kConnectors;
    // Reached when the category has no set for this word. A preposition as the answer then gets
    // the prepositions whatever the category is; another word gets an empty span, which leaves the
    // choice to the answer and the wrong words.
    if (one_of(kPrepositions, word)) return kPrepositions;
    return {};
}

std::optional<Exercise> build_exercise(const Item& item, const std::vector<Example>& examples, std::uint64_t n,
                                       std::uint64_t seed) {
    if (item.category == "vocab") return vocab::build_exercise(item, examples, n, seed);
    learning::Xorshift64 random(seed);
    // A negative count would become a huge number when cast to unsigned, so it is raised to 0
    // first.
    const std::uint64_t practiced = static_cast<std::uint64_t>(std::max<std::int64_t>(item.practiced, 0));
    if (item.category == "long_sentence") {
        // One random bit moves the pick by 0 or 1. With practiced at 4 and three usable examples,
        // the choice is 4 % 3 = 1 or 5 % 3 = 2.
        const std::uint64_t b = random.next() & 1;
        return clarity::split_exercise(item, examples, n, practiced + b);
    }

    // The fallback for an item without stored examples: its own pair of phrases, with no text
    // around it. The source "phrase" is what the check for one-word pairs below looks for.
    Example example{"", item.original, item.replacement, "", "phrase"};
    if (!examples.empty()) {
        auto own = std::find_if(examples.begin(), examples.end(), [](const Example& e) { return e.source == "own"; });
        // The first practice of an item takes the first example marked "own" if there is one.
        // After that, all examples take turns.
        if (item.practiced == 0 && own != examples.end()) {
            example = *own;
        } else {
            example = examples[(practiced + (random.next() & 1)) % examples.size()];
        }
    }
    // A bare one-word pair only makes an exercise for spelling.
    if (example.source == "phrase" && item.category != "spelling" &&
        text::split_white_space(example.wrong).size() <= 1 && text::split_white_space(example.answer).size() <= 1) {
        return std::nullopt;
    }

    const bool context = has_context(example);
    Exercise exercise;
    if (text::is_blank(example.answer)) {
        // The fix deletes words: only the whole sentence can show that.
        if (!context) return std::nullopt;
        exercise.type = "fix";
    } else if (item.category == "tense_drift" && context && item.box <= 1) {
        // Must come before the general test for low boxes, which would make a "choose" exercise of
        // it. find_exercise fills in the whole exercise, so nothing below runs for it.
        return clarity::find_exercise(item, example, n);
    } else if (item.box <= 1) {
        exercise.type = "choose";
        exercise.options = choose_options(item, example, random);
        // With the answer as the only option there is nothing to choose, so no exercise is made.
        if (exercise.options.size() < 2) return std::nullopt;
    } else if (item.box <= 3 || !context) {
        // Boxes 2 and 3 fill in the words; from box 4 the learner rewrites the sentence. Without
        // context there is no sentence to rewrite, so "fill" stays the type in higher boxes too.
        exercise.type = "fill";
    } else {
        exercise.type = "fix";
    }
    exercise.id = "x" + std::to_string(n);
    exercise.pattern = item.pattern;
    exercise.category = item.category;
    exercise.before = example.before;
    exercise.after = example.after;
    exercise.wrong = example.wrong;
    exercise.answer = example.answer;
    exercise.source = example.source;
    exercise.explanation = item.message;
    exercise.seen = item.wild_count;
    return exercise;
}

}  // namespace quillmore_engine::practice

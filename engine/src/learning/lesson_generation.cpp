// A generated lesson: its completion on the model worker, and the checks that keep only the
// exercises whose gap, answer, wrong options and sentence are usable.
#include "learning/lesson.h"

#include "checking/curated_rules.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "learning/practice.h"
#include "llm/log.h"
#include "protocol/text.h"
#include "store/store.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quillmore_engine::lesson {
namespace {

// Counts kept exercises: parse_lesson stops once six have passed and refuses the lesson when fewer
// than three did.
constexpr std::size_t kMostExercises = 6;
constexpr std::size_t kFewestExercises = 3;
constexpr std::size_t kMostTips = 3;
constexpr std::size_t kMostWrong = 3;
constexpr std::size_t kMostAnswerWords = 4;
// Both word bounds are inclusive and apply to the completed sentence, with the answer already in
// its gap.
constexpr std::size_t kFewestWords = 4;
constexpr std::size_t kMostWords = 30;
constexpr std::size_t kWhyChars = 200;
constexpr int kBusyTimeoutMs = 3000;



// Punctuation attached to a word does not count separately: "the budget, tomorrow?" has three
// words.
std::size_t word_count(std::string_view text) { return text::split_white_space(text).size(); }

// The word stripped of what is not a letter or digit at both ends.
std::string bare_word(std::string_view word) {
    // Works on code points, so a letter of several bytes is never cut. "(budget)," becomes
    // "budget", while the apostrophe in "don't" stays because only the ends are stripped.
    const std::u32string chars = text::decode(word);
    auto kept = [](char32_t c) { return common::unicode::is_alphabetic(c) || common::unicode::is_numeric(c); };
    auto first = std::find_if(chars.begin(), chars.end(), kept);
    auto last = std::find_if(chars.rbegin(), chars.rend(), kept).base();
    // Without any letter or digit the first search ends at the end and the second at the
    // beginning, so this test also covers the empty word.
    if (first >= last) return std::string();
    return common::utf8::encode(std::u32string(first, last));
}

// The lesson stored best effort through a connection of the completion's own.
void store_lesson(const std::string& path, const Lesson& lesson, const std::optional<std::string>& level) {
    // c_str() would end at the embedded NUL and SQLite would open a different, shorter path.
    if (path.find('\0') != std::string::npos) return;
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that must be released; closing a null one does
        // nothing.
        sqlite3_close(db);
        return;
    }
    // Waits up to three seconds for another connection's lock instead of failing at once with a
    // busy error.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A failed save is only logged: the learner still gets the lesson, it just isn't cached.
    if (Status s = save(db, lesson, level); !s) {
        llm::log_line(fmt::format("[lesson] cache {}: {}", lesson.category, s.error().message));
    }
    sqlite3_close(db);
}

}  // namespace

std::optional<LessonExercise> check_exercise(const RawExercise& raw, std::string_view category,
                                             std::set<std::string>& seen, const SentenceTest& sentence_ok) {
    if (raw.kind != "choose" && raw.kind != "fill") return std::nullopt;
    const std::string answer = no_word(raw.answer);
    if (word_count(answer) > kMostAnswerWords) return std::nullopt;
    // Only a choose exercise may have "no word" as its answer, since there it can be shown as an
    // option.
    if (raw.kind == "fill" && answer.empty()) return std::nullopt;
    if (answer.find("__") != std::string::npos) return std::nullopt;
    auto gap = split_gap(raw.sentence);
    if (!gap) return std::nullopt;
    auto [before, after] = practice::tidy_parts(gap->first, gap->second);
    if (text::is_blank(before) && text::is_blank(after)) return std::nullopt;

    // The answer and the words next to the gap: a wrong option like any of them never survives.
    std::set<std::string> taken{practice::norm_for(category, answer)};
    // These views point into `before` and `after`, so neither part may be changed or moved until
    // the neighbours have been read.
    const std::vector<std::string_view> before_words = text::split_white_space(before);
    const std::vector<std::string_view> after_words = text::split_white_space(after);
    // In "Can we talk ___ the budget tomorrow?" the neighbours are "talk" and "the"; either one as
    // an option would only double a word.
    for (const std::string& neighbour : {before_words.empty() ? std::string() : bare_word(before_words.back()),
                                         after_words.empty() ? std::string() : bare_word(after_words.front())}) {
        const std::string key = practice::norm_for(category, neighbour);
        // An empty key stays out, as it would rule out a wrong option whose own key is empty.
        if (!key.empty()) taken.insert(key);
    }
    std::vector<std::string> wrong;
    for (const std::string& option : raw.wrong) {
        if (wrong.size() == kMostWrong) break;
        std::string kept = no_word(option);
        // The insert fails for the answer, a neighbour or an earlier option alike, so the kept
        // options also differ from one another.
        if (taken.insert(practice::norm_for(category, kept)).second) wrong.push_back(std::move(kept));
    }
    if (wrong.empty() || !on_topic(category, answer, wrong)) return std::nullopt;

    const std::string sentence = practice::join(before, answer, after);
    const std::size_t words = word_count(sentence);
    if (words < kFewestWords || words > kMostWords) return std::nullopt;
    // The sentence is recorded before it is tested, so a repeat of one that fails below is refused
    // without a second test.
    if (!seen.insert(practice::norm_answer_for("", sentence)).second) return std::nullopt;
    if (!sentence_ok(sentence)) return std::nullopt;
    return LessonExercise{raw.kind, std::move(before), answer, std::move(wrong), std::move(after),
                          clip(raw.why, kWhyChars)};
}

Result<Lesson> parse_lesson(std::string_view text, std::string_view category, const std::vector<Mistake>& mistakes,
                            const SentenceTest& sentence_ok) {
    auto raw = read_raw_lesson(text::trim(text));
    if (!raw) return Error{"bad lesson JSON: " + raw.error().message};
    Lesson lesson;
    lesson.explanation = std::string(text::trim(raw->explanation));
    if (lesson.explanation.empty()) return Error{"the lesson has no explanation"};
    std::set<std::string> seen;
    for (const RawExercise& exercise : raw->exercises) {
        // The limit looks at kept exercises, not at those read, so rejected ones leave room for
        // later ones.
        if (lesson.exercises.size() == kMostExercises) break;
        if (auto kept = check_exercise(exercise, category, seen, sentence_ok)) lesson.exercises.push_back(std::move(*kept));
    }
    if (lesson.exercises.size() < kFewestExercises) {
        return Error{fmt::format("only {} usable exercises; try again for a new lesson", lesson.exercises.size())};
    }
    // Choose exercises come first and each kind keeps its order: fill A, choose B, choose C
    // becomes B, C, A.
    std::stable_partition(lesson.exercises.begin(), lesson.exercises.end(),
                          [](const LessonExercise& e) { return e.kind == "choose"; });
    lesson.category = std::string(category);
    lesson.title = std::string(text::trim(raw->title));
    if (lesson.title.empty()) lesson.title = topic(category);
    for (const std::string& tip : raw->tips) {
        if (lesson.tips.size() == kMostTips) break;
        const std::string_view trimmed = text::trim(tip);
        if (!trimmed.empty()) lesson.tips.emplace_back(trimmed);
    }
    // These are the learner's stored mistakes as given to the prompt, not anything read from the
    // model's answer.
    lesson.mistakes = mistakes;
    lesson.created = store::now();
    return lesson;
}

llm::ReplyCallback completion(Context context) {
    // The callback owns the context, so nothing in it depends on the command call still running;
    // the shared pointer keeps the exercise map alive.
    return [context = std::move(context)](llm::GenerationResult result, std::uint64_t ms) -> nlohmann::json {
        auto fail = [&](const std::string& error) {
            return nlohmann::json{{"error", error}, {"id", context.id}, {"ok", false}};
        };
        if (!result) return fail(result.error().message);
        const std::string& text = *result;
        if (std::getenv("QUILLMORE_DEBUG_LESSON") != nullptr) {
            llm::log_line(fmt::format("[lesson] raw {}: {}", context.category, text));
        }
        rules::RuleChecker checker(rules::curated_rule_group(), context.user_words);
        // Holds the checker by reference, which works because parse_lesson uses the test only
        // during its call.
        const SentenceTest sentence_ok = [&checker](std::string_view sentence) {
            return practice::no_mistake(checker, sentence);
        };
        auto lesson = parse_lesson(text, context.category, context.mistakes, sentence_ok);
        if (!lesson) {
            llm::log_line(fmt::format("[lesson] {}: {}", context.category, lesson.error().message));
            return fail(lesson.error().message);
        }
        if (context.db_path) store_lesson(*context.db_path, *lesson, context.level);
        const std::vector<practice::Exercise> exercises = to_exercises(*lesson, context.id, context.seed);
        // Registered before the reply is returned, so the exercises can already be graded when the
        // learner sees them. The map and the reply are built from the same list and therefore
        // agree on ids and options.
        register_exercises(*context.lesson_exercises, exercises);
        llm::log_line(fmt::format("[lesson] {}: {} exercises in {} ms", context.category, exercises.size(), ms));
        return response(context.id, *lesson, exercises, false, ms);
    };
}

}  // namespace quillmore_engine::lesson

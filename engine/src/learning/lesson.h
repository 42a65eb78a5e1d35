// Focus lessons: the lesson command with its cache in the learner database, the prompt, the
// generation's completion with the checks that keep only usable exercises, and the map through
// which practice_answer grades a lesson's exercises.
#pragma once

#include "learning/lesson_records.h"
#include "learning/practice.h"
#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/output.h"
#include "protocol/protocol.h"
#include "protocol/result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace quillmore_engine::store {
class Store;
}

namespace quillmore_engine::lesson {

// The exercises of the latest lesson served or generated, shared by the main thread and the
// model worker.
struct LessonExercises {
    std::mutex mutex;
    std::map<std::string, practice::Exercise> exercises;
};
using SharedLessonExercises = std::shared_ptr<LessonExercises>;

// Answers the lesson command: from the cache at once, otherwise through one generation.
void command(const protocol::Request& request, store::Store& store, std::optional<std::string> db_path,
             const SharedLessonExercises& lesson_exercises, const std::optional<llm::JobSender>& jobs,
             const ModelStatus& status, const OutputWriter& write);

// The cached lesson of the category, when its level fits; every failure is a miss.
std::optional<Lesson> load(sqlite3* db, std::string_view category, const std::optional<std::string>& level);
// Stores the lesson as its category's row; a body that cannot be written leaves the row as it was.
Status save(sqlite3* db, const Lesson& lesson, const std::optional<std::string>& level);
// The lesson's exercises as practice exercises "l<id>-<i>", options shuffled by the seed.
std::vector<practice::Exercise> to_exercises(const Lesson& lesson, std::uint64_t id, std::uint64_t seed);
// Replaces the map's exercises with these.
void register_exercises(LessonExercises& map, const std::vector<practice::Exercise>& exercises);
nlohmann::json response(std::uint64_t id, const Lesson& lesson, const std::vector<practice::Exercise>& exercises,
                        bool cached, std::uint64_t ms);

// The prompt and its pieces.
std::vector<Mistake> user_mistakes(store::Store& store, std::string_view category, std::size_t limit);
std::string topic(std::string_view category);
// Two different everyday subjects for the exercise sentences, chosen by the seed.
std::string themes(std::uint64_t seed);
std::string lesson_prompt(std::string_view category, const std::vector<Mistake>& mistakes,
                          const std::optional<std::string>& level, const std::optional<std::string>& native_language,
                          std::uint64_t seed);
const std::string& lesson_grammar();

// Exercise helpers: "" for a "no word" marker, else the text trimmed.
std::string no_word(std::string_view text);
// Whether a preposition or article exercise practises its category (every other one does).
bool on_topic(std::string_view category, std::string_view answer, const std::vector<std::string>& wrong);
// The two parts around the one gap "___" of a sentence, or none.
std::optional<std::pair<std::string, std::string>> split_gap(std::string_view sentence);
// Trimmed and cut to at most `limit` characters.
std::string clip(std::string_view text, std::size_t limit);

// Whether a completed exercise sentence is correct English (only style issues, or none).
using SentenceTest = std::function<bool(std::string_view sentence)>;

Result<Lesson> parse_lesson(std::string_view text, std::string_view category, const std::vector<Mistake>& mistakes,
                            const SentenceTest& sentence_ok);
// A usable exercise, or none; adds its completed sentence to `seen`.
std::optional<LessonExercise> check_exercise(const RawExercise& raw, std::string_view category,
                                             std::set<std::string>& seen, const SentenceTest& sentence_ok);

// What the command hands to the generation's completion.
struct Context {
    std::string category;
    std::vector<Mistake> mistakes;
    std::optional<std::string> db_path;
    std::optional<std::string> level;
    std::set<std::string> user_words;
    SharedLessonExercises lesson_exercises;
    std::uint64_t id = 0;
    std::uint64_t seed = 0;
};

// The completion of a lesson generation, run on the model worker: checks the model's lesson with
// a rule checker of its own, caches it, registers its exercises and gives the reply.
llm::ReplyCallback completion(Context context);

}  // namespace quillmore_engine::lesson

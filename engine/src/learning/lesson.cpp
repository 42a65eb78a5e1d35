// The lesson command and its cache: a lesson served from the learner database, or one generation
// queued for the model worker; a lesson's exercises made answerable through practice_answer.
#include "learning/lesson.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "learning/random.h"
#include "learning/session.h"
#include "llm/generate.h"
#include "protocol/text.h"
#include "store/sqlite.h"
#include "store/store.h"

#include <fmt/format.h>

#include <set>

namespace quillmore_engine::lesson {
namespace {

// Multiplied by the request id in handle, which spreads neighbouring ids over the 64 bits of the
// seed. The product wraps, as unsigned arithmetic may.
constexpr std::uint64_t kSeedMix = 0x9E3779B97F4A7C15;
// Gives the option shuffle of each exercise in a lesson its own seed.
constexpr std::uint64_t kOptionsMix = 7919;
constexpr std::size_t kMostMistakes = 4;
constexpr unsigned kLessonTokens = 1300;

// Present when it holds something other than white space; then used as it was sent.
std::optional<std::string> given(const std::optional<std::string>& value) {
    // Blank and missing are the same to the rest of the file, so a level of spaces can't cause a
    // cache miss.
    if (!value || text::is_blank(*value)) return std::nullopt;
    return value;
}

bool starts_upper_case(std::string_view text) {
    const std::u32string first = text::decode(text::first_chars(text, 1));
    return !first.empty() && common::unicode::is_uppercase(first.front());
}

std::string with_capital(std::string_view word) {
    std::u32string chars = text::decode(word);
    if (chars.empty()) return std::string();
    chars.replace(0, 1, common::unicode::upper_of(chars.front()));
    return common::utf8::encode(chars);
}

std::vector<std::string> choose_options(const Lesson& lesson, const LessonExercise& e, std::uint64_t seed,
                                        std::size_t i) {
    std::vector<std::string> options;
    std::set<std::string> keys;
    // Compares by normalised form, so two spellings that normalise alike give one option, and the
    // first one offered stays.
    auto offer = [&](const std::string& candidate) {
        if (keys.insert(practice::norm_for(lesson.category, candidate)).second) options.push_back(candidate);
    };
    // The answer is offered before the wrong ones, so a wrong choice that equals it is the one
    // dropped.
    offer(e.answer);
    for (const std::string& wrong : e.wrong) offer(wrong);

    const auto set = practice::distractors(lesson.category, e.answer);
    // Copied because shuffling reorders in place, and the span points to constant arrays shared by
    // all callers.
    std::vector<std::string> distractors(set.begin(), set.end());
    if (distractors.size() >= 2) {
        learning::Xorshift64 random(seed ^ i);
        learning::shuffle(distractors, random);
    }
    // Capitals are given only when nothing stands before the answer, that is, at the start of the
    // sentence. A capitalised answer in mid-sentence leaves the distractors in lower case.
    const bool capital = text::is_blank(e.before) && !e.answer.empty() && starts_upper_case(e.answer);
    for (const std::string& distractor : distractors) {
        // The limit of four holds back distractors only. The lesson's own wrong choices are all
        // offered: an answer with five different ones gives six options.
        if (options.size() >= 4) break;
        if (keys.insert(practice::norm_for(lesson.category, distractor)).second) {
            options.push_back(capital ? with_capital(distractor) : distractor);
        }
    }
    if (options.size() >= 2) {
        // Seeded by lesson seed and index, so the order can be reproduced from the same seed and
        // differs from one exercise to the next.
        learning::Xorshift64 random(seed + i * kOptionsMix);
        learning::shuffle(options, random);
    }
    return options;
}

}  // namespace

std::optional<Lesson> load(sqlite3* db, std::string_view category, const std::optional<std::string>& level) {
    auto row = store::first_row(db, "SELECT level, body FROM lessons WHERE category = ?1", category);
    // A database error, an unreadable body and a missing row all come out as "not cached". The
    // caller then has a new lesson written, and no error is reported.
    if (!row) return std::nullopt;
    auto stored_level = row->text(0);
    auto body_text = row->text(1);
    if (!stored_level || !body_text) return std::nullopt;
    // Without a requested level, a lesson of any level will do. With one, the stored level must be
    // equal, so a lesson saved without a level (stored as "") isn't served to a request that names
    // one.
    if (level && *stored_level != *level) return std::nullopt;
    auto lesson = read_lesson(*body_text);
    if (!lesson) return std::nullopt;
    return std::move(*lesson);
}

Status save(sqlite3* db, const Lesson& lesson, const std::optional<std::string>& level) {
    // A body that cannot be written would replace a good lesson with one that never loads.
    auto written = body(lesson);
    if (!written) return Error{"lesson body: " + written.error().message};
    // There is one row per category: a lesson for another level replaces the earlier one. The
    // upsert relies on category being unique in the table, since SQLite rejects ON CONFLICT on a
    // column without such a constraint.
    auto stored = store::execute(db,
                                 "INSERT INTO lessons (category, ts, level, body) VALUES (?1, ?2, ?3, ?4)\n"
                                 "         ON CONFLICT(category) DO UPDATE SET ts = excluded.ts, level = "
                                 "excluded.level, body = excluded.body",
                                 lesson.category, lesson.created, level.value_or(""), *written);
    if (!stored) return stored.error();
    return {};
}

std::vector<practice::Exercise> to_exercises(const Lesson& lesson, std::uint64_t id, std::uint64_t seed) {
    std::vector<practice::Exercise> exercises;
    for (std::size_t i = 0; i < lesson.exercises.size(); ++i) {
        const LessonExercise& e = lesson.exercises[i];
        practice::Exercise x;
        // For request 12 the third exercise is "l12-2". The "l" keeps these ids apart from the "x"
        // ids of practice exercises.
        x.id = fmt::format("l{}-{}", id, i);
        x.pattern = "lesson|" + lesson.category;
        x.type = e.kind;
        x.category = lesson.category;
        x.before = e.before;
        x.after = e.after;
        x.answer = e.answer;
        x.explanation = e.why;
        // An exercise holds one wrong text, so the first non-empty one is taken; without any,
        // x.wrong stays empty. Grading a "fix" answer uses it to tell whether the mistake is still
        // there.
        for (const std::string& wrong : e.wrong) {
            if (!wrong.empty()) {
                x.wrong = wrong;
                break;
            }
        }
        x.source = "lesson";
        if (e.kind == "choose") x.options = choose_options(lesson, e, seed, i);
        exercises.push_back(std::move(x));
    }
    return exercises;
}

void register_exercises(LessonExercises& map, const std::vector<practice::Exercise>& exercises) {
    // Held over both the clearing and the filling, so a thread that takes the same mutex can't see
    // a half-filled map.
    std::lock_guard<std::mutex> lock(map.mutex);
    // Just the latest lesson can be answered: the ids of the one before are gone once a new one is
    // registered.
    map.exercises.clear();
    for (const practice::Exercise& e : exercises) map.exercises.insert_or_assign(e.id, e);
}

// The exercises must be the ones that were registered, since the ids in this reply are what later
// answers refer to.
nlohmann::json response(std::uint64_t id, const Lesson& lesson, const std::vector<practice::Exercise>& exercises,
                        bool cached, std::uint64_t ms) {
    nlohmann::json mistakes = nlohmann::json::array();
    for (const Mistake& m : lesson.mistakes) {
        mistakes.push_back({{"original", m.original}, {"replacement", m.replacement}, {"message", m.message}});
    }
    return nlohmann::json{{"id", id},
                          {"ok", true},
                          {"ms", ms},
                          {"lesson",
                           {{"category", lesson.category},
                            {"title", lesson.title},
                            {"explanation", lesson.explanation},
                            {"tips", lesson.tips},
                            {"mistakes", std::move(mistakes)},
                            {"exercises", practice::to_json(exercises)},
                            {"cached", cached},
                            {"created", lesson.created}}}};
}

Reply handle(const protocol::Request& request, store::Store& store, std::optional<std::string> db_path,
             const SharedLessonExercises& lesson_exercises, const std::optional<llm::JobSender>& jobs,
             const ModelStatus& status) {
    const nlohmann::json* value = request.arg("category");
    // trim gives a view into the request's JSON, which is copied into a string here. A missing
    // category or one that isn't a string becomes empty and gets the error reply below.
    const std::string category(value != nullptr && value->is_string() ? text::trim(value->get_ref<const std::string&>())
                                                                      : std::string_view());
    if (category.empty() || category == "logic") {
        return nlohmann::json{{"error", "no lesson for this category"}, {"id", request.id}, {"ok", false}};
    }
    const std::optional<std::string> level = given(request.level);
    // Time and request id together, so two requests within the same tick of the clock still get
    // different seeds.
    const std::uint64_t seed = static_cast<std::uint64_t>(store::now()) ^ (request.id * kSeedMix);
    // "fresh" skips the lookup but deletes nothing; the stored lesson stays until a new one is
    // saved over it.
    if (!request.arg_true("fresh")) {
        if (auto cached = load(store.connection(), category, level)) {
            const std::vector<practice::Exercise> exercises = to_exercises(*cached, request.id, seed);
            // Registered before the reply is returned, so that an answer sent straight after it
            // finds its exercise.
            register_exercises(*lesson_exercises, exercises);
            return response(request.id, *cached, exercises, true, 0);
        }
    }
    std::vector<Mistake> mistakes = user_mistakes(store, category, kMostMistakes);
    // Has to run before the next statement, which moves the mistakes out into the context.
    std::string system = lesson_prompt(category, mistakes, level, request.native_language, seed);
    // Generation goes on after this function has returned, so the context holds its own values and
    // not references to locals. It carries the request id and the seed, which to_exercises needs
    // for ids and option order.
    Context context{category, std::move(mistakes), std::move(db_path), level, store.user_words(), lesson_exercises,
                    request.id, seed};
    return llm_generate_in(jobs, status, request.id, std::move(system), {}, "Write the lesson now.", lesson_grammar(),
                           kLessonTokens, false, completion(std::move(context)));
}

}  // namespace quillmore_engine::lesson

// The records of a focus lesson: as the model writes it (RawLesson), as checked, replied and
// cached (Lesson), the learner's mistakes it builds on, and the JSON body kept in the cache.
#pragma once

#include "common/json.h"
#include "protocol/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine::lesson {

struct Mistake {
    std::string original;
    std::string replacement;  // "" when the fix removes the text
    std::string message;
};

// One exercise as the model writes it: a sentence with one gap "___".
struct RawExercise {
    std::string kind;  // "choose" or "fill"
    std::string sentence;
    std::string answer;  // "" or a "no word" marker for no word
    std::vector<std::string> wrong;
    std::string why;
};

struct RawLesson {
    std::string title;
    std::string explanation;
    std::vector<std::string> tips;
    std::vector<RawExercise> exercises;
};

// One checked gap exercise: 1 to 3 wrong versions, none alike after normalisation.
struct LessonExercise {
    std::string kind;
    std::string before;
    std::string answer;
    std::vector<std::string> wrong;
    std::string after;
    std::string why;
};

struct Lesson {
    std::string category;
    std::string title;
    std::string explanation;
    std::vector<std::string> tips;
    std::vector<LessonExercise> exercises;  // "choose" ones first
    std::vector<Mistake> mistakes;
    std::int64_t created = 0;  // Unix seconds
};

// Each record reads from an object only: unknown keys are skipped, a repeated or missing
// required key and a value of the wrong type fail.
void read_value(common::json::Reader& reader, Mistake& out);
void read_value(common::json::Reader& reader, RawExercise& out);
void read_value(common::json::Reader& reader, RawLesson& out);
void read_value(common::json::Reader& reader, LessonExercise& out);
void read_value(common::json::Reader& reader, Lesson& out);

// The text as exactly one record; the error is the JSON reader's description with its place.
Result<Lesson> read_lesson(std::string_view text);
Result<RawLesson> read_raw_lesson(std::string_view text);

// The cache body: compact JSON with the keys in the records' field order. Fails on text that
// cannot be written as JSON (bytes that are not UTF-8).
Result<std::string> body(const Lesson& lesson);

}  // namespace quillmore_engine::lesson

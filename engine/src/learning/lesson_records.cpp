// Reading the lesson records from JSON and writing the cache body.
#include "learning/lesson_records.h"

#include "llm/answer_grammar.h"

#include <nlohmann/json.hpp>

namespace quillmore_engine::lesson {

namespace json = common::json;

// Each reader here builds its field table once, on first use, and hands it to the shared object
// reader. The message may be absent, the two texts may not.
void read_value(json::Reader& reader, Mistake& out) {
    static const json::Record<Mistake> record("Mistake", {
        json::required("original", &Mistake::original),
        json::required("replacement", &Mistake::replacement),
        json::defaulted("message", &Mistake::message),
    });
    answer_grammar::read_object(reader, record, out);
}

// Checks the shape only. Whether the kind is known, the sentence has one gap and the options are
// usable is decided later by check_exercise.
void read_value(json::Reader& reader, RawExercise& out) {
    static const json::Record<RawExercise> record("RawExercise", {
        json::required("kind", &RawExercise::kind),
        json::required("sentence", &RawExercise::sentence),
        json::required("answer", &RawExercise::answer),
        json::required("wrong", &RawExercise::wrong),
        json::defaulted("why", &RawExercise::why),
    });
    answer_grammar::read_object(reader, record, out);
}

// Tips may be missing, but a lesson without a title key is refused even though parse_lesson can
// replace a blank title.
void read_value(json::Reader& reader, RawLesson& out) {
    static const json::Record<RawLesson> record("RawLesson", {
        json::required("title", &RawLesson::title),
        json::required("explanation", &RawLesson::explanation),
        json::defaulted("tips", &RawLesson::tips),
        json::required("exercises", &RawLesson::exercises),
    });
    answer_grammar::read_object(reader, record, out);
}

// The checked form, with the sentence already split around its gap. All six keys are required
// because body() writes all six; a key renamed in one place must be renamed in the other.
void read_value(json::Reader& reader, LessonExercise& out) {
    static const json::Record<LessonExercise> record("LessonExercise", {
        json::required("kind", &LessonExercise::kind),
        json::required("before", &LessonExercise::before),
        json::required("answer", &LessonExercise::answer),
        json::required("wrong", &LessonExercise::wrong),
        json::required("after", &LessonExercise::after),
        json::required("why", &LessonExercise::why),
    });
    answer_grammar::read_object(reader, record, out);
}

// Mistakes and the creation time may be absent, so a stored body without them still reads.
void read_value(json::Reader& reader, Lesson& out) {
    static const json::Record<Lesson> record("Lesson", {
        json::required("category", &Lesson::category),
        json::required("title", &Lesson::title),
        json::required("explanation", &Lesson::explanation),
        json::required("tips", &Lesson::tips),
        json::required("exercises", &Lesson::exercises),
        json::defaulted("mistakes", &Lesson::mistakes),
        json::defaulted("created", &Lesson::created),
    });
    answer_grammar::read_object(reader, record, out);
}

namespace {

template <class T>
Result<T> read_text(std::string_view text) {
    T out;
    // On a fault the partly filled record is dropped and only the error text is returned.
    if (auto fault = json::parse(text, out)) return Error{fault->text()};
    return out;
}

}  // namespace

Result<Lesson> read_lesson(std::string_view text) { return read_text<Lesson>(text); }

Result<RawLesson> read_raw_lesson(std::string_view text) { return read_text<RawLesson>(text); }

Result<std::string> body(const Lesson& lesson) {
    // Starts as an explicit array so that an empty list is written as [] and not as null. The
    // ordered type keeps the keys in the order written here.
    nlohmann::ordered_json exercises = nlohmann::ordered_json::array();
    for (const LessonExercise& e : lesson.exercises) {
        // A braced list of pairs that each begin with a string becomes one JSON object, so every
        // call adds a single element.
        exercises.push_back({{"kind", e.kind},
                             {"before", e.before},
                             {"answer", e.answer},
                             {"wrong", e.wrong},
                             {"after", e.after},
                             {"why", e.why}});
    }
    nlohmann::ordered_json mistakes = nlohmann::ordered_json::array();
    for (const Mistake& m : lesson.mistakes) {
        mistakes.push_back({{"original", m.original}, {"replacement", m.replacement}, {"message", m.message}});
    }
    const nlohmann::ordered_json object = {
        {"category", lesson.category},       {"title", lesson.title},
        {"explanation", lesson.explanation}, {"tips", lesson.tips},
        {"exercises", exercises},            {"mistakes", mistakes},
        {"created", lesson.created},
    };
    // dump() throws when a string is not valid UTF-8. Turning that into an error lets the caller
    // carry on without a cached lesson.
    try {
        return object.dump();
    } catch (const nlohmann::json::exception& e) {
        return Error{e.what()};
    }
}

}  // namespace quillmore_engine::lesson

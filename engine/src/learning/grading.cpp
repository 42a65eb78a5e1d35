// Grading one answer: exact in its comparison form, a small slip in a "fill" word, or for "fix"
// any rewrite the rules find clean that does not keep the mistake.
#include "learning/session.h"

#include "learning/clarity.h"
#include "learning/vocab.h"
#include "protocol/text.h"

namespace quillmore_engine::practice {

Grade grade(const Exercise& exercise, std::string_view answer, const NoMistake& no_mistake) {
    if (exercise.category == "vocab") return vocab::grade(exercise, answer);
    if (exercise.type == "find" || exercise.type == "split") return clarity::grade(exercise, answer);

    const std::string_view category = exercise.category;
    const std::string full = join(exercise.before, exercise.answer, exercise.after);
    Grade g;
    g.expected = exercise.type == "fix" ? full : exercise.answer;
    g.explanation = exercise.explanation;
    const std::string given = norm_answer_for(category, answer);

    if (exercise.type == "fix") {
        if (given == norm_answer_for(category, full)) {
            g.correct = true;
            return g;
        }
        // The wrong words may stay only where the correct sentence has them too.
        bool acceptable = !contains_words(answer, exercise.wrong) || contains_words(exercise.answer, exercise.wrong);
        if (given == norm_answer_for(category, join(exercise.before, exercise.wrong, exercise.after))) acceptable = false;
        if (acceptable && no_mistake(answer)) {
            g.correct = true;
            g.note = text::is_blank(exercise.answer) || contains_words(answer, exercise.answer)
                         ? "Correct."
                         : "That works too. The fix we expected is shown below.";
        }
        return g;
    }
    if (exercise.type == "fill") {
        const std::string expected = norm_answer_for(category, exercise.answer);
        if (given == expected) {
            g.correct = true;
        } else if (category != "capitalization" && category != "spelling" && is_typo(given, expected)) {
            g.correct = true;
            g.note = "Almost: watch the spelling, it is “" + exercise.answer + "”.";
        }
        return g;
    }
    if (exercise.type == "choose") g.correct = given == norm_answer_for(category, exercise.answer);
    return g;
}

}  // namespace quillmore_engine::practice

// The check's questions and its score table.
#include "onboarding/LevelCheck.h"

#include <algorithm>
#include <array>

namespace quillmore {

// Runs a short multiple-choice check and turns the number of right answers into a level code.
// question() gives the current question, pick() records and scores one answer, and next() moves
// on, so each question takes one pick() followed by one next(). They share the index, the pick and
// the running score.
const QList<LevelCheck::Question>& LevelCheck::questions() {
    // Answers count from 0, so 1 marks the second sentence.
    static const QList<Question> all = {
        {{"She drink coffee every morning.", "She drinks coffee every morning.", "She drinking coffee every morning."},
         1,
         "With he, she or it, the present tense adds -s: she drinks."},
        {{"I didn\u2019t saw him yesterday.", "I not saw him yesterday.", "I didn\u2019t see him yesterday."},
         2,
         "After did or didn\u2019t, the verb stays in its base form: didn\u2019t see."},
        {{"If it rains tomorrow, we\u2019ll stay home.", "If it will rain tomorrow, we\u2019ll stay home.",
          "If it would rain tomorrow, we stay home."},
         0,
         "After \u201Cif\u201D, English uses the present for the future: if it rains."},
        {{"I\u2019m working here since 2021.", "I\u2019ve been working here since 2021.", "I work here since 2021."},
         1,
         "For something that started in the past and still goes on, use \u201Chave been \u2026ing\u201D."},
        {{"If I knew, I would have called you.", "Had I knew, I would call you.", "Had I known, I would have called you."},
         2,
         "For a past that didn\u2019t happen, use had + past participle: had I known."},
        {{"Hardly we had arrived when it started to rain.", "Hardly had we arrived when it started to rain.",
          "Hardly had we arrived than it started to rain."},
         1,
         "When \u201Chardly\u201D starts a sentence, the verb comes first, and it pairs with \u201Cwhen\u201D."},
    };
    return all;
}

QString LevelCheck::suggestedCode(int right) {
    // Seven codes cover scores 0 to 6, one more than there are questions; a new question needs a
    // new entry. A score of 4 gives "B2", and 9 is clamped to 6, "C2".
    static constexpr std::array<const char*, 7> kByScore = {"A2", "A2", "B1", "B1", "B2", "C1", "C2"};
    return kByScore[std::clamp(right, 0, int(kByScore.size()) - 1)];
}

const LevelCheck::Question& LevelCheck::question() const {
    // After the last next() the index is 6, and the clamp keeps returning question 5 instead of
    // reading past the list.
    return questions()[std::clamp(index, 0, int(questions().size()) - 1)];
}

void LevelCheck::pick(int option) {
    // Only the first pick counts; a second click can change neither answer nor score.
    if (picked) return;
    picked = option;
    if (option == question().answer) ++right;
}

void LevelCheck::next() {
    ++index;
    // Without the reset, pick() would ignore the answer to the next question.
    picked.reset();
}

}  // namespace quillmore

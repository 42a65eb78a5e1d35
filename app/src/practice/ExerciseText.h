// The texts and colours of an exercise as the practice view shows it: the origin and instruction
// lines, the rendering of a long sentence split in two and the search for the split the engine
// expects, the marks and colours of a choose exercise's options, and the styling of the words of
// split and find exercises. Pure functions of their arguments and the answer state.
#pragma once

#include "engine/Models.h"
#include "practice/PracticeModel.h"
#include "preferences/Theme.h"
#include "ui/TextLabels.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmore::ExerciseText {

// What the helpers read of the session: where it stands, the grade and the answer last sent.
struct AnswerState {
    PracticeModel::Phase phase = PracticeModel::Phase::question;
    const Grade* grade = nullptr;
    const QString* chosen = nullptr;
    std::optional<qsizetype> hoveredWord;  // the split view's word under the pointer

    static AnswerState of(const PracticeModel& model, std::optional<qsizetype> hoveredWord = std::nullopt);
    bool isGraded() const { return phase == PracticeModel::Phase::answered && grade; }
};

// The exercise header's line on where the exercise comes from.
QString origin(const Exercise& exercise);
// The card's title line: what to do.
QString instruction(const Exercise& exercise);

// The word without the punctuation around it, lower-cased ("(And," gives "and").
QString bare(const QString& word);
// The sentence cut before word `position`: the first part without its trailing commas and
// semicolons, a full stop, and the rest capitalised, a leading "and" dropped; all the words
// joined with single spaces when the position cuts nothing. The engine renders the expected split
// by the same rule, so both must agree character for character.
QString splitAt(const QStringList& words, qsizetype position);
// The first position whose rendering equals `answer` (white space runs taken as single spaces);
// none for an empty answer, fewer than two words or no match.
std::optional<qsizetype> splitIndex(const QStringList& words, const QString& answer);

// A choose option's mark ("check", "x" or none), fill and border.
std::optional<QString> mark(const QString& option, const AnswerState& state);
DynamicColor optionFill(const QString& option, const AnswerState& state);
DynamicColor optionBorder(const QString& option, const AnswerState& state);

// Word `index` of a split exercise with the sentence cut at `cut` (none: not cut), the end and
// the new capital drawn in `mark`.
StyledText splitWord(const QStringList& words, qsizetype index, std::optional<qsizetype> cut, DynamicColor mark);
// The background of word `index` of a split exercise: none is clear.
std::optional<DynamicColor> splitFill(qsizetype index, std::optional<qsizetype> chosen,
                                      std::optional<qsizetype> answer, const AnswerState& state);
// The background of word `index` of a find exercise.
DynamicColor wordFill(qsizetype index, const AnswerState& state);

// Word `index` of a split exercise can end the first sentence: a word follows it, and both hold
// a letter or a number.
bool canEndSentence(const QStringList& words, qsizetype index);
// A word position written in decimal, as the find and split answers are; none for anything else.
std::optional<qsizetype> number(const std::optional<QString>& answer);

// Texts are compared in their composed form (NFC), so canonically equivalent texts are equal.
bool sameText(const QString& a, const QString& b);
// The first grapheme in upper case (full case mapping, so it may grow) and the rest as it is.
QString capitalised(const QString& text);

}  // namespace quillmore::ExerciseText

// The exercise text rules, as tables where they are tables.
#include "practice/ExerciseText.h"

#include <QTextBoundaryFinder>

#include <unicode/ustring.h>

#include <functional>

namespace quillmore::ExerciseText {
namespace {

using Phase = PracticeModel::Phase;

// One label with the test that chooses it; origin() takes the first row whose test holds.
struct OriginRow {
    std::function<bool(const Exercise&)> when;
    const char* text;
    bool repeats;  // followed by how often the learner made the mistake
};

// Order decides here. A generated vocab exercise matches the first, second and fifth tests and
// must meet the most specific first. The last test always holds, so every exercise gets a label.
const QList<OriginRow>& originRows() {
    static const QList<OriginRow> rows{
        {[](const Exercise& e) { return e.category == "vocab" && e.source == "generated"; },
         "A word you lean on · new sentence", false},
        {[](const Exercise& e) { return e.category == "vocab"; }, "A word you lean on", false},
        {[](const Exercise& e) { return e.source == "lesson"; }, "Lesson exercise", false},
        {[](const Exercise& e) { return e.source == "own"; }, "From your writing", true},
        {[](const Exercise& e) { return e.source == "generated"; }, "New sentence, same rule", true},
        {[](const Exercise&) { return true; }, "From your corrections", true},
    };
    return rows;
}

struct InstructionRow {
    std::function<bool(const Exercise&)> when;
    const char* text;
};

// The vocab rows come first, so a vocab exercise never reaches the rows for its type alone, and
// the connector row must precede the general choose row. The last row takes each type not named
// above it.
const QList<InstructionRow>& instructionRows() {
    static const QList<InstructionRow> rows{
        {[](const Exercise& e) { return e.category == "vocab" && e.type == "choose"; },
         "Pick the stronger word that fits."},
        {[](const Exercise& e) { return e.category == "vocab"; }, "Type a stronger word for the blank."},
        {[](const Exercise& e) { return e.type == "choose" && e.category == "connector"; },
         "Choose the connector that fits."},
        {[](const Exercise& e) { return e.type == "choose"; }, "Choose the correct words."},
        {[](const Exercise& e) { return e.type == "fill"; }, "Type the missing words."},
        {[](const Exercise& e) { return e.type == "find"; }, "One verb switches tense. Tap it."},
        {[](const Exercise& e) { return e.type == "split"; },
         "This is too long for one sentence. Click the word the first sentence should end with."},
        {[](const Exercise&) { return true; }, "This sentence has one mistake. Correct it."},
    };
    return rows;
}

// What bare() leaves at the ends of a word. Marks count, so an accent stored as a separate
// combining character isn't cut off its letter.
bool kept(char32_t c) {
    return c == U'\'' || QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool hasLetterOrNumber(const QString& word) {
    for (char32_t c : word.toUcs4())
        if (QChar::isLetterOrNumber(c)) return true;
    return false;
}

// The length of the text's first grapheme.
qsizetype firstGrapheme(const QString& text) {
    // Counts UTF-16 units: an "e" followed by a combining accent is one grapheme of length 2, and
    // cutting after 1 would part them. Empty text gives 0.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? end : text.size();
}

// The text's pieces between runs of white space, joined with single spaces.
QString singleSpaced(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool gap = false;
    for (QChar c : text) {
        if (c.isSpace()) {
            // A gap is only noted here and written before the next visible character, so white
            // space at either end disappears: "  a   b " becomes "a b".
            gap = !out.isEmpty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

QString joinWords(const QStringList& words, qsizetype from, qsizetype to) {
    return words.mid(from, to - from).join(' ');
}

// Upper-cases through ICU in two passes, since the result can be longer than the source: "ß"
// becomes "SS". The empty locale keeps the mapping independent of the user's language, so "i"
// gives "I" under Turkish settings too.
QString upper(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* source = reinterpret_cast<const UChar*>(text.utf16());
    const int32_t length = u_strToUpper(nullptr, 0, source, static_cast<int32_t>(text.size()), "", &status);
    QString out(length, Qt::Uninitialized);
    // The measuring pass, having no buffer, leaves an overflow error in the status. ICU does
    // nothing when handed a failed status, so it must be reset before the second pass.
    status = U_ZERO_ERROR;
    u_strToUpper(reinterpret_cast<UChar*>(out.data()), length, source, static_cast<int32_t>(text.size()), "",
                 &status);
    return U_SUCCESS(status) ? out : text;
}

}  // namespace

// The grade and the chosen answer are borrowed from the model by pointer, null when absent. Use
// the state only while the model keeps them as they are.
AnswerState AnswerState::of(const PracticeModel& model, std::optional<qsizetype> hoveredWord) {
    return {model.phase(), model.grade() ? &*model.grade() : nullptr, model.chosen() ? &*model.chosen() : nullptr,
            hoveredWord};
}

// Compares composed forms, so "é" typed as one character equals "e" with a combining accent. Case
// and spacing still count.
bool sameText(const QString& a, const QString& b) {
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

QString capitalised(const QString& text) {
    if (text.isEmpty()) return text;
    const qsizetype first = firstGrapheme(text);
    return upper(text.left(first)) + text.mid(first);
}

// "3" gives 3; a missing, empty or non-numeric answer gives none. The range isn't checked, so "-1"
// gives -1 and the caller must test it against the words.
std::optional<qsizetype> number(const std::optional<QString>& answer) {
    if (!answer) return std::nullopt;
    bool ok = false;
    const qlonglong value = answer->toLongLong(&ok);
    if (!ok) return std::nullopt;
    return static_cast<qsizetype>(value);
}

// The last word can't end the first sentence, as nothing would follow. Both neighbours of the cut
// need a letter or digit: in "we — left" neither "we" nor the dash qualifies.
bool canEndSentence(const QStringList& words, qsizetype index) {
    return index + 1 < words.size() && hasLetterOrNumber(words[index]) && hasLetterOrNumber(words[index + 1]);
}

QString origin(const Exercise& exercise) {
    for (const OriginRow& row : originRows()) {
        if (!row.when(exercise)) continue;
        QString text = row.text;
        // A mistake seen once adds nothing; from two on, the count is appended.
        if (row.repeats && exercise.seen >= 2)
            text += " · you made this mistake " + QString::number(exercise.seen) + " times";
        return text;
    }
    return {};
}

QString instruction(const Exercise& exercise) {
    for (const InstructionRow& row : instructionRows())
        if (row.when(exercise)) return row.text;
    return {};
}

// Strips other characters from both ends and lowers the rest, so "(And," gives "and" while the
// hyphen in "well-known" stays. A word of punctuation alone gives an empty string.
QString bare(const QString& word) {
    const QList<uint> points = word.toUcs4();
    qsizetype from = 0;
    qsizetype to = points.size();
    while (from < to && !kept(points[from])) ++from;
    while (to > from && !kept(points[to - 1])) --to;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()) + from, to - from).toLower();
}

QString splitAt(const QStringList& words, qsizetype position) {
    const qsizetype n = words.size();
    if (position <= 0 || position >= n) return words.join(' ');
    QString head = joinWords(words, 0, position);
    while (head.endsWith(',') || head.endsWith(';')) head.chop(1);
    qsizetype from = position;
    // An "and" that is the last word stays, since dropping it would leave the second sentence
    // empty.
    if (n - position >= 2 && bare(words[position]) == "and") ++from;
    return head + ". " + capitalised(joinWords(words, from, n));
}

std::optional<qsizetype> splitIndex(const QStringList& words, const QString& answer) {
    const QString normal = singleSpaced(answer).normalized(QString::NormalizationForm_C);
    if (words.size() < 2 || normal.isEmpty()) return std::nullopt;
    // A rendering at p starts with the first p words (composed, without trailing commas and
    // semicolons) and ". ": only a position whose first part the answer starts with is rendered.
    QString head;
    for (qsizetype p = 1; p < words.size(); ++p) {
        if (p > 1) head += ' ';
        head += words[p - 1].normalized(QString::NormalizationForm_C);
        // Only the cut moves back over the commas; head keeps them, because they belong inside the
        // first part of later positions.
        qsizetype cut = head.size();
        while (cut > 0 && (head[cut - 1] == u',' || head[cut - 1] == u';')) --cut;
        if (!QStringView(normal).startsWith(QStringView(head).left(cut)) || QStringView(normal).mid(cut, 2) != u". ")
            continue;
        if (sameText(splitAt(words, p), normal)) return p;
    }
    return std::nullopt;
}

// The expected answer is tested first, so a right choice gets the check and never the x. An option
// neither expected nor chosen has no mark.
std::optional<QString> mark(const QString& option, const AnswerState& state) {
    if (!state.isGraded()) return std::nullopt;
    if (sameText(option, state.grade->expected)) return QString("check");
    if (state.chosen && sameText(option, *state.chosen)) return QString("x");
    return std::nullopt;
}

DynamicColor optionFill(const QString& option, const AnswerState& state) {
    const std::optional<QString> shown = mark(option, state);
    if (!shown) return Theme::card;
    return *shown == "check" ? Theme::mint.pastel : Theme::pink.pastel;
}

DynamicColor optionBorder(const QString& option, const AnswerState& state) {
    return mark(option, state) ? Theme::ink : Theme::hairline;
}

StyledText splitWord(const QStringList& words, qsizetype index, std::optional<qsizetype> cut, DynamicColor mark) {
    const qsizetype n = words.size();
    const QString& word = words[index];
    StyledText out;
    if (!cut || *cut < 1 || *cut >= n) return out.add({word});
    const qsizetype s = *cut;
    if (index == s - 1) {
        QString kept = word;
        while (kept.endsWith(',') || kept.endsWith(';')) kept.chop(1);
        return out.add({kept}).add({".", 22, Theme::Weight::heavy, mark});
    }
    const bool connector = bare(words[s]) == "and";
    if (connector && index == s && s + 1 < n) return out.add({word, {}, {}, Theme::inkSoft, true});
    // The second sentence starts after a dropped "and"; an "and" that ends the text starts it
    // itself and takes the capital.
    const qsizetype first = connector && s + 1 < n ? s + 1 : s;
    if (index != first || word.isEmpty()) return out.add({word});
    const qsizetype split = firstGrapheme(word);
    out.add({upper(word.left(split)), 20, Theme::Weight::heavy, mark});
    if (split < word.size()) out.add({word.mid(split)});
    return out;
}

// `index` counts from 0, while `chosen` and `answer` count the words of the first sentence, so a
// choice of 2 colours index 1. While the question is open only the hovered word is filled.
std::optional<DynamicColor> splitFill(qsizetype index, std::optional<qsizetype> chosen,
                                      std::optional<qsizetype> answer, const AnswerState& state) {
    if (state.phase == Phase::question) {
        if (state.hoveredWord && *state.hoveredWord == index) return Theme::lilac.pastel;
        return std::nullopt;
    }
    // A right choice fails this test and turns mint below; without a known answer the choice turns
    // pink.
    if (chosen && index + 1 == *chosen && (!answer || *chosen != *answer)) return Theme::pink.pastel;
    if (answer && index + 1 == *answer) return Theme::mint.pastel;
    return std::nullopt;
}

DynamicColor wordFill(qsizetype index, const AnswerState& state) {
    // The chosen answer is the clicked word's index as text, "4" for index 4, so only that word is
    // coloured.
    if (state.isGraded() && state.chosen && *state.chosen == QString::number(index))
        return state.grade->correct ? Theme::mint.pastel : Theme::pink.pastel;
    return Theme::card;
}

}  // namespace quillmore::ExerciseText

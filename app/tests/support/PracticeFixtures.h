// Small practice exercises and grades for the practice tests, and their wire form.
#pragma once

#include "Json.h"
#include "engine/Models.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace quillmore::testing {

// The pattern follows from the id ("x1" gives "p-x1"), so different ids give different patterns.
// The category and explanation are fixed whatever the words; a case that needs others overwrites
// them on the result.
inline Exercise exercise(const QString& id, const QString& type, const QString& before = {},
                         const QString& wrong = {}, const QString& after = {}) {
    Exercise e;
    e.id = id;
    e.pattern = "p-" + id;
    e.type = type;
    e.category = "grammar";
    e.before = before;
    e.wrong = wrong;
    e.after = after;
    e.explanation = "The past of go is went.";
    e.source = "own";
    e.seen = 1;
    return e;
}

// Works on a copy, so the exercise passed in keeps its words. Repeated spaces add no empty words,
// and an empty sentence sets an empty list, which differs from no list.
inline Exercise withWords(Exercise e, const QString& sentence) {
    e.words = sentence.split(' ', Qt::SkipEmptyParts);
    return e;
}

// The "I goed home." exercise of a learner who accepted "goed" → "went".
inline Exercise goedHome(const QString& id = "x1") { return exercise(id, "fix", "I ", "goed", " home."); }

inline QJsonObject toJson(const Exercise& e) {
    QJsonObject out{{"id", e.id},           {"pattern", e.pattern}, {"type", e.type},
                    {"category", e.category}, {"before", e.before}, {"after", e.after},
                    {"wrong", e.wrong},     {"options", QJsonArray::fromStringList(e.options)},
                    {"explanation", e.explanation}, {"source", e.source}, {"seen", e.seen}};
    // The key is left out when no words were set, while an empty list is still sent as [].
    if (e.words) out.insert("words", QJsonArray::fromStringList(*e.words));
    return out;
}

inline QJsonObject sessionReply(const QList<Exercise>& exercises) {
    QJsonArray list;
    for (const Exercise& e : exercises) list.append(toJson(e));
    return {{"ok", true}, {"exercises", list}};
}

inline QJsonObject gradeReply(bool correct, const QString& expected, const QString& note = {},
                              const QString& explanation = {}) {
    return {{"ok", true},
            {"grade", QJsonObject{{"correct", correct}, {"note", note}, {"expected", expected},
                                  {"explanation", explanation}}}};
}

inline Grade grade(bool correct, const QString& expected, const QString& note = {}, const QString& explanation = {}) {
    // Grade takes the note before the expected text, the reverse of this function's parameters.
    // Both are strings, so a swap would compile and go unnoticed.
    return Grade{correct, note, expected, explanation};
}

}  // namespace quillmore::testing

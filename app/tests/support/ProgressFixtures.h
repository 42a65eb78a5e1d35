// Small lessons, profiles and statistics for the lesson and progress tests, in their wire form.
#pragma once

#include "PracticeFixtures.h"

#include <QJsonArray>
#include <QJsonObject>

namespace quillmore::testing {

// An article lesson of `exercises` choose exercises, as the engine sends it.
inline QJsonObject lessonJson(int exercises = 2, bool cached = false, qint64 created = 1'700'000'000) {
    QJsonArray list;
    for (int i = 0; i < exercises; ++i) {
        // The ids count from 0, so the default lesson holds l7-0 and l7-1. The category and
        // explanation set by exercise() are about another mistake and are replaced before the
        // exercise is turned into JSON.
        Exercise e = exercise(QString("l7-%1").arg(i), "choose", "I ate ", "a", " apple.");
        e.category = "article";
        e.options = {"an", "a", "the"};
        e.explanation = "Use an before a vowel sound.";
        list.append(toJson(e));
    }
    return {{"category", "article"},
            {"title", "A or an"},
            {"explanation", "Use an before a vowel sound."},
            {"tips", QJsonArray{"Say it aloud.", "Listen to the first sound."}},
            {"mistakes", QJsonArray{QJsonObject{{"original", "a apple"}, {"replacement", "an apple"},
                                                {"message", "Use an."}}}},
            {"exercises", list},
            {"cached", cached},
            {"created", created}};
}

// Without an argument the reply holds the default lesson of two exercises, not cached. For other
// cases, pass the result of lessonJson() with its arguments or members changed.
inline QJsonObject lessonReply(const QJsonObject& lesson = lessonJson()) {
    return {{"ok", true}, {"lesson", lesson}, {"ms", 0}};
}

inline QJsonObject failure(const QString& error) { return {{"ok", false}, {"error", error}}; }

// A profile with only its counts; the lists are empty and there is no clarity block.
inline QJsonObject bareProfile(qint64 due = 0, qint64 week = 0, qint64 prevWeek = 0) {
    // The learning, mastered and streak counts are fixed, so tests can expect 2, 1 and 3 whatever
    // they pass. The clarity key is absent rather than null or an empty object.
    return {{"due", due},          {"learning", 2},        {"mastered", 1},
            {"streak_days", 3},    {"week_mistakes", week}, {"prev_week_mistakes", prevWeek},
            {"categories", QJsonArray{}}, {"recurring", QJsonArray{}}, {"rejected", QJsonArray{}},
            {"apps", QJsonArray{}},       {"focus", QJsonArray{}}};
}

// A profile in which every card has something to show.
inline QJsonObject fullProfile() {
    // Starts from the bare profile with 3 due and 6 mistakes against 8 the week before, then
    // replaces its five empty lists and adds the clarity block. A list added to bareProfile()
    // needs an entry here too, or this profile is no longer full.
    QJsonObject p = bareProfile(3, 6, 8);
    p["focus"] = QJsonArray{QJsonObject{{"category", "article"}, {"recent", 4}, {"trend", "worse"}},
                            QJsonObject{{"category", "logic"}, {"recent", 1}, {"trend", "steady"}}};
    // The second entry has an empty replacement and an empty message, the case of words that are
    // simply removed, and a different status from the first.
    p["recurring"] = QJsonArray{
        QJsonObject{{"pattern", "p1"}, {"category", "article"}, {"original", "a apple"}, {"replacement", "an apple"},
                    {"message", "Use an."}, {"count", 3}, {"last_seen", 1}, {"status", "learning"}},
        QJsonObject{{"pattern", "p2"}, {"category", "redundancy"}, {"original", "very very"}, {"replacement", ""},
                    {"message", ""}, {"count", 2}, {"last_seen", 1}, {"status", "mastered"}}};
    // The rate and the accuracy carry more digits than a short display shows: 0.835 is 83.5
    // percent, so a test can tell a rounded figure from the raw one.
    p["clarity"] = QJsonObject{{"recent", 5},  {"previous", 2}, {"words", 1600}, {"per_1k", 3.14159},
                               {"trend", "improving"},
                               {"types", QJsonArray{QJsonObject{{"category", "connector"}, {"count", 2}}}},
                               {"tip", "Make each sentence say one thing."}, {"practice_attempts", 4},
                               {"practice_accuracy", 0.835}};
    // The second category has no practice attempts, so its accuracy is null rather than 0, which
    // would read as every answer wrong. The first sits at the top of the range, 1.0.
    p["categories"] = QJsonArray{QJsonObject{{"category", "article"}, {"total", 12}, {"recent", 4}, {"previous", 3},
                                             {"trend", "worse"}, {"practice_attempts", 4}, {"practice_accuracy", 1.0}},
                                 QJsonObject{{"category", "spelling"}, {"total", 5}, {"recent", 1}, {"previous", 2},
                                             {"trend", "improving"}, {"practice_attempts", 0},
                                             {"practice_accuracy", QJsonValue::Null}}};
    // Both rows have the same category and differ by source, so code that keys them by category
    // alone would lose one.
    p["rejected"] = QJsonArray{
        QJsonObject{{"category", "passive_voice"}, {"source", "rules"}, {"shown", 7}, {"rejected_rate", 0.426}},
        QJsonObject{{"category", "passive_voice"}, {"source", "llm"}, {"shown", 8}, {"rejected_rate", 0.125}}};
    // The second name contains path characters, unlike the reverse-domain name of the first, so
    // both shapes reach the code under test.
    p["apps"] = QJsonArray{QJsonObject{{"app", "org.gnome.TextEditor"}, {"count", 9}},
                           QJsonObject{{"app", "../x"}, {"count", 2}}};
    return p;
}

inline QJsonObject profileReply(const QJsonObject& profile) { return {{"ok", true}, {"profile", profile}}; }

// The vocabulary profile of a learner with `words` words in the last two weeks and no group.
inline QJsonObject vocabReply(qint64 words) {
    // Only the word count varies against the fixed minimum of 200: 199 falls below it and 200
    // equals it.
    return {{"ok", true},
            {"vocab", QJsonObject{{"words", words}, {"prev_words", 0}, {"min_words", 200}, {"groups", QJsonArray{}}}}};
}

inline QJsonObject categoryStat(const QString& category, qint64 count, qint64 last7days = 1) {
    // The accepted count equals the whole count, so no row shows a refused suggestion. The last
    // seven days default to 1 on their own and do not follow the count.
    return {{"category", category}, {"count", count}, {"accepted", count}, {"last7days", last7days}};
}

inline QJsonObject statsReply(const QJsonArray& byCategory, const QJsonArray& recent = {}) {
    // The total stays 10 and is not summed from the rows: rows of 4 and 3 still come with a total
    // of 10.
    return {{"ok", true}, {"stats", QJsonObject{{"total", 10}, {"by_category", byCategory}, {"recent", recent}}}};
}

inline QJsonObject recentFix(const QString& original, const QString& replacement, const QString& message = {}) {
    // Every fix has the same time stamp, so several in one reply are told apart by their texts and
    // their place in the array, not by time.
    return {{"ts", 1'700'000'000}, {"category", "word_choice"}, {"original", original}, {"replacement", replacement},
            {"message", message}, {"outcome", "accepted"}};
}

}  // namespace quillmore::testing

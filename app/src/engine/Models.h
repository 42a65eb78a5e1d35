// Records the app reads from the engine's replies: issues with their helpers (merging rule and
// model findings, following edits, category titles), the learner's summaries and practice types,
// and the few records of other windows that the engine requests decode. Each record is read by
// its table of fields (Json.h), key by key.
#pragma once

#include "base/Json.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace quillmore {

// Timing note of the deep check that produced a model finding.
struct AIDiagnostic {
    qint64 totalMs = 0;              // request handed to the bridge until its reply, measured here
    std::optional<qint64> modelMs;   // the engine's own time ("ms"); absent for a cached answer
    bool cached = false;             // answered from the engine's deep-check cache
    QString snippet;                 // the text that was sent
    QDateTime checkedAt;             // when the reply arrived

    static std::optional<AIDiagnostic> fromJson(const QJsonValue& value, const QString& path, QString* error);
    bool operator==(const AIDiagnostic&) const = default;
};

// One contiguous change between two readings of a field, in UTF-16 units.
struct TextEdit {
    qint64 location = 0;   // first differing unit, the same in both texts
    qint64 oldLength = 0;  // units of the old text replaced
    qint64 newLength = 0;  // units of the new text replacing them

    // Longest common prefix first, then the common suffix, never overlapping it.
    static TextEdit between(const QString& oldText, const QString& newText);
    bool operator==(const TextEdit&) const = default;
};

// One finding in a text; offsets are UTF-16 units into the text that was checked.
struct Issue {
    qint64 start = 0;
    qint64 end = 0;
    QString original;
    QStringList suggestions;
    QString kind;      // "spelling", "grammar", "style" or "logic"
    QString category;  // fine category, snake_case
    QString message;
    QString source;    // "rules" or "llm"
    QString severity;  // "error", "warning" or "question"
    std::optional<AIDiagnostic> diag;

    static std::optional<Issue> fromJson(const QJsonValue& value, const QString& path, QString* error);
    // Its fields but the diagnostic, whose date the meeting files write in a form of their own, for
    // a reader of either parser's values.
    template <class Value>
    static QList<JsonField<Issue, Value>> fieldsButDiag() {
        return {field("start", &Issue::start),       field("end", &Issue::end),
                field("original", &Issue::original), field("suggestions", &Issue::suggestions),
                field("kind", &Issue::kind),         field("category", &Issue::category),
                field("message", &Issue::message),   field("source", &Issue::source),
                field("severity", &Issue::severity)};
    }
    bool operator==(const Issue&) const = default;

    // The rule findings in their order, then the accepted model findings in theirs.
    static QList<Issue> merge(const QList<Issue>& rules, const QList<Issue>& ai);
    // This finding carried across `edit` into `newText`, or none when it no longer applies.
    std::optional<Issue> rebased(const TextEdit& edit, const QString& newText) const;
    // Whether the two findings' spans share a character.
    bool overlaps(const Issue& other) const { return start < other.end && other.start < end; }
    // The title shown for a category.
    static QString title(const QString& category);
};

size_t qHash(const AIDiagnostic& diag, size_t seed = 0);
size_t qHash(const Issue& issue, size_t seed = 0);

// --- Learner summaries and practice types -------------------------------------------------

struct CategoryStat {
    QString category;
    qint64 count = 0;
    qint64 accepted = 0;
    qint64 last7days = 0;
    QString id() const { return category; }
    bool operator==(const CategoryStat&) const = default;
    static std::optional<CategoryStat> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct RecentCorrection {
    qint64 ts = 0;
    QString category;
    QString original;
    QString replacement;
    QString message;
    QString outcome;
    QString id() const { return QString::number(ts) + '-' + original + '-' + replacement; }
    static std::optional<RecentCorrection> fromJson(const QJsonValue& value, const QString& path, QString* error);
    bool operator==(const RecentCorrection&) const = default;
};
size_t qHash(const RecentCorrection& row, size_t seed = 0);

struct Stats {
    qint64 total = 0;
    QList<CategoryStat> byCategory;
    QList<RecentCorrection> recent;
    bool operator==(const Stats&) const = default;
    static std::optional<Stats> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct Exercise {
    QString id;  // sent back as "exercise_id" with the answer
    QString pattern;
    QString type;  // "choose", "fill", "find", "fix" or "split"
    QString category;
    QString before;
    QString after;
    QString wrong;
    QStringList options;
    QString explanation;
    QString source;
    qint64 seen = 0;
    std::optional<QStringList> words;  // the sentence cut into words (find and split exercises)
    static std::optional<Exercise> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct Grade {
    bool correct = false;
    QString note;
    QString expected;
    QString explanation;
    static std::optional<Grade> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct PracticeMix {
    struct Part {
        QString skill;
        qint64 count = 0;
        QString id() const { return skill; }
        bool operator==(const Part&) const = default;
        static std::optional<Part> fromJson(const QJsonValue& value, const QString& path, QString* error);
    };
    qint64 total = 0;
    qint64 minutes = 0;
    QList<Part> skills;
    QString reason;
    std::optional<qint64> nextDue;  // Unix seconds; only when nothing is planned
    bool operator==(const PracticeMix&) const = default;
    static std::optional<PracticeMix> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct ProfileCategory {
    QString category;
    qint64 total = 0;
    qint64 recent = 0;
    qint64 previous = 0;
    QString trend;
    qint64 practiceAttempts = 0;
    std::optional<double> practiceAccuracy;
    QString id() const { return category; }
    bool operator==(const ProfileCategory&) const = default;
    static std::optional<ProfileCategory> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct RecurringMistake {
    QString pattern;
    QString category;
    QString original;
    QString replacement;
    QString message;
    qint64 count = 0;
    qint64 lastSeen = 0;
    QString status;  // "new", "learning" or "mastered"
    QString id() const { return pattern; }
    bool operator==(const RecurringMistake&) const = default;
    static std::optional<RecurringMistake> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct RejectedKind {
    QString category;
    QString source;
    qint64 shown = 0;
    double rejectedRate = 0;
    QString id() const { return category + '|' + source; }
    bool operator==(const RejectedKind&) const = default;
    static std::optional<RejectedKind> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct AppCount {
    QString app;
    qint64 count = 0;
    QString id() const { return app; }
    bool operator==(const AppCount&) const = default;
    static std::optional<AppCount> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct FocusArea {
    QString category;
    qint64 recent = 0;
    QString trend;
    QString id() const { return category; }
    bool operator==(const FocusArea&) const = default;
    static std::optional<FocusArea> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct ClarityProfile {
    struct Kind {
        QString category;
        qint64 count = 0;
        QString id() const { return category; }
        bool operator==(const Kind&) const = default;
        static std::optional<Kind> fromJson(const QJsonValue& value, const QString& path, QString* error);
    };
    qint64 recent = 0;
    qint64 previous = 0;
    qint64 words = 0;
    std::optional<double> per1k;
    QString trend;
    QList<Kind> types;
    QString tip;
    qint64 practiceAttempts = 0;
    std::optional<double> practiceAccuracy;
    bool operator==(const ClarityProfile&) const = default;
    static std::optional<ClarityProfile> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct Profile {
    qint64 due = 0;
    qint64 learning = 0;
    qint64 mastered = 0;
    qint64 streakDays = 0;
    qint64 weekMistakes = 0;
    qint64 prevWeekMistakes = 0;
    QList<ProfileCategory> categories;
    QList<RecurringMistake> recurring;
    QList<RejectedKind> rejected;
    QList<AppCount> apps;
    QList<FocusArea> focus;
    std::optional<ClarityProfile> clarity;
    bool operator==(const Profile&) const = default;
    static std::optional<Profile> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

// --- Records of other windows that the engine requests decode -------------------------------

// A damaged database that the engine moved aside when it started, so that the learner's history
// starts empty.
struct StoreReset {
    QString keptAs;  // the file the old history is kept in
    QString reason;  // what was wrong with it
    bool operator==(const StoreReset&) const = default;
};

// The engine's own state from the status reply, for the menu panel.
struct EngineStatus {
    QString llm;  // the model's status text; "unknown" when the reply has none
    // Why the learner data of this session will not be kept (the engine works on a database in
    // memory, or on a file that it only reads); none while it is kept.
    std::optional<QString> unsavedBecause;
    // Until the app has told the engine it showed it.
    std::optional<StoreReset> reset;
    bool operator==(const EngineStatus&) const = default;
};

// Filled from the status reply for the menu panel and reminders.
struct PracticeStatus {
    qint64 due = 0;
    qint64 streakDays = 0;
    bool practicedToday = false;
    bool operator==(const PracticeStatus&) const = default;
};

struct FocusLesson {
    struct Mistake {
        QString original;
        QString replacement;
        static std::optional<Mistake> fromJson(const QJsonValue& value, const QString& path, QString* error);
        bool operator==(const Mistake&) const = default;
    };
    QString category;
    QString title;
    QString explanation;
    QStringList tips;
    QList<Mistake> mistakes;
    QList<Exercise> exercises;
    bool cached = false;
    qint64 created = 0;  // Unix seconds
    static std::optional<FocusLesson> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct ChatScenario {
    QString id;
    QString title;
    QString role;
    QString tone;
    QString hint;
    QString opener;
    static std::optional<ChatScenario> fromJson(const QJsonValue& value, const QString& path, QString* error);
    bool operator==(const ChatScenario&) const = default;
};

struct ChatCoaching {
    QString reply;
    QString better;
    bool unchanged = false;
    qint64 natural = 0;
    qint64 clear = 0;
    qint64 complete = 0;
    QString tip;
    QString praise;
    static std::optional<ChatCoaching> fromJson(const QJsonValue& value, const QString& path, QString* error);
    bool operator==(const ChatCoaching&) const = default;
};

struct VocabGroup {
    QString group;
    QString label;
    qint64 count = 0;
    double rate = 0;
    double baseline = 0;
    double ratio = 0;
    qint64 prevCount = 0;
    double prevRate = 0;
    QString trend;
    bool overused = false;
    std::optional<bool> practicing;
    QStringList swaps;
    QString note;
    QString id() const { return group; }
    static std::optional<VocabGroup> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

struct VocabProfile {
    qint64 words = 0;
    qint64 prevWords = 0;
    qint64 minWords = 0;
    QList<VocabGroup> groups;
    static std::optional<VocabProfile> fromJson(const QJsonValue& value, const QString& path, QString* error);
};

// The rewrite styles in their order; the raw value is sent as "style".
enum class RewriteStyle { natural, formal, friendly, shorter };
QString rawValue(RewriteStyle style);
std::optional<RewriteStyle> rewriteStyleFromRaw(const QString& raw);

// What the rewrite card shows for one rewrite.
struct RewriteDone {
    QString text;
    qint64 ms = 0;
    bool unchanged = false;
    bool operator==(const RewriteDone&) const = default;
};
struct RewriteFailed {
    QString message;
    // Nothing was asked: the model is not ready, and the card offers its setup instead of a retry.
    bool needsModel = false;
    bool operator==(const RewriteFailed&) const = default;
};
struct RewriteLoading {
    bool operator==(const RewriteLoading&) const = default;
};
using RewriteOutcome = std::variant<RewriteLoading, RewriteDone, RewriteFailed>;

}  // namespace quillmore

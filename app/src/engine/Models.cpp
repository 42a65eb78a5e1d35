// Decoding and the issue helpers of the app's engine records.
#include "engine/Models.h"

#include <QHashFunctions>

#include <algorithm>

namespace quillmore {
namespace {

// Letters, marks and numbers: the alphanumerics set.
bool isAlphanumeric(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

// Whether the units at `first` and `first + 1` are both word units.
bool wordPair(const QString& text, qint64 first) {
    // Signed 64-bit, so that a caller can pass -1 for a finding that starts the text, and the
    // check below can see it.
    const qint64 second = first + 1;
    // Both neighbours have to exist: at the very start (`first` is -1) or the very end of the text
    // there is no pair, and so no word running across the border.
    if (first < 0 || second >= text.size()) return false;
    const QChar a = text.at(first);
    const QChar b = text.at(second);
    // A letter outside the basic plane is stored as two surrogates, neither of which counts as a
    // letter alone, so any surrogate is taken as a word unit. Emoji made of surrogates therefore
    // count too.
    if (!(a.isSurrogate() || isAlphanumeric(a))) return false;
    return b.isSurrogate() || isAlphanumeric(b);
}

}  // namespace

// --- AIDiagnostic, Issue --------------------------------------------------------------------

std::optional<AIDiagnostic> AIDiagnostic::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // The table is built on the first call and shared by later ones; the language makes that first
    // build happen once even when threads race for it. Four keys map straight to members, while
    // the date is text in the reply and needs a reader of its own.
    static const QList<JsonField<AIDiagnostic>> fields{
        field("totalMs", &AIDiagnostic::totalMs),
        field("modelMs", &AIDiagnostic::modelMs),
        field("cached", &AIDiagnostic::cached),
        field("snippet", &AIDiagnostic::snippet),
        {"checkedAt",
         [](JsonReader& r, AIDiagnostic& out) {
             const QString checked = r.text("checkedAt");
             // Stops at a failed read, so that the missing text isn't parsed and reported a second
             // time as a bad date.
             if (!r.ok()) return;
             out.checkedAt = QDateTime::fromString(checked, Qt::ISODateWithMs);
             // Qt gives an invalid date for text it can't parse instead of raising an error, so
             // the failure has to be reported here.
             if (!out.checkedAt.isValid()) r.fail("checkedAt", "is not an ISO 8601 date");
         }},
    };
    return readRecord(value, path, error, fields);
}

std::optional<Issue> Issue::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // `fieldsButDiag` returns a fresh list by value, so appending to it changes no shared table.
    // The diagnostic is added here because this reader takes its date in the ISO form that
    // `AIDiagnostic::fromJson` expects.
    static const QList<JsonField<Issue>> fields = fieldsButDiag<QJsonValue>() << field("diag", &Issue::diag);
    return readRecord(value, path, error, fields);
}

size_t qHash(const AIDiagnostic& d, size_t seed) {
    // The presence of `modelMs` is hashed beside its value, so that an absent time and a time of 0
    // feed different input, as equality also tells them apart. A member added to the struct joins
    // the defaulted equality by itself but has to be added here by hand to affect the hash.
    return qHashMulti(seed, d.totalMs, d.modelMs.has_value(), d.modelMs.value_or(0), d.cached, d.snippet,
                      d.checkedAt);
}

size_t qHash(const Issue& i, size_t seed) {
    seed = qHashMulti(seed, i.start, i.end, i.original, i.suggestions, i.kind, i.category, i.message, i.source,
                      i.severity, i.diag.has_value());
    // The diagnostic's hash is chained by using the result so far as its seed. Without one, the
    // `has_value()` above has already recorded its absence.
    return i.diag ? qHash(*i.diag, seed) : seed;
}

// Takes the model findings one by one against a list that changes as it goes, so their order
// matters: an accepted one blocks later ones that overlap it. With a spelling rule finding at 0-5
// and model grammar findings at 3-8 and 7-10, the first replaces the rule finding and the second
// is dropped, since 7-10 meets 3-8. The result isn't sorted by position.
QList<Issue> Issue::merge(const QList<Issue>& rules, const QList<Issue>& ai) {
    QList<Issue> result = rules;
    for (const Issue& a : ai) {
        // Recognises earlier model findings by their source "llm", not by where they sit in the
        // list. Spans that merely touch, such as 0-3 and 3-6, don't overlap and both stay.
        const bool blockedByModel = std::any_of(result.begin(), result.end(), [&](const Issue& x) {
            return x.source == "llm" && x.overlaps(a);
        });
        // Has to come before the removal below, or a later model finding would push out an earlier
        // one.
        if (blockedByModel) continue;
        // A logic finding never removes anything. It is dropped if it overlaps a spelling finding,
        // and otherwise stands beside whatever it overlaps, such as a grammar rule finding on the
        // same sentence.
        if (a.kind == "logic") {
            const bool onSpelling = std::any_of(result.begin(), result.end(), [&](const Issue& x) {
                return x.kind == "spelling" && x.overlaps(a);
            });
            if (!onSpelling) result.append(a);
            continue;
        }
        // For the other kinds the model wins over the rules, spelling included. No overlapping
        // "llm" entry can be left at this point, so what goes here are the findings from other
        // sources.
        result.removeIf([&](const Issue& x) { return x.overlaps(a); });
        result.append(a);
    }
    return result;
}

// Trims what both texts share at their ends and returns the middle. "cat" to "cart" has the prefix
// "ca" and the suffix "t", giving location 2, old length 0, new length 1. Equal texts give an edit
// at their end with both lengths 0. Units are compared singly, so an edge may fall inside a
// surrogate pair.
TextEdit TextEdit::between(const QString& oldText, const QString& newText) {
    const qint64 n = oldText.size();
    const qint64 m = newText.size();
    qint64 p = 0;
    while (p < n && p < m && oldText.at(p) == newText.at(p)) ++p;
    // The suffix may only use units that the prefix left over in both texts. For "abab" to "ab"
    // the prefix takes 2, nothing is left of the new text, and the edit is 2, 2, 0; counting "ab"
    // again as a suffix would make the new length -2.
    qint64 s = 0;
    if (n - p != 0) {
        while (s < n - p && s < m - p && oldText.at(n - 1 - s) == newText.at(m - 1 - s)) ++s;
    }
    return {p, n - p - s, m - p - s};
}

// Works in three steps: shift the span or give up, check that the new text still holds the same
// words there, then check that the edit hasn't grown the word at either border. `edit` has to lead
// from the text these offsets belong to, to `newText`.
std::optional<Issue> Issue::rebased(const TextEdit& edit, const QString& newText) const {
    const qint64 L = edit.location, R = edit.oldLength, N = edit.newLength;
    qint64 s = start, e = end;
    // An edit that starts at or after the end leaves the offsets alone. One that starts earlier
    // either reaches into the span, which ends the finding, or lies wholly before it and shifts it
    // by the change in length. A finding at 10-14 with an edit at 3 replacing 2 units by 5 moves
    // to 13-17. Text inserted exactly at `start` also counts as before it.
    if (L < end) {
        if (start < L + R) return std::nullopt;
        s += N - R;
        e += N - R;
    }
    // Offsets come from decoded data and may not fit this text, so they are checked before `mid`
    // cuts with them.
    if (s < 0 || e > newText.size() || s > e) return std::nullopt;
    // Compared in composed form, so that an accented letter written as one character or as a
    // letter plus a combining mark counts as the same text. Findings that the edit didn't move are
    // checked as well.
    if (newText.mid(s, e - s).normalized(QString::NormalizationForm_C) !=
        original.normalized(QString::NormalizationForm_C))
        return std::nullopt;
    // Text changed right behind the finding may have made its last word longer. With "cat" marked
    // at 0-3, typing "s" gives "cats": units 2 and 3 are both word units and the finding goes,
    // while a typed space keeps it. Deleting the space in "cat nip" joins the words and drops it
    // too. An empty span has no last unit to test.
    if (L == end && s < e && wordPair(newText, e - 1)) return std::nullopt;
    // The same test at the front: "at" with "c" typed before it moves to 1-3, and units 0 and 1
    // now form one word. If the span starts the new text, `wordPair` gets -1 and answers false.
    if (L + R == start && s < e && wordPair(newText, s - 1)) return std::nullopt;
    // Only the offsets change; `original` keeps its own spelling of the characters even where the
    // new text composes them differently.
    Issue moved = *this;
    moved.start = s;
    moved.end = e;
    return moved;
}

// Looks the category up among the fixed titles first and otherwise builds a title from the
// category itself. The lookup is exact, so "Logic" with a capital misses the table and comes out
// as "Logic", not as "Does this follow?".
QString Issue::title(const QString& category) {
    static const QHash<QString, QString> fixed{
        {"verb_tense", "Verb tense"},     {"verb_form", "Verb form"},
        {"word_order", "Word order"},     {"word_choice", "Word choice"},
        {"logic", "Does this follow?"},   {"vocab", "Stronger words"},
        {"connector", "Connector"},       {"tense_drift", "Tense switch"},
        {"vague_pronoun", "Unclear reference"}, {"contradiction", "Contradiction"},
        {"long_sentence", "Long sentences"},    {"clarity", "Clarity"},
        {"redundancy", "Wordiness"},
    };
    if (auto it = fixed.find(category); it != fixed.end()) return *it;
    // `replace` works in place, so it is given a copy of the category. "subject_verb" becomes
    // "Subject Verb", with each word capitalised, unlike the fixed titles.
    QStringList words = QString(category).replace('_', ' ').split(' ');
    // Empty words, as from a double underscore, are left as they are, so the join keeps both
    // spaces. An empty category gives an empty title.
    for (QString& w : words)
        if (!w.isEmpty()) w = w.left(1).toUpper() + w.mid(1).toLower();
    return words.join(' ');
}

// --- Learner summaries ----------------------------------------------------------------------

std::optional<CategoryStat> CategoryStat::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    static const QList<JsonField<CategoryStat>> fields{
        field("category", &CategoryStat::category),
        field("count", &CategoryStat::count),
        field("accepted", &CategoryStat::accepted),
        field("last7days", &CategoryStat::last7days),
    };
    return readRecord(value, path, error, fields);
}

std::optional<RecentCorrection> RecentCorrection::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    static const QList<JsonField<RecentCorrection>> fields{
        field("ts", &RecentCorrection::ts),
        field("category", &RecentCorrection::category),
        field("original", &RecentCorrection::original),
        field("replacement", &RecentCorrection::replacement),
        field("message", &RecentCorrection::message),
        field("outcome", &RecentCorrection::outcome),
    };
    return readRecord(value, path, error, fields);
}

size_t qHash(const RecentCorrection& c, size_t seed) {
    // Hashes the members that equality compares. `id()` uses just the time, the original and the
    // replacement, so two rows may share an id and still be unequal.
    return qHashMulti(seed, c.ts, c.category, c.original, c.replacement, c.message, c.outcome);
}

std::optional<Stats> Stats::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // The first text is the key in the reply and the second the member it fills; the two are
    // spelled apart here, `by_category` against `byCategory`, so renaming a member must leave the
    // key alone.
    static const QList<JsonField<Stats>> fields{
        field("total", &Stats::total),
        field("by_category", &Stats::byCategory),
        field("recent", &Stats::recent),
    };
    return readRecord(value, path, error, fields);
}

std::optional<Exercise> Exercise::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // `words` is the one optional member, which keeps "no word list" distinct from an empty list.
    static const QList<JsonField<Exercise>> fields{
        field("id", &Exercise::id),
        field("pattern", &Exercise::pattern),
        field("type", &Exercise::type),
        field("category", &Exercise::category),
        field("before", &Exercise::before),
        field("after", &Exercise::after),
        field("wrong", &Exercise::wrong),
        field("options", &Exercise::options),
        field("explanation", &Exercise::explanation),
        field("source", &Exercise::source),
        field("seen", &Exercise::seen),
        field("words", &Exercise::words),
    };
    return readRecord(value, path, error, fields);
}

std::optional<Grade> Grade::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    static const QList<JsonField<Grade>> fields{
        field("correct", &Grade::correct),
        field("note", &Grade::note),
        field("expected", &Grade::expected),
        field("explanation", &Grade::explanation),
    };
    return readRecord(value, path, error, fields);
}

std::optional<PracticeMix::Part> PracticeMix::Part::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // `Part` can stand alone here because the body is already in the scope of the nested type; the
    // return type above comes before that scope and needs the full name.
    static const QList<JsonField<Part>> fields{
        field("skill", &Part::skill),
        field("count", &Part::count),
    };
    return readRecord(value, path, error, fields);
}

std::optional<PracticeMix> PracticeMix::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // `nextDue` is optional, so that no planned time isn't mistaken for the timestamp 0.
    static const QList<JsonField<PracticeMix>> fields{
        field("total", &PracticeMix::total),
        field("minutes", &PracticeMix::minutes),
        field("skills", &PracticeMix::skills),
        field("reason", &PracticeMix::reason),
        field("next_due", &PracticeMix::nextDue),
    };
    return readRecord(value, path, error, fields);
}

std::optional<ProfileCategory> ProfileCategory::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // `practiceAccuracy` is optional, which keeps an unknown accuracy apart from a real 0.
    static const QList<JsonField<ProfileCategory>> fields{
        field("category", &ProfileCategory::category),
        field("total", &ProfileCategory::total),
        field("recent", &ProfileCategory::recent),
        field("previous", &ProfileCategory::previous),
        field("trend", &ProfileCategory::trend),
        field("practice_attempts", &ProfileCategory::practiceAttempts),
        field("practice_accuracy", &ProfileCategory::practiceAccuracy),
    };
    return readRecord(value, path, error, fields);
}

std::optional<RecurringMistake> RecurringMistake::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    static const QList<JsonField<RecurringMistake>> fields{
        field("pattern", &RecurringMistake::pattern),
        field("category", &RecurringMistake::category),
        field("original", &RecurringMistake::original),
        field("replacement", &RecurringMistake::replacement),
        field("message", &RecurringMistake::message),
        field("count", &RecurringMistake::count),
        field("last_seen", &RecurringMistake::lastSeen),
        field("status", &RecurringMistake::status),
    };
    return readRecord(value, path, error, fields);
}

std::optional<RejectedKind> RejectedKind::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // Neither category nor source identifies a row alone: `id()` joins the two, so the same
    // category can appear once for each source.
    static const QList<JsonField<RejectedKind>> fields{
        field("category", &RejectedKind::category),
        field("source", &RejectedKind::source),
        field("shown", &RejectedKind::shown),
        field("rejected_rate", &RejectedKind::rejectedRate),
    };
    return readRecord(value, path, error, fields);
}

std::optional<AppCount> AppCount::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    static const QList<JsonField<AppCount>> fields{
        field("app", &AppCount::app),
        field("count", &AppCount::count),
    };
    return readRecord(value, path, error, fields);
}

std::optional<FocusArea> FocusArea::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    static const QList<JsonField<FocusArea>> fields{
        field("category", &FocusArea::category),
        field("recent", &FocusArea::recent),
        field("trend", &FocusArea::trend),
    };
    return readRecord(value, path, error, fields);
}

std::optional<ClarityProfile::Kind> ClarityProfile::Kind::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    static const QList<JsonField<Kind>> fields{
        field("category", &Kind::category),
        field("count", &Kind::count),
    };
    return readRecord(value, path, error, fields);
}

std::optional<ClarityProfile> ClarityProfile::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // `per1k` and `practiceAccuracy` can be none, so code that shows them has to handle that as
    // well as 0.
    static const QList<JsonField<ClarityProfile>> fields{
        field("recent", &ClarityProfile::recent),
        field("previous", &ClarityProfile::previous),
        field("words", &ClarityProfile::words),
        field("per_1k", &ClarityProfile::per1k),
        field("trend", &ClarityProfile::trend),
        field("types", &ClarityProfile::types),
        field("tip", &ClarityProfile::tip),
        field("practice_attempts", &ClarityProfile::practiceAttempts),
        field("practice_accuracy", &ClarityProfile::practiceAccuracy),
    };
    return readRecord(value, path, error, fields);
}

std::optional<Profile> Profile::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // Gathers the smaller records above into one. `clarity` is the only optional part; the lists
    // can be empty but are always there.
    static const QList<JsonField<Profile>> fields{
        field("due", &Profile::due),
        field("learning", &Profile::learning),
        field("mastered", &Profile::mastered),
        field("streak_days", &Profile::streakDays),
        field("week_mistakes", &Profile::weekMistakes),
        field("prev_week_mistakes", &Profile::prevWeekMistakes),
        field("categories", &Profile::categories),
        field("recurring", &Profile::recurring),
        field("rejected", &Profile::rejected),
        field("apps", &Profile::apps),
        field("focus", &Profile::focus),
        field("clarity", &Profile::clarity),
    };
    return readRecord(value, path, error, fields);
}

// --- Records of other windows ---------------------------------------------------------------

std::optional<FocusLesson::Mistake> FocusLesson::Mistake::fromJson(const QJsonValue& value, const QString& path,
                                                                   QString* error) {
    static const QList<JsonField<Mistake>> fields{
        field("original", &Mistake::original),
        field("replacement", &Mistake::replacement),
    };
    return readRecord(value, path, error, fields);
}

std::optional<FocusLesson> FocusLesson::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // `exercises` holds the same `Exercise` record that is decoded above, so a change to that
    // table also changes lessons.
    static const QList<JsonField<FocusLesson>> fields{
        field("category", &FocusLesson::category),
        field("title", &FocusLesson::title),
        field("explanation", &FocusLesson::explanation),
        field("tips", &FocusLesson::tips),
        field("mistakes", &FocusLesson::mistakes),
        field("exercises", &FocusLesson::exercises),
        field("cached", &FocusLesson::cached),
        field("created", &FocusLesson::created),
    };
    return readRecord(value, path, error, fields);
}

std::optional<ChatScenario> ChatScenario::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    static const QList<JsonField<ChatScenario>> fields{
        field("id", &ChatScenario::id),
        field("title", &ChatScenario::title),
        field("role", &ChatScenario::role),
        field("tone", &ChatScenario::tone),
        field("hint", &ChatScenario::hint),
        field("opener", &ChatScenario::opener),
    };
    return readRecord(value, path, error, fields);
}

std::optional<ChatCoaching> ChatCoaching::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    static const QList<JsonField<ChatCoaching>> fields{
        field("reply", &ChatCoaching::reply),
        field("better", &ChatCoaching::better),
        field("unchanged", &ChatCoaching::unchanged),
        field("natural", &ChatCoaching::natural),
        field("clear", &ChatCoaching::clear),
        field("complete", &ChatCoaching::complete),
        field("tip", &ChatCoaching::tip),
        field("praise", &ChatCoaching::praise),
    };
    return readRecord(value, path, error, fields);
}

std::optional<VocabGroup> VocabGroup::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    // `practicing` has three states, true, false and none, so testing the optional itself asks
    // whether a value is there, not whether it is true.
    static const QList<JsonField<VocabGroup>> fields{
        field("group", &VocabGroup::group),
        field("label", &VocabGroup::label),
        field("count", &VocabGroup::count),
        field("rate", &VocabGroup::rate),
        field("baseline", &VocabGroup::baseline),
        field("ratio", &VocabGroup::ratio),
        field("prev_count", &VocabGroup::prevCount),
        field("prev_rate", &VocabGroup::prevRate),
        field("trend", &VocabGroup::trend),
        field("overused", &VocabGroup::overused),
        field("practicing", &VocabGroup::practicing),
        field("swaps", &VocabGroup::swaps),
        field("note", &VocabGroup::note),
    };
    return readRecord(value, path, error, fields);
}

std::optional<VocabProfile> VocabProfile::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    static const QList<JsonField<VocabProfile>> fields{
        field("words", &VocabProfile::words),
        field("prev_words", &VocabProfile::prevWords),
        field("min_words", &VocabProfile::minWords),
        field("groups", &VocabProfile::groups),
    };
    return readRecord(value, path, error, fields);
}

QString rawValue(RewriteStyle style) {
    // Without a default case, compilers can warn when a new style has no text here.
    switch (style) {
        case RewriteStyle::natural: return "natural";
        case RewriteStyle::formal: return "formal";
        case RewriteStyle::friendly: return "friendly";
        case RewriteStyle::shorter: return "shorter";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "natural";
}

// Compares against `rawValue` so that each text is spelled in one place. The match is exact:
// "Formal" or an empty text gives none, not the "natural" fallback.
std::optional<RewriteStyle> rewriteStyleFromRaw(const QString& raw) {
    // A new style has to be added to this list too, or its own raw text would not be read back.
    for (RewriteStyle s : {RewriteStyle::natural, RewriteStyle::formal, RewriteStyle::friendly, RewriteStyle::shorter})
        if (rawValue(s) == raw) return s;
    return std::nullopt;
}

}  // namespace quillmore

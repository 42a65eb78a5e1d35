// Decoding, encoding and the issue helpers of the app's engine records.
#include "core/Models.h"

#include <QHashFunctions>

#include <algorithm>

namespace quillmore {
namespace {

// Turns the engine's JSON records into structs and back, and keeps found issues in line with a
// text that changes. Each fromJson reads its fields through a JsonReader and lets finish() hand
// out the record only when every read succeeded, so one bad nested row fails its whole parent. The
// toJson methods write the same keys and leave absent optionals out. The issue helpers work on
// half-open ranges of UTF-16 units: merge() joins rule and AI issues, and between() describes a
// change as one edit, by which rebased() shifts an issue or drops it.
QJsonValue optionalValue(const std::optional<qint64>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue optionalValue(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(); }

// Adds `key` only when the optional holds a value.
template <class T>
void putOptional(QJsonObject& object, const QString& key, const std::optional<T>& value) {
    // An absent value leaves the key out instead of writing null; the optional reads of JsonReader
    // take both as absent, so a record survives the round trip.
    if (value) object.insert(key, optionalValue(value));
}

template <class T>
QJsonArray arrayOf(const QList<T>& rows) {
    QJsonArray array;
    for (const T& row : rows) array.append(row.toJson());
    return array;
}

// The ranges are half-open, so neighbours do not overlap: 0-3 and 3-5 give false, 0-4 and 3-5 give
// true. An empty range strictly inside another one does overlap it.
bool overlaps(const Issue& a, const Issue& b) { return a.start < b.end && b.start < a.end; }

// Letters, marks and numbers: the alphanumerics set.
bool isAlphanumeric(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

// Whether the units at `first` and `first + 1` are both word units.
bool wordPair(const QString& text, qint64 first) {
    const qint64 second = first + 1;
    // At either edge of the text there is no neighbour, so nothing can join up into a longer word.
    if (first < 0 || second >= text.size()) return false;
    const QChar a = text.at(first);
    const QChar b = text.at(second);
    // One half of a surrogate pair cannot be classified by itself, so every surrogate counts as a
    // word unit, even when the pair is a symbol and not a letter.
    if (!(a.isSurrogate() || isAlphanumeric(a))) return false;
    return b.isSurrogate() || isAlphanumeric(b);
}

}  // namespace

// --- AIDiagnostic, Issue --------------------------------------------------------------------

std::optional<AIDiagnostic> AIDiagnostic::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    // Braced initialisers are evaluated left to right, so the first bad field in this order names
    // the error. The date stays empty here because it takes a second step: its string must also
    // parse.
    AIDiagnostic d{r.integer("totalMs"), r.optionalInteger("modelMs"), r.flag("cached"), r.text("snippet"), {}};
    const QString checked = r.text("checkedAt");
    if (r.ok()) {
        // A string that is present but does not parse gives an invalid QDateTime, which must fail
        // the record like a wrong type would.
        d.checkedAt = QDateTime::fromString(checked, Qt::ISODateWithMs);
        if (!d.checkedAt.isValid()) r.fail("checkedAt", "is not an ISO 8601 date");
    }
    return r.finish(d, error);
}

QJsonObject AIDiagnostic::toJson() const {
    // In UTC with its "Z": a local time without its offset names no single moment.
    QJsonObject o{{"totalMs", totalMs}, {"cached", cached}, {"snippet", snippet},
                  {"checkedAt", checkedAt.toUTC().toString(Qt::ISODateWithMs)}};
    putOptional(o, "modelMs", modelMs);
    return o;
}

std::optional<Issue> Issue::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    // Values fill the members by position. Swapping two reads of the same type, such as kind and
    // category, still compiles and silently swaps their contents. A missing or null "diag" is
    // fine, a malformed one fails the whole issue.
    Issue i{r.integer("start"), r.integer("end"),   r.text("original"), r.texts("suggestions"),
            r.text("kind"),     r.text("category"), r.text("message"),  r.text("source"),
            r.text("severity"), r.optionalRecord<AIDiagnostic>("diag", AIDiagnostic::fromJson)};
    return r.finish(i, error);
}

QJsonObject Issue::toJson() const {
    QJsonObject o{{"start", start},       {"end", end},         {"original", original},
                  {"suggestions", toJsonArray(suggestions)}, {"kind", kind},
                  {"category", category}, {"message", message}, {"source", source},
                  {"severity", severity}};
    if (diag) o.insert("diag", diag->toJson());
    return o;
}

size_t qHash(const AIDiagnostic& d, size_t seed) {
    // Presence is hashed beside the value, so an absent modelMs and one of 0 feed different input
    // into the hash.
    return qHashMulti(seed, d.totalMs, d.modelMs.has_value(), d.modelMs.value_or(0), d.cached, d.snippet,
                      d.checkedAt);
}

size_t qHash(const Issue& i, size_t seed) {
    seed = qHashMulti(seed, i.start, i.end, i.original, i.suggestions, i.kind, i.category, i.message, i.source,
                      i.severity, i.diag.has_value());
    // The running seed goes into the nested hash, so the diagnostic's hash builds on the other
    // fields and does not replace them.
    return i.diag ? qHash(*i.diag, seed) : seed;
}

QList<Issue> Issue::merge(const QList<Issue>& rules, const QList<Issue>& ai) {
    // The result starts as the rule issues and the AI ones are worked in one by one, so their
    // order matters. With rules at 0-4 and 10-15, an AI issue at 12-20 that is not "logic" takes
    // the place of the second, giving 0-4 and 12-20. The list is not sorted by position
    // afterwards.
    QList<Issue> result = rules;
    for (const Issue& a : ai) {
        // The search runs over the result so far and not just the rules, so an issue with source
        // "llm" added in an earlier round also blocks a later one: after 12-20, one at 18-25 is
        // dropped.
        const bool blockedByModel = std::any_of(result.begin(), result.end(), [&](const Issue& x) {
            return x.source == "llm" && overlaps(x, a);
        });
        if (blockedByModel) continue;
        // A "logic" issue removes nothing. It stands beside the rule issues it overlaps, except
        // that a spelling issue under it keeps it out.
        if (a.kind == "logic") {
            const bool onSpelling = std::any_of(result.begin(), result.end(), [&](const Issue& x) {
                return x.kind == "spelling" && overlaps(x, a);
            });
            if (!onSpelling) result.append(a);
            continue;
        }
        // Whatever overlaps at this point has a source other than "llm", since the test above has
        // already skipped the rest. One AI issue can replace several rule issues at once.
        result.removeIf([&](const Issue& x) { return overlaps(x, a); });
        result.append(a);
    }
    return result;
}

TextEdit TextEdit::between(const QString& oldText, const QString& newText) {
    const qint64 n = oldText.size();
    const qint64 m = newText.size();
    // The edit is what remains between the longest common prefix and the longest common suffix.
    // "the cat sat" to "the big cat sat" has a prefix of 4 and a suffix of 7, which gives location
    // 4, old length 0, new length 4. Two separate changes come out as one edit spanning both.
    qint64 p = 0;
    while (p < n && p < m && oldText.at(p) == newText.at(p)) ++p;
    // The suffix may only use units the prefix has not taken, or repeated letters would be counted
    // twice and a length would go negative. "aaa" to "aa" has a prefix of 2 and no suffix, so one
    // unit is removed at 2.
    qint64 s = 0;
    if (n - p != 0) {
        while (s < n - p && s < m - p && oldText.at(n - 1 - s) == newText.at(m - 1 - s)) ++s;
    }
    // Equal texts give an empty edit at the end of the text, with both lengths 0.
    return {p, n - p - s, m - p - s};
}

std::optional<Issue> Issue::rebased(const TextEdit& edit, const QString& newText) const {
    const qint64 L = edit.location, R = edit.oldLength, N = edit.newLength;
    qint64 s = start, e = end;
    // An edit at or after the issue's end leaves its position alone. One that ends at or before
    // its start moves it by the change in length: the insertion of 4 units at 4 moves an issue at
    // 4-7 to 8-11. Any other edit reaches into the issue and drops it.
    if (L < end) {
        if (start < L + R) return std::nullopt;
        s += N - R;
        e += N - R;
    }
    // The edit and the new text come from the caller and may not belong to this issue, so the
    // range is checked before it is used to cut the text.
    if (s < 0 || e > newText.size() || s > e) return std::nullopt;
    // The words at the new place must still be the issue's own, or it would mark other text. Both
    // sides are normalised first, so an accented letter written as one unit or as a letter plus a
    // combining mark compares equal.
    if (newText.mid(s, e - s).normalized(QString::NormalizationForm_C) !=
        original.normalized(QString::NormalizationForm_C))
        return std::nullopt;
    // The issue's own words can be intact and yet have become part of a longer word. Typing "s"
    // after "cat" puts the edit at the issue's end and makes "cats", so the issue goes; typing a
    // space there keeps it. An empty issue has no last unit to test.
    if (L == end && s < e && wordPair(newText, e - 1)) return std::nullopt;
    // The same at the front, also when something was deleted: removing the space in "a cat" gives
    // "acat", where the "a" now joins the issue's first letter.
    if (L + R == start && s < e && wordPair(newText, s - 1)) return std::nullopt;
    // Only the range changes; the suggestions, message and diagnostic are carried over as they
    // were.
    Issue moved = *this;
    moved.start = s;
    moved.end = e;
    return moved;
}

QString Issue::title(const QString& category) {
    // Built once, on the first call. These are the categories whose title cannot be had by just
    // capitalising the parts of the code.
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
    // Any other category gets its title from its code, each part capitalised and the rest lowered:
    // "missing_ARTICLE" becomes "Missing Article". An empty part, from a doubled underscore, is
    // kept and shows as an extra space.
    QStringList words = QString(category).replace('_', ' ').split(' ');
    for (QString& w : words)
        if (!w.isEmpty()) w = w.left(1).toUpper() + w.mid(1).toLower();
    return words.join(' ');
}

// --- Learner summaries ----------------------------------------------------------------------

std::optional<CategoryStat> CategoryStat::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    CategoryStat s{r.text("category"), r.integer("count"), r.integer("accepted"), r.integer("last7days")};
    return r.finish(s, error);
}

QJsonObject CategoryStat::toJson() const {
    return {{"category", category}, {"count", count}, {"accepted", accepted}, {"last7days", last7days}};
}

std::optional<RecentCorrection> RecentCorrection::fromJson(const QJsonValue& value, const QString& path,
                                                           QString* error) {
    JsonReader r = JsonReader::of(value, path);
    RecentCorrection c{r.integer("ts"),     r.text("category"), r.text("original"),
                       r.text("replacement"), r.text("message"), r.text("outcome")};
    return r.finish(c, error);
}

QJsonObject RecentCorrection::toJson() const {
    return {{"ts", ts},           {"category", category}, {"original", original},
            {"replacement", replacement}, {"message", message}, {"outcome", outcome}};
}

size_t qHash(const RecentCorrection& c, size_t seed) {
    return qHashMulti(seed, c.ts, c.category, c.original, c.replacement, c.message, c.outcome);
}

std::optional<Stats> Stats::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    // Both lists are required, though they may be empty. A bad row is named by its index: with an
    // empty path, a second category without its count reports the key "by_category[1].count".
    Stats s{r.integer("total"), r.list<CategoryStat>("by_category", CategoryStat::fromJson),
            r.list<RecentCorrection>("recent", RecentCorrection::fromJson)};
    return r.finish(s, error);
}

QJsonObject Stats::toJson() const {
    return {{"total", total}, {"by_category", arrayOf(byCategory)}, {"recent", arrayOf(recent)}};
}

std::optional<Exercise> Exercise::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    // Only "words" may be missing or null. The other texts must be present even where they are
    // empty strings.
    Exercise x{r.text("id"),     r.text("pattern"), r.text("type"),       r.text("category"),
               r.text("before"), r.text("after"),   r.text("wrong"),      r.texts("options"),
               r.text("explanation"), r.text("source"), r.integer("seen"), r.optionalTexts("words")};
    return r.finish(x, error);
}

QJsonObject Exercise::toJson() const {
    QJsonObject o{{"id", id},         {"pattern", pattern}, {"type", type},
                  {"category", category}, {"before", before}, {"after", after},
                  {"wrong", wrong},   {"options", toJsonArray(options)},
                  {"explanation", explanation}, {"source", source}, {"seen", seen}};
    // An empty list is still written, as an empty array; only an absent one leaves the key out.
    if (words) o.insert("words", toJsonArray(*words));
    return o;
}

std::optional<Grade> Grade::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    Grade g{r.flag("correct"), r.text("note"), r.text("expected"), r.text("explanation")};
    return r.finish(g, error);
}

QJsonObject Grade::toJson() const {
    return {{"correct", correct}, {"note", note}, {"expected", expected}, {"explanation", explanation}};
}

std::optional<PracticeMix::Part> PracticeMix::Part::fromJson(const QJsonValue& value, const QString& path,
                                                             QString* error) {
    JsonReader r = JsonReader::of(value, path);
    Part p{r.text("skill"), r.integer("count")};
    return r.finish(p, error);
}

QJsonObject PracticeMix::Part::toJson() const { return {{"skill", skill}, {"count", count}}; }

std::optional<PracticeMix> PracticeMix::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    PracticeMix m{r.integer("total"), r.integer("minutes"), r.list<Part>("skills", Part::fromJson),
                  r.text("reason"), r.optionalInteger("next_due")};
    return r.finish(m, error);
}

QJsonObject PracticeMix::toJson() const {
    QJsonObject o{{"total", total}, {"minutes", minutes}, {"skills", arrayOf(skills)}, {"reason", reason}};
    putOptional(o, "next_due", nextDue);
    return o;
}

std::optional<ProfileCategory> ProfileCategory::fromJson(const QJsonValue& value, const QString& path,
                                                         QString* error) {
    JsonReader r = JsonReader::of(value, path);
    // The accuracy takes any JSON number, so a whole 1 reads as well as 0.5, while the counts
    // refuse a fraction.
    ProfileCategory c{r.text("category"), r.integer("total"), r.integer("recent"), r.integer("previous"),
                      r.text("trend"),    r.integer("practice_attempts"), r.optionalDecimal("practice_accuracy")};
    return r.finish(c, error);
}

QJsonObject ProfileCategory::toJson() const {
    QJsonObject o{{"category", category}, {"total", total}, {"recent", recent},
                  {"previous", previous}, {"trend", trend}, {"practice_attempts", practiceAttempts}};
    // An accuracy of 0 is written and an absent one is not, so the two stay apart when read back.
    putOptional(o, "practice_accuracy", practiceAccuracy);
    return o;
}

std::optional<RecurringMistake> RecurringMistake::fromJson(const QJsonValue& value, const QString& path,
                                                           QString* error) {
    JsonReader r = JsonReader::of(value, path);
    RecurringMistake m{r.text("pattern"), r.text("category"), r.text("original"), r.text("replacement"),
                       r.text("message"), r.integer("count"), r.integer("last_seen"), r.text("status")};
    return r.finish(m, error);
}

QJsonObject RecurringMistake::toJson() const {
    return {{"pattern", pattern}, {"category", category}, {"original", original},
            {"replacement", replacement}, {"message", message}, {"count", count},
            {"last_seen", lastSeen}, {"status", status}};
}

std::optional<RejectedKind> RejectedKind::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    RejectedKind k{r.text("category"), r.text("source"), r.integer("shown"), r.decimal("rejected_rate")};
    return r.finish(k, error);
}

QJsonObject RejectedKind::toJson() const {
    return {{"category", category}, {"source", source}, {"shown", shown}, {"rejected_rate", rejectedRate}};
}

std::optional<AppCount> AppCount::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    AppCount a{r.text("app"), r.integer("count")};
    return r.finish(a, error);
}

QJsonObject AppCount::toJson() const { return {{"app", app}, {"count", count}}; }

std::optional<FocusArea> FocusArea::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    FocusArea f{r.text("category"), r.integer("recent"), r.text("trend")};
    return r.finish(f, error);
}

QJsonObject FocusArea::toJson() const { return {{"category", category}, {"recent", recent}, {"trend", trend}}; }

std::optional<ClarityProfile::Kind> ClarityProfile::Kind::fromJson(const QJsonValue& value, const QString& path,
                                                                   QString* error) {
    JsonReader r = JsonReader::of(value, path);
    Kind k{r.text("category"), r.integer("count")};
    return r.finish(k, error);
}

QJsonObject ClarityProfile::Kind::toJson() const { return {{"category", category}, {"count", count}}; }

std::optional<ClarityProfile> ClarityProfile::fromJson(const QJsonValue& value, const QString& path,
                                                       QString* error) {
    JsonReader r = JsonReader::of(value, path);
    // The list of kinds reads through the nested struct's own fromJson, so errors in it carry the
    // path of this record in front.
    ClarityProfile c{r.integer("recent"),  r.integer("previous"), r.integer("words"),
                     r.optionalDecimal("per_1k"), r.text("trend"), r.list<Kind>("types", Kind::fromJson),
                     r.text("tip"), r.integer("practice_attempts"), r.optionalDecimal("practice_accuracy")};
    return r.finish(c, error);
}

QJsonObject ClarityProfile::toJson() const {
    QJsonObject o{{"recent", recent}, {"previous", previous}, {"words", words}, {"trend", trend},
                  {"types", arrayOf(types)}, {"tip", tip}, {"practice_attempts", practiceAttempts}};
    putOptional(o, "per_1k", per1k);
    putOptional(o, "practice_accuracy", practiceAccuracy);
    return o;
}

std::optional<Profile> Profile::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    // "clarity" is the only part that may be absent. Everything else, down to each row of the
    // lists, must be well formed or no profile comes back at all.
    Profile p{r.integer("due"),
              r.integer("learning"),
              r.integer("mastered"),
              r.integer("streak_days"),
              r.integer("week_mistakes"),
              r.integer("prev_week_mistakes"),
              r.list<ProfileCategory>("categories", ProfileCategory::fromJson),
              r.list<RecurringMistake>("recurring", RecurringMistake::fromJson),
              r.list<RejectedKind>("rejected", RejectedKind::fromJson),
              r.list<AppCount>("apps", AppCount::fromJson),
              r.list<FocusArea>("focus", FocusArea::fromJson),
              r.optionalRecord<ClarityProfile>("clarity", ClarityProfile::fromJson)};
    return r.finish(p, error);
}

QJsonObject Profile::toJson() const {
    QJsonObject o{{"due", due},
                  {"learning", learning},
                  {"mastered", mastered},
                  {"streak_days", streakDays},
                  {"week_mistakes", weekMistakes},
                  {"prev_week_mistakes", prevWeekMistakes},
                  {"categories", arrayOf(categories)},
                  {"recurring", arrayOf(recurring)},
                  {"rejected", arrayOf(rejected)},
                  {"apps", arrayOf(apps)},
                  {"focus", arrayOf(focus)}};
    // Nested records need their own test, as putOptional() only handles numbers.
    if (clarity) o.insert("clarity", clarity->toJson());
    return o;
}

// --- Records of other windows ---------------------------------------------------------------

std::optional<FocusLesson> FocusLesson::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    // JsonReader::list takes any function of this shape, so a small row can be decoded here. It
    // gets a reader of its own, so that its errors name the row by path and index.
    const auto readMistake = [](const QJsonValue& v, const QString& p, QString* err) -> std::optional<Mistake> {
        JsonReader m = JsonReader::of(v, p);
        Mistake mistake{m.text("original"), m.text("replacement")};
        return m.finish(mistake, err);
    };
    FocusLesson l{r.text("category"), r.text("title"), r.text("explanation"), r.texts("tips"),
                  r.list<Mistake>("mistakes", readMistake), r.list<Exercise>("exercises", Exercise::fromJson),
                  r.flag("cached"), r.integer("created")};
    return r.finish(l, error);
}

std::optional<ChatScenario> ChatScenario::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    ChatScenario s{r.text("id"), r.text("title"), r.text("role"), r.text("tone"), r.text("hint"), r.text("opener")};
    return r.finish(s, error);
}

std::optional<ChatCoaching> ChatCoaching::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    // The three scores are read as integers, so one with a fraction, such as 4.5, fails the whole
    // record.
    ChatCoaching c{r.text("reply"),     r.text("better"),  r.flag("unchanged"), r.integer("natural"),
                   r.integer("clear"),  r.integer("complete"), r.text("tip"),   r.text("praise")};
    return r.finish(c, error);
}

std::optional<VocabGroup> VocabGroup::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    // "practicing" has three states: true, false and absent. A missing key is not read as false.
    VocabGroup g{r.text("group"),      r.text("label"),      r.integer("count"),      r.decimal("rate"),
                 r.decimal("baseline"), r.decimal("ratio"),  r.integer("prev_count"), r.decimal("prev_rate"),
                 r.text("trend"),      r.flag("overused"),   r.optionalFlag("practicing"), r.texts("swaps"),
                 r.text("note")};
    return r.finish(g, error);
}

QJsonObject VocabGroup::toJson() const {
    QJsonObject o{{"group", group},       {"label", label},         {"count", count},
                  {"rate", rate},         {"baseline", baseline},   {"ratio", ratio},
                  {"prev_count", prevCount}, {"prev_rate", prevRate}, {"trend", trend},
                  {"overused", overused}, {"swaps", toJsonArray(swaps)}, {"note", note}};
    // The test is for presence, not truth, so a false is written out too.
    if (practicing) o.insert("practicing", *practicing);
    return o;
}

std::optional<VocabProfile> VocabProfile::fromJson(const QJsonValue& value, const QString& path, QString* error) {
    JsonReader r = JsonReader::of(value, path);
    VocabProfile p{r.integer("words"), r.integer("prev_words"), r.integer("min_words"),
                   r.list<VocabGroup>("groups", VocabGroup::fromJson)};
    return r.finish(p, error);
}

QJsonObject VocabProfile::toJson() const {
    return {{"words", words}, {"prev_words", prevWords}, {"min_words", minWords}, {"groups", arrayOf(groups)}};
}

QString rawValue(RewriteStyle style) {
    switch (style) {
        case RewriteStyle::natural: return "natural";
        case RewriteStyle::formal: return "formal";
        case RewriteStyle::friendly: return "friendly";
        case RewriteStyle::shorter: return "shorter";
    }
    // Reached only by a value that is none of the enumerators. With no default case in the switch,
    // compilers can warn when a new style is not handled.
    return "natural";
}

std::optional<RewriteStyle> rewriteStyleFromRaw(const QString& raw) {
    // The names are compared with those of rawValue(), so they are spelled in one place only, and
    // the match is case-sensitive. A new style must also be added to this list, or its name would
    // not be recognised.
    for (RewriteStyle s : {RewriteStyle::natural, RewriteStyle::formal, RewriteStyle::friendly, RewriteStyle::shorter})
        if (rawValue(s) == raw) return s;
    return std::nullopt;
}

}  // namespace quillmore

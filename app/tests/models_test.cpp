// Issues on the app side: decoding, merging rule and model findings, following edits, titles.
#include "engine/Models.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace quillmore;

namespace {

// Text that does not parse yields an empty object, so a typo in a test's JSON shows up as a
// missing key.
QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }
// Wraps the wanted value under "v", because some decoders here are handed a QJsonValue and a
// parsed document gives an object or array at its top.
QJsonValue value(const char* json) { return QJsonDocument::fromJson(json).object().value("v"); }

// Sets the fields that the merge and rebase tests depend on and leaves the others at their
// defaults. The range is half open: start belongs to it, end does not.
Issue issue(qint64 start, qint64 end, const QString& kind, const QString& source, const QString& original = "x") {
    Issue i;
    i.start = start;
    i.end = end;
    i.kind = kind;
    i.source = source;
    i.original = original;
    return i;
}

// Keeps the order of the list, so comparing its result checks the order in which merge returns
// findings as well as which ones survive.
QList<std::pair<qint64, qint64>> ranges(const QList<Issue>& issues) {
    QList<std::pair<qint64, qint64>> out;
    for (const Issue& i : issues) out.append({i.start, i.end});
    return out;
}

const char* kIssue = R"({"start":4,"end":7,"original":"teh","suggestions":["the"],"kind":"spelling",
    "category":"spelling","message":"Spelling","source":"rules","severity":"error","extra":1})";

}  // namespace

TEST(Issue, DecodesTheWireFormAndIgnoresUnknownKeys) {
    QString error;
    // The second argument is the path put in front of key names in error messages; it is empty for
    // a top-level object.
    auto decoded = Issue::fromJson(object(kIssue), "", &error);
    ASSERT_TRUE(decoded) << error.toStdString();
    EXPECT_EQ(decoded->start, 4);
    EXPECT_EQ(decoded->end, 7);
    EXPECT_EQ(decoded->suggestions, QStringList{"the"});
    EXPECT_EQ(*decoded, (Issue{4, 7, "teh", {"the"}, "spelling", "spelling", "Spelling", "rules", "error", std::nullopt}))
        << "each key lands in its own member";
}

// Decoding does not convert or fill in: a number in quotes, a fractional offset or a number among
// the suggestions fails the issue. The last row shows that the optional note is strict too once
// present, as one holding just totalMs is refused.
TEST(Issue, FailsOnAnyMissingNullOrMistypedField) {
    const char* cases[] = {
        R"({"end":7,"original":"a","suggestions":[],"kind":"k","category":"c","message":"m","source":"s","severity":"e"})",
        R"({"start":null,"end":7,"original":"a","suggestions":[],"kind":"k","category":"c","message":"m","source":"s","severity":"e"})",
        R"({"start":"4","end":7,"original":"a","suggestions":[],"kind":"k","category":"c","message":"m","source":"s","severity":"e"})",
        R"({"start":4.5,"end":7,"original":"a","suggestions":[],"kind":"k","category":"c","message":"m","source":"s","severity":"e"})",
        R"({"start":4,"end":7,"original":"a","suggestions":[1],"kind":"k","category":"c","message":"m","source":"s","severity":"e"})",
        R"({"start":4,"end":7,"original":"a","suggestions":[],"kind":"k","category":"c","message":"m","source":"s"})",
        R"({"start":4,"end":7,"original":"a","suggestions":[],"kind":"k","category":"c","message":"m","source":"s","severity":"e","diag":{"totalMs":1}})",
    };
    // The error pointer may be null when the caller does not need the reason.
    for (const char* json : cases) EXPECT_FALSE(Issue::fromJson(object(json), "", nullptr)) << json;
}

TEST(Issue, NullDiagReadsAsNoNoteAndAPresentNoteIsRead) {
    QJsonObject o = object(kIssue);
    // An explicit null is accepted for diag, unlike for start, because the note is optional.
    o.insert("diag", QJsonValue::Null);
    auto plain = Issue::fromJson(o, "", nullptr);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->diag);

    Issue noted = *plain;
    // The second member stays empty because the JSON note below has no key for it. The time is
    // given in milliseconds and equals the UTC text in that note, 22:13:20.123.
    noted.diag = AIDiagnostic{120, std::nullopt, true, "I has a cat.", QDateTime::fromMSecsSinceEpoch(1'700'000'000'123)};
    QJsonObject note{{"totalMs", 120}, {"cached", true}, {"snippet", "I has a cat."},
                     {"checkedAt", "2023-11-14T22:13:20.123Z"}};
    o.insert("diag", note);
    auto read = Issue::fromJson(o, "", nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, noted);
    EXPECT_NE(*read, *plain);
    // The note takes part in both equality and the hash, so a finding that gains a note is a
    // different value in a hashed container.
    EXPECT_NE(qHash(*read), qHash(*plain));

    // 23:13:20.123 at +01:00 is 22:13:20.123 UTC, the same moment as before.
    note.insert("checkedAt", "2023-11-14T23:13:20.123+01:00");
    o.insert("diag", note);
    auto elsewhere = Issue::fromJson(o, "", nullptr);
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->diag->checkedAt.toMSecsSinceEpoch(), 1'700'000'000'123) << "the moment, whatever the zone";

    note.insert("checkedAt", "yesterday");
    o.insert("diag", note);
    QString error;
    // A bad date inside the optional note fails the whole issue, and the message names the full
    // path from the prefix down to the key.
    EXPECT_FALSE(Issue::fromJson(o, "issues[0]", &error));
    EXPECT_EQ(error, "key \"issues[0].diag.checkedAt\" is not an ISO 8601 date");
}

// The result is not sorted by position: the surviving rule findings come first in their own order,
// then the accepted model findings.
TEST(Issue, MergeKeepsRulesAndAppendsAcceptedModelFindings) {
    struct Case {
        const char* name;
        QList<Issue> rules;
        QList<Issue> ai;
        QList<std::pair<qint64, qint64>> expected;
    };
    // In the second row the model's [4, 9) overlaps [5, 7) and [8, 12), so both go, while [0, 4)
    // and [9, 10) merely touch it and stay. A logic finding does not replace a rule finding: it is
    // dropped over spelling and kept beside grammar. Among model findings the earlier one wins,
    // whatever its kind.
    const Case cases[] = {
        {"no model findings", {issue(0, 3, "spelling", "rules"), issue(5, 8, "grammar", "rules")}, {}, {{0, 3}, {5, 8}}},
        {"grammar finding replaces what it overlaps",
         {issue(0, 4, "grammar", "rules"), issue(5, 7, "grammar", "rules"), issue(8, 12, "style", "rules"),
          issue(9, 10, "grammar", "rules")},
         {issue(4, 9, "grammar", "llm")},
         {{0, 4}, {9, 10}, {4, 9}}},
        {"logic over spelling is dropped", {issue(0, 5, "spelling", "rules")}, {issue(2, 4, "logic", "llm")}, {{0, 5}}},
        {"logic over grammar keeps both", {issue(0, 5, "grammar", "rules")}, {issue(2, 4, "logic", "llm")}, {{0, 5}, {2, 4}}},
        {"first of two overlapping model findings wins", {}, {issue(0, 5, "grammar", "llm"), issue(3, 8, "grammar", "llm")}, {{0, 5}}},
        {"a kept logic finding still blocks", {}, {issue(0, 5, "logic", "llm"), issue(3, 8, "grammar", "llm")}, {{0, 5}}},
        {"touching ranges do not overlap", {issue(0, 4, "grammar", "rules")}, {issue(4, 6, "grammar", "llm")}, {{0, 4}, {4, 6}}},
        {"an empty range inside a finding overlaps it", {issue(0, 4, "grammar", "rules")}, {issue(2, 2, "grammar", "llm")}, {{2, 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ranges(Issue::merge(c.rules, c.ai)), c.expected) << c.name;
}

// An edit is the offset, the number of characters removed and the number inserted. The common
// prefix is measured first, and the common suffix comes from what is left, so the two cannot
// overlap.
TEST(TextEdit, BetweenTakesThePrefixFirst) {
    struct Case {
        QString from, to;
        TextEdit expected;
    };
    // "teh cat" to "the cat" shares "t" in front and " cat" behind, which leaves two characters
    // replaced at offset 1. "aaa" to "aa" could lose any of its letters; taking the prefix first
    // puts the loss at offset 2. Equal texts give an empty edit at their end.
    const Case cases[] = {
        {"teh cat", "the cat", {1, 2, 2}},
        {"", "abc", {0, 0, 3}},
        {"abc", "abc", {3, 0, 0}},
        {"aaa", "aa", {2, 1, 0}},
        {"abc", "", {0, 3, 0}},
        {"has x", "has", {3, 2, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextEdit::between(c.from, c.to), c.expected) << c.from.toStdString() << " -> " << c.to.toStdString();
}

// A finding survives an edit outside its range if its word is not extended by the change. An edit
// before it shifts both ends by inserted minus removed; an edit after it leaves them alone.
TEST(Issue, RebasedFollowsOrDropsAFinding) {
    struct Case {
        const char* name;
        QString oldText, newText;
        qint64 start, end;
        std::optional<std::pair<qint64, qint64>> expected;
    };
    // Inserting "Oh " adds 3, so [0, 3) becomes [3, 6). "tehn" leaves the three letters in place,
    // but the word now continues past the end, so the finding goes. Deleting " x" starts exactly
    // at the end of "has" and glues nothing on, so that finding stays.
    const Case cases[] = {
        {"typing onto the end of the word", "teh cat", "tehn cat", 0, 3, std::nullopt},
        {"a blank after the word", "teh cat", "teh  cat", 0, 3, std::pair<qint64, qint64>{0, 3}},
        {"text inserted before", "teh cat", "Oh teh cat", 0, 3, std::pair<qint64, qint64>{3, 6}},
        {"a letter glued onto the front", "teh cat", "xteh cat", 0, 3, std::nullopt},
        {"a change inside the range", "teh cat", "tah cat", 0, 3, std::nullopt},
        {"an insertion inside the range", "teh cat", "te-h cat", 0, 3, std::nullopt},
        {"a change after the issue", "I seen it", "I seen them", 2, 6, std::pair<qint64, qint64>{2, 6}},
        {"a letter typed at the very end", "I has", "I hasx", 2, 5, std::nullopt},
        {"deleting everything after", "has x", "has", 0, 3, std::pair<qint64, qint64>{0, 3}},
        {"a replaced stretch ending at the start shifts it", "a, teh", "ab, teh", 3, 6, std::pair<qint64, qint64>{4, 7}},
    };
    for (const Case& c : cases) {
        // The original is cut from the old text at the given range, so a dropped finding in this
        // table comes from the edit and not from a mismatch that was there before.
        Issue i = issue(c.start, c.end, "spelling", "rules", c.oldText.mid(c.start, c.end - c.start));
        auto moved = i.rebased(TextEdit::between(c.oldText, c.newText), c.newText);
        if (!c.expected) {
            EXPECT_FALSE(moved) << c.name;
        } else {
            // Stops the test here, because the next lines read through the optional.
            ASSERT_TRUE(moved) << c.name;
            EXPECT_EQ(moved->start, c.expected->first) << c.name;
            EXPECT_EQ(moved->end, c.expected->second) << c.name;
        }
    }
}

// The edits are written by hand to place them exactly on a boundary. TextEdit::between would
// report the blank added in "teh  cat" at offset 4, after the existing blank, and not at offset 3
// where the finding ends.
TEST(Issue, RebasedAtTheEdgesOfTheFinding) {
    struct Case {
        const char* name;
        QString newText;
        TextEdit edit;
        qint64 start, end;
        std::optional<std::pair<qint64, qint64>> expected;
    };
    // 'teh' at [0, 3) of 'teh cat', and 'teh' at [3, 6) of 'ab teh'.
    const Case cases[] = {
        {"a blank typed right after it", "teh  cat", {3, 0, 1}, 0, 3, std::pair<qint64, qint64>{0, 3}},
        {"a letter typed right after it", "tehn cat", {3, 0, 1}, 0, 3, std::nullopt},
        {"the blank before it replaced by a hyphen", "ab-teh", {2, 1, 1}, 3, 6, std::pair<qint64, qint64>{3, 6}},
        {"the blank before it replaced by a letter", "abxteh", {2, 1, 1}, 3, 6, std::nullopt},
        {"the blank before it deleted", "abteh", {2, 1, 0}, 3, 6, std::nullopt},
        {"the word before it replaced", "xy teh", {0, 2, 2}, 3, 6, std::pair<qint64, qint64>{3, 6}},
        {"its first letter replaced", "ab seh", {3, 1, 1}, 3, 6, std::nullopt},
    };
    // What decides at an edge is the neighbouring character after the edit. A hyphen before "teh"
    // keeps the finding, while a letter there drops it. Deleting the blank also drops it: "teh" is
    // still in "abteh", but it is no longer a word of its own.
    for (const Case& c : cases) {
        auto moved = issue(c.start, c.end, "spelling", "rules", "teh").rebased(c.edit, c.newText);
        if (!c.expected) {
            EXPECT_FALSE(moved) << c.name;
        } else {
            ASSERT_TRUE(moved) << c.name;
            EXPECT_EQ(std::pair(moved->start, moved->end), *c.expected) << c.name;
        }
    }
}

TEST(Issue, RebasedChecksTheTextAndTheBounds) {
    // The original no longer matches although the edit lies after it.
    Issue stale = issue(0, 3, "spelling", "rules", "teh");
    // The edit at offset 5 leaves [0, 3) untouched, so the position alone would pass; the finding
    // goes because the text there is "abc" and not "teh".
    EXPECT_FALSE(stale.rebased({5, 0, 1}, "abc defx"));
    // The end lies beyond the new text.
    Issue late = issue(4, 9, "spelling", "rules", "world");
    // The new text has 7 characters and the finding ends at 9, so it must be refused and not
    // compared with a shortened piece.
    EXPECT_FALSE(late.rebased({10, 0, 0}, "the wor"));
    // Canonically equivalent text counts as equal: the angstrom sign against A with ring above.
    Issue unit = issue(2, 4, "spelling", "rules", QString::fromUtf8("\u212Bm"));
    // Both spellings of the letter take one UTF-16 unit, so the two-unit range [2, 4) still covers
    // the letter and the "m".
    auto kept = unit.rebased({6, 0, 1}, QString::fromUtf8("3 \u00C5m ok!"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->start, 2);
    // Its note travels with it.
    Issue noted = issue(0, 3, "grammar", "llm", "teh");
    noted.diag = AIDiagnostic{5, 3, false, "teh", QDateTime::fromSecsSinceEpoch(1)};
    // Inserting three characters at offset 0 moves the finding to [3, 6), with a blank before it,
    // so it is kept.
    auto moved = noted.rebased({0, 0, 3}, "Oh teh");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->diag, noted.diag);
}

// Some categories have their own wording. The others are split at underscores and each word gets a
// capital and then small letters, so "subject_verb" gives "Subject Verb" and "ARTICLE" gives
// "Article". An empty category gives an empty title.
TEST(Issue, CategoryTitles) {
    const std::pair<const char*, const char*> cases[] = {
        {"logic", "Does this follow?"}, {"redundancy", "Wordiness"}, {"tense_drift", "Tense switch"},
        {"spelling", "Spelling"},       {"subject_verb", "Subject Verb"}, {"my_new_kind", "My New Kind"},
        {"", ""},                       {"ARTICLE", "Article"},
    };
    for (auto [category, title] : cases) EXPECT_EQ(Issue::title(category), title) << category;
}

TEST(LearnerTypes, StatsAndIdentities) {
    auto stats = Stats::fromJson(object(R"({"total":3,
        "by_category":[{"category":"spelling","count":2,"accepted":1,"last7days":2}],
        "recent":[{"ts":1700000000,"category":"spelling","original":"teh","replacement":"the","message":"m","outcome":"accepted"},
                  {"ts":1700000000,"category":"other","original":"teh","replacement":"the","message":"n","outcome":"accepted"}]})"),
                                 "stats", nullptr);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->byCategory[0].id(), "spelling");
    EXPECT_EQ(stats->recent[0].id(), "1700000000-teh-the");
    // The id is made of the time, the original and the replacement. These two entries differ in
    // category and message yet share an id, so it does not identify one entry uniquely; comparing
    // the entries themselves does.
    EXPECT_EQ(stats->recent[0].id(), stats->recent[1].id());
    EXPECT_NE(stats->recent[0], stats->recent[1]);
    RejectedKind rejected{"spelling", "rules", 5, 0.4};
    // The id joins category and source, so the same category rejected from another source gets its
    // own id.
    EXPECT_EQ(rejected.id(), "spelling|rules");
}

TEST(LearnerTypes, PracticeMixAndExerciseOptionals) {
    // A null next_due, like the missing one below, reads as no date, and an empty skills list is
    // valid.
    auto mix = PracticeMix::fromJson(value(R"({"v":{"total":0,"minutes":1,"skills":[],"reason":"r","next_due":null}})"), "", nullptr);
    ASSERT_TRUE(mix);
    EXPECT_FALSE(mix->nextDue);
    auto planned = PracticeMix::fromJson(value(R"({"v":{"total":2,"minutes":1,"skills":[{"skill":"articles","count":2}],"reason":"r"}})"), "", nullptr);
    ASSERT_TRUE(planned);
    EXPECT_FALSE(planned->nextDue) << "a missing next_due";
    EXPECT_EQ(planned->skills[0].id(), "articles");
    auto waiting = PracticeMix::fromJson(value(R"({"v":{"total":0,"minutes":1,"skills":[],"reason":"r","next_due":1700000000}})"), "", nullptr);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->nextDue, 1700000000);

    // Left without its closing brace so that each check can add its own ending. It also lacks
    // "options", which makes the base plus a brace an invalid exercise.
    const char* base = R"({"id":"e1","pattern":"p","type":"fix","category":"c","before":"b","after":"a","wrong":"w",
                          "explanation":"x","source":"own","seen":2)";
    // The joined string is a temporary that lives until the end of the full expression, so the
    // pointer from c_str() stays valid while the JSON is parsed.
    auto withoutWords = Exercise::fromJson(object((std::string(base) + R"(,"options":[]})").c_str()), "", nullptr);
    ASSERT_TRUE(withoutWords);
    // A missing "words" stays distinct from an empty list, whereas "options" must be present even
    // when it is empty.
    EXPECT_FALSE(withoutWords->words);
    EXPECT_FALSE(Exercise::fromJson(object((std::string(base) + "}").c_str()), "", nullptr)) << "options is required";

    const std::string good = std::string(base) + R"(,"options":["a","b"],"words":["x"]})";
    const QJsonValue two = value(("{\"v\":[" + good + "," + good + "]}").c_str());
    // readList applies the given decoder to each element and extends the path with the index,
    // which is how the error below comes to name exercises[1].
    auto list = readList<Exercise>(two, "exercises", nullptr, Exercise::fromJson);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0).words, QStringList{"x"});
    const QJsonValue oneBad = value(("{\"v\":[" + good + "," + base + "}]}").c_str());
    QString error;
    // The first element is valid, but the result is still empty: a caller gets the whole list or
    // nothing, not the part that could be read.
    EXPECT_FALSE(readList<Exercise>(oneBad, "exercises", &error, Exercise::fromJson)) << "one bad exercise fails the list";
    EXPECT_EQ(error, "key \"exercises[1].options\" is missing");
}

TEST(LearnerTypes, ProfileReadsAllOrNothing) {
    // Left open like the exercise text above, so that "clarity" can be added or omitted before the
    // closing brace.
    const std::string head = R"({"due":1,"learning":2,"mastered":0,"streak_days":3,"week_mistakes":4,"prev_week_mistakes":5,
        "categories":[{"category":"articles","total":3,"recent":1,"previous":2,"trend":"steady","practice_attempts":2,"practice_accuracy":1}],
        "recurring":[{"pattern":"p","category":"c","original":"o","replacement":"r","message":"m","count":2,"last_seen":9,"status":"new"}],
        "rejected":[],"apps":[{"app":"thunderbird","count":1}],"focus":[{"category":"articles","recent":1,"trend":"worse"}])";
    const std::string clarity = R"({"recent":1,"previous":2,"words":300,"trend":"steady","types":[{"category":"connector","count":1}],
        "tip":"t","practice_attempts":0,"practice_accuracy":null})";

    auto noClarity = Profile::fromJson(object((head + "}").c_str()), "", nullptr);
    ASSERT_TRUE(noClarity);
    EXPECT_FALSE(noClarity->clarity);
    // A whole number in the JSON is accepted for a fractional field: 1 reads as 1.0.
    EXPECT_DOUBLE_EQ(noClarity->categories[0].practiceAccuracy.value(), 1.0);

    auto withClarity = Profile::fromJson(object((head + R"(,"clarity":)" + clarity + "}").c_str()), "", nullptr);
    ASSERT_TRUE(withClarity);
    ASSERT_TRUE(withClarity->clarity);
    // Inside clarity both forms of absence are covered: per1k has no key at all, and
    // practice_accuracy is null.
    EXPECT_FALSE(withClarity->clarity->per1k);
    EXPECT_FALSE(withClarity->clarity->practiceAccuracy);

    auto nullClarity = Profile::fromJson(object((head + R"(,"clarity":null})").c_str()), "", nullptr);
    ASSERT_TRUE(nullClarity);
    EXPECT_FALSE(nullClarity->clarity);

    std::string noTip = clarity;
    // The 10 is the length of the text removed, from the quote before tip to the comma after its
    // value, so the rest stays valid JSON. If the text were not found, replace would throw.
    noTip.replace(noTip.find(R"("tip":"t",)"), 10, "");
    QString error;
    // Clarity may be missing or null, but once it is an object its required keys must be there.
    // One missing key fails the whole profile instead of leaving clarity empty.
    EXPECT_FALSE(Profile::fromJson(object((head + R"(,"clarity":)" + noTip + "}").c_str()), "profile", &error));
    EXPECT_EQ(error, "key \"profile.clarity.tip\" is missing");

    std::string badCount = head;
    // Searching together with "last_seen" ties the change to the recurring entry. Replacing 9
    // characters covers "count":2 with its quotes and leaves the comma, so the count becomes 2.5,
    // which is not a whole number and fails the profile.
    badCount.replace(badCount.find(R"("count":2,"last_seen")"), 9, R"("count":2.5)");
    EXPECT_FALSE(Profile::fromJson(object((badCount + "}").c_str()), "", nullptr));
}

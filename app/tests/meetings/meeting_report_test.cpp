// The meeting report record and its file: strict decoding (the whole file or nothing), the exact
// form written (sorted keys, absent optionals left out, whole-second UTC dates, shortest floats),
// the atomic private save that never creates the folder, the summary text and the fixed sentence.
#include "meetings/analysis/MeetingReport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <cmath>
#include <sys/stat.h>

using namespace quillmore;
using json = nlohmann::json;
using Note = MeetingReport::Note;

namespace {

// A whole report of every kind of record, as the file holds it.
const char* kFull = R"({
  "about": "Planning the launch.",
  "checked": 4,
  "clarity": [],
  "mistakes": [{"addedToPractice": false, "id": 0, "line": 2, "replacement": "have", "sentence": "I has it.",
                "issue": {"start": 2, "end": 5, "original": "has", "suggestions": ["have"], "kind": "grammar",
                          "category": "agreement", "message": "Use have.", "source": "llm", "severity": "error",
                          "diag": {"totalMs": 900, "modelMs": 850, "cached": false, "snippet": "I has it.",
                                   "checkedAt": "2025-03-04T09:20:00Z"}}}],
  "natural": [{"id": 0, "line": 3, "natural": "Let's go.", "original": "We go now."}],
  "note": "",
  "notes": [{"id": 0, "kind": "task", "line": 1, "text": "You will send it", "who": "You"}],
  "phrases": [{"example": "Let's touch base.", "id": 0, "meaning": "talk again", "phrase": "touch base",
               "speaker": "Person 1", "line": 4}],
  "skippedUnclear": 1,
  "stage": "ready",
  "started": "2025-03-04T09:15:02Z",
  "title": "Launch plan",
  "transcript": {"mode": "call", "speakers": [{"id": 0, "name": "You", "seconds": 3.5, "words": 9}],
                 "lines": [{"id": 0, "speaker": 0, "start": 0, "end": 1.5, "text": "Hello there", "confidence": 0.35}],
                 "you": 0, "youConfirmed": true, "seconds": 60}
})";

// Parses the text anew on each call, so a case can change its copy and the next case still starts
// from the whole file.
json full() { return json::parse(kFull); }

QByteArray bytes(const json& value) { return QByteArray::fromStdString(value.dump()); }

// Gives an empty array when the file can't be opened, so a save that wrote nothing makes the
// comparisons fail instead of stopping the test program.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each case changes one thing in a file that otherwise decodes, so the outcome can be put down to
// that change. Null or absence is accepted for the optional fields tried here (notes, title, a
// phrase's line, a note's who, an issue's diag). A required field that is missing, null or of
// another type fails the whole file, even deep inside one mistake. The 3.0 and 0.0 cases work
// because the json type keeps a float apart from an integer and writes it back with its decimal
// point.
TEST(MeetingReport, DecodesOnlyAWholeWellTypedFile) {
    const struct {
        const char* name;
        std::function<void(json&)> change;
        bool decodes;
    } cases[] = {
        {"the full file", [](json&) {}, true},
        {"an unknown key", [](json& j) { j["mood"] = "happy"; }, true},
        {"notes null", [](json& j) { j["notes"] = nullptr; }, true},
        {"title null", [](json& j) { j["title"] = nullptr; }, true},
        {"a phrase without line", [](json& j) { j["phrases"][0].erase("line"); }, true},
        {"a note without who", [](json& j) { j["notes"][0].erase("who"); }, true},
        {"an issue without diag", [](json& j) { j["mistakes"][0]["issue"].erase("diag"); }, true},
        {"a date with an offset", [](json& j) { j["started"] = "2025-03-04T10:15:02+01:00"; }, true},
        {"no skippedUnclear", [](json& j) { j.erase("skippedUnclear"); }, false},
        {"checked null", [](json& j) { j["checked"] = nullptr; }, false},
        {"checked written 3.0", [](json& j) { j["checked"] = 3.0; }, false},
        {"a mistake id written 0.0", [](json& j) { j["mistakes"][0]["id"] = 0.0; }, false},
        {"a title that is a number", [](json& j) { j["title"] = 5; }, false},
        {"an unknown stage", [](json& j) { j["stage"] = "done"; }, false},
        {"an unknown note kind", [](json& j) { j["notes"][0]["kind"] = "todo"; }, false},
        {"a date with a fraction", [](json& j) { j["started"] = "2025-03-04T09:15:02.5Z"; }, false},
        {"a date without a zone", [](json& j) { j["started"] = "2025-03-04T09:15:02"; }, false},
        {"a diag date with a fraction",
         [](json& j) { j["mistakes"][0]["issue"]["diag"]["checkedAt"] = "2025-03-04T09:20:00.250Z"; }, false},
        {"an issue without severity", [](json& j) { j["mistakes"][0]["issue"].erase("severity"); }, false},
        {"a rewrite without natural", [](json& j) { j["natural"][0].erase("natural"); }, false},
        {"a phrase with a text line", [](json& j) { j["phrases"][0]["line"] = "4"; }, false},
        {"a transcript line without confidence", [](json& j) { j["transcript"]["lines"][0].erase("confidence"); }, false},
        {"mistakes an object", [](json& j) { j["mistakes"] = json::object(); }, false},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case; the changes must not add up, or one failing change would
        // hide what the later ones do.
        json j = full();
        c.change(j);
        EXPECT_EQ(MeetingReport::decode(bytes(j)).has_value(), c.decodes) << c.name;
    }
    // Two inputs the table can't make from the full file: text that isn't JSON, and valid JSON
    // whose root is an array instead of an object.
    EXPECT_FALSE(MeetingReport::decode("{not json").has_value());
    EXPECT_FALSE(MeetingReport::decode("[]").has_value());
}

TEST(MeetingReport, ReadsTheFieldsOfTheFile) {
    // Decodes the literal as it stands, not a dump of it, so the line breaks and the unsorted keys
    // inside the mistake go through the decoder too.
    const auto report = MeetingReport::decode(kFull);
    // ASSERT ends the test here if nothing was decoded; the lines below would otherwise read
    // through an empty optional.
    ASSERT_TRUE(report);
    EXPECT_EQ(report->started, QDateTime::fromString("2025-03-04T09:15:02Z", Qt::ISODate));
    EXPECT_EQ(report->stage, MeetingReport::Stage::ready);
    EXPECT_EQ(report->title, "Launch plan");
    // Also guards the indexing below, which would run past the end of an empty list.
    ASSERT_EQ(report->mistakes.size(), 1);
    EXPECT_EQ(report->mistakes[0].issue.diag->modelMs, 850);
    EXPECT_EQ(report->mistakes[0].issue.suggestions, QStringList{"have"});
    ASSERT_TRUE(report->notes);
    EXPECT_EQ(report->notes->at(0).kind, Note::Kind::task);
    EXPECT_EQ(report->notes->at(0).who, "You");
    EXPECT_EQ(report->phrases[0].line, 4);
    // Zero is a real speaker id here, that of the speaker named You, and must not be taken for "no
    // user known".
    EXPECT_EQ(report->transcript->you, 0);
    EXPECT_EQ(report->skippedUnclear, 1);
}

// Clears three optionals at two depths, the report and a phrase, then checks the JSON and what is
// read back from it.
TEST(MeetingReport, WritesSortedKeysAndLeavesAbsentOptionalsOut) {
    auto report = *MeetingReport::decode(kFull);
    report.title.reset();
    report.notes.reset();
    report.phrases[0].line.reset();
    // The decoded date has whole seconds, so the fraction has to be added by hand. 09:15:02.750
    // must come out as 09:15:02: cut off, not rounded up to 09:15:03.
    report.started = report.started.addMSecs(750);
    const json written = *report.toJson();
    EXPECT_FALSE(written.contains("title"));
    EXPECT_FALSE(written.contains("notes"));
    EXPECT_FALSE(written["phrases"][0].contains("line"));
    EXPECT_EQ(written["started"], "2025-03-04T09:15:02Z");  // the fraction is dropped
    // The json type iterates an object by sorted key, so this list mainly pins which keys are
    // there. The cleared title and notes are gone, and rulesOnly is left out while it is false.
    // The empty clarity list and the empty note string are still written, since they are values
    // and not absent.
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"about", "checked", "clarity", "mistakes", "natural", "note", "phrases",
                                              "skippedUnclear", "stage", "started", "transcript"}));
    // The float confidence is written as the decimal it was read from.
    EXPECT_EQ(written["transcript"]["lines"][0]["confidence"].dump(), "0.35");
    // An integer must stay an integer in the file: written as 4.0, it would be refused by the
    // decoder, as the case with checked written 3.0 shows.
    EXPECT_EQ(written["checked"].dump(), "4");

    // Read back: the same report but for the dropped fraction of a second.
    const auto reread = MeetingReport::fromJson(written);
    ASSERT_TRUE(reread);
    // The two differ by the 750 ms alone, which also shows that comparing reports looks at
    // milliseconds and not just at the written second.
    EXPECT_NE(*reread, report);
    // Takes the 750 ms back off. What then compares equal includes the three cleared optionals, so
    // an absent key is read back as an empty optional.
    report.started = report.started.addMSecs(-750);
    EXPECT_EQ(*reread, report);
}

// Goes from report to JSON and back without bytes between, first with the full file and then with
// rulesOnly set. That flag has a default: a file without the key reads as false, and only true is
// seen to be written.
TEST(MeetingReport, RoundTripsEveryRecord) {
    const auto report = *MeetingReport::decode(kFull);
    // The left side is an optional and the right a plain report; an empty optional never equals a
    // value, so a failed read fails this check as well.
    EXPECT_EQ(MeetingReport::fromJson(*report.toJson()), report);
    EXPECT_FALSE(report.rulesOnly) << "a file without the key was checked by the model";
    auto rulesOnly = report;
    rulesOnly.rulesOnly = true;
    const json written = *rulesOnly.toJson();
    EXPECT_EQ(written.at("rulesOnly"), true);
    EXPECT_EQ(MeetingReport::fromJson(written), rulesOnly);
    // A key that may be left out must still have the right type when it is there: the text "yes"
    // fails the whole report and doesn't fall back to false.
    json wrong = written;
    wrong["rulesOnly"] = "yes";
    EXPECT_FALSE(MeetingReport::fromJson(wrong));
}

TEST(MeetingReport, SaveWritesAPrivateFileAtomicallyAndNeverCreatesTheFolder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("2025-03-04T09-15-02Z");
    // The folder has to exist before the save, because save only writes into one that is already
    // there.
    ASSERT_TRUE(QDir().mkpath(folder));
    auto report = *MeetingReport::decode(kFull);
    report.save(folder);
    const QString path = folder + "/report.json";
    EXPECT_EQ(MeetingReport::decode(readFile(path)), report);
    // The struct and the function share the name stat, hence the word struct here and the leading
    // colons on the call.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask keeps the permission bits and drops the file type bits that st_mode also holds.
    // 0600 means the owner may read and write, and nobody else has access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(readFile(path).contains("\n  \"about\""));  // pretty-printed
    // Hidden entries are listed too, so a temporary file left behind by the save would show up
    // even if its name began with a dot.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"report.json"});

    // A number with no JSON form fails the save: the earlier file stays as it was.
    const QByteArray before = readFile(path);
    auto broken = report;
    // JSON has no form for NaN, and the json library would quietly dump it as null. The save has
    // to give up before it touches the earlier file.
    broken.transcript->seconds = std::nan("");
    broken.save(folder);
    EXPECT_EQ(readFile(path), before);
    // Infinity is refused in the same way; here toJson is asked directly, and its empty optional
    // is the sign of failure.
    broken.transcript->seconds = INFINITY;
    EXPECT_FALSE(broken.toJson().has_value());

    // A folder that is gone is not made again.
    const QString gone = dir.filePath("gone");
    report.save(gone);
    EXPECT_FALSE(QFileInfo::exists(gone));
}

// Takes one folder through three states: no file, a file that doesn't decode, and a saved report.
// The order matters, since each step builds on what the folder holds by then.
TEST(MeetingReport, ReadTellsMissingFromUnreadable) {
    QTemporaryDir dir;
    // std::get throws if the variant holds the other alternative, so a report returned by mistake
    // fails the test here.
    EXPECT_EQ(std::get<MeetingReport::Unread>(MeetingReport::read(dir.path())), MeetingReport::Unread::missing);
    QFile f(dir.filePath("report.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Valid JSON with a known stage but without required keys such as checked, so it is the strict
    // decoding that refuses it, not the parser.
    f.write(R"({"stage":"ready"})");
    // Closing flushes the buffered bytes to disk; without it the read below could find an empty
    // file.
    f.close();
    EXPECT_EQ(std::get<MeetingReport::Unread>(MeetingReport::read(dir.path())), MeetingReport::Unread::unreadable);
    // The save replaces the unreadable file, and even a report that was only just begun must
    // decode. The start time is given in whole seconds, the finest the file keeps.
    MeetingReport::fresh(QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)).save(dir.path());
    EXPECT_TRUE(std::holds_alternative<MeetingReport>(MeetingReport::read(dir.path())));
}

// Sections come in a fixed order (facts, decided, to do, open, ideas), whatever the order of the
// notes, while notes within one section keep theirs: the budget stays before the launch. A section
// without notes has no heading, and a blank line stands only between two parts, so an absent or
// empty about leaves no gap at the top.
TEST(MeetingReport, SummaryTextHoldsTheGistAndTheNotesBySection) {
    // Only the kind and the text differ between notes. Who is set to You in each one, yet the
    // expected texts never show it.
    const auto note = [](Note::Kind kind, const char* text) { return Note{0, kind, text, 0, QString("You")}; };
    const struct {
        const char* name;
        std::optional<QString> about;
        std::optional<QList<Note>> notes;
        QString expected;
    } cases[] = {
        {"nothing", std::nullopt, std::nullopt, ""},
        {"an empty about, empty notes", QString(""), QList<Note>{}, ""},
        {"only an about", QString("We planned."), std::nullopt, "We planned."},
        {"facts and tasks, in section order",
         QString("We planned."),
         QList<Note>{note(Note::Kind::task, "Send the slides"), note(Note::Kind::fact, "Budget is 40k"),
                     note(Note::Kind::fact, "Launch in May")},
         "We planned.\n\nKey facts:\n- Budget is 40k\n- Launch in May\n\nTo do:\n- Send the slides"},
        {"every section without an about",
         std::nullopt,
         QList<Note>{note(Note::Kind::idea, "i"), note(Note::Kind::open, "o"), note(Note::Kind::task, "t"),
                     note(Note::Kind::decided, "d"), note(Note::Kind::fact, "f")},
         "Key facts:\n- f\n\nDecided:\n- d\n\nTo do:\n- t\n\nStill open:\n- o\n\nIdeas discussed:\n- i"},
    };
    for (const auto& c : cases) {
        MeetingReport report;
        report.about = c.about;
        report.notes = c.notes;
        // Set in each case, even the one that expects an empty text, so a title that slipped into
        // the summary would fail them all.
        report.title = "Not in the summary";
        EXPECT_EQ(report.summaryText(), c.expected) << c.name;
    }
}

TEST(MeetingReport, FixedAppliesTheFixOnlyInsideTheSentence) {
    const struct {
        const char* name;
        QString sentence;
        qint64 start, end;
        QString replacement;
        QString expected;
    } cases[] = {
        {"a replacement", "I has it.", 2, 5, "have", "I have it."},
        {"an insertion", "I it.", 2, 2, "have ", "I have it."},
        {"a deletion", "I do have it.", 2, 5, "", "I have it."},
        {"end past the sentence", "I has it.", 2, 50, "have", "I has it."},
        {"start after end", "I has it.", 5, 2, "have", "I has it."},
        {"a negative start", "I has it.", -1, 2, "x", "I has it."},
        {"offsets in UTF-16 units", QString::fromUtf8("🙂 I has it."), 5, 8, "have", QString::fromUtf8("🙂 I have it.")},
    };
    for (const auto& c : cases) {
        MeetingReport::Mistake m;
        m.sentence = c.sentence;
        m.issue.start = c.start;
        m.issue.end = c.end;
        m.replacement = c.replacement;
        EXPECT_EQ(m.fixed(), c.expected) << c.name;
    }
}

}  // namespace

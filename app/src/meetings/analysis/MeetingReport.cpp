// The file keeps every object's keys in byte order (nlohmann's objects are sorted maps) and is
// read by the strict rules of the meeting files: a required key with the wrong type, a stage or
// note kind outside its five values, or a date with a fraction or without a zone fails it whole.
#include "meetings/analysis/MeetingReport.h"

#include "base/IsoDate.h"
#include "base/Json.h"
#include "base/JsonWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace quillmore {

using namespace JsonWriting;
using json = nlohmann::json;
using ReportReader = BasicJsonReader<json>;

namespace {

// Both directions use this one table: rawValue for writing, stageNamed for reading. A new stage
// needs a row here, or it would be written as an empty text that stageNamed refuses, and the saved
// report could not be read again.
const struct {
    MeetingReport::Stage stage;
    const char* raw;
} kStages[] = {{MeetingReport::Stage::transcribing, "transcribing"},
               {MeetingReport::Stage::needsYou, "needsYou"},
               {MeetingReport::Stage::analyzing, "analyzing"},
               {MeetingReport::Stage::ready, "ready"},
               {MeetingReport::Stage::failed, "failed"}};

// The same two-way table for note kinds, used by rawValue and kindNamed. These texts are stored in
// the files, so changing one makes notes already saved under it unreadable, and with them their
// whole report.
const struct {
    MeetingReport::Note::Kind kind;
    const char* raw;
} kKinds[] = {{MeetingReport::Note::Kind::fact, "fact"},
              {MeetingReport::Note::Kind::decided, "decided"},
              {MeetingReport::Note::Kind::task, "task"},
              {MeetingReport::Note::Kind::open, "open"},
              {MeetingReport::Note::Kind::idea, "idea"}};

// The sections of the summary, in their fixed order.
const struct {
    // The row order is the order of the sections in summaryText. A kind without a row would be
    // left out of that text, though toJson would still save its notes.
    MeetingReport::Note::Kind kind;
    const char* heading;
} kSections[] = {{MeetingReport::Note::Kind::fact, "Key facts"},
                 {MeetingReport::Note::Kind::decided, "Decided"},
                 {MeetingReport::Note::Kind::task, "To do"},
                 {MeetingReport::Note::Kind::open, "Still open"},
                 {MeetingReport::Note::Kind::idea, "Ideas discussed"}};

// A text field in a form of its own (a date, a stage, a note kind): `convert` reads it, giving none
// for a text that is not one, which fails the record as `what`.
template <class T>
void readTextAs(ReportReader& r, const QString& key, std::optional<T> (*convert)(const QString&), T& out,
                const char* what) {
    const QString text = r.text(key);
    // If the reader has already failed, there is no text worth converting, and out keeps the value
    // it had.
    if (!r.ok()) return;
    if (const auto value = convert(text))
        out = *value;
    else
        r.fail(key, what);
}

// RFC 3339 in whole seconds, with a zone.
constexpr const char* kNotADate = "is not a date in whole seconds with a zone";

json texts(const QStringList& list) {
    json out = json::array();
    for (const QString& text : list) out.push_back(utf8(text));
    return out;
}

// Writes the same keys that readIssue takes back. The diag key is left out when there is no
// diagnostic, and modelMs inside it when there is no model time, rather than being written as
// null.
json issueJson(const Issue& issue) {
    json out = {{"start", issue.start},
                {"end", issue.end},
                {"original", utf8(issue.original)},
                {"suggestions", texts(issue.suggestions)},
                {"kind", utf8(issue.kind)},
                {"category", utf8(issue.category)},
                {"message", utf8(issue.message)},
                {"source", utf8(issue.source)},
                {"severity", utf8(issue.severity)}};
    if (issue.diag) {
        json diag = {{"totalMs", issue.diag->totalMs},
                     {"cached", issue.diag->cached},
                     {"snippet", utf8(issue.diag->snippet)},
                     {"checkedAt", utf8(isoDateTime(issue.diag->checkedAt))}};
        if (issue.diag->modelMs) diag["modelMs"] = *issue.diag->modelMs;
        out["diag"] = std::move(diag);
    }
    return out;
}

std::optional<AIDiagnostic> readDiagnostic(const json& v, const QString& path, QString* error) {
    static const QList<JsonField<AIDiagnostic, json>> fields{
        field("totalMs", &AIDiagnostic::totalMs),
        field("modelMs", &AIDiagnostic::modelMs),
        field("cached", &AIDiagnostic::cached),
        field("snippet", &AIDiagnostic::snippet),
        {"checkedAt",
         [](ReportReader& r, AIDiagnostic& out) {
             // The date is stored as text, so it goes through readTextAs with the parser as its
             // converter; a plain field could not carry the message about whole seconds and zone.
             readTextAs(r, "checkedAt", parseIsoDateTime, out.checkedAt, kNotADate);
         }},
    };
    return readRecord(v, path, error, fields);
}

std::optional<Issue> readIssue(const json& v, const QString& path, QString* error) {
    // The shared issue fields come from Issue itself and only diag is added here, so a field added
    // to that shared list is read here too. The list is static and built once, on the first call.
    static const QList<JsonField<Issue, json>> fields =
        Issue::fieldsButDiag<json>() << JsonField<Issue, json>{"diag", [](ReportReader& r, Issue& out) {
            out.diag = r.optionalRecord<AIDiagnostic>("diag", readDiagnostic);
        }};
    return readRecord(v, path, error, fields);
}

std::optional<MeetingReport::Note> readNote(const json& v, const QString& path, QString* error) {
    using Note = MeetingReport::Note;
    static const QList<JsonField<Note, json>> fields{
        field("id", &Note::id),
        {"kind",
         [](ReportReader& r, Note& out) {
             readTextAs(r, "kind", MeetingReport::kindNamed, out.kind, "is not a note kind");
         }},
        field("text", &Note::text),
        field("line", &Note::line),
        field("who", &Note::who),
    };
    return readRecord(v, path, error, fields);
}

std::optional<MeetingReport::Mistake> readMistake(const json& v, const QString& path, QString* error) {
    using Mistake = MeetingReport::Mistake;
    static const QList<JsonField<Mistake, json>> fields{
        field("addedToPractice", &Mistake::addedToPractice),
        field("id", &Mistake::id),
        {"issue",
         [](ReportReader& r, Mistake& out) {
             // The record reader used here is the one for optional records, so a missing issue
             // comes back as none without being a failure in itself. The explicit fail makes the
             // key required, since a mistake without its issue has no range to correct.
             if (auto issue = r.optionalRecord<Issue>("issue", readIssue))
                 out.issue = std::move(*issue);
             else
                 r.fail("issue", "is missing");
         }},
        field("line", &Mistake::line),
        field("replacement", &Mistake::replacement),
        field("sentence", &Mistake::sentence),
    };
    return readRecord(v, path, error, fields);
}

std::optional<MeetingReport::Rewrite> readRewrite(const json& v, const QString& path, QString* error) {
    using Rewrite = MeetingReport::Rewrite;
    static const QList<JsonField<Rewrite, json>> fields{
        field("id", &Rewrite::id),
        field("line", &Rewrite::line),
        field("natural", &Rewrite::natural),
        field("original", &Rewrite::original),
    };
    return readRecord(v, path, error, fields);
}

std::optional<MeetingReport::Phrase> readPhrase(const json& v, const QString& path, QString* error) {
    using Phrase = MeetingReport::Phrase;
    // The line is optional for a phrase: toJson leaves the key out when there is none, so a phrase
    // without one has to be readable.
    static const QList<JsonField<Phrase, json>> fields{
        field("example", &Phrase::example),
        field("id", &Phrase::id),
        field("line", &Phrase::line),
        field("meaning", &Phrase::meaning),
        field("phrase", &Phrase::phrase),
        field("speaker", &Phrase::speaker),
    };
    return readRecord(v, path, error, fields);
}

// Serves both the mistakes and the clarity questions, which share one record type and are both
// read back by readMistake.
json mistakesJson(const QList<MeetingReport::Mistake>& list) {
    json out = json::array();
    for (const auto& m : list)
        out.push_back({{"addedToPractice", m.addedToPractice},
                       {"id", m.id},
                       {"issue", issueJson(m.issue)},
                       {"line", m.line},
                       {"replacement", utf8(m.replacement)},
                       {"sentence", utf8(m.sentence)}});
    return out;
}

// Whether every number in `value` is finite: JSON has no form for the others.
bool finite(const json& value) {
    // Only floating-point numbers can be infinite or NaN; integers, texts and flags fall through
    // to true. Arrays and objects are searched to the bottom, and the first bad number ends the
    // search.
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_structured())
        for (const json& element : value)
            if (!finite(element)) return false;
    return true;
}

// Writes `bytes` to `path` through a private temporary file in the same folder, renamed over it.
bool writeAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (!target.dir().exists()) return false;
    // The temporary file sits in the target's own folder because rename replaces a file in one
    // step only within a file system. For notes.json the pattern is .notes.json.XXXXXX. The array
    // must be writable: mkstemp puts the real name in place of the X's, and the rename and unlink
    // below use that name.
    QByteArray pattern = QFile::encodeName(target.dir().filePath("." + target.fileName() + ".XXXXXX"));
    const int fd = ::mkstemp(pattern.data());  // 0600
    if (fd < 0) return false;
    qsizetype written = 0;
    // One write may take only part of the bytes, so the loop goes on from where the last one
    // ended. A call interrupted by a signal is repeated; any other error, or a write of nothing,
    // ends the loop with written short of the size.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += n;
    }
    // The bytes must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file. A short write skips the fsync and counts as failed.
    const bool whole = written == bytes.size() && ::fsync(fd) == 0;
    // Closed whatever happened before, so the descriptor doesn't leak, and ahead of the rename,
    // because close can still report a write error.
    const bool closed = ::close(fd) == 0;
    // Until the rename succeeds the old file at path is untouched, so a failure at any step costs
    // only the temporary file, which is removed.
    if (!whole || !closed || ::rename(pattern.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(pattern.constData());
        return false;
    }
    return true;
}

}  // namespace

MeetingReport MeetingReport::fresh(const QDateTime& started) {
    MeetingReport report;
    report.started = started;
    return report;
}

QString MeetingReport::rawValue(Stage stage) {
    for (const auto& row : kStages)
        if (row.stage == stage) return row.raw;
    // Reached only for a value with no row in the table.
    return {};
}

std::optional<MeetingReport::Stage> MeetingReport::stageNamed(const QString& raw) {
    for (const auto& row : kStages)
        if (raw == QLatin1String(row.raw)) return row.stage;
    return std::nullopt;
}

QString MeetingReport::rawValue(Note::Kind kind) {
    for (const auto& row : kKinds)
        if (row.kind == kind) return row.raw;
    return {};
}

std::optional<MeetingReport::Note::Kind> MeetingReport::kindNamed(const QString& raw) {
    for (const auto& row : kKinds)
        if (raw == QLatin1String(row.raw)) return row.kind;
    return std::nullopt;
}

// Puts the replacement in place of the issue's range, where start is included and end is not. In
// "He go home" with start 3, end 5 and "goes", the result is "He goes home". Equal start and end
// insert without removing anything.
QString MeetingReport::Mistake::fixed() const {
    const qint64 n = sentence.size();
    // The comparisons run in a chain, so start, end and length must be in order. A range that
    // doesn't fit the sentence gives the sentence back unchanged.
    if (0 <= issue.start && issue.start <= issue.end && issue.end <= n)
        return sentence.left(issue.start) + replacement + sentence.mid(issue.end);
    return sentence;
}

// Joins the about text and the sections with blank lines between them. A section without notes
// gets no heading, and notes keep their list order within a section. With neither about text nor
// notes the result is empty.
QString MeetingReport::summaryText() const {
    QStringList parts;
    if (about && !about->isEmpty()) parts.append(*about);
    const QList<Note> all = notes.value_or(QList<Note>{});
    for (const auto& section : kSections) {
        QStringList lines;
        for (const Note& note : all)
            if (note.kind == section.kind) lines.append("- " + note.text);
        if (!lines.isEmpty()) parts.append(QString(section.heading) + ":\n" + lines.join('\n'));
    }
    return parts.join("\n\n");
}

// Optional values are left out rather than written as null, while the lists of mistakes, clarity
// questions, rewrites and phrases are written even when empty, as fromJson reads them as plain
// lists.
std::optional<json> MeetingReport::toJson() const {
    json out = {{"started", utf8(isoDateTime(started))},
                {"stage", utf8(rawValue(stage))},
                {"note", utf8(note)},
                {"mistakes", mistakesJson(mistakes)},
                {"clarity", mistakesJson(clarity)},
                {"checked", checked},
                {"skippedUnclear", skippedUnclear}};
    // Left out when false, so a report that was fully checked reads as before.
    if (rulesOnly) out["rulesOnly"] = true;
    if (transcript) out["transcript"] = transcript->toJson();
    if (title) out["title"] = utf8(*title);
    if (about) out["about"] = utf8(*about);
    // Absent notes and an empty list are kept apart: the first writes no key, the second an empty
    // array, and reading gives each back as it was.
    if (notes) {
        json list = json::array();
        for (const Note& n : *notes) {
            json item = {{"id", n.id}, {"kind", utf8(rawValue(n.kind))}, {"text", utf8(n.text)}, {"line", n.line}};
            if (n.who) item["who"] = utf8(*n.who);
            list.push_back(std::move(item));
        }
        out["notes"] = std::move(list);
    }
    json rewrites = json::array();
    for (const Rewrite& r : natural)
        rewrites.push_back({{"id", r.id}, {"line", r.line}, {"natural", utf8(r.natural)}, {"original", utf8(r.original)}});
    out["natural"] = std::move(rewrites);
    json phraseList = json::array();
    for (const Phrase& p : phrases) {
        json item = {{"example", utf8(p.example)},
                     {"id", p.id},
                     {"meaning", utf8(p.meaning)},
                     {"phrase", utf8(p.phrase)},
                     {"speaker", utf8(p.speaker)}};
        if (p.line) item["line"] = *p.line;
        phraseList.push_back(std::move(item));
    }
    out["phrases"] = std::move(phraseList);
    // Checked on the finished tree, so it also covers numbers nested in the transcript and the
    // issues. The library would write NaN or infinity as null, which could not be read back as a
    // number.
    if (!finite(out)) return std::nullopt;
    return out;
}

std::optional<MeetingReport> MeetingReport::fromJson(const json& value, QString* error) {
    // Each entry ties one key to the member it fills. Values with a text form of their own, nested
    // lists and records need a small function; the rest use field. A key added to toJson needs its
    // entry here, or its value is lost on reading.
    static const QList<JsonField<MeetingReport, json>> fields{
        {"started",
         [](ReportReader& r, MeetingReport& out) {
             readTextAs(r, "started", parseIsoDateTime, out.started, kNotADate);
         }},
        {"stage", [](ReportReader& r, MeetingReport& out) { readTextAs(r, "stage", stageNamed, out.stage, "is not a stage"); }},
        field("note", &MeetingReport::note),
        {"mistakes",
         [](ReportReader& r, MeetingReport& out) { out.mistakes = r.list<Mistake>("mistakes", readMistake); }},
        {"clarity", [](ReportReader& r, MeetingReport& out) { out.clarity = r.list<Mistake>("clarity", readMistake); }},
        {"natural", [](ReportReader& r, MeetingReport& out) { out.natural = r.list<Rewrite>("natural", readRewrite); }},
        {"phrases", [](ReportReader& r, MeetingReport& out) { out.phrases = r.list<Phrase>("phrases", readPhrase); }},
        field("checked", &MeetingReport::checked),
        field("skippedUnclear", &MeetingReport::skippedUnclear),
        {"rulesOnly",
         [](ReportReader& r, MeetingReport& out) { out.rulesOnly = r.optionalFlag("rulesOnly").value_or(false); }},
        field("title", &MeetingReport::title),
        field("about", &MeetingReport::about),
        {"notes", [](ReportReader& r, MeetingReport& out) { out.notes = r.optionalList<Note>("notes", readNote); }},
        {"transcript",
         [](ReportReader& r, MeetingReport& out) {
             // The transcript names the places of its faults from its own root, as it does alone.
             out.transcript = r.optionalRecord<MeetingTranscript>(
                 "transcript",
                 [](const json& t, const QString&, QString* e) { return MeetingTranscript::fromJson(t, e); });
         }},
    };
    return readRecord(value, "", error, fields);
}

// Separates bytes that don't parse from JSON that isn't a valid report: the first gives "not
// JSON", the second the message set while reading the fields. The caller may pass no error
// pointer, hence the test before writing to it.
std::optional<MeetingReport> MeetingReport::decode(const QByteArray& bytes, QString* error) {
    const auto value = parseJson(bytes);
    if (!value) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return fromJson(*value, error);
}

// Tells a folder that has no report file from one whose file can't be opened or decoded, so a
// caller can treat the two differently.
std::variant<MeetingReport, MeetingReport::Unread> MeetingReport::read(const QString& folder) {
    QFile file(QDir(folder).filePath(fileName));
    if (!file.exists()) return Unread::missing;
    if (!file.open(QIODevice::ReadOnly)) return Unread::unreadable;
    auto report = decode(file.readAll());
    if (!report) return Unread::unreadable;
    return std::move(*report);
}

void MeetingReport::save(const QString& folder) const {
    const auto value = toJson();
    // A report that can't be expressed in JSON is not written at all, and a file saved earlier
    // stays as it is.
    if (!value) return;
    // With the replace handler, bytes that aren't valid UTF-8 become replacement characters; the
    // library's default would throw instead. The false keeps non-ASCII letters as they are rather
    // than escaping them.
    writeAtomically(QDir(folder).filePath(fileName), QByteArray::fromStdString(value->dump(2, ' ', false, json::error_handler_t::replace)));
}

}  // namespace quillmore

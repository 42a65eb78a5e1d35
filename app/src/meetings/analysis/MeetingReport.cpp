// The file keeps every object's keys in byte order (nlohmann's objects are sorted maps) and is
// read by the strict rules of the meeting files: a required key with the wrong type, a stage or
// note kind outside its five values, or a date with a fraction or without a zone fails it whole.
#include "meetings/analysis/MeetingReport.h"

#include "core/IsoDate.h"
#include "core/StrictJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace quillmore {

using namespace StrictJson;

namespace {

const struct {
    MeetingReport::Stage stage;
    const char* raw;
} kStages[] = {{MeetingReport::Stage::transcribing, "transcribing"},
               {MeetingReport::Stage::needsYou, "needsYou"},
               {MeetingReport::Stage::analyzing, "analyzing"},
               {MeetingReport::Stage::ready, "ready"},
               {MeetingReport::Stage::failed, "failed"}};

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
    MeetingReport::Note::Kind kind;
    const char* heading;
} kSections[] = {{MeetingReport::Note::Kind::fact, "Key facts"},
                 {MeetingReport::Note::Kind::decided, "Decided"},
                 {MeetingReport::Note::Kind::task, "To do"},
                 {MeetingReport::Note::Kind::open, "Still open"},
                 {MeetingReport::Note::Kind::idea, "Ideas discussed"}};

std::optional<QDateTime> asDate(const json& v) {
    const auto text = asText(v);
    if (!text) return std::nullopt;
    return parseIsoDateTime(*text);
}

json texts(const QStringList& list) {
    json out = json::array();
    for (const QString& text : list) out.push_back(utf8(text));
    return out;
}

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
    Fields f(v, path, error);
    AIDiagnostic diag;
    diag.totalMs = f.integer("totalMs");
    diag.modelMs = f.optional("modelMs", asInteger);
    diag.cached = f.flag("cached");
    diag.snippet = f.text("snippet");
    diag.checkedAt = f.read("checkedAt", asDate).value_or(QDateTime());
    if (!f.ok()) return std::nullopt;
    return diag;
}

std::optional<Issue> readIssue(const json& v, const QString& path, QString* error) {
    Fields f(v, path, error);
    Issue issue;
    issue.start = f.integer("start");
    issue.end = f.integer("end");
    issue.original = f.text("original");
    issue.suggestions = f.read("suggestions", [](const json& a) -> std::optional<QStringList> {
                             auto list = readArray<QString>(a, asText);
                             if (!list) return std::nullopt;
                             return QStringList(*list);
                         }).value_or(QStringList());
    issue.kind = f.text("kind");
    issue.category = f.text("category");
    issue.message = f.text("message");
    issue.source = f.text("source");
    issue.severity = f.text("severity");
    if (f.ok()) {
        QString diagError;
        issue.diag = f.optional("diag", [&](const json& d) { return readDiagnostic(d, f.child("diag"), &diagError); });
        if (!f.ok() && error && !diagError.isEmpty()) *error = diagError;
    }
    if (!f.ok()) return std::nullopt;
    return issue;
}

std::optional<MeetingReport::Note> readNote(const json& v, const QString& path, QString* error) {
    Fields f(v, path, error);
    MeetingReport::Note note;
    note.id = f.integer("id");
    note.kind = f.read("kind", [](const json& k) -> std::optional<MeetingReport::Note::Kind> {
                     const auto raw = asText(k);
                     return raw ? MeetingReport::kindNamed(*raw) : std::nullopt;
                 }).value_or(MeetingReport::Note::Kind::fact);
    note.text = f.text("text");
    note.line = f.integer("line");
    note.who = f.optional("who", asText);
    if (!f.ok()) return std::nullopt;
    return note;
}

std::optional<MeetingReport::Mistake> readMistake(const json& v, const QString& path, QString* error) {
    Fields f(v, path, error);
    MeetingReport::Mistake mistake;
    mistake.addedToPractice = f.flag("addedToPractice");
    mistake.id = f.integer("id");
    if (f.ok()) {
        QString issueError;
        mistake.issue = f.read("issue", [&](const json& i) { return readIssue(i, f.child("issue"), &issueError); })
                            .value_or(Issue{});
        if (!f.ok() && error && !issueError.isEmpty()) *error = issueError;
    }
    mistake.line = f.integer("line");
    mistake.replacement = f.text("replacement");
    mistake.sentence = f.text("sentence");
    if (!f.ok()) return std::nullopt;
    return mistake;
}

std::optional<MeetingReport::Rewrite> readRewrite(const json& v, const QString& path, QString* error) {
    Fields f(v, path, error);
    MeetingReport::Rewrite rewrite;
    rewrite.id = f.integer("id");
    rewrite.line = f.integer("line");
    rewrite.natural = f.text("natural");
    rewrite.original = f.text("original");
    if (!f.ok()) return std::nullopt;
    return rewrite;
}

std::optional<MeetingReport::Phrase> readPhrase(const json& v, const QString& path, QString* error) {
    Fields f(v, path, error);
    MeetingReport::Phrase phrase;
    phrase.example = f.text("example");
    phrase.id = f.integer("id");
    phrase.line = f.optional("line", asInteger);
    phrase.meaning = f.text("meaning");
    phrase.phrase = f.text("phrase");
    phrase.speaker = f.text("speaker");
    if (!f.ok()) return std::nullopt;
    return phrase;
}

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
    QByteArray pattern = QFile::encodeName(target.dir().filePath("." + target.fileName() + ".XXXXXX"));
    const int fd = ::mkstemp(pattern.data());  // 0600
    if (fd < 0) return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += n;
    }
    const bool whole = written == bytes.size() && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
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

QString MeetingReport::Mistake::fixed() const {
    const qint64 n = sentence.size();
    if (0 <= issue.start && issue.start <= issue.end && issue.end <= n)
        return sentence.left(issue.start) + replacement + sentence.mid(issue.end);
    return sentence;
}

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
    if (!finite(out)) return std::nullopt;
    return out;
}

std::optional<MeetingReport> MeetingReport::fromJson(const json& value, QString* error) {
    Fields f(value, "", error);
    MeetingReport r;
    r.started = f.read("started", asDate).value_or(QDateTime());
    r.stage = f.read("stage", [](const json& s) -> std::optional<Stage> {
                   const auto raw = asText(s);
                   return raw ? stageNamed(*raw) : std::nullopt;
               }).value_or(Stage::transcribing);
    r.note = f.text("note");
    r.mistakes = f.records<Mistake>("mistakes", readMistake);
    r.clarity = f.records<Mistake>("clarity", readMistake);
    r.natural = f.records<Rewrite>("natural", readRewrite);
    r.phrases = f.records<Phrase>("phrases", readPhrase);
    r.checked = f.integer("checked");
    r.skippedUnclear = f.integer("skippedUnclear");
    r.rulesOnly = f.optional("rulesOnly", asFlag).value_or(false);
    r.title = f.optional("title", asText);
    r.about = f.optional("about", asText);
    if (f.ok()) {
        QString inner;
        r.notes = f.optional("notes", [&](const json& list) -> std::optional<QList<Note>> {
            if (!list.is_array()) return std::nullopt;
            QList<Note> out;
            int index = 0;
            for (const json& item : list) {
                auto note = readNote(item, "notes[" + QString::number(index++) + ']', &inner);
                if (!note) return std::nullopt;
                out.append(std::move(*note));
            }
            return out;
        });
        r.transcript = f.optional("transcript", [&](const json& t) { return MeetingTranscript::fromJson(t, &inner); });
        if (!f.ok() && error && !inner.isEmpty()) *error = inner;
    }
    if (!f.ok()) return std::nullopt;
    return r;
}

std::optional<MeetingReport> MeetingReport::decode(const QByteArray& bytes, QString* error) {
    const auto value = parse(bytes);
    if (!value) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return fromJson(*value, error);
}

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
    if (!value) return;
    writeAtomically(QDir(folder).filePath(fileName), QByteArray::fromStdString(value->dump(2, ' ', false, json::error_handler_t::replace)));
}

}  // namespace quillmore

// Entries change on the main thread only; the file is written on a single worker from snapshots,
// so writes land in the order of the saves and the last one holds the latest list.
#include "network/NetworkLog.h"

#include "base/Log.h"
#include "preferences/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QThread>

#include <algorithm>

namespace quillmore {
namespace {

// Keeps the request entries in a list and mirrors it to a JSON file. begin() and finish() hand
// their work to the log's thread, where append() and complete() change the list, trim it or fold
// repeats, tell the listeners and pass a snapshot of the whole list to the worker. The constructor
// reads the file back, all or nothing, and closes entries that a previous run left pending. The
// readers walk the list without a lock, which is why it must change on that one thread.
QString dateText(const QDateTime& date) { return date.toUTC().toString(Qt::ISODate); }

// Internet date-times in UTC with whole seconds and the trailing Z, as the file writes them.
std::optional<QDateTime> readDate(const QJsonValue& value) {
    if (!value.isString()) return std::nullopt;
    const QString text = value.toString();
    // Without this check a text with no zone would be read as local time and shift by the zone's
    // offset.
    if (!text.endsWith('Z')) return std::nullopt;
    QDateTime date = QDateTime::fromString(text, Qt::ISODate);
    if (!date.isValid()) return std::nullopt;
    return date.toUTC();
}

std::optional<qint64> readInteger(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // Refuses fractions: 1.5 becomes 1 and no longer matches, while 200 comes through unchanged.
    if (number != double(qint64(number))) return std::nullopt;
    return qint64(number);
}

// An optional key: absent stays absent; present, it must read.
template <class T, class Read>
bool readOptional(const QJsonObject& object, const char* key, std::optional<T>& out, Read read) {
    // A JSON null counts as present, so it fails the read instead of passing for an absent key.
    if (!object.contains(key)) return true;
    out = read(object.value(key));
    return out.has_value();
}

// One bad or missing required value refuses the whole entry. A missing key needs no check of its
// own: it reads as an undefined value, which is neither a string nor a number.
std::optional<NetworkLog::Entry> readEntry(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    NetworkLog::Entry entry;
    const auto text = [](const QJsonValue& v) -> std::optional<QString> {
        if (!v.isString()) return std::nullopt;
        return v.toString();
    };
    const auto id = text(object.value("id"));
    const auto date = readDate(object.value("date"));
    const auto purpose = text(object.value("purpose"));
    const auto method = text(object.value("method"));
    const auto url = text(object.value("url"));
    const auto bytesSent = readInteger(object.value("bytesSent"));
    if (!id || !date || !purpose || !method || !url || !bytesSent || !object.value("sent").isArray())
        return std::nullopt;
    entry.id = QUuid::fromString(*id);
    // Malformed id text parses to the null id; complete() finds entries by id, so each needs a
    // real one.
    if (entry.id.isNull()) return std::nullopt;
    entry.date = *date;
    entry.purpose = *purpose;
    entry.method = *method;
    entry.url = *url;
    entry.bytesSent = *bytesSent;
    for (const QJsonValue& item : object.value("sent").toArray()) {
        const QJsonObject field = item.toObject();
        const auto name = text(field.value("name"));
        const auto sentValue = text(field.value("value"));
        const auto why = text(field.value("why"));
        if (!item.isObject() || !name || !sentValue || !why) return std::nullopt;
        entry.sent.append({*name, *sentValue, *why});
    }
    if (!readOptional(object, "note", entry.note, text) || !readOptional(object, "status", entry.status, readInteger) ||
        !readOptional(object, "bytesReceived", entry.bytesReceived, readInteger) ||
        !readOptional(object, "error", entry.error, text) || !readOptional(object, "finished", entry.finished, readDate) ||
        !readOptional(object, "repeats", entry.repeats, readInteger) ||
        !readOptional(object, "lastDate", entry.lastDate, readDate))
        return std::nullopt;
    return entry;
}

// Must stay in step with readEntry(): an absent optional is written as no key at all, never as
// null, which the reader would refuse. Dates lose their milliseconds here, so an entry read back
// can differ slightly from the one in memory.
QJsonObject entryObject(const NetworkLog::Entry& entry) {
    QJsonObject object{{"id", entry.id.toString(QUuid::WithoutBraces).toUpper()},
                       {"date", dateText(entry.date)},
                       {"purpose", entry.purpose},
                       {"method", entry.method},
                       {"url", entry.url},
                       {"bytesSent", entry.bytesSent}};
    QJsonArray sent;
    for (const auto& field : entry.sent) sent.append(QJsonObject{{"name", field.name}, {"value", field.value}, {"why", field.why}});
    object.insert("sent", sent);
    if (entry.note) object.insert("note", *entry.note);
    if (entry.status) object.insert("status", *entry.status);
    if (entry.bytesReceived) object.insert("bytesReceived", *entry.bytesReceived);
    if (entry.error) object.insert("error", *entry.error);
    if (entry.finished) object.insert("finished", dateText(*entry.finished));
    if (entry.repeats) object.insert("repeats", *entry.repeats);
    if (entry.lastDate) object.insert("lastDate", dateText(*entry.lastDate));
    return object;
}

// The same request again: what a reader of the log would call a repeat.
bool sameRequest(const NetworkLog::Entry& a, const NetworkLog::Entry& b) {
    // Times, sizes and the note are left out: two requests alike in the rest still match when one
    // received 1200 bytes and the other 1300.
    return a.purpose == b.purpose && a.method == b.method && a.url == b.url && a.sent == b.sent &&
           a.status == b.status && a.error == b.error;
}

// Runs `work` on the log's thread: at once there, else queued behind what is already queued.
template <class Work>
void onMainThread(QObject* log, Work work) {
    // On the log's own thread the change is made before the call returns, ahead of work that other
    // threads have queued.
    if (QThread::currentThread() == log->thread())
        work();
    else
        QMetaObject::invokeMethod(log, std::move(work), Qt::QueuedConnection);
}

}  // namespace

// A finished request without a status counts as a success unless it has an error. A status of 304
// passes, 404 does not.
bool NetworkLog::Entry::succeeded() const {
    return !error && finished && (!status || (*status >= 200 && *status <= 399));
}

NetworkLog::NetworkLog(std::optional<QString> file, QObject* parent) : QObject(parent), file_(std::move(file)) {
    io_.setMaxThreadCount(1);
    io_.setObjectName("quillmore.network-log");
    if (!file_) return;
    QFile stored(*file_);
    // A file that cannot be opened, as on a first run, leaves the list empty.
    if (!stored.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = stored.readAll();
    stored.close();
    auto decoded = decode(bytes);
    if (!decoded) {
        // Kept for the user, so that the next save does not overwrite it unread.
        QString aside = *file_ + ".unreadable";
        // QFile::rename does not replace an existing file, so a free name is looked for:
        // ".unreadable", then ".unreadable-2", ".unreadable-3" and so on.
        for (int n = 2; QFileInfo::exists(aside); ++n) aside = *file_ + ".unreadable-" + QString::number(n);
        if (QFile::rename(*file_, aside)) Log::info("network log: could not read it; kept it as " + aside);
        return;
    }
    // Nobody is left to finish these requests. They get the start time as their end, since the
    // real one is unknown, and stop being pending, so later repeats can fold into them.
    for (Entry& entry : *decoded) {
        if (!entry.pending()) continue;
        entry.error = QString(kUnanswered);
        entry.finished = entry.date;
    }
    entries_ = std::move(*decoded);
}

NetworkLog::~NetworkLog() { io_.waitForDone(); }

// Made at first use and never deleted, so the destructor does not run for it; at quit,
// waitForSaves() is what lets the last write finish.
NetworkLog& NetworkLog::shared() {
    static NetworkLog* log = new NetworkLog(Settings::supportDir() + "/network-log.json");
    return *log;
}

// The id and the date are taken on the caller's thread, so the date is that of the call even if
// the append waits in the queue. From another thread the id can be returned before entries() holds
// the entry.
QUuid NetworkLog::begin(const QString& purpose, const QString& method, const QUrl& address, const QList<Field>& sent,
                        qint64 bytesSent, const std::optional<QString>& note) {
    Entry entry;
    entry.id = QUuid::createUuid();
    entry.date = QDateTime::currentDateTimeUtc();
    entry.purpose = purpose;
    entry.method = method;
    entry.url = address.toString(QUrl::FullyEncoded);
    entry.sent = sent;
    entry.bytesSent = bytesSent;
    entry.note = note;
    const QUuid id = entry.id;
    onMainThread(this, [this, entry = std::move(entry)]() mutable { append(std::move(entry)); });
    return id;
}

void NetworkLog::finish(const std::optional<QUuid>& entry, std::optional<int> status,
                        std::optional<qint64> bytesReceived, const std::optional<QString>& error) {
    if (!entry) return;
    // Everything is captured by value, because the caller's references may be gone when queued
    // work runs.
    onMainThread(this, [this, id = *entry, status, bytesReceived, error] {
        complete(id, status, bytesReceived, error, false);
    });
}

void NetworkLog::append(Entry entry) {
    emit willChange();
    entries_.append(std::move(entry));
    // The oldest go first, and a longer list loaded from the file is cut in one step: 503 entries
    // lose the first 3. A trimmed entry that was still pending can no longer be finished.
    if (entries_.size() > kKept) entries_.remove(0, entries_.size() - kKept);
    emit changed();
    save();
}

// Records the answer in the entry with this id. An id not found gets one more try through the
// queue; with again set, a second miss changes nothing and emits nothing.
void NetworkLog::complete(const QUuid& id, std::optional<int> status, std::optional<qint64> bytesReceived,
                          const std::optional<QString>& error, bool again) {
    if (!again && std::none_of(entries_.cbegin(), entries_.cend(), [&](const Entry& e) { return e.id == id; })) {
        // A finish on the main thread can overtake its begin, still queued from another thread:
        // it waits once more, behind every append queued so far.
        QMetaObject::invokeMethod(
            this, [this, id, status, bytesReceived, error] { complete(id, status, bytesReceived, error, true); },
            Qt::QueuedConnection);
        return;
    }
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        if (entries_[i].id != id) continue;
        // The first answer stands; a second finish for the same entry is ignored.
        if (!entries_[i].pending()) return;
        emit willChange();
        // Taken only after willChange(): a listener may have copied the list, and this access
        // separates the two, so the copy keeps the old values.
        Entry& entry = entries_[i];
        if (status) entry.status = *status;
        entry.bytesReceived = bytesReceived;
        entry.error = error;
        entry.finished = QDateTime::currentDateTimeUtc();
        // This can remove the entry just filled in, so neither the reference nor the index may be
        // used afterwards.
        mergeRepeat(i);
        emit changed();
        save();
        return;
    }
}

// Requests that overlap can stay apart. When the newer one finishes first, the older is still
// pending; when the older then finishes, it is not the newest entry.
void NetworkLog::mergeRepeat(qsizetype index) {
    // Only the newest entry folds, and only into a finished one before it.
    if (index == 0 || index != entries_.size() - 1) return;
    Entry& previous = entries_[index - 1];
    const Entry& latest = entries_[index];
    if (previous.pending() || !sameRequest(previous, latest)) return;
    // An absent count stands for one, so the first fold gives 2 and the next 3. The earlier entry
    // keeps its id and start date.
    previous.repeats = previous.repeats.value_or(1) + 1;
    previous.lastDate = latest.date;
    previous.finished = latest.finished;
    previous.bytesReceived = latest.bytesReceived;
    // The id that begin() returned for the latest request matches nothing from here on.
    entries_.removeLast();
}

void NetworkLog::save() {
    if (!file_) return;
    // The list is copied by implicit sharing, so this is cheap, and a later change on the log's
    // thread does not reach the snapshot.
    io_.start([entries = entries_, path = *file_] {
        // QSaveFile writes to a temporary file and replaces the old one only at commit(), so a
        // write that fails midway leaves the previous file whole.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) return;
        // Narrowed to the owner while the file is still empty, before the addresses and sent
        // values go in.
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        out.write(encode(entries));
        out.commit();
    });
}

QString NetworkLog::text() const {
    QStringList blocks;
    const auto local = [](const QDateTime& date) { return date.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"); };
    for (auto entry = entries_.crbegin(); entry != entries_.crend(); ++entry) {
        QStringList lines{local(entry->date) + "  " + entry->purpose, "  " + entry->method + " " + entry->url};
        if (entry->repeats && entry->lastDate)
            lines << "  repeated " + QString::number(*entry->repeats) + " times until " + local(*entry->lastDate);
        for (const Field& field : entry->sent) lines << "  sent " + field.name + " = " + field.value;
        if (entry->sent.isEmpty()) lines << "  sent nothing besides the address";
        // The order decides: an error's text hides the status, and a status hides "in progress".
        // "done" is left for a finished entry with neither.
        QString answer = entry->error                 ? *entry->error
                         : entry->status              ? "HTTP " + QString::number(*entry->status)
                         : entry->pending()           ? QString("in progress")
                                                      : QString("done");
        if (entry->bytesReceived) answer += ", " + QString::number(*entry->bytesReceived) + " bytes";
        lines << "  answer: " + answer;
        blocks << lines.join('\n');
    }
    return blocks.join("\n\n");
}

QList<QPair<QString, qint64>> NetworkLog::hosts() const {
    QHash<QString, qint64> counts;
    // A folded entry counts once per request: with repeats at 3 it adds 3 to its host.
    for (const Entry& entry : entries_) counts[hostOf(entry.url)] += entry.repeats.value_or(1);
    QList<QPair<QString, qint64>> out;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) out.append({count.key(), count.value()});
    // QHash has no fixed order, so ties are broken by name to give the same list each time.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return out;
}

// Can exceed the number of entries kept, because repeats are added in.
qint64 NetworkLog::requestCount() const {
    qint64 count = 0;
    for (const Entry& entry : entries_) count += entry.repeats.value_or(1);
    return count;
}

QString NetworkLog::hostOf(const QString& url) {
    // Strict parsing refuses malformed text that the tolerant default would try to repair.
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && !address.host().isEmpty() ? address.host() : url;
}

// Covers saves already given to the worker; a begin() or finish() still queued from another thread
// has not reached save() yet.
void NetworkLog::waitForSaves() { io_.waitForDone(); }

// Runs on the worker during a save, so it must use its argument alone and touch no member of the
// log.
QByteArray NetworkLog::encode(const QList<Entry>& entries) {
    QJsonArray array;
    for (const Entry& entry : entries) array.append(entryObject(entry));
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

std::optional<QList<NetworkLog::Entry>> NetworkLog::decode(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Empty text is not valid JSON and gives none, while "[]" gives an empty list.
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    QList<Entry> entries;
    for (const QJsonValue& value : document.array()) {
        auto entry = readEntry(value);
        // Skipping just the bad entry would lose it at the next save; refusing the list makes the
        // constructor set the file aside.
        if (!entry) return std::nullopt;
        entries.append(std::move(*entry));
    }
    return entries;
}

}  // namespace quillmore

// The file's three keys, each of its exact type. A learning writes a private temporary file,
// flushes it to the disk and renames it over the old one, so a reader sees the old voiceprint or
// the new one, never a part.
#include "meetings/MyVoice.h"

#include "base/IsoDate.h"
#include "base/Json.h"
#include "base/Log.h"
#include "meetings/MeetingStore.h"
#include "subtitles/SpeakerTracker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillmore::MyVoice {

QString defaultFile() { return QDir(MeetingStore::speechFolder()).filePath("my-voice.json"); }

// A missing file, broken JSON, a wrong type or an unreadable date all give the same empty result;
// a partly filled print is never returned. learn() then starts afresh.
std::optional<Print> read(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject object = doc.object();
    const QJsonValue centroid = object.value("centroid");
    const auto meetings = jsonInteger(object.value("meetings"));
    const QJsonValue updated = object.value("updated");
    if (!centroid.isArray() || !meetings || !updated.isString()) return std::nullopt;
    Print print;
    for (const QJsonValue& value : centroid.toArray()) {
        if (!value.isDouble()) return std::nullopt;
        print.centroid.append(float(value.toDouble()));
    }
    print.meetings = *meetings;
    const auto date = parseIsoDateTime(updated.toString());
    if (!date) return std::nullopt;
    print.updated = *date;
    return print;
}

// The closest voice is returned however far away it is; judging the distance is left to the
// caller. On a tie the lowest id stays, because the map runs in id order and the comparison is
// strict.
std::optional<Nearest> nearest(const std::map<qint64, std::vector<float>>& voices, const std::optional<Print>& print) {
    if (!print) return std::nullopt;
    const std::vector<float> centroid(print->centroid.begin(), print->centroid.end());
    std::optional<Nearest> best;
    for (const auto& [id, embedding] : voices) {
        const float distance = SpeakerTracker::distance(centroid, embedding);
        if (!best || distance < best->distance) best = Nearest{id, distance};
    }
    return best;
}

namespace {

// Must be called straight after the failing call, before another one overwrites errno.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The folder made private to the user, then `bytes` written whole to `file`; the reason when not.
std::optional<QString> writePrivately(const QString& file, const QByteArray& bytes) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder)) return "cannot make " + folder;
    // mkpath() also succeeds on a folder that already exists, perhaps with wider permissions, so
    // the mode is set each time.
    if (::chmod(QFile::encodeName(folder).constData(), 0700) != 0) return systemError();
    const QByteArray temporary = QFile::encodeName(file + ".new");
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return systemError();
    // The mode given to open() counts only when the file is created; a leftover ".new" file would
    // keep its old one.
    bool written = ::fchmod(fd, 0600) == 0;
    // write() may take only a part: if 60 of 100 bytes go out, the next round writes 40 from
    // offset 60. An interrupted call is repeated, and a result of zero counts as failure.
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        done += n;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    written = written && ::fsync(fd) == 0;
    // Taken now, because close() may change errno.
    const QString reason = written ? QString() : systemError();
    ::close(fd);
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces the old file in one step.
    if (written && ::rename(temporary.constData(), QFile::encodeName(file).constData()) == 0) return std::nullopt;
    const QString failure = reason.isEmpty() ? systemError() : reason;
    ::unlink(temporary.constData());
    return failure;
}

}  // namespace

void learn(const std::vector<float>& embedding, const QString& file) {
    if (embedding.empty()) return;
    static std::mutex learning;
    // Reading, averaging and writing form one step. Two learnings at once in this process would
    // otherwise start from the same count, lose one of the two, and share the temporary file.
    const std::lock_guard lock(learning);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Without a readable print the count starts at 0, which leads to the plain copy below.
    Print print = read(file).value_or(Print{QList<float>(embedding.begin(), embedding.end()), 0, now});
    const qint64 n = print.meetings;
    if (n > 0 && std::size_t(print.centroid.size()) == embedding.size()) {
        // A running mean whose old weight stops at 9, so the newest meeting keeps at least a
        // tenth. With 3 meetings, an old 0.2 and a new 0.6 give (0.2 * 3 + 0.6) / 4 = 0.3.
        const float w = float(std::min<qint64>(n, 9));
        for (qsizetype i = 0; i < print.centroid.size(); ++i) print.centroid[i] = (print.centroid[i] * w + embedding[std::size_t(i)]) / (w + 1);
    } else {
        // Vectors of different lengths can't be averaged, so the new one replaces the old, while
        // the meeting count carries on.
        print.centroid = QList<float>(embedding.begin(), embedding.end());
    }
    print.meetings = n + 1;
    print.updated = now;
    QJsonArray centroid;
    for (const float x : print.centroid) centroid.append(double(x));
    const QJsonObject object{{"centroid", centroid}, {"meetings", print.meetings}, {"updated", isoDateTime(print.updated)}};
    if (const auto failure = writePrivately(file, QJsonDocument(object).toJson(QJsonDocument::Compact))) {
        Log::info("meeting: couldn't save your voice: " + *failure);
        return;
    }
    Log::info(QString("meeting: learned your voice (%1 meeting%2)").arg(print.meetings).arg(print.meetings == 1 ? "" : "s"));
}

// A file that is already absent counts as forgotten; false means it exists and couldn't be
// removed.
bool forget(const QString& file) {
    QFile voiceprint(file);
    if (voiceprint.exists() && !voiceprint.remove()) {
        Log::info("meeting: couldn't forget your voice: " + voiceprint.errorString());
        return false;
    }
    Log::info("meeting: forgot your voice");
    return true;
}

}  // namespace quillmore::MyVoice

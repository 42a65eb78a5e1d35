// The body goes to the partial file through a writer thread (a full page cache holds writers
// back) and a file descriptor of our own, so that a full disk is reported in the system's words.
#include "settings/ResumableDownload.h"

#include "settings/PartialFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillmore {
namespace {

constexpr qint64 kChunk = 1 << 20;
// Qt holds at most this much of the answer in memory before it stops reading the socket.
constexpr qint64 kReadBuffer = 4 << 20;

// The first byte of a 206 answer's "Content-Range: bytes FIRST-LAST/TOTAL"; none when unreadable.
std::optional<qint64> rangeStart(const QByteArray& header) {
    static const QRegularExpression form(R"(^\s*bytes\s+(\d+)-\d+/(\d+|\*)\s*$)");
    const auto match = form.match(QString::fromLatin1(header));
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 first = match.captured(1).toLongLong(&ok);
    return ok ? std::optional(first) : std::nullopt;
}

}  // namespace

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

ResumableDownload::ResumableDownload(QNetworkAccessManager& session, QUrl address, QString partialFile,
                                     qint64 expected, std::optional<ResumeRecord> resume, int timeoutMs,
                                     QObject* parent)
    : QObject(parent),
      session_(session),
      address_(std::move(address)),
      partialFile_(std::move(partialFile)),
      expected_(std::max<qint64>(0, expected)),
      resume_(std::move(resume)),
      timeoutMs_(timeoutMs) {}

ResumableDownload::~ResumableDownload() { stop(); }

void ResumableDownload::start() {
    // A record that no longer matches the partial file cannot be resumed from.
    if (resume_ && QFileInfo(partialFile_).size() != resume_->bytes) resume_.reset();
    QNetworkRequest request(address_);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(timeoutMs_);
    // Ranges count the file's own bytes, never those of a compressed form.
    request.setRawHeader("Accept-Encoding", "identity");
    if (resume_) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(resume_->bytes) + "-");
        request.setRawHeader("If-Range", resume_->validator);
    }
    reply_ = session_.get(request);
    reply_->setReadBufferSize(kReadBuffer);
    connect(reply_, &QNetworkReply::readyRead, this, &ResumableDownload::readBody);
    connect(reply_, &QNetworkReply::finished, this, &ResumableDownload::ended);
}

// The answer's status is known: opens the partial file at the place the body starts.
void ResumableDownload::answered() {
    statusSeen_ = true;
    status_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status_ != 200 && status_ != 206) {
        // The answer's body is not wanted; the reply ends by itself (aborting an error answer
        // makes Qt report its error twice).
        const int status = status_;
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        reply->disconnect(this);
        if (reply->isFinished())
            reply->deleteLater();
        else
            connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        if (onFinished) onFinished(status);
        return;
    }
    rangesAllowed_ = status_ == 206 || reply_->rawHeader("Accept-Ranges").trimmed().toLower() == "bytes";
    validator_ = reply_->rawHeader("ETag");
    if (validator_.isEmpty()) validator_ = reply_->rawHeader("Last-Modified");
    if (validator_.isEmpty() && status_ == 206 && resume_) validator_ = resume_->validator;
    qint64 offset = 0;
    if (status_ == 206) {
        const auto first = rangeStart(reply_->rawHeader("Content-Range"));
        if (first != (resume_ ? resume_->bytes : 0)) {
            fail({"The server sent another part of the file than was asked for", false, false, std::nullopt});
            return;
        }
        offset = *first;
    }
    // From byte 0 the file is made anew rather than cut to nothing: ext4 flushes a file cut to
    // zero length when it is closed, which would hold up the main thread at the end.
    if (offset == 0) ::unlink(QFile::encodeName(partialFile_).constData());
    const int fd = ::open(QFile::encodeName(partialFile_).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || (offset > 0 && ::ftruncate(fd, offset) != 0) || ::lseek(fd, offset, SEEK_SET) != offset) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        fail({systemText(error), false, true, std::nullopt});
        return;
    }
    writer_ = std::make_unique<PartialFileWriter>(fd, offset, this, [this] { readBody(); });
    written_ = offset;
}

void ResumableDownload::readBody() {
    if (!reply_) return;
    if (!statusSeen_) {
        answered();
        if (!reply_) return;
    }
    if (const auto error = writer_->error()) {
        fail({systemText(*error), false, true, std::nullopt});
        return;
    }
    // Once the writer's queue is full the rest waits in the reply, and Qt stops reading the
    // socket; the writer wakes this again when it has room.
    while (reply_->bytesAvailable() > 0 && writer_->acceptsMore()) {
        QByteArray chunk = reply_->read(std::min(reply_->bytesAvailable(), kChunk));
        receivedHere_ += chunk.size();
        // One byte past the expected size is enough to know the size is wrong.
        const qint64 room = expected_ + 1 - written_;
        if (chunk.size() > room) chunk.truncate(room);
        written_ += chunk.size();
        writer_->add(std::move(chunk));
        if (written_ > expected_) {
            stop();
            if (onProgress) onProgress(written_);
            complete();
            return;
        }
    }
    if (onProgress) onProgress(written_);
    if (reply_ && replyEnded_ && reply_->bytesAvailable() == 0) conclude();
}

namespace {

// Network, proxy and protocol errors are the connection's, whatever status came before them;
// content and server errors come with the status that says what they are.
bool isTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError &&
           (error < QNetworkReply::ContentAccessDenied ||
            (error >= QNetworkReply::ProtocolUnknownError && error < QNetworkReply::InternalServerError));
}

}  // namespace

void ResumableDownload::ended() {
    if (!reply_) return;
    replyEnded_ = true;
    endError_ = reply_->error();
    endErrorText_ = reply_->errorString();
    if (isTransportError(endError_) && !statusSeen_) {
        // Nothing arrived: what this attempt started from still holds.
        fail({endErrorText_, false, false, resume_});
        return;
    }
    readBody();
}

void ResumableDownload::conclude() {
    stop();
    if (!isTransportError(endError_)) {
        complete();
        return;
    }
    const bool offline = endError_ == QNetworkReply::HostNotFoundError ||
                         endError_ == QNetworkReply::TemporaryNetworkFailureError ||
                         endError_ == QNetworkReply::NetworkSessionFailedError;
    writer_->whenWritten([this, offline] { fail({endErrorText_, offline, false, record()}); });
}

void ResumableDownload::complete() {
    writer_->whenWritten([this] {
        if (const auto error = writer_->error()) {
            fail({systemText(*error), false, true, std::nullopt});
            return;
        }
        writer_.reset();
        if (onFinished) onFinished(status_);
    });
}

std::optional<ResumeRecord> ResumableDownload::record() const {
    // Before an answer the attempt has changed nothing: what it started from still holds.
    if (!statusSeen_) return resume_;
    const qint64 kept = writer_ ? writer_->written() : written_;
    if (kept <= 0 || (writer_ && writer_->error()) || !rangesAllowed_ || validator_.isEmpty()) return std::nullopt;
    return ResumeRecord{kept, validator_};
}

void ResumableDownload::cancelProducingResumeData(std::function<void(std::optional<ResumeRecord>)> answer) {
    stop();
    const auto reply = [this, answer = std::move(answer)] {
        const auto kept = record();
        writer_.reset();
        if (!kept) QFile::remove(partialFile_);
        answer(kept);
    };
    // What is queued is written first, so that the record counts bytes in the file.
    if (writer_)
        writer_->whenWritten(reply);
    else
        QMetaObject::invokeMethod(this, reply, Qt::QueuedConnection);
}

void ResumableDownload::cancel() {
    stop();
    writer_.reset();
    QFile::remove(partialFile_);
}

void ResumableDownload::fail(Failure failure) {
    stop();
    writer_.reset();
    if (!failure.resume) QFile::remove(partialFile_);
    if (onFailed) onFailed(failure);
}

void ResumableDownload::stop() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

}  // namespace quillmore

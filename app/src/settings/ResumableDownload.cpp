// The body is written as it arrives, through a file descriptor of our own so that a full disk is
// reported with the system's own words at the write that failed.
#include "settings/ResumableDownload.h"

#include <QCoreApplication>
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

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The first byte of a 206 answer's "Content-Range: bytes FIRST-LAST/TOTAL"; none when unreadable.
std::optional<qint64> rangeStart(const QByteArray& header) {
    static const QRegularExpression form(R"(^\s*bytes\s+(\d+)-\d+/(\d+|\*)\s*$)");
    const auto match = form.match(QString::fromLatin1(header));
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 first = match.captured(1).toLongLong(&ok);
    return ok ? std::optional(first) : std::nullopt;
}

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

}  // namespace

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

ResumableDownload::~ResumableDownload() {
    stop();
    closeFile();
}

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
    fd_ = ::open(QFile::encodeName(partialFile_).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0 || ::ftruncate(fd_, offset) != 0 || ::lseek(fd_, offset, SEEK_SET) != offset) {
        fail({systemText(errno), false, true, std::nullopt});
        return;
    }
    written_ = offset;
}

void ResumableDownload::readBody() {
    if (!reply_) return;
    if (!statusSeen_) {
        answered();
        if (!reply_) return;
    }
    while (reply_ && reply_->bytesAvailable() > 0) {
        QByteArray chunk = reply_->read(std::min(reply_->bytesAvailable(), kChunk));
        receivedHere_ += chunk.size();
        // One byte past the expected size is enough to know the size is wrong.
        const qint64 room = expected_ + 1 - written_;
        if (chunk.size() > room) chunk.truncate(room);
        if (!writeAll(fd_, chunk.constData(), chunk.size())) {
            fail({systemText(errno), false, true, std::nullopt});
            return;
        }
        written_ += chunk.size();
        if (written_ > expected_) {
            stop();
            closeFile();
            if (onProgress) onProgress(written_);
            if (onFinished) onFinished(status_);
            return;
        }
    }
    if (onProgress) onProgress(written_);
}

void ResumableDownload::ended() {
    if (!reply_) return;
    const QNetworkReply::NetworkError error = reply_->error();
    // Network, proxy and protocol errors are the connection's, whatever status came before them;
    // content and server errors come with the status that says what they are.
    const bool transport = error != QNetworkReply::NoError &&
                           (error < QNetworkReply::ContentAccessDenied ||
                            (error >= QNetworkReply::ProtocolUnknownError && error < QNetworkReply::InternalServerError));
    if (!transport) {
        readBody();
        if (!reply_) return;
        if (!statusSeen_) {
            answered();
            if (!reply_) return;
        }
        stop();
        closeFile();
        if (onFinished) onFinished(status_);
        return;
    }
    readBody();
    if (!reply_) return;
    const bool offline = error == QNetworkReply::HostNotFoundError ||
                         error == QNetworkReply::TemporaryNetworkFailureError ||
                         error == QNetworkReply::NetworkSessionFailedError;
    fail({reply_->errorString(), offline, false, record()});
}

std::optional<ResumeRecord> ResumableDownload::record() const {
    // Before an answer the attempt has changed nothing: what it started from still holds.
    if (!statusSeen_) return resume_;
    if (written_ <= 0 || !rangesAllowed_ || validator_.isEmpty()) return std::nullopt;
    return ResumeRecord{written_, validator_};
}

void ResumableDownload::cancelProducingResumeData(std::function<void(std::optional<ResumeRecord>)> answer) {
    const auto kept = record();
    stop();
    closeFile();
    if (!kept) QFile::remove(partialFile_);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [answer = std::move(answer), kept] { answer(kept); }, Qt::QueuedConnection);
}

void ResumableDownload::cancel() {
    stop();
    closeFile();
    QFile::remove(partialFile_);
}

void ResumableDownload::fail(Failure failure) {
    stop();
    closeFile();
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

void ResumableDownload::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace quillmore

// One attempt at downloading a file over HTTP into a partial file, resumable: an interrupted
// attempt leaves a record (bytes kept, the answer's ETag or Last-Modified) from which the next
// attempt asks for the rest with Range and If-Range; a 206 from there appends, a 200 starts over.
// Callbacks run on the main thread and never after the object is gone.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QNetworkReply>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace quillmore {

class PartialFileWriter;

// Where an interrupted download can go on: kept only when bytes arrived and the server allows ranges.
struct ResumeRecord {
    qint64 bytes = 0;
    QByteArray validator;  // the ETag, else the Last-Modified date
    bool operator==(const ResumeRecord&) const = default;
};

class ResumableDownload : public QObject {
    Q_OBJECT

public:
    struct Failure {
        QString description;  // the system's text
        bool offline = false;  // the host was not found or the network is unreachable
        bool notSaved = false;  // the partial file could not be written
        std::optional<ResumeRecord> resume;
    };

    // `expected` is the file's size: a longer body is cut at expected + 1 bytes, which is enough
    // to tell that the size is wrong. Without a usable record the download starts at byte 0.
    ResumableDownload(QNetworkAccessManager& session, QUrl address, QString partialFile, qint64 expected,
                      std::optional<ResumeRecord> resume, int timeoutMs, QObject* parent = nullptr);
    ~ResumableDownload() override;

    void start();
    // Stops and answers, on the main queue, with a record to resume from; none when the server
    // does not allow ranges or nothing arrived, and then the partial file is removed.
    void cancelProducingResumeData(std::function<void(std::optional<ResumeRecord>)> answer);
    // Stops for good and removes the partial file.
    void cancel();

    // Bytes received over the network in this attempt.
    qint64 countOfBytesReceived() const { return receivedHere_; }

    // The bytes now in the partial file, after each write.
    std::function<void(qint64 written)> onProgress;
    // The answer ended: with 200 or 206 the partial file holds the body; any other status stops
    // before the body.
    std::function<void(int status)> onFinished;
    std::function<void(const Failure&)> onFailed;

private:
    void answered();
    void readBody();
    void ended();
    // The answer has ended and all of its body is with the writer.
    void conclude();
    // Reports the answer finished once the writer has written everything.
    void complete();
    void stop();
    void fail(Failure failure);
    std::optional<ResumeRecord> record() const;

    QNetworkAccessManager& session_;
    QUrl address_;
    QString partialFile_;
    qint64 expected_;
    std::optional<ResumeRecord> resume_;
    int timeoutMs_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<PartialFileWriter> writer_;
    int status_ = 0;
    bool statusSeen_ = false;
    // The answer ended (with this error) while some of its body still waited to be read.
    bool replyEnded_ = false;
    QNetworkReply::NetworkError endError_ = QNetworkReply::NoError;
    QString endErrorText_;
    qint64 written_ = 0;  // bytes handed to the writer, from the start of the file
    qint64 receivedHere_ = 0;
    bool rangesAllowed_ = false;
    QByteArray validator_;
};

// The system's words for an errno value, as a download's failure reports it.
QString systemText(int error);

}  // namespace quillmore

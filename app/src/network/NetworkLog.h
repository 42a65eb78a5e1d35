// The app's record of every network request it makes: purpose, method, address, what was sent and
// why, sizes and the answer, kept in network-log.json in the data folder (the last 500 requests,
// private to the user). Callers begin an entry just before a request and finish it once when the
// request ends; both may be called from any thread and take effect on the main thread, in order.
// Readers get a plain-text export, the requests per host and the number of requests.
#pragma once

#include "base/RequestLog.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QThreadPool>

#include <optional>

namespace quillmore {

class NetworkLog final : public QObject, public RequestLog {
    Q_OBJECT

public:
    using Field = RequestField;

    struct Entry {
        QUuid id;
        QDateTime date;
        QString purpose;
        QString method;
        QString url;
        QList<Field> sent;
        qint64 bytesSent = 0;
        std::optional<QString> note;
        std::optional<qint64> status;
        std::optional<qint64> bytesReceived;
        std::optional<QString> error;
        std::optional<QDateTime> finished;
        // How many identical requests this entry stands for (absent: one), and the start of the
        // latest one folded into it.
        std::optional<qint64> repeats;
        std::optional<QDateTime> lastDate;

        bool pending() const { return !finished.has_value(); }
        bool succeeded() const;
        bool operator==(const Entry&) const = default;
    };

    static constexpr int kKept = 500;
    static constexpr const char* kUnanswered = "No answer recorded (Quillmore quit first)";

    // A log kept in `file` (loaded at once), or in memory only without one.
    explicit NetworkLog(std::optional<QString> file, QObject* parent = nullptr);
    ~NetworkLog() override;

    // The app's log: network-log.json in the data folder.
    static NetworkLog& shared();

    // Oldest first. Main thread only.
    const QList<Entry>& entries() const { return entries_; }
    // Where the log is kept; none for a log in memory only.
    const std::optional<QString>& file() const { return file_; }

    // The whole log as plain text, newest first: one block of lines per entry, dates in the
    // local time zone.
    QString text() const;
    // Requests per host (an address without one under its whole text), most first, then by host.
    QList<QPair<QString, qint64>> hosts() const;
    // The requests the log stands for, repeats included.
    qint64 requestCount() const;

    QUuid begin(const QString& purpose, const QString& method, const QUrl& address, const QList<Field>& sent,
                qint64 bytesSent, const std::optional<QString>& note) override;
    void finish(const std::optional<QUuid>& entry, std::optional<int> status, std::optional<qint64> bytesReceived,
                const std::optional<QString>& error) override;

    // Returns once every save queued so far has been written (tests, quit).
    void waitForSaves();

    // The file's form: the entries as a pretty-printed JSON array with sorted keys, and back;
    // none when the text is not such an array (a required key missing or of another type).
    static QByteArray encode(const QList<Entry>& entries);
    // The host of a logged address; the whole text when it has none or does not parse.
    static QString hostOf(const QString& url);
    static std::optional<QList<Entry>> decode(const QByteArray& bytes);

signals:
    // Told before every change of entries(), and after it.
    void willChange();
    void changed();

private:
    void append(Entry entry);
    void complete(const QUuid& id, std::optional<int> status, std::optional<qint64> bytesReceived,
                  const std::optional<QString>& error, bool again);
    void mergeRepeat(qsizetype index);
    void save();

    std::optional<QString> file_;
    QList<Entry> entries_;
    // Writes the file, one save after another.
    QThreadPool io_;
};

}  // namespace quillmore

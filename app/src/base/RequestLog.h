// Where the app records each network request it makes, with what it sent and why, so that the
// user can read it: the network log keeps these records.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace quillmore {

// One field a request sends, with a plain-language reason.
struct RequestField {
    QString name;
    QString value;
    QString why;
    bool operator==(const RequestField&) const = default;
};

class RequestLog {
public:
    virtual ~RequestLog() = default;
    // A pending entry for a request about to go out; its identifier finishes it later.
    virtual QUuid begin(const QString& purpose, const QString& method, const QUrl& address,
                        const QList<RequestField>& sent, qint64 bytesSent, const std::optional<QString>& note) = 0;
    // Completes the entry; an unknown or already finished identifier changes nothing.
    virtual void finish(const std::optional<QUuid>& entry, std::optional<int> status, std::optional<qint64> bytesReceived,
                        const std::optional<QString>& error) = 0;
};

}  // namespace quillmore

// A small HTTP server on 127.0.0.1 for tests of code that downloads: fixed answers per path (any
// status and body, an ETag, byte ranges with 206 and Content-Range, a speed limit, a connection
// closed after some bytes of the body, a body held at some byte until the test lets it go) and the
// requests it received, with their headers. One request per connection; bodies are sent in
// pieces as the socket drains, so large files stream.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace quillmore::testing {

class LocalHttpServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        // Sent as ETag; a Range request whose If-Range differs gets the whole body.
        QByteArray etag;
        // Accept-Ranges: bytes, and Range requests answered with 206.
        bool ranges = false;
        // The connection is closed after this many bytes of the body (none: the whole body).
        qint64 closeAfter = -1;
        // The body is sent at most this fast (0: as fast as the socket takes it).
        qint64 bytesPerSecond = 0;
        // The body stops after this many bytes until release() (none: it never stops), so a test
        // sees a transfer under way however slowly it looks.
        qint64 holdAt = -1;
    };

    struct Request {
        QString target;  // path with query
        QHash<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };

    LocalHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
        });
    }

    quint16 port() const { return server_.serverPort(); }
    QUrl url(const QString& path) const {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    void answer(const QString& path, Answer answer) { answers_.insert(path, std::move(answer)); }
    // Held bodies go on, and no body is held from now on.
    void release() {
        released_ = true;
        for (const auto& pump : held_) pump();
        held_.clear();
    }
    Answer* answerFor(const QString& path) { return answers_.contains(path) ? &answers_[path] : nullptr; }
    // Requests received, as "/path?query", and the same with their headers.
    QStringList requests;
    QList<Request> log;
    // Called with each request as it arrives.
    std::function<void(const Request&)> onRequest;

private:
    static constexpr qint64 kPiece = 256 * 1024;
    static constexpr qint64 kPending = 1 << 20;  // written but not yet sent, at most
    static constexpr int kTickMs = 20;           // the speed limit's step

    struct Sending {
        QByteArray body;
        qint64 next = 0;
        qint64 end = 0;
        qint64 bytesPerSecond = 0;
        qint64 allowance = 0;
        qint64 holdAt = -1;
        QTimer timer;
    };

    void serve(QTcpSocket* socket) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            if (buffer->contains("\r\n\r\n")) return;  // one request per connection
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            Request request{first.size() > 1 ? QString::fromUtf8(first[1]) : QString(), {}};
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            requests << request.target;
            log << request;
            if (onRequest) onRequest(request);
            respond(socket, request);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    void respond(QTcpSocket* socket, const Request& request) {
        const Answer answer = answers_.value(QUrl(request.target).path(), Answer{404, "not found"});
        const qint64 size = answer.body.size();
        int status = answer.status;
        qint64 from = 0, to = size;
        QByteArray head;
        const QByteArray range = request.header("range");
        const bool rangeHolds = request.header("if-range").isEmpty() || request.header("if-range") == answer.etag;
        if (answer.status == 200 && answer.ranges && range.startsWith("bytes=") && rangeHolds) {
            const QList<QByteArray> bounds = range.mid(6).split('-');
            from = bounds.value(0).toLongLong();
            if (!bounds.value(1).isEmpty()) to = std::min(size, bounds.value(1).toLongLong() + 1);
            if (from >= size) {
                status = 416;
                from = to = 0;
                head += "Content-Range: bytes */" + QByteArray::number(size) + "\r\n";
            } else {
                status = 206;
                head += "Content-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(to - 1) + '/' +
                        QByteArray::number(size) + "\r\n";
            }
        }
        if (answer.ranges) head += "Accept-Ranges: bytes\r\n";
        if (!answer.etag.isEmpty()) head += "ETag: " + answer.etag + "\r\n";
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                      QByteArray::number(to - from) + "\r\n" + head + "Connection: close\r\n\r\n");
        auto* sending = new Sending;
        sending->body = answer.body;
        sending->next = from;
        sending->end = answer.closeAfter >= 0 ? std::min(to, from + answer.closeAfter) : to;
        sending->bytesPerSecond = answer.bytesPerSecond;
        sending->holdAt = answer.holdAt;
        QPointer<QTcpSocket> guarded(socket);
        const auto pump = [this, guarded, sending] {
            if (!guarded) return;
            // Bounded: each turn writes at most a few pieces, and the body has an end.
            while (sending->next < sending->end && guarded->bytesToWrite() < kPending) {
                qint64 piece = std::min(kPiece, sending->end - sending->next);
                if (!released_ && sending->holdAt >= 0) {
                    piece = std::min(piece, sending->holdAt - sending->next);
                    if (piece <= 0) return;
                }
                if (sending->bytesPerSecond > 0) {
                    piece = std::min(piece, sending->allowance);
                    if (piece <= 0) return;
                    sending->allowance -= piece;
                }
                guarded->write(sending->body.constData() + sending->next, piece);
                sending->next += piece;
            }
            if (sending->next < sending->end) return;
            // Closing before the promised length is what a dropped connection looks like.
            sending->timer.stop();
            guarded->disconnectFromHost();
        };
        if (!released_ && sending->holdAt >= 0) held_.push_back(pump);
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        connect(socket, &QObject::destroyed, socket, [sending] { delete sending; });
        if (sending->bytesPerSecond > 0) {
            sending->timer.setInterval(kTickMs);
            connect(&sending->timer, &QTimer::timeout, socket, [sending, pump] {
                sending->allowance = std::max<qint64>(1, sending->bytesPerSecond * kTickMs / 1000);
                pump();
            });
            sending->timer.start();
        }
        pump();
    }

    QTcpServer server_;
    QHash<QString, Answer> answers_;
    bool released_ = false;
    std::vector<std::function<void()>> held_;
};

}  // namespace quillmore::testing

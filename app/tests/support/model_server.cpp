// The model service for the end-to-end test: serves files at given paths from 127.0.0.1, with
// ranges and ETags, at most so many bytes a second, and writes each request (its target and
// Range header) as a line to a log file. With --hold, each body stops after that many bytes
// until a line arrives on standard input, so that the test reads a download while it is under way.
//   model_server [--hold BYTES] <port file> <request log> <bytes per second, 0: unlimited> <path>=<file>...
#include "LocalHttpServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSocketNotifier>

#include <cstdio>

using quillmore::testing::LocalHttpServer;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    qint64 hold = -1;
    if (args.value(1) == "--hold") {
        hold = args.value(2).toLongLong();
        args.remove(1, 2);
    }
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: model_server [--hold BYTES] <port file> <request log> <bytes per second> <path>=<file>...\n");
        return 2;
    }
    LocalHttpServer server;
    QSocketNotifier input(0, QSocketNotifier::Read);
    input.setEnabled(hold >= 0);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        input.setEnabled(false);
        server.release();
    });
    for (const QString& pair : args.mid(4)) {
        const QString path = pair.section('=', 0, 0), file = pair.section('=', 1);
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 2;
        }
        LocalHttpServer::Answer answer{
            .body = in.readAll(), .ranges = true, .bytesPerSecond = args[3].toLongLong(), .holdAt = hold};
        answer.etag = '"' + QCryptographicHash::hash(answer.body, QCryptographicHash::Sha256).toHex().left(16) + '"';
        server.answer(path, answer);
    }
    QFile log(args[2]);
    if (!log.open(QIODevice::Append)) return 2;
    server.onRequest = [&log](const LocalHttpServer::Request& request) {
        log.write((request.target + " range=" + request.header("range") + "\n").toUtf8());
        log.flush();
    };
    QFile port(args[1] + ".new");
    if (!port.open(QIODevice::WriteOnly)) return 2;
    port.write(QByteArray::number(server.port()) + "\n");
    port.close();
    QFile::rename(args[1] + ".new", args[1]);
    return app.exec();
}

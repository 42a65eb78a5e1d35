// Writes the network log in the file given without end, one request after another, each begun,
// finished and saved before the next; prints "ready" once the first is on disk. The test that
// kills it mid-save runs it.
#include "network/NetworkLog.h"

#include <QCoreApplication>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: network_log_writer <network-log.json>\n");
        return 2;
    }
    quillmore::NetworkLog log(QString::fromLocal8Bit(argv[1]));
    for (qint64 i = 0;; ++i) {
        const QUuid id = log.begin("Checked for updates", "GET", QUrl(QString("https://updates.example/feed?n=%1").arg(i)),
                                   {{"n", QString::number(i), "To tell the requests apart"}}, 0, std::nullopt);
        log.finish(id, 200, 4096, std::nullopt);
        log.waitForSaves();
        if (i == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

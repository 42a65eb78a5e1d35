// One snapshot of the internet connections of the app and its child processes, read from the
// connection tool's comma-separated logging form: each connection with the process holding it
// and its byte counts. Loopback and unspecified addresses are not internet traffic and are left
// out. Stateless; current() blocks on the sampler.
#pragma once

#include "platform/ConnectionSampler.h"

#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace quillmore::OpenConnections {

struct Connection {
    QString process;
    QString proto;  // TCP, UDP
    QString address;
    qint64 port = 0;
    qint64 localPort = 0;

    // The five fields joined by spaces: "Quillmore TCP 203.0.113.7 443 612".
    QString id() const;
    bool operator==(const Connection&) const = default;
};

struct Sample {
    Connection connection;
    qint64 bytesIn = 0;
    qint64 bytesOut = 0;
    bool operator==(const Sample&) const = default;
};

// The connections of `text`, in its order; `names` names the processes by id. Rows that cannot
// be read are skipped; unreadable byte counts are 0.
QList<Sample> parse(const QString& text, const QHash<qint32, QString>& names);
// "203.0.113.7.443" → ("203.0.113.7", 443): the port follows the last full stop.
std::optional<std::pair<QString, qint64>> endpoint(const QString& text);
// Loopback, unspecified, or the tool's wildcard.
bool isLocal(const QString& address);
// The connections of `processes` now; none when the system's tables cannot be read.
std::optional<QList<Sample>> current(ConnectionSampler& sampler, const QList<WatchedProcess>& processes);

// Keys the activity model's table of connections.
inline size_t qHash(const Connection& c, size_t seed = 0) noexcept {
    return qHashMulti(seed, c.process, c.proto, c.address, c.port, c.localPort);
}
}  // namespace quillmore::OpenConnections

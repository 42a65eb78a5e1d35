// What the system tells about the app's own network connections: the processes to watch (this
// process and its direct children), one reading of their open connections in the connection
// tool's logging form, and the resolver's forward and reverse name lookups. Every call blocks, so
// callers run them off the main thread.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmore {

struct WatchedProcess {
    qint32 pid = 0;
    QString name;
    bool operator==(const WatchedProcess&) const = default;
};

class ConnectionSampler {
public:
    virtual ~ConnectionSampler() = default;
    // This process first, then its direct children in the system's order.
    virtual QList<WatchedProcess> processes() = 0;
    // The sockets of `processes` as comma-separated rows: a process row ("time,name.pid,…") before
    // the connection rows of that process ("time,tcp4 local.port<->remote.port,interface,state,
    // bytes in,bytes out"); none when the system's tables cannot be read.
    virtual std::optional<QString> current(const QList<WatchedProcess>& processes) = 0;
    // Numeric address text → host name, for every address each host resolves to (a later host
    // wins a shared address); hosts that do not resolve add nothing.
    virtual QHash<QString, QString> resolve(const QStringList& hosts) = 0;
    // The name registered for a numeric address; none for anything else.
    virtual std::optional<QString> reverseName(const QString& address) = 0;
};

}  // namespace quillmore

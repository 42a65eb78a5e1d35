// The app's connections from the kernel's tables under a procfs root: the processes from
// <root>/self and its children, their sockets from <root>/<pid>/fd, the endpoints from
// <root>/net/{tcp,tcp6,udp,udp6}; on the real /proc, TCP's endpoints and byte counts come from
// one socket-diagnostics dump per address family instead (the text tables when it fails). Reads
// only what the user may read; needs no root.
#pragma once

#include "platform/ConnectionSampler.h"

namespace quillmore {

class ProcConnectionSampler final : public ConnectionSampler {
public:
    // A root other than /proc (a test's fixture) is read from its text tables alone, without
    // byte counts: the kernel's socket diagnostics describe the real tables only.
    explicit ProcConnectionSampler(QString procRoot = "/proc");

    static constexpr int kMaxChildren = 64;

    QList<WatchedProcess> processes() override;
    std::optional<QString> current(const QList<WatchedProcess>& processes) override;
    QHash<QString, QString> resolve(const QStringList& hosts) override;
    std::optional<QString> reverseName(const QString& address) override;

private:
    QString path(const QString& relative) const { return root_ + '/' + relative; }
    qint32 selfPid() const;
    QList<qint32> children(qint32 self) const;
    QString nameOf(qint32 pid) const;

    QString root_;
};

}  // namespace quillmore

// The rows it reads: a process row names the process of the connection rows after it; a
// connection row's second column is "<proto> <local><-><remote>", its fifth and sixth the bytes
// in and out.
#include "network/OpenConnections.h"

#include <QRegularExpression>

namespace quillmore::OpenConnections {
namespace {

qint64 countOf(const QString& column) {
    bool ok = false;
    const qint64 value = column.toLongLong(&ok);
    return ok ? value : 0;
}

}  // namespace

QString Connection::id() const {
    return QStringList{process, proto, address, QString::number(port), QString::number(localPort)}.join(' ');
}

std::optional<std::pair<QString, qint64>> endpoint(const QString& text) {
    const qsizetype dot = text.lastIndexOf('.');
    if (dot < 0 || dot + 1 == text.size()) return std::nullopt;
    bool ok = false;
    const qint64 port = text.mid(dot + 1).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return std::pair{text.left(dot), port};
}

bool isLocal(const QString& address) {
    return address.startsWith("127.") || address == "::1" || address == "::" || address == "0.0.0.0" ||
           address == "*" || address.startsWith("::ffff:127.");
}

QList<Sample> parse(const QString& text, const QHash<qint32, QString>& names) {
    static const QRegularExpression newlines("\r\n|[\n\r\v\f\u0085\u2028\u2029]");
    QList<Sample> samples;
    QString process;
    for (const QString& line : text.split(newlines, Qt::SkipEmptyParts)) {
        const QStringList columns = line.split(',');
        if (columns.size() <= 5 || columns[0] == "time") continue;
        const QString& second = columns[1];
        const qsizetype arrow = second.indexOf("<->");
        if (arrow < 0) {
            QStringList pieces = second.split('.', Qt::SkipEmptyParts);
            bool ok = false;
            const qint32 pid = pieces.isEmpty() ? 0 : pieces.last().toInt(&ok);
            if (ok && names.contains(pid)) {
                process = names.value(pid);
            } else {
                if (!pieces.isEmpty()) pieces.removeLast();
                process = pieces.join('.');
            }
            continue;
        }
        const QStringList head = second.left(arrow).split(' ', Qt::SkipEmptyParts);
        if (head.size() != 2) continue;
        const auto local = endpoint(head[1]);
        const auto remote = endpoint(second.mid(arrow + 3));
        if (!local || !remote || isLocal(remote->first)) continue;
        QString proto;
        for (const QChar c : head[0])
            if (c.isLetter()) proto += c.toUpper();
        samples.append({{process, proto, remote->first, remote->second, local->second},
                        countOf(columns[4]),
                        countOf(columns[5])});
    }
    return samples;
}

std::optional<QList<Sample>> current(ConnectionSampler& sampler, const QList<WatchedProcess>& processes) {
    const std::optional<QString> text = sampler.current(processes);
    if (!text) return std::nullopt;
    QHash<qint32, QString> names;
    for (const WatchedProcess& process : processes)
        if (!names.contains(process.pid)) names.insert(process.pid, process.name);
    return parse(*text, names);
}

}  // namespace quillmore::OpenConnections

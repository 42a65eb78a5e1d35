// The rows it reads: a process row names the process of the connection rows after it; a
// connection row's second column is "<proto> <local><-><remote>", its fifth and sixth the bytes
// in and out.
#include "network/OpenConnections.h"

#include <QVarLengthArray>

namespace quillmore::OpenConnections {
namespace {

// Turns the sampler's comma-separated text into one sample per connection that leaves the
// computer. current() builds a table from process id to name and passes it with the text to
// parse(), which carries the latest process row's name over to the connection rows below it, so
// the order of lines matters. Rows that do not fit are skipped one by one. When the sampler gives
// no text the result is none, which differs from an empty list.
qint64 countOf(QStringView column) {
    bool ok = false;
    const qint64 value = column.toLongLong(&ok);
    return ok ? value : 0;
}

bool isNewline(QChar c) {
    switch (c.unicode()) {
        case '\n': case '\r': case '\v': case '\f': case 0x85: case 0x2028: case 0x2029: return true;
        default: return false;
    }
}

std::optional<std::pair<QStringView, qint64>> endpointOf(QStringView text) {
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0 || dot + 1 == text.size()) return std::nullopt;
    bool ok = false;
    const qint64 port = text.mid(dot + 1).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return std::pair{text.left(dot), port};
}

}  // namespace

QString Connection::id() const {
    // Byte counts are left out, so the id stays the same between samples; the local port tells
    // apart two connections to the same remote end.
    return QStringList{process, proto, address, QString::number(port), QString::number(localPort)}.join(' ');
}

std::optional<std::pair<QString, qint64>> endpoint(const QString& text) {
    const auto found = endpointOf(text);
    if (!found) return std::nullopt;
    return std::pair{found->first.toString(), found->second};
}

bool isLocal(const QString& address) {
    // The unspecified addresses and "*" name no remote end. Addresses in a private network do not
    // count as local here.
    return address.startsWith("127.") || address == "::1" || address == "::" || address == "0.0.0.0" ||
           address == "*" || address.startsWith("::ffff:127.");
}

QList<Sample> parse(const QString& text, const QHash<qint32, QString>& names) {
    QList<Sample> samples;
    QString process;
    QVarLengthArray<QStringView, 8> columns;
    const QStringView all(text);
    for (qsizetype start = 0, end = 0; start < all.size(); start = end + 1) {
        // A "\r\n" pair yields an extra empty line, which the column count below drops.
        end = start;
        while (end < all.size() && !isNewline(all[end])) ++end;
        const QStringView line = all.mid(start, end - start);
        columns.clear();
        for (qsizetype from = 0;;) {
            const qsizetype comma = line.indexOf(u',', from);
            columns.append(line.mid(from, comma < 0 ? -1 : comma - from));
            // Splitting stops after seven columns, since only the first six are read.
            if (comma < 0 || columns.size() > 6) break;
            from = comma + 1;
        }
        if (columns.size() <= 5 || columns[0] == u"time") continue;
        const QStringView second = columns[1];
        const qsizetype arrow = second.indexOf(u"<->");
        if (arrow < 0) {
            // "name.pid": the name is everything before the last piece.
            QList<QStringView> pieces = second.split(u'.', Qt::SkipEmptyParts);
            bool ok = false;
            const qint32 pid = pieces.isEmpty() ? 0 : pieces.last().toInt(&ok);
            if (ok && names.contains(pid)) {
                process = names.value(pid);
            } else {
                // The last piece is dropped as the process id: "helper.tool.512" gives
                // "helper.tool" when 512 is not in the table.
                if (!pieces.isEmpty()) pieces.removeLast();
                QStringList kept;
                for (const QStringView piece : pieces) kept << piece.toString();
                process = kept.join('.');
            }
            continue;
        }
        const QList<QStringView> head = second.left(arrow).split(u' ', Qt::SkipEmptyParts);
        if (head.size() != 2) continue;
        const auto local = endpointOf(head[1]);
        const auto remote = endpointOf(second.mid(arrow + 3));
        if (!local || !remote) continue;
        const QString address = remote->first.toString();
        if (isLocal(address)) continue;
        QString proto;
        // Digits are dropped, so "tcp4" and "tcp6" both become "TCP".
        for (const QChar c : head[0])
            if (c.isLetter()) proto += c.toUpper();
        // A byte count that does not parse becomes 0 and the row is kept.
        samples.append({{process, proto, address, remote->second, local->second}, countOf(columns[4]), countOf(columns[5])});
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

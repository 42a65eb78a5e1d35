// The socket tables write addresses as hexadecimal words in the kernel's byte order, so they
// are turned back into addresses through the same memory layout and inet_ntop.
#include "platform/linux/ProcConnectionSampler.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTime>

#include <arpa/inet.h>
#include <dirent.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/tcp.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace quillmore {
namespace {

// Writes a text table of the network sockets held by this process and its children, and looks up
// host names and addresses. processes() lists the processes to watch. current() collects the
// socket inodes from their fd folders and then keeps the entries of the system-wide socket tables
// with those inodes; the inode is the one link between a process and a connection. Paths start at
// root_, so another folder laid out like /proc can be read in its place. resolve() and
// reverseName() use none of this and ask the system's resolver, which may block.
QString readLink(const QString& path) {
    char target[4096];
    const QByteArray name = QFile::encodeName(path);
    // readlink writes no closing zero, so the length has to be passed on. An error (-1) gives an
    // empty string.
    const ssize_t length = ::readlink(name.constData(), target, sizeof target);
    return length > 0 ? QFile::decodeName(QByteArray(target, int(length))) : QString();
}

// The names in a folder, without stat-ing them (a process's fd folder holds links to sockets).
QStringList namesIn(const QString& folder) {
    QStringList out;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    // A process that has ended looks the same as one with nothing open.
    if (!dir) return out;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.') out.append(QFile::decodeName(entry->d_name));
    ::closedir(dir);
    return out;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // Reads to the end of the data, which matters because files under /proc usually report a size
    // of 0.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "0501A8C0:01BB" → ("192.168.1.5", 443); none for text that is not such an endpoint.
std::optional<std::pair<QString, qint64>> hexEndpoint(const QByteArray& text) {
    const qsizetype colon = text.indexOf(':');
    if (colon < 0) return std::nullopt;
    const QByteArray address = text.left(colon);
    bool ok = false;
    // The port's digits are in reading order, unlike the address: "01BB" is simply 443.
    const qint64 port = text.mid(colon + 1).toLongLong(&ok, 16);
    if (!ok || port < 0 || port > 0xFFFF) return std::nullopt;
    char out[INET6_ADDRSTRLEN] = {};
    if (address.size() == 8) {
        const quint32 word = address.toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        in_addr in{};
        std::memcpy(&in, &word, sizeof word);
        inet_ntop(AF_INET, &in, out, sizeof out);
    } else if (address.size() == 32) {
        in6_addr in{};
        // An IPv6 address is four such words, each with its own byte order, so they are converted
        // one at a time. The loopback address ends in "01000000", which becomes the bytes 00 00 00
        // 01.
        for (int i = 0; i < 4; ++i) {
            const quint32 word = address.mid(i * 8, 8).toUInt(&ok, 16);
            if (!ok) return std::nullopt;
            std::memcpy(reinterpret_cast<char*>(&in) + i * 4, &word, sizeof word);
        }
        inet_ntop(AF_INET6, &in, out, sizeof out);
    } else {
        return std::nullopt;
    }
    return std::pair{QString::fromLatin1(out), port};
}

// One socket of a table: its endpoints, inode and TCP byte counts.
struct Socket {
    // Not copied: it must point to text that outlives the row, as the literals in current() do.
    const char* proto;
    std::pair<QString, qint64> local;
    std::pair<QString, qint64> remote;
    quint64 inode = 0;
    // Both counts stay 0 for rows from the text tables, because readTable() does not set them.
    qint64 in = 0;
    qint64 out = 0;
};

// The sockets of one table file ("net/tcp" and the others); nothing when it cannot be read.
void readTable(const QString& path, const char* proto, QList<Socket>& out) {
    const QList<QByteArray> lines = readAll(path).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        // Also skips the empty text after the last newline. The columns used are 1 and 2 for the
        // endpoints and 9 for the inode.
        if (columns.size() < 10) continue;
        bool ok = false;
        const quint64 inode = columns[9].toULongLong(&ok);
        const auto local = hexEndpoint(columns[1]);
        const auto remote = hexEndpoint(columns[2]);
        if (ok && local && remote) out.append({proto, *local, *remote, inode});
    }
}

QString addressText(int family, const void* address) {
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(family, address, text, sizeof text);
    return QString::fromLatin1(text);
}

// Every TCP socket of `family` with its bytes received and acknowledged, from one
// socket-diagnostics dump: the kernel walks its tables far faster than it writes them as text.
// False when the dump cannot be had.
bool dumpTcp(int family, const char* proto, QList<Socket>& out) {
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0) return false;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } ask{};
    // The kernel expects the request directly after the header, and the length covers both.
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = quint8(family);
    ask.request.sdiag_protocol = IPPROTO_TCP;
    // All bits set asks for sockets in every TCP state, listening ones included.
    ask.request.idiag_states = ~0U;
    // Extensions are numbered from 1 but requested by bit, so number n is bit n - 1. Without this
    // bit no tcp_info is requested and the byte counts would stay 0.
    ask.request.idiag_ext = 1 << (INET_DIAG_INFO - 1);
    if (::send(fd, &ask, sizeof ask, 0) != ssize_t(sizeof ask)) {
        ::close(fd);
        return false;
    }
    // Becomes true only when the kernel marks the end of the dump. An error message or a failed
    // recv leaves it false, even if rows were already added to out.
    bool complete = false;
    // Aligned because the bytes are read in place as message headers. One recv can bring several
    // messages, which the inner loop walks through.
    alignas(nlmsghdr) char buffer[32768];
    for (bool done = false; !done;) {
        const ssize_t length = ::recv(fd, buffer, sizeof buffer, 0);
        if (length <= 0) break;
        int left = int(length);
        for (auto* message = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(message, left);
             message = NLMSG_NEXT(message, left)) {
            if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
                complete = message->nlmsg_type == NLMSG_DONE;
                done = true;
                break;
            }
            const auto* socket = static_cast<const inet_diag_msg*>(NLMSG_DATA(message));
            // Addresses arrive in network order, as inet_ntop wants them, while the ports need
            // ntohs.
            Socket row{proto,
                       {addressText(family, socket->id.idiag_src), ntohs(socket->id.idiag_sport)},
                       {addressText(family, socket->id.idiag_dst), ntohs(socket->id.idiag_dport)},
                       socket->idiag_inode};
            // What remains of the message after the fixed part is a list of attributes, and the
            // length must exclude that part or the walk would run past the end.
            int attributesLeft = int(message->nlmsg_len - NLMSG_LENGTH(sizeof *socket));
            for (auto* attribute = reinterpret_cast<rtattr*>(const_cast<inet_diag_msg*>(socket) + 1);
                 RTA_OK(attribute, attributesLeft); attribute = RTA_NEXT(attribute, attributesLeft)) {
                if (attribute->rta_type != INET_DIAG_INFO) continue;
                tcp_info info{};
                // The running kernel's tcp_info may be shorter or longer than the one compiled in.
                // Copying the smaller size into a zeroed struct makes absent counters read as 0.
                std::memcpy(&info, RTA_DATA(attribute), std::min<size_t>(RTA_PAYLOAD(attribute), sizeof info));
                row.in = qint64(info.tcpi_bytes_received);
                row.out = qint64(info.tcpi_bytes_acked);
            }
            out.append(row);
        }
    }
    ::close(fd);
    return complete;
}

// A name that a row can carry: commas would split its columns.
QString rowName(const QString& name) { return QString(name).replace(',', ' '); }

}  // namespace

ProcConnectionSampler::ProcConnectionSampler(QString procRoot) : root_(std::move(procRoot)) {}

qint32 ProcConnectionSampler::selfPid() const {
    bool ok = false;
    // The link "self" holds the reader's process id as text. When it is missing or not a number,
    // getpid() answers instead.
    const qint32 pid = readLink(path("self")).toInt(&ok);
    return ok && pid > 0 ? pid : qint32(::getpid());
}

QList<qint32> ProcConnectionSampler::children(qint32 self) const {
    QList<qint32> out;
    const auto add = [&out](qint32 pid) {
        // Drops 0, which is what unreadable text converts to, along with repeats and whatever
        // exceeds the limit.
        if (pid > 0 && !out.contains(pid) && out.size() < kMaxChildren) out.append(pid);
    };
    const QString tasks = path(QString::number(self) + "/task");
    bool listed = false;
    // The kernel keeps a children list for each thread, holding what that thread started, so the
    // lists of all threads are joined.
    for (const QString& task : namesIn(tasks)) {
        QFile file(tasks + '/' + task + "/children");
        if (!file.open(QIODevice::ReadOnly)) continue;
        // Set even when the list is empty: having no children is an answer and must not start the
        // slow scan below.
        listed = true;
        // The list ends with a space, so the last part is empty, converts to 0 and is refused by
        // add.
        for (const QByteArray& pid : file.readAll().split(' ')) add(pid.trimmed().toInt());
    }
    if (listed) return out;
    // Kernels without the children lists: every process whose parent (the fourth field of its
    // stat, after the name in parentheses) is this one.
    for (const QString& entry : namesIn(root_)) {
        bool numeric = false;
        const qint32 pid = entry.toInt(&numeric);
        if (!numeric || pid == self) continue;
        const QByteArray stat = readAll(path(entry + "/stat"));
        // The name may itself contain a parenthesis, so the last one counts. From "42 (a) b) S 7"
        // this leaves "S 7": the state at index 0 and the parent, 7, at index 1.
        const qsizetype close = stat.lastIndexOf(')');
        if (close < 0) continue;
        const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
        if (fields.size() >= 2 && fields[1].toInt() == self) add(pid);
    }
    return out;
}

QString ProcConnectionSampler::nameOf(qint32 pid) const {
    const QString base = path(QString::number(pid));
    // The executable's name: comm keeps only 15 bytes of it.
    QString exe = readLink(base + "/exe");
    // The kernel appends these 10 characters when the program's file was removed or replaced while
    // it runs, as an update does.
    if (exe.endsWith(" (deleted)")) exe.chop(10);
    // The link cannot be read for a process that has ended or that may not be inspected; then comm
    // is tried, and last the number, as in "pid 42".
    if (!exe.isEmpty()) return QFileInfo(exe).fileName();
    const QString comm = QString::fromUtf8(readAll(base + "/comm")).trimmed();
    return comm.isEmpty() ? "pid " + QString::number(pid) : comm;
}

QList<WatchedProcess> ProcConnectionSampler::processes() {
    const qint32 self = selfPid();
    // This process comes first, and that order matters: current() gives a shared socket to the
    // first process listed. Only direct children follow.
    QList<WatchedProcess> out{{self, nameOf(self)}};
    for (const qint32 child : children(self)) out.append({child, nameOf(child)});
    return out;
}

std::optional<QString> ProcConnectionSampler::current(const QList<WatchedProcess>& processes) {
    static const struct {
        const char* table;
        const char* proto;
        int family;
        bool tcp;
    } kTables[] = {
        {"net/tcp", "tcp4", AF_INET, true},
        {"net/tcp6", "tcp6", AF_INET6, true},
        {"net/udp", "udp4", AF_INET, false},
        {"net/udp6", "udp6", AF_INET6, false},
    };
    QFile first(path(kTables[0].table));
    // Tells a system whose tables cannot be read (no result) from one without connections (a table
    // with process rows only).
    if (!first.open(QIODevice::ReadOnly)) return std::nullopt;
    first.close();

    // Each socket belongs to the first listed process that holds it; a process gone meanwhile
    // holds nothing.
    QHash<quint64, qint32> owners;
    for (const WatchedProcess& process : processes) {
        const QString fds = path(QString::number(process.pid) + "/fd");
        for (const QString& fd : namesIn(fds)) {
            const QString target = readLink(fds + '/' + fd);
            if (!target.startsWith("socket:[") || !target.endsWith(']')) continue;
            bool ok = false;
            // In "socket:[12345]", 14 characters long, the number starts at 8 and is 14 - 9 = 5
            // characters long.
            const quint64 inode = target.mid(8, target.size() - 9).toULongLong(&ok);
            // A child can inherit its parent's open sockets, so the same inode may turn up under
            // several processes; the first keeps it.
            if (ok && inode != 0 && !owners.contains(inode)) owners.insert(inode, process.pid);
        }
    }

    // TCP from the kernel's dump (with byte counts) on the real tables, else from the text tables.
    QList<Socket> sockets;
    // The dump describes the running kernel whatever root_ says, so with another root only the
    // files there may be used.
    const bool live = root_ == "/proc";
    for (const auto& table : kTables) {
        // With no socket owned, each row would be dropped below, so the tables are not read at
        // all.
        if (owners.isEmpty()) break;
        QList<Socket> read;
        if (!(table.tcp && live && dumpTcp(table.family, table.proto, read))) {
            // A dump that broke off may have left rows behind, and the text table would list those
            // sockets a second time.
            read.clear();
            readTable(path(table.table), table.proto, read);
        }
        sockets += read;
    }

    // Taken once, so the rows of one sample carry the same time.
    const QString time = QTime::currentTime().toString("HH:mm:ss.zzz");
    QHash<qint32, QStringList> rows;
    for (const Socket& socket : sockets) {
        // Sockets that no process holds any longer, such as those in TIME_WAIT, have inode 0.
        if (socket.inode == 0 || !owners.contains(socket.inode)) continue;
        // The port follows the address after a dot, as in "tcp4 192.168.1.5.443<->", so the last
        // dot on each side is the divider; this works for IPv6 too. The two empty columns are
        // interface and state.
        rows[owners.value(socket.inode)].append(QString("%1,%2 %3.%4<->%5.%6,,,%7,%8,")
                                                    .arg(time, socket.proto, socket.local.first)
                                                    .arg(socket.local.second)
                                                    .arg(socket.remote.first)
                                                    .arg(socket.remote.second)
                                                    .arg(socket.in)
                                                    .arg(socket.out));
    }

    // Each row below must keep these seven columns, counting the empty one after the last comma.
    QStringList out{"time,,interface,state,bytes_in,bytes_out,"};
    QSet<qint32> written;
    for (const WatchedProcess& process : processes) {
        // A process listed twice would otherwise repeat its sockets.
        if (written.contains(process.pid)) continue;
        written.insert(process.pid);
        // Written for a process without sockets too. Its zeros are placeholders, not sums. The
        // socket rows carry no process id, so they must come directly after their process.
        out << QString("%1,%2.%3,,,0,0,").arg(time, rowName(process.name)).arg(process.pid);
        out << rows.value(process.pid);
    }
    return out.join('\n') + '\n';
}

QHash<QString, QString> ProcConnectionSampler::resolve(const QStringList& hosts) {
    QHash<QString, QString> out;
    for (const QString& host : hosts) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        // Asking for one socket type returns each address once and not once per type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        // A host that does not resolve is left out, and the others are still tried.
        if (::getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0) continue;
        for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
            if (!entry->ai_addr) continue;
            char numeric[1025] = {};
            // NI_NUMERICHOST only formats the address and asks no name server. The map runs from
            // address to host, so when two hosts share an address the later one stays.
            if (::getnameinfo(entry->ai_addr, entry->ai_addrlen, numeric, sizeof numeric, nullptr, 0,
                              NI_NUMERICHOST) == 0)
                out.insert(QString::fromLatin1(numeric), host);
        }
        ::freeaddrinfo(found);
    }
    return out;
}

std::optional<QString> ProcConnectionSampler::reverseName(const QString& address) {
    const QByteArray text = address.toLatin1();
    // Large enough for either family, and zeroed so that the fields not set below, such as the
    // port, are 0.
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (address.contains(':')) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        // inet_pton returns 1 only for a well-formed address; other text ends here without a
        // lookup.
        if (::inet_pton(AF_INET6, text.constData(), &in6->sin6_addr) != 1) return std::nullopt;
        length = sizeof(sockaddr_in6);
    } else {
        auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
        in4->sin_family = AF_INET;
        if (::inet_pton(AF_INET, text.constData(), &in4->sin_addr) != 1) return std::nullopt;
        length = sizeof(sockaddr_in);
    }
    char name[1025] = {};
    // NI_NAMEREQD makes an address without a name an error; otherwise the call would hand back the
    // address itself as if it were a name.
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&storage), length, name, sizeof name, nullptr, 0, NI_NAMEREQD) != 0)
        return std::nullopt;
    return QString::fromUtf8(name);
}

}  // namespace quillmore

// The connection rows the activity window reads: the parser on the tool's logging form, the
// procfs reader on a fixture tree (hex addresses, socket links, exited processes, unreadable
// tables), and the reader on this test's own live loopback connection and child process.
#include "network/OpenConnections.h"
#include "platform/linux/ProcConnectionSampler.h"

#include "support/EngineHarness.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <unistd.h>

using namespace quillmore;
using namespace quillmore::OpenConnections;

namespace {

// Follows connections from the process table to the rows shown. ProcConnectionSampler lists the
// app and its children and writes their sockets as text; parse turns that text into samples,
// taking process names from a table by pid and dropping rows whose remote end is local. The parser
// is tested on text alone, the sampler on a made-up tree, and both together on the live system.
// This table is the parser's name lookup.
const QHash<qint32, QString> kNames{{812, "Quillmore"}};
// A process row, name and pid joined by a dot. The connection rows after it belong to that
// process, and its own totals of 100 and 50 do not appear in any sample.
const QString kProcess = "17:00:01.123456,Quillmore.812,,,100,50,\n";

}  // namespace

TEST(OpenConnections, ParsesTheRowsItCanRead) {
    // A sample holds process, protocol, remote address, remote port and local port, then bytes in
    // and out. In the first row, 443 is the remote port and 612 the local one.
    const struct {
        const char* why;
        QString text;
        QList<Sample> samples;
    } cases[] = {
        {"a connection after its process", kProcess + "17:00:01,tcp4 192.168.1.5.612<->203.0.113.7.443,en0,Established,120,80,\n",
         {{{"Quillmore", "TCP", "203.0.113.7", 443, 612}, 120, 80}}},
        {"the header and short lines", "time,,interface,state,bytes_in,bytes_out,\n1,2,3,4,5\n", {}},
        {"a process the table lacks", "1,com.example.agent.77,,,0,0,\n1,udp6 fe80::1%en0.123<->fd00::7.443,,,1,2,",
         {{{"com.example.agent", "UDP", "fd00::7", 443, 123}, 1, 2}}},
        {"before any process row", "1,tcp4 10.0.0.2.5000<->192.168.1.1.53,,,,x,", {{{"", "TCP", "192.168.1.1", 53, 5000}, 0, 0}}},
        {"loopback and unspecified remotes", kProcess + "1,tcp4 127.0.0.1.5<->127.0.0.1.631,,,1,1,\n"
                                                        "1,tcp6 ::1.5<->::1.631,,,1,1,\n1,tcp6 ::1.5<->::ffff:127.0.0.1.80,,,1,1,\n"
                                                        "1,tcp4 0.0.0.0.22<->*.*,,,0,0,",
         {}},
        {"a signed count and line endings of every kind", kProcess + "\r\n\r\n1,tcp4 1.2.3.4.1<->5.6.7.8.9,,,+7,-3,\r\n",
         {{{"Quillmore", "TCP", "5.6.7.8", 9, 1}, 7, -3}}},
        {"a row without its local endpoint", kProcess + "1,tcp4<->5.6.7.8.9,,,1,1,", {}},
    };
    // A pid missing from the table falls back to the row's own name without its number:
    // com.example.agent.77 becomes com.example.agent. A count that is no number, such as "x",
    // reads as 0, and the row stays.
    for (const auto& c : cases) EXPECT_EQ(parse(c.text, kNames), c.samples) << c.why;
    // The local port is part of the id, so two connections from one process to the same remote
    // port remain two rows.
    EXPECT_EQ((Connection{"Quillmore", "TCP", "203.0.113.7", 443, 612}).id(), "Quillmore TCP 203.0.113.7 443 612");
}

TEST(OpenConnections, EndpointsAndLocalAddresses) {
    const struct {
        const char* text;
        // The port follows the last dot, in IPv6 addresses as well. A colon before the port, an
        // empty port or a star gives no endpoint.
        std::optional<std::pair<QString, qint64>> endpoint;
    } endpoints[] = {
        {"203.0.113.7.443", std::pair{QString("203.0.113.7"), 443}},
        {"fd00::7.443", std::pair{QString("fd00::7"), 443}},
        {"*.*", std::nullopt},
        {"fd00::7:443", std::nullopt},
        {"host.", std::nullopt},
    };
    for (const auto& c : endpoints) EXPECT_EQ(endpoint(c.text), c.endpoint) << c.text;
    for (const char* local : {"127.0.0.1", "127.9.9.9", "::1", "::", "0.0.0.0", "*", "::ffff:127.0.0.1"})
        EXPECT_TRUE(isLocal(local)) << local;
    // Private and link-local addresses are other machines, so they count as remote and are shown.
    for (const char* remote : {"192.168.1.1", "10.0.0.1", "fe80::1", "::ffff:10.0.0.1", "128.0.0.1"})
        EXPECT_FALSE(isLocal(remote)) << remote;
}

namespace {

// A procfs tree: this process 4242 holding two sockets and a file, its child 4300 (the engine,
// whose comm is cut), a child that has exited, and the socket tables.
struct ProcFixture {
    QTemporaryDir root;

    void write(const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(root.filePath(path)).path());
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The targets need not exist. As in procfs, a link such as "socket:[12345]" is only read for
    // its text, which carries the inode.
    void link(const QString& path, const QString& target) {
        QDir().mkpath(QFileInfo(root.filePath(path)).path());
        ASSERT_TRUE(QFile::link(target, root.filePath(path)));
    }

    ProcFixture() {
        link("self", "4242");
        // 4400 is listed as a child but has no directory of its own, like a process that exited
        // between two reads.
        write("4242/task/4242/children", "4300 4400 ");
        link("4242/exe", "/usr/bin/Quillmore");
        link("4242/fd/3", "socket:[12345]");
        link("4242/fd/4", "/home/user/notes.txt");
        link("4242/fd/5", "socket:[777]");
        // The kernel adds " (deleted)" when the executable has been replaced or removed, and the
        // name must come out without it. The comm file is no substitute, since it holds only 15
        // characters.
        link("4300/exe", "/usr/lib/quillmore/quillmore-engine (deleted)");
        write("4300/comm", "quillmore-engin\n");
        // The same inode as the app's descriptor 3, so one socket has two holders and must still
        // give one row.
        link("4300/fd/1", "socket:[12345]");
        link("4300/fd/2", "socket:[999]");
        const QByteArray header =
            "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
        // IPv4 addresses are stored with their bytes reversed, so 0501A8C0 is read from its last
        // pair: C0, A8, 01, 05. Ports are not reversed: D431 is 54321. Inode 777 in the last row
        // does belong to the app, so only the bad hex can drop that row.
        write("net/tcp", header +
                             "   0: 0100007F:0277 00000000:0000 0A 00000000:00000000 00:00000000 00000000  0 0 0 1\n"
                             "   1: 0501A8C0:D431 0771007B:01BB 01 00000000:00000000 00:00000000 00000000  0 0 12345 1\n"
                             "   2: 0501A8C0:D432 0771007B:01BB 01 00000000:00000000 00:00000000 00000000  0 0 0 1\n"
                             "   3: ZZZZZZZZ:D433 0771007B:01BB 01 00000000:00000000 00:00000000 00000000  0 0 777 1\n");
        write("net/tcp6", header +
                              "   0: 0000000000000000FFFF00000100007F:1F90 0000000000000000FFFF00000100007F:D000 01 0:0 0:0 0 "
                              "0 0 999 1\n");
        // A table with a header alone is readable and empty, which is different from a missing
        // one.
        write("net/udp", header);
        write("net/udp6", header);
    }
};

}  // namespace

TEST(ProcConnectionSampler, ReadsAFixtureTree) {
    ProcFixture proc;
    ProcConnectionSampler sampler(proc.root.path());
    const QList<WatchedProcess> processes = sampler.processes();
    EXPECT_EQ(processes, (QList<WatchedProcess>{{4242, "Quillmore"}, {4300, "quillmore-engine"}, {4400, "pid 4400"}}))
        << "named by the executable's whole name; a process gone is called by its id";
    const std::optional<QString> text = sampler.current(processes);
    ASSERT_TRUE(text);
    const QList<Sample> samples = parse(*text, {{4242, "Quillmore"}, {4300, "quillmore-engine"}});
    // 0501A8C0 is 192.168.1.5, 0771007B is 123.0.113.7, 01BB is 443; inode 0 matches nothing, bad
    // hex is skipped, the mapped loopback row is read but not shown, and the socket the engine
    // shares with the app is the app's.
    EXPECT_EQ(samples, (QList<Sample>{{{"Quillmore", "TCP", "123.0.113.7", 443, 0xD431}, 0, 0}}));
    EXPECT_TRUE(text->contains("tcp4 192.168.1.5.54321<->123.0.113.7.443")) << qPrintable(*text);
    EXPECT_TRUE(text->contains("tcp6 ::ffff:127.0.0.1.8080<->::ffff:127.0.0.1.53248")) << qPrintable(*text);
    EXPECT_TRUE(text->contains(",quillmore-engine.4300,"));

    // Without the children lists, the parents in each process's stat.
    QDir(proc.root.filePath("4242/task")).removeRecursively();
    // The name in parentheses contains a space, so splitting the line at spaces would misplace the
    // parent. Counted after the closing parenthesis, the parent is 4242.
    proc.write("4300/stat", "4300 (quillmore engine) S 4242 4300 1 0");
    // Its parent is process 1, so it must not be listed.
    proc.write("4500/stat", "4500 (other) S 1 4500 1 0");
    EXPECT_EQ(sampler.processes().size(), 2);

    // Only this table is removed and the others can still be read, yet the result is no reading at
    // all, not an empty text that would pass for "no connections".
    QFile::remove(proc.root.filePath("net/tcp"));
    EXPECT_EQ(sampler.current(processes), std::nullopt) << "no table to read";
}

TEST(ProcConnectionSampler, SeesThisProcessConnectionAndItsChild) {
    quillmore::testing::LocalHttpServer server;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(socket.waitForConnected(5000));

    // Built without a root, the sampler reads the running system.
    ProcConnectionSampler sampler;
    QProcess child;
    child.start("sleep", {"30"});
    // The child has no process id to compare until it has started.
    ASSERT_TRUE(child.waitForStarted());
    const QList<WatchedProcess> processes = sampler.processes();
    ASSERT_EQ(processes.size(), 2);
    EXPECT_EQ(processes[0].pid, qint32(::getpid()));
    EXPECT_EQ(processes[1], (WatchedProcess{qint32(child.processId()), "sleep"}));
    const std::optional<QString> text = sampler.current(processes);
    ASSERT_TRUE(text);
    const QString row = QString("tcp4 127.0.0.1.%1<->127.0.0.1.%2").arg(socket.localPort()).arg(server.port());
    EXPECT_TRUE(text->contains(row)) << qPrintable(*text);
    EXPECT_TRUE(text->contains(QString(".%1,").arg(::getpid())));
    // The text does contain the loopback row, as checked above; it is the parser that leaves it
    // out.
    EXPECT_TRUE(parse(*text, {}).isEmpty()) << "loopback is not shown";
    child.kill();
    child.waitForFinished();

    // The name may resolve to an IPv6 address as well, so the test looks for one address and does
    // not compare the whole list.
    EXPECT_TRUE(sampler.resolve({"localhost"}).contains("127.0.0.1"));
    EXPECT_EQ(sampler.reverseName("*"), std::nullopt);
    // 300 does not fit in a byte, so this is no address and has no name to look up.
    EXPECT_EQ(sampler.reverseName("300.1.1.1"), std::nullopt);
}

// A learner database on a file system that cannot take writes, through the binary: a read-only
// mount and a full disk at start-up, also beside the log a crash left (the history is shown,
// writes are refused with the reason, and they go through again once the file system takes
// them, without a restart), and a disk that fills up while the engine runs (status says so until
// a write goes through again). The file systems are tmpfs mounts of the test's own, as the tests
// run as root.
#include "engine_process.h"

#include "../test_support.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace quillmore_engine::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

EngineOptions options_on(const std::string& db) { return EngineOptions{{"--db", db}, {{"QUILLMORE_MODEL", std::nullopt}}}; }

// A small tmpfs mounted on a folder of its own for as long as it lives.
class Tmpfs {
public:
    Tmpfs() : mounted_(::mount("tmpfs", dir_.file("").c_str(), "tmpfs", 0, "size=2m") == 0) {}
    ~Tmpfs() {
        if (mounted_) ::umount2(dir_.file("").c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    std::string file(const std::string& name) const { return dir_.file(name); }
    void remount(bool read_only) {
        const unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
        ASSERT_EQ(::mount("tmpfs", dir_.file("").c_str(), "tmpfs", flags, "size=2m"), 0) << std::strerror(errno);
    }
    // Writes a file until the disk has no room left.
    void fill() {
        std::FILE* out = std::fopen(file("filler").c_str(), "ab");
        ASSERT_NE(out, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
        }
        std::fclose(out);
    }
    void free_room() { std::remove(file("filler").c_str()); }

private:
    TempDir dir_;
    bool mounted_;
};

// The full and read-only disks are tmpfs mounts, which need root: without them the test fails,
// since a store it cannot try is no store shown to work.
#define REQUIRE_TMPFS(fs) \
    ASSERT_TRUE((fs).mounted()) << "cannot mount a tmpfs: these tests need root"

// The history an earlier run left: a word and one answer. After a crash (the engine killed), its
// log and the log's index stay beside the file, holding what the file does not.
void leave_a_history(const std::string& db, bool crash = false) {
    EngineProcess engine(options_on(db));
    engine.expect_ready();
    ASSERT_EQ(engine.request(R"({"id":1,"cmd":"add_word","word":"quillmore"})")["ok"], true);
    ASSERT_EQ(engine.request(R"({"id":2,"cmd":"feedback","feedback":["agreement","grammar","rules","has","have","","accepted"]})")["ok"],
              true);
    if (!crash) return;
    ASSERT_EQ(::kill(engine.pid(), SIGKILL), 0);
    engine.wait_exit();
    ASSERT_GT(std::filesystem::file_size(db + "-wal"), 0u);
    ASSERT_TRUE(std::filesystem::exists(db + "-shm"));
}

json store_status_of(EngineProcess& engine) { return engine.request(R"({"id":9,"cmd":"status"})")["store"]; }

// The history is there, writes are refused with the reason, and status says why.
void expect_read_only(EngineProcess& engine, const std::string& why) {
    const std::string reason =
        "the database file cannot be written (" + why + "); it is read but not written until it can be";
    EXPECT_EQ(store_status_of(engine), (json{{"persistent", false}, {"reason", reason}}));
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"list_words"})")["words"], json::array({"quillmore"}));
    EXPECT_EQ(engine.request(R"({"id":4,"cmd":"stats"})")["stats"]["total"], 1);
    EXPECT_EQ(engine.request(R"({"id":5,"cmd":"add_word","word":"lexoran"})"),
              (json{{"error", "attempt to write a readonly database: " + reason}, {"id", 5}, {"ok", false}}));
}

// Once the file system takes writes again, the next write goes through, and the file keeps it.
void expect_writable_again(EngineProcess& engine) {
    std::this_thread::sleep_for(1100ms);  // the engine tries the file again at most once a second
    EXPECT_EQ(engine.request(R"({"id":6,"cmd":"add_word","word":"lexoran"})"), (json{{"id", 6}, {"ok", true}}));
    EXPECT_EQ(store_status_of(engine), (json{{"persistent", true}}));
    EXPECT_EQ(engine.request(R"({"id":7,"cmd":"list_words"})")["words"], json::array({"lexoran", "quillmore"}));
}

TEST(UnwritableStore, AReadOnlyMountShowsTheHistoryAndTakesWritesOnceItIsWritable) {
    Tmpfs fs;
    REQUIRE_TMPFS(fs);
    const std::string db = fs.file("q.sqlite");
    leave_a_history(db);
    fs.remount(true);
    EngineProcess engine(options_on(db));
    engine.expect_ready();
    expect_read_only(engine, "unable to open database file");
    fs.remount(false);
    expect_writable_again(engine);
}

TEST(UnwritableStore, ADiskFullAtStartShowsTheHistoryAndTakesWritesOnceThereIsRoom) {
    Tmpfs fs;
    REQUIRE_TMPFS(fs);
    const std::string db = fs.file("q.sqlite");
    leave_a_history(db);
    fs.fill();
    EngineProcess engine(options_on(db));
    engine.expect_ready();
    expect_read_only(engine, "disk I/O error");
    fs.free_room();
    expect_writable_again(engine);
}

// Beside the log of a crash. With its index, the file opens on a full disk with nothing to make,
// so only a write tells that the disk takes none. Without it, on a read-only mount, SQLite can
// make none there, and the history, the log's part of it too, is shown as where both are kept.
TEST(UnwritableStore, BesideTheLogOfACrashTheHistoryIsShownAndWritesTakenOnceTheyCanBe) {
    const struct {
        const char* name;
        std::function<void(Tmpfs&, const std::string&)> block;
        std::function<void(Tmpfs&)> unblock;
        const char* why;
    } cases[] = {
        {"a full disk", [](Tmpfs& fs, const std::string&) { fs.fill(); }, [](Tmpfs& fs) { fs.free_room(); },
         "database or disk is full"},
        {"a read-only mount without the log's index",
         [](Tmpfs& fs, const std::string& db) {
             ASSERT_TRUE(std::filesystem::remove(db + "-shm"));
             fs.remount(true);
         },
         [](Tmpfs& fs) { fs.remount(false); }, "unable to open database file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tmpfs fs;
        REQUIRE_TMPFS(fs);
        const std::string db = fs.file("q.sqlite");
        leave_a_history(db, true);
        c.block(fs, db);
        EngineProcess engine(options_on(db));
        engine.expect_ready();
        expect_read_only(engine, c.why);
        c.unblock(fs);
        expect_writable_again(engine);
    }
}

TEST(UnwritableStore, ADiskThatFillsUpIsToldInStatusUntilAWriteGoesThrough) {
    Tmpfs fs;
    REQUIRE_TMPFS(fs);
    const std::string db = fs.file("q.sqlite");
    EngineProcess engine(options_on(db));
    engine.expect_ready();
    fs.fill();
    const std::string sentence(3000, 'a');
    json failed;
    for (int i = 0; i < 2000 && failed.is_null(); ++i) {
        json reply = engine.request(json{{"id", 10 + i},
                                         {"cmd", "feedback"},
                                         {"feedback", {"agreement", "grammar", "rules", "has", "have", "", "dismissed",
                                                       sentence + std::to_string(i), ""}}}
                                        .dump());
        if (reply["ok"] == false) failed = reply;
    }
    ASSERT_FALSE(failed.is_null()) << "the full disk took every write";
    EXPECT_EQ(failed["error"], "database or disk is full");
    EXPECT_EQ(store_status_of(engine),
              (json{{"persistent", false}, {"reason", "writes to the database file fail: database or disk is full"}}));
    fs.free_room();
    EXPECT_EQ(engine.request(R"({"id":8,"cmd":"add_word","word":"lexoran"})"), (json{{"id", 8}, {"ok", true}}));
    EXPECT_EQ(store_status_of(engine), (json{{"persistent", true}}));
}

}  // namespace
}  // namespace quillmore_engine::testing

// The shared line writer: one compact, key-sorted line per value, whole lines under concurrency,
// and silence when the reader has gone.
#include "protocol/output.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quillmore_engine {
namespace {

std::string read_all(std::FILE* f) {
    std::rewind(f);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    return out;
}

TEST(OutputWriter, WritesCompactLinesWithSortedKeys) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    OutputWriter write = make_output_writer(f);
    write(nlohmann::json{{"version", "0.1.56"}, {"event", "ready"}});
    write(nlohmann::json{{"ok", true}, {"id", 7}, {"list", {1, 2}}, {"b", nullptr}});
    EXPECT_EQ(read_all(f),
              "{\"event\":\"ready\",\"version\":\"0.1.56\"}\n"
              "{\"b\":null,\"id\":7,\"list\":[1,2],\"ok\":true}\n");
    std::fclose(f);
}

TEST(OutputWriter, ReplacesInvalidUtf8InsteadOfThrowing) {
    std::FILE* f = std::tmpfile();
    OutputWriter write = make_output_writer(f);
    write(nlohmann::json{{"text", std::string("a\xff" "b")}});
    EXPECT_EQ(read_all(f), "{\"text\":\"a\xEF\xBF\xBD" "b\"}\n");
    std::fclose(f);
}

TEST(OutputWriter, CopiesShareOneLockSoLinesNeverInterleave) {
    std::FILE* f = std::tmpfile();
    OutputWriter write = make_output_writer(f);
    const std::string filler(3000, 'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([write, t, &filler] {
            for (int i = 0; i < 100; ++i) write(nlohmann::json{{"t", t}, {"i", i}, {"pad", filler}});
        });
    }
    for (auto& th : threads) th.join();
    std::string all = read_all(f);
    size_t lines = 0, pos = 0;
    while (pos < all.size()) {
        size_t nl = all.find('\n', pos);
        ASSERT_NE(nl, std::string::npos);
        auto value = nlohmann::json::parse(all.substr(pos, nl - pos));
        EXPECT_EQ(value["pad"], filler);
        ++lines;
        pos = nl + 1;
    }
    EXPECT_EQ(lines, 800u);
    std::fclose(f);
}

TEST(OutputWriter, IgnoresAClosedReader) {
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    std::FILE* f = fdopen(fds[1], "w");
    ASSERT_NE(f, nullptr);
    OutputWriter write = make_output_writer(f);
    for (int i = 0; i < 3; ++i) write(nlohmann::json{{"id", i}});
    SUCCEED();
    std::fclose(f);
}

}  // namespace
}  // namespace quillmore_engine

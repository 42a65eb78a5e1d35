// Runs the real quillmore-engine binary over pipes, as the app does: write request lines, read
// reply lines, close the input, wait for the exit. Every wait has a deadline, so a hang fails the
// test instead of blocking the run.
#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillmore_engine::testing {

struct EngineOptions {
    std::vector<std::string> args;
    // Variables to set (a value) or remove (nullopt) in the engine's environment.
    std::map<std::string, std::optional<std::string>> env;
};

// An engine on the store in the file `db`, with no model, and the further arguments `more`.
inline EngineOptions on_file(const std::string& db, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--db", db};
    args.insert(args.end(), more.begin(), more.end());
    return EngineOptions{std::move(args), {{"QUILLMORE_MODEL", std::nullopt}}};
}

class EngineProcess {
public:
    static constexpr std::chrono::milliseconds kTimeout{10'000};

    explicit EngineProcess(EngineOptions options = {});
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    // Writes the text and a line feed.
    void write_line(const std::string& line);
    // Writes bytes as they are.
    void write_raw(const std::string& bytes);
    void close_input();
    void close_output();  // the reader goes away, as when the app stops reading

    // The next output line, or nothing when the output ended or the deadline passed.
    std::optional<std::string> read_line(std::chrono::milliseconds timeout = kTimeout);
    // The next output line as JSON; fails the test when there is none or it does not parse.
    nlohmann::json read_json(std::chrono::milliseconds timeout = kTimeout);
    // Reads the ready event; fails the test when the first line is anything else.
    void expect_ready();
    // Sends a request and reads the next line as its reply.
    nlohmann::json request(const std::string& line);
    // True when no line arrives within the time given.
    bool silent_for(std::chrono::milliseconds quiet);

    // Waits for the process to exit and gives its exit status (-1 when killed or the deadline passed).
    int wait_exit(std::chrono::milliseconds timeout = kTimeout);
    // Everything the engine wrote on standard error so far (after the exit, all of it).
    std::string error_output();
    pid_t pid() const { return pid_; }

private:
    bool fill(int fd, std::string& buffer, std::chrono::steady_clock::time_point deadline);
    void drain_errors();

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string out_buffer_;
    std::string err_buffer_;
    bool exited_ = false;
    int exit_status_ = -1;
};

}  // namespace quillmore_engine::testing

// The pipe harness around the engine binary.
#include "engine_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

// Spawns the engine with its three standard streams on pipes and turns them into line-based calls
// for the tests. Requests go through write_raw, and replies collect in out_buffer_ until read_line
// can cut a whole line from it. Standard error gathers separately in err_buffer_, to be quoted
// when a reply is missing. Closing the input comes before waiting for the exit, and exited_
// records that the process has been reaped, so that its pid is not waited on or killed again.
extern char** environ;

namespace quillmore_engine::testing {
namespace {

// Drops each changed name from the inherited entries first, then appends those that have a value,
// so a variable that is set never appears twice. A name mapped to nullopt, such as QUILLMORE_MODEL
// in on_file, is only dropped.
std::vector<std::string> make_environment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (changes.count(name) == 0) env.push_back(entry);
    }
    for (const auto& [name, value] : changes) {
        if (value) env.push_back(name + "=" + *value);
    }
    return env;
}

void make_pipe(int fds[2]) {
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child inherited the
    // write end of its own input, close_input would never give it an end of file.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

}  // namespace

EngineProcess::EngineProcess(EngineOptions options) {
    int in[2], out[2], err[2];
    make_pipe(in);
    make_pipe(out);
    make_pipe(err);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates made at 0, 1 and 2 do not carry the close-on-exec flag, so these three stay
    // open in the engine while the originals close.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);

    std::vector<std::string> argv_text{QUILLMORE_ENGINE_BIN};
    argv_text.insert(argv_text.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    // The pointers refer into the strings of argv_text, so that vector must be complete before
    // this loop and outlive the spawn. The same holds for env_text below.
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_text = make_environment(options.env);
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);

    int rc = posix_spawn(&pid_, QUILLMORE_ENGINE_BIN, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends must be closed here too: while the parent holds a write end of the output,
    // reading it would never report the end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    // posix_spawn returns the error number itself, so the message uses rc and not errno.
    if (rc != 0) throw std::runtime_error(std::string("cannot start the engine: ") + std::strerror(rc));
}

EngineProcess::~EngineProcess() {
    close_input();
    // wait_exit also gives -1 for a process ended by a signal, so exited_ is checked again: only a
    // process still running after two seconds is killed and reaped.
    if (!exited_ && wait_exit(std::chrono::milliseconds(2000)) == -1 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close_output();
    if (err_ >= 0) close(err_);
}

void EngineProcess::write_raw(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A pipe may take only part of the bytes, so the loop goes on from the count already
        // written.
        ssize_t n = ::write(in_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ADD_FAILURE() << "writing to the engine failed: " << std::strerror(errno);
            return;
        }
        done += static_cast<size_t>(n);
    }
}

void EngineProcess::write_line(const std::string& line) { write_raw(line + "\n"); }

void EngineProcess::close_input() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

void EngineProcess::close_output() {
    if (out_ >= 0) close(out_);
    out_ = -1;
}

bool EngineProcess::fill(int fd, std::string& buffer, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The time left is cut to whole milliseconds, so less than one counts as expired. It is
        // worked out afresh on each pass, so interrupted calls do not extend the deadline.
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char chunk[65536];
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }
}

std::optional<std::string> EngineProcess::read_line(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The buffer is searched before any reading, because one read may bring several lines.
        // Text without a final line feed stays in the buffer and is not returned.
        size_t nl = out_buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string line = out_buffer_.substr(0, nl);
            out_buffer_.erase(0, nl + 1);
            return line;
        }
        if (out_ < 0 || !fill(out_, out_buffer_, deadline)) return std::nullopt;
    }
}

nlohmann::json EngineProcess::read_json(std::chrono::milliseconds timeout) {
    auto line = read_line(timeout);
    if (!line) {
        ADD_FAILURE() << "no line from the engine; standard error: " << error_output();
        return nullptr;
    }
    // With exceptions off, bad JSON yields a discarded value, which becomes a test failure instead
    // of a throw.
    auto value = nlohmann::json::parse(*line, nullptr, false);
    if (value.is_discarded()) ADD_FAILURE() << "not JSON: " << *line;
    return value;
}

void EngineProcess::expect_ready() {
    // The whole object is compared, so an extra field or another version fails. Call this before
    // the first request, which would otherwise take the ready event as its reply.
    EXPECT_EQ(read_json(), (nlohmann::json{{"event", "ready"}, {"version", "0.1.56"}}));
}

nlohmann::json EngineProcess::request(const std::string& line) {
    write_line(line);
    return read_json();
}

// A line that does arrive is consumed, and an output that has ended counts as silent.
bool EngineProcess::silent_for(std::chrono::milliseconds quiet) { return !read_line(quiet).has_value(); }

int EngineProcess::wait_exit(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!exited_) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exited_ = true;
            // An exit code of 3 is stored as 3, an end by signal as -1. Later calls return the
            // stored value without waiting again.
            exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        // Emptying standard error while waiting keeps an engine with much to report from blocking
        // on a full pipe and never exiting.
        drain_errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exit_status_;
}

void EngineProcess::drain_errors() {
    while (err_ >= 0) {
        pollfd p{err_, POLLIN, 0};
        // A zero timeout asks only whether something is there now, so the read after it does not
        // block.
        if (poll(&p, 1, 0) <= 0) return;
        char chunk[4096];
        ssize_t n = ::read(err_, chunk, sizeof chunk);
        if (n <= 0) return;
        err_buffer_.append(chunk, static_cast<size_t>(n));
    }
}

std::string EngineProcess::error_output() {
    drain_errors();
    return err_buffer_;
}

}  // namespace quillmore_engine::testing

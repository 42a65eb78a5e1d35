// The engine binary on two pipes, for the benchmarks that time requests as a client sees them.
#pragma once

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the engine the
// same environment as the benchmark.
extern char** environ;

namespace bench {

// The engine binary on two pipes: lines written to its input, lines read from its output.
class EngineProcess {
public:
    EngineProcess() {
        int to_engine[2];
        int from_engine[2];
        // On this return pid_ is still 0, so started() is false.
        if (pipe(to_engine) != 0 || pipe(from_engine) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_engine[0], 0);
        posix_spawn_file_actions_adddup2(&actions, from_engine[1], 1);
        // The child must not keep the writing end of its own input, or it would never see end of
        // input after the parent closes its side.
        posix_spawn_file_actions_addclose(&actions, to_engine[1]);
        posix_spawn_file_actions_addclose(&actions, from_engine[0]);
        std::array<char*, 2> argv = {const_cast<char*>(QUILLMORE_ENGINE_BIN), nullptr};
        int spawned = posix_spawn(&pid_, QUILLMORE_ENGINE_BIN, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops the child's ends; with its own copy of the output's writing end still
        // open, read_line would block instead of seeing the engine exit.
        close(to_engine[0]);
        close(from_engine[1]);
        input_ = to_engine[1];
        output_ = from_engine[0];
        if (spawned != 0) pid_ = 0;
    }
    ~EngineProcess() {
        // Closing comes before waitpid, which would otherwise wait for an engine that is itself
        // waiting for input.
        if (input_ >= 0) close(input_);  // end of input: the engine exits
        if (output_ >= 0) close(output_);
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
    }

    bool started() const { return pid_ > 0; }
    bool write_line(const std::string& line) {
        std::string all = line + "\n";
        // A pipe may take only part of a long line, so the loop continues from the first unwritten
        // byte.
        for (std::size_t done = 0; done < all.size();) {
            auto n = write(input_, all.data() + done, all.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Returns one line without its newline and keeps the rest: after reading "a\nb" it returns "a"
    // and "b" stays in buffer_. End of output or a read error gives an empty string.
    std::string read_line() {
        std::string line;
        while (true) {
            auto newline = buffer_.find('\n');
            if (newline != std::string::npos) {
                line = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                return line;
            }
            char chunk[65536];
            auto n = read(output_, chunk, sizeof chunk);
            if (n <= 0) return line;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Sends check_fast and waits for its answer.
    nlohmann::json check_fast(const std::string& text) {
        write_line(nlohmann::json{{"id", ++id_}, {"cmd", "check_fast"}, {"text", text}}.dump());
        // The next line is taken as the answer, so no earlier reply may be left unread. Text that
        // is not JSON gives a discarded value instead of an exception.
        return nlohmann::json::parse(read_line(), nullptr, false);
    }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    int output_ = -1;
    int id_ = 0;
    std::string buffer_;
};

}  // namespace bench

// The quillmore-engine process: arguments, the model worker, the engine state, the ready event,
// the reader thread, the input loop and the orderly end.
#include "engine.h"
#include "huge_page_heap.h"
#include "input_queue.h"
#include "llm/runner.h"
#include "protocol/line_reader.h"
#include "shared_tagger.h"
#include "worker_jobs.h"

#include <fmt/format.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace quillmore_engine {
namespace {

struct Arguments {
    std::optional<std::string> db_path;
    std::optional<std::string> model_path;
    bool version = false;
};

// Left to right; "--version" stops the reading, so nothing after it is looked at.
Arguments read_arguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--db" || arg == "--model") {
            std::optional<std::string>& target = arg == "--db" ? args.db_path : args.model_path;
            if (i + 1 < argc) {
                target = argv[++i];
            } else {
                target.reset();
            }
        } else if (arg == "--version") {
            args.version = true;
            return args;
        } else {
            std::fprintf(stderr, "[engine] ignoring unknown argument %s\n", argv[i]);
        }
    }
    return args;
}

bool metadata_readable(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything is built.
    huge_page_heap::reserve();
    // A reader that closed its end must not kill the engine; its writes are dropped instead.
    std::signal(SIGPIPE, SIG_IGN);

    Arguments args = read_arguments(argc, argv);
    if (args.version) {
        std::printf("quillmore-engine %s\n", std::string(kVersion).c_str());
        return 0;
    }
    if (!args.model_path) {
        if (const char* env = std::getenv("QUILLMORE_MODEL")) args.model_path = env;
    }

    // The tagger and the chunker are first needed by the first check, not by start-up: they are
    // built meanwhile on a core of their own. A failure here is met again, and reported, there.
    std::thread prepare_tagging([] {
        try {
            lexoran_tagger::prepare();
        } catch (const std::exception&) {
        }
    });

    OutputWriter write = make_output_writer(stdout);
    auto status = std::make_shared<ModelStatus>("disabled");

    std::optional<llm::JobSender> jobs;
    std::optional<std::thread> worker;
    llm::StopFlag stop_worker;
    if (!args.model_path) {
        status->set("no model configured");
    } else if (!metadata_readable(*args.model_path)) {
        status->set("model not found: " + *args.model_path);
    } else if (auto spawned = llm::runner::spawn(*args.model_path, worker_runners(args.db_path), status, write)) {
        jobs.emplace(std::move(spawned->sender));
        worker.emplace(std::move(spawned->thread));
        stop_worker = std::move(spawned->stop);
    } else {
        std::fprintf(stderr, "[engine] %s\n", spawned.error().message.c_str());
        status->set(spawned.error().message);
    }

    // Lines are read ahead on a thread of their own, so that the ones that come while a long
    // check runs can be looked at.
    InputQueue queue;
    std::thread reader([&queue] {
        protocol::LineReader input(stdin);
        read_into(input, queue);
    });
    bool input_ended = false;  // the reader has queued the end of input, its last entry

    {
        Engine engine = Engine::with_rules(args.db_path, args.model_path, std::move(jobs), status, write,
                                           /*build_rules=*/true);
        engine.answer_during_checks(queue);
        engine.announce();
        for (;;) {
            InputQueue::Entry read = queue.pop();
            if (read.outcome == InputQueue::Outcome::End) {
                input_ended = true;
                break;
            }
            if (read.outcome == InputQueue::Outcome::TooLong) {
                write(nlohmann::json{{"error", fmt::format("bad request: line longer than {} bytes",
                                                           protocol::kMaxRequestLine)},
                                     {"id", 0},
                                     {"ok", false}});
                continue;
            }
            if (!engine.handle_line(read.line)) break;
        }
        // The app kills an engine that outlives its grace time, so the worker answers what is
        // left (and records waiting fix chains) instead of running it.
        if (stop_worker) stop_worker->store(true);
    }  // Releasing the engine closes the job channel, which ends the worker.
    if (worker) worker->join();
    prepare_tagging.join();
    if (input_ended) {
        reader.join();
        return 0;
    }
    // After shutdown the reader may wait on an input that stays open for ever: the process ends
    // without it, and without the exit's clean-up of the input stream the reader holds.
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace quillmore_engine

int main(int argc, char** argv) { return quillmore_engine::main(argc, argv); }

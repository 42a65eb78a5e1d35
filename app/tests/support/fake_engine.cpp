// A stand-in for quillmore-engine in the bridge's tests: speaks JSON lines on standard input and
// output, and is scripted through its environment.
//   FAKE_ENGINE_LAUNCHES  file that gets one line per start, holding the arguments
//   FAKE_ENGINE_REQUESTS  file that gets every request line as read
//   FAKE_ENGINE_REPLIES   JSON file mapping a command to the reply members sent for it
//   FAKE_ENGINE_NO_READY  "1": never announce readiness
//   FAKE_ENGINE_STUBBORN  "1": answer "shutdown" but never exit, not even at end of input
//   FAKE_ENGINE_HELD      commands, separated by commas, that are held like "hold"
// Commands with behaviour of their own: crash (exit 3 at once), split (the reply in two writes),
// hold (no reply yet), release (every held reply and its own in one write), noise (lines the
// bridge must ignore, then the reply), partial_exit (half a line, then exit), announce (the ready
// line, then the reply), shutdown.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;

namespace {

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

void appendLine(const char* file, const std::string& line) {
    if (!file) return;
    std::ofstream out(file, std::ios::app);
    out << line << '\n';
}

void writeRaw(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

json replyFor(const json& request) {
    json reply = {{"ok", true}};
    if (const char* file = env("FAKE_ENGINE_REPLIES")) {
        std::ifstream in(file);
        json table = json::parse(in, nullptr, false);
        const std::string cmd = request.value("cmd", "");
        if (table.is_object() && table.contains(cmd)) reply = table[cmd];
    }
    reply["id"] = request["id"];
    return reply;
}

bool isHeld(const std::string& cmd) {
    if (cmd == "hold") return true;
    const char* held = env("FAKE_ENGINE_HELD");
    if (!held) return false;
    std::stringstream list(held);
    for (std::string name; std::getline(list, name, ',');) {
        if (name == cmd) return true;
    }
    return false;
}

void sleepForever() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace

int main(int argc, char** argv) {
    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) arguments.push_back(' ');
        arguments.append(argv[i]);
    }
    appendLine(env("FAKE_ENGINE_LAUNCHES"), arguments);
    std::fprintf(stderr, "[fake] started\n");
    const bool stubborn = env("FAKE_ENGINE_STUBBORN") != nullptr;
    if (!env("FAKE_ENGINE_NO_READY")) writeRaw(R"({"event":"ready","version":"fake"})" "\n");

    std::vector<std::string> held;
    std::string line;
    while (std::getline(std::cin, line)) {
        appendLine(env("FAKE_ENGINE_REQUESTS"), line);
        json request = json::parse(line, nullptr, false);
        if (!request.is_object()) {
            writeRaw(R"({"error":"bad request","id":0,"ok":false})" "\n");
            continue;
        }
        const std::string cmd = request.value("cmd", "");
        const std::string reply = replyFor(request).dump() + "\n";
        if (cmd == "crash") return 3;
        if (cmd == "partial_exit") {
            writeRaw(R"({"id":99,"ok")");
            return 0;
        }
        if (isHeld(cmd)) {
            held.push_back(reply);
            continue;
        }
        if (cmd == "announce") writeRaw(R"({"event":"ready","version":"fake"})" "\n");
        if (cmd == "release") {
            std::string all;
            for (const std::string& r : held) all += r;
            held.clear();
            writeRaw(all + reply);
            continue;
        }
        if (cmd == "split") {
            const size_t half = reply.size() / 2;
            writeRaw(reply.substr(0, half));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            writeRaw(reply.substr(half));
            continue;
        }
        if (cmd == "noise") {
            writeRaw("not json\n{}\n[1,2]\n\n" R"({"id":0,"ok":false})" "\n" R"({"id":"7","ok":true})" "\n");
        }
        writeRaw(reply);
        if (cmd == "shutdown") {
            if (stubborn) sleepForever();
            return 0;
        }
    }
    if (stubborn) sleepForever();
    return 0;
}

// What the end-to-end tests of the model commands share: the test models' paths, the time a
// generation may take, and the requests they write to the engine.
#pragma once

#include "engine_process.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace quillmore_engine::testing {

// Generations of hundreds of tokens take seconds on a busy machine.
inline constexpr std::chrono::milliseconds kGenerationTimeout = std::chrono::seconds(180);

inline std::string model(const char* name) { return std::string(QUILLMORE_TEST_MODEL_DIR) + "/" + name + ".gguf"; }

inline std::string line(int id, const char* cmd, nlohmann::json keys = nlohmann::json::object()) {
    keys["id"] = id;
    keys["cmd"] = cmd;
    return keys.dump();
}

inline nlohmann::json ask(EngineProcess& engine, int id, const char* cmd, nlohmann::json keys) {
    engine.write_line(line(id, cmd, std::move(keys)));
    return engine.read_json(kGenerationTimeout);
}

}  // namespace quillmore_engine::testing

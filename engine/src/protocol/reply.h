// What every command handler gives back: the reply line to write at once, or none when the
// command handed its work to the model worker, which writes the reply itself later.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quillmore_engine {

using Reply = std::optional<nlohmann::json>;

// {"id", "ok": true} with the command's members.
inline nlohmann::json ok_reply(std::uint64_t id, nlohmann::json members = nlohmann::json::object()) {
    members["id"] = id;
    members["ok"] = true;
    return members;
}

// {"error", "id", "ok": false}.
inline nlohmann::json failure_reply(std::uint64_t id, std::string error) {
    return {{"error", std::move(error)}, {"id", id}, {"ok", false}};
}

}  // namespace quillmore_engine

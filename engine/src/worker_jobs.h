// The model worker's runners for the jobs of the engine's features: the deep check and the
// practice sentences.
#pragma once

#include "llm/runner.h"

#include <optional>
#include <string>

namespace quillmore_engine {

// The practice sentences are kept in the database at db_path, over the worker's own connection.
llm::runner::MakeRunners worker_runners(std::optional<std::string> db_path);

}  // namespace quillmore_engine

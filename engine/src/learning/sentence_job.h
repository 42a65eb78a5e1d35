// The model worker's practice-sentence job: new example sentences for one item, written by the
// model, checked with the worker's own rule checker and kept in the worker's own store.
#pragma once

#include "llm/job_loop.h"

#include <optional>
#include <string>

namespace quillmore_engine::practice {

// The runner of practice-sentence jobs over its own connection to the database at db_path, opened
// now; without a path, or when it cannot be opened, sentences are written and checked but not kept.
llm::runner::PracticeRunner sentence_runner(const std::optional<std::string>& db_path);

}  // namespace quillmore_engine::practice

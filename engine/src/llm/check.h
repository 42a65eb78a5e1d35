// The deep check of one check_deep job on the model worker.
#pragma once

#include "llm/backend.h"
#include "llm/jobs.h"
#include "output.h"

namespace quillmore_engine::llm::runner {

// Runs the check and writes its one reply, success or failure.
void run_check(Backend& backend, CheckJob job, const OutputWriter& write);

}  // namespace quillmore_engine::llm::runner

// The deep check is not part of this build yet: every check job that runs is answered with an
// error, so that no request waits for a reply that never comes.
#include "llm/check.h"

namespace quillmore_engine::llm::runner {

void run_check(Backend&, CheckJob job, const OutputWriter& write) {
    write({{"id", job.id}, {"ok", false}, {"error", "deep check not available in this build"}});
}

}  // namespace quillmore_engine::llm::runner

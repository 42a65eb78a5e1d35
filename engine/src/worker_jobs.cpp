// The feature runners handed to the model worker.
#include "worker_jobs.h"

#include "assist/deep_check.h"
#include "learning/sentence_job.h"

#include <utility>

namespace quillmore_engine {

llm::runner::MakeRunners worker_runners(std::optional<std::string> db_path) {
    return [db_path = std::move(db_path)](const OutputWriter& write) {
        return llm::runner::FeatureRunners{deep_check::check_runner(write), practice::sentence_runner(db_path)};
    };
}

}  // namespace quillmore_engine

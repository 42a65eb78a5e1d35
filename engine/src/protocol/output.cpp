// The locked line writer over a stdio stream.
#include "protocol/output.h"

#include "common/json_write.h"

#include <memory>
#include <mutex>
#include <string>

namespace quillmore_engine {

// Serialises each value before taking the lock, so threads wait on one another only for the write
// and flush; the captured shared_ptr keeps the mutex alive while a copy of the writer exists.
OutputWriter make_output_writer(std::FILE* stream) {
    auto lock = std::make_shared<std::mutex>();
    return [stream, lock](const nlohmann::json& value) {
        std::string line = common::json::dump(value);
        line.push_back('\n');
        std::lock_guard<std::mutex> guard(*lock);
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fflush(stream);
    };
}

}  // namespace quillmore_engine

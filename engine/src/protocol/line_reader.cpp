// The bounded line reader over a stdio stream.
#include "protocol/line_reader.h"

namespace quillmore_engine::protocol {
namespace {

// Lines up to this size keep their buffer for the next line; a longer one's buffer is freed.
constexpr std::size_t kKeptBuffer = 64 * 1024;

}  // namespace

LineReader::Outcome LineReader::next() {
    if (line_.capacity() > kKeptBuffer) {
        std::string().swap(line_);
    } else {
        line_.clear();
    }
    // A carriage return before the line feed is not part of the line, so one byte past the bound
    // is kept before a line counts as too long.
    const std::size_t kept = max_line_ + 1;
    bool dropped = false;
    bool any = false;
    bool terminated = false;
    for (int c; (c = getc_unlocked(input_)) != EOF;) {
        any = true;
        if (c == '\n') {
            terminated = true;
            break;
        }
        if (line_.size() < kept) {
            line_.push_back(static_cast<char>(c));
        } else {
            dropped = true;
        }
    }
    if (!any) return Outcome::End;
    if (terminated && !dropped && !line_.empty() && line_.back() == '\r') line_.pop_back();
    if (dropped || line_.size() > max_line_) {
        std::string().swap(line_);
        return Outcome::TooLong;
    }
    return Outcome::Line;
}

}  // namespace quillmore_engine::protocol

// Reading request lines from standard input with a bound on their length: a longer line is read
// through to its end and dropped without being held, and the buffer a long line needed is given
// back once it has been handled.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace quillmore_engine::protocol {

// No real request comes near this (a check sends at most 40,000 UTF-16 units of text).
inline constexpr std::size_t kMaxRequestLine = 16 * 1024 * 1024;

class LineReader {
public:
    enum class Outcome {
        Line,     // line() holds the next line, without its terminator
        TooLong,  // a line longer than the bound was read through and dropped
        End,      // end of input or a read error
    };

    explicit LineReader(std::FILE* input, std::size_t max_line = kMaxRequestLine)
        : input_(input), max_line_(max_line) {}

    // Reads the next line. The terminator is a line feed, and a carriage return before it; the
    // last line may end at the end of input instead.
    Outcome next();
    const std::string& line() const { return line_; }

private:
    std::FILE* input_;
    std::size_t max_line_;
    std::string line_;
};

}  // namespace quillmore_engine::protocol

// The bounded request-line reader: terminators, the bound with and without a carriage return,
// reading on after a dropped line, and the last line without a line feed.
#include "protocol/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace quillmore_engine::protocol {
namespace {

// Each line as read, "<too long>" for a dropped one, up to the end of input.
std::vector<std::string> read_all(const std::string& input, std::size_t max_line) {
    std::FILE* stream = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
    LineReader reader(stream, max_line);
    std::vector<std::string> out;
    for (LineReader::Outcome o; (o = reader.next()) != LineReader::Outcome::End;) {
        out.push_back(o == LineReader::Outcome::TooLong ? "<too long>" : reader.line());
    }
    std::fclose(stream);
    return out;
}

TEST(LineReader, ReadsLinesUpToTheBoundAndDropsLongerOnes) {
    struct Case {
        std::string input;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\nbc\r\n\nlast", {"a", "bc", "", "last"}},
        {"12345\n123456\n1234\r\n", {"12345", "<too long>", "1234"}},
        {"12345\r\n", {"12345"}},                       // the carriage return is not counted
        {"1234\r\r\n", {"1234\r"}},                     // only one before the line feed is the terminator
        {"123456789012345\nok\n", {"<too long>", "ok"}},  // read through to its end, then on
        {"end\r", {"end\r"}},                            // a carriage return at the very end is kept
        {"", {}},
        {"\n", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_all(c.input, 5), c.lines) << c.input;
}

}  // namespace
}  // namespace quillmore_engine::protocol

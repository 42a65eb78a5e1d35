// The engine's single way to write a line on standard output, shared by the main thread and the
// model worker: one JSON value per line, written and flushed under one lock.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>

namespace quillmore_engine {

// Writes the value's compact serialisation (keys in ascending byte order, no spaces), a line feed,
// and flushes. Copies share one lock, so lines from different threads never interleave. Write and
// flush errors (the reader closed its end) are ignored; text that is not valid UTF-8 is written
// with replacement characters instead of failing.
using OutputWriter = std::function<void(const nlohmann::json&)>;

// Makes the writer over a stream. The engine makes exactly one, over stdout, at start-up and hands
// copies to everyone who writes; a second writer over the same stream would have its own lock.
OutputWriter make_output_writer(std::FILE* stream);

}  // namespace quillmore_engine

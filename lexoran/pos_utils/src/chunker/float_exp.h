// e to the power of many floats at once, each result the very float std::exp gives, so that the
// chunker's scores stay what they were while its exponentials cost a fraction of the calls.
#pragma once

#include <cstddef>

namespace lexoran_pos_utils {

// Replaces each of the `count` values (a multiple of 4) by its exponential.
void exp_in_place(float* values, std::size_t count);

}  // namespace lexoran_pos_utils

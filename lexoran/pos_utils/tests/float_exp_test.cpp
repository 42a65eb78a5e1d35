// The chunker's batched exponentials against std::exp, bit for bit.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "chunker/float_exp.h"

using namespace lexoran_pos_utils;

namespace {

// The values, and each one's std::exp, compared as bits (a NaN is the NaN the library gives).
void expect_library_results(const std::vector<float>& values) {
    std::vector<float> results = values;
    exp_in_place(results.data(), results.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(results[k]), std::bit_cast<std::uint32_t>(std::exp(values[k])))
            << "exp(" << values[k] << ") at " << k;
    }
}

}  // namespace

TEST(FloatExp, EqualsTheLibraryOverEveryRangeOfFloats) {
    // Bit patterns spread over all 2^32: both signs, tiny, ordinary, huge, infinite and NaN values.
    std::vector<float> values;
    for (std::uint64_t bits = 0; bits < (1ull << 32); bits += 1021) {
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    values.resize(values.size() / 4 * 4);
    expect_library_results(values);
}

TEST(FloatExp, ValuesOnTheLibrarysSlowPathBesideOrdinaryOnes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each group of four mixes values from 88 in size on (overflow, underflow, the edges of both,
    // infinities, NaN) with ordinary ones, so that a group goes either way.
    expect_library_results({
        0.5f, 88.0f, -1.0f, 2.0f,
        0x1.62e42ep6f, 0x1.62e430p6f, 3.0f, -3.0f,            // the largest finite result, then overflow
        -0x1.9fe368p6f, -0x1.9fe36ap6f, -0x1.9d1d9ep6f, -100.0f,  // underflow to 0 and the tiniest results
        inf, -inf, nan, 0.0f,
        -0.0f, 0x1p-149f, -0x1p-149f, 87.99999f,              // zeros, the tiniest values, just below 88
        -87.99999f, 1e-8f, -1e-8f, 0x1.fffffep127f,
    });
}

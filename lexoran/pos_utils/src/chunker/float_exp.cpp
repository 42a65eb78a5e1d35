// The C library's expf on x86-64 processors with AVX2 and FMA (the build it picks there) works in
// doubles: x * 32 / ln 2 is split into an integer k and a rest r, 2^(k/32) comes from a table of
// 32 doubles and 2^(r/32) from a cubic, and the product is rounded to a float. The same steps, in
// the same order with the same fused operations and constants, four values to a register give
// the same floats. Anywhere else, and for values of 88 or more in size (overflow, underflow,
// infinities, NaN), std::exp itself is called.
#include "chunker/float_exp.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <immintrin.h>

namespace lexoran_pos_utils {
namespace {

// 2^(i/32) as the bits of a double, less i << 47 (the place of k in those bits).
constexpr std::uint64_t kPowersOfTwo[32] = {
    0x3ff0000000000000, 0x3fefd9b0d3158574, 0x3fefb5586cf9890f, 0x3fef9301d0125b51, 0x3fef72b83c7d517b,
    0x3fef54873168b9aa, 0x3fef387a6e756238, 0x3fef1e9df51fdee1, 0x3fef06fe0a31b715, 0x3feef1a7373aa9cb,
    0x3feedea64c123422, 0x3feece086061892d, 0x3feebfdad5362a27, 0x3feeb42b569d4f82, 0x3feeab07dd485429,
    0x3feea47eb03a5585, 0x3feea09e667f3bcd, 0x3fee9f75e8ec5f74, 0x3feea11473eb0187, 0x3feea589994cce13,
    0x3feeace5422aa0db, 0x3feeb737b0cdc5e5, 0x3feec49182a3f090, 0x3feed503b23e255d, 0x3feee89f995ad3ad,
    0x3feeff76f2fb5e47, 0x3fef199bdd85529c, 0x3fef3720dcef9069, 0x3fef5818dcfba487, 0x3fef7c97337b9b5f,
    0x3fefa4afa2a490da, 0x3fefd0765b6e4540,
};
constexpr std::uint64_t kThirtyTwoOverLn2 = 0x40471547652b82fe;
// 1.5 * 2^52: added to a double below 2^51 in size, it leaves the rounded integer in the low bits.
constexpr std::uint64_t kRoundingShift = 0x4338000000000000;
// The cubic's coefficients of r^3, r^2 and r.
constexpr std::uint64_t kCubic[3] = {0x3ebc6af84b912394, 0x3f2ebfce50fac4f3, 0x3f962e42ff0c52d6};
// The upper 12 bits of 88.0f: from there on the library takes its slow path.
constexpr int kLargeTop = 0x42b;

void exp_by_library(float* values, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) values[k] = std::exp(values[k]);
}

__attribute__((target("avx2,fma"))) void exp_four_at_a_time(float* values, std::size_t count) {
    const __m256d scale = _mm256_set1_pd(std::bit_cast<double>(kThirtyTwoOverLn2));
    const __m256d shift = _mm256_set1_pd(std::bit_cast<double>(kRoundingShift));
    const __m256d c0 = _mm256_set1_pd(std::bit_cast<double>(kCubic[0]));
    const __m256d c1 = _mm256_set1_pd(std::bit_cast<double>(kCubic[1]));
    const __m256d c2 = _mm256_set1_pd(std::bit_cast<double>(kCubic[2]));
    const __m256d one = _mm256_set1_pd(1.0);
    const __m128i top_mask = _mm_set1_epi32(0x7ff);
    const __m128i below_large = _mm_set1_epi32(kLargeTop - 1);
    const __m256i index_mask = _mm256_set1_epi64x(31);
    for (std::size_t at = 0; at < count; at += 4) {
        const __m128 x = _mm_loadu_ps(values + at);
        const __m128i top = _mm_and_si128(_mm_srli_epi32(_mm_castps_si128(x), 20), top_mask);
        if (_mm_movemask_epi8(_mm_cmpgt_epi32(top, below_large)) != 0) {
            exp_by_library(values + at, 4);
            continue;
        }
        const __m256d xd = _mm256_cvtps_pd(x);
        const __m256d shifted = _mm256_fmadd_pd(scale, xd, shift);
        const __m256i k = _mm256_castpd_si256(shifted);
        const __m256d kd = _mm256_sub_pd(shifted, shift);
        const __m256d r = _mm256_fmsub_pd(scale, xd, kd);
        const __m256i table = _mm256_i64gather_epi64(reinterpret_cast<const long long*>(kPowersOfTwo),
                                                     _mm256_and_si256(k, index_mask), 8);
        const __m256d s = _mm256_castsi256_pd(_mm256_add_epi64(table, _mm256_slli_epi64(k, 47)));
        const __m256d z = _mm256_fmadd_pd(r, c0, c1);
        const __m256d r2 = _mm256_mul_pd(r, r);
        __m256d y = _mm256_fmadd_pd(r, c2, one);
        y = _mm256_fmadd_pd(z, r2, y);
        y = _mm256_mul_pd(y, s);
        _mm_storeu_ps(values + at, _mm256_cvtpd_ps(y));
    }
}

}  // namespace

void exp_in_place(float* values, std::size_t count) {
    // The library makes the same choice of its own build.
    static const auto chosen = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? exp_four_at_a_time : exp_by_library;
    }();
    chosen(values, count);
}

}  // namespace lexoran_pos_utils

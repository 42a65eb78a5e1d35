// The one random generator of practice, vocabulary and lessons: a 64-bit xorshift, so that an
// exercise built from the same item, examples and seed is the same every time, and the shuffle
// that draws from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quillmore_engine::learning {

class Xorshift64 {
public:
    // Seeds 0 and 1 start from the same state, as zero would stay zero for ever.
    explicit Xorshift64(std::uint64_t seed) : state_(seed < 2 ? 1 : seed) {}

    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

private:
    std::uint64_t state_;
};

// Fisher-Yates from the end: for k = n down to 2, one step, j = state mod k, swap k - 1 and j.
template <class T>
void shuffle(std::vector<T>& list, Xorshift64& random) {
    for (std::size_t k = list.size(); k >= 2; --k) {
        const std::size_t j = static_cast<std::size_t>(random.next() % k);
        std::swap(list[k - 1], list[j]);
    }
}

}  // namespace quillmore_engine::learning

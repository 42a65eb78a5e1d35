#include "huge_page_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace quillmore_engine::huge_page_heap {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// Room for the built rules and dictionary (35 MB) and the caches' growth; it is also what a
// heap keeps when memory is freed at its top.
constexpr std::size_t kRoom = std::size_t{128} << 20;
// Below malloc's threshold for blocks of a mapping of their own, so they come from the heap.
constexpr std::size_t kBlock = std::size_t{64} << 10;

bool kernel_waits_for_advice() {
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string setting{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return setting.find("[madvise]") != std::string::npos;
}

}  // namespace

void reserve() {
    if (!kernel_waits_for_advice() || mallopt(M_TOP_PAD, static_cast<int>(kRoom)) == 0) return;
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Blocks the top of the heap cannot hold make malloc grow it, by the room, at once.
    std::array<void*, 64> blocks{};
    std::size_t taken = 0;
    while (taken < blocks.size() && reinterpret_cast<std::uintptr_t>(sbrk(0)) == start) {
        blocks[taken++] = std::malloc(kBlock);
    }
    for (std::size_t k = 0; k < taken; ++k) std::free(blocks[k]);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = end & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace quillmore_engine::huge_page_heap

// When the engine starts itself again with malloc's huge-page tunable, and with what value.
#include "huge_page_heap.h"

#include <gtest/gtest.h>

namespace quillmore_engine::huge_page_heap {
namespace {

TEST(HugePageHeap, StartsAgainOnlyWhereTheKernelWaitsForAdviceAndMallocIsNotYetTold) {
    struct Case {
        const char* current;
        const char* kernel;
        const char* next;
    };
    const Case cases[] = {
        {nullptr, "always madvise [never]\n", ""},
        {nullptr, "[always] madvise never\n", ""},
        {nullptr, "", ""},  // no such file: a kernel without transparent huge pages
        {nullptr, "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
        {"", "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
        // Other tunables are kept, in front.
        {"glibc.malloc.arena_max=2", "always [madvise] never\n", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // Already set, by this engine's own first start or by whoever started it: no loop, and
        // their choice stands.
        {"glibc.malloc.hugetlb=1", "always [madvise] never\n", ""},
        {"glibc.malloc.hugetlb=0", "always [madvise] never\n", ""},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", "always [madvise] never\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current ? c.current : "(unset)") + " / " + c.kernel);
        EXPECT_EQ(next_tunables(c.current, c.kernel), c.next);
    }
}

}  // namespace
}  // namespace quillmore_engine::huge_page_heap

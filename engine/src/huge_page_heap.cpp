#include "huge_page_heap.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace quillmore_engine::huge_page_heap {

std::string next_tunables(const char* current, std::string_view kernel_setting) {
    if (kernel_setting.find("[madvise]") == std::string_view::npos) return {};
    const std::string_view tunables = current ? current : "";
    // Whoever started the engine chose the setting already.
    if (tunables.find("glibc.malloc.hugetlb=") != std::string_view::npos) return {};
    return tunables.empty() ? std::string(kTunable) : std::string(tunables) + ":" + std::string(kTunable);
}

void restart_if_useful(char** argv) {
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string setting{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::string before = current ? current : "";
    const std::string next = next_tunables(current, setting);
    if (next.empty() || setenv("GLIBC_TUNABLES", next.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Not started again: carry on with the heap on ordinary pages and the environment as it was.
    if (current) {
        setenv("GLIBC_TUNABLES", before.c_str(), 1);
    } else {
        unsetenv("GLIBC_TUNABLES");
    }
}

}  // namespace quillmore_engine::huge_page_heap

// The engine's heap on transparent huge pages. glibc's malloc asks the kernel for them only when
// its tunable says so when the process starts, so the engine starts itself once more with it set.
#pragma once

#include <string>
#include <string_view>

namespace quillmore_engine::huge_page_heap {

// The tunable that makes malloc advise huge pages for the memory it takes from the kernel.
inline constexpr std::string_view kTunable = "glibc.malloc.hugetlb=1";

// The GLIBC_TUNABLES value to start again with, given the current one (null when unset) and the
// kernel's setting of transparent huge pages (the text of its "enabled" file); empty when a new
// start would change nothing: huge pages only on advice ("[madvise]") and malloc not yet told.
std::string next_tunables(const char* current, std::string_view kernel_setting);

// Starts the program again with the tunable when that helps; returns when it does not, or when
// the new start failed, and the process carries on as it is.
void restart_if_useful(char** argv);

}  // namespace quillmore_engine::huge_page_heap

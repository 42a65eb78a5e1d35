// The engine's heap on transparent huge pages where the kernel gives them only on advice: what
// start-up builds and what the caches keep later are then not faulted in 4 KB at a time.
#pragma once

namespace quillmore_engine::huge_page_heap {

// Makes malloc take a large room of heap from the kernel now (virtual until touched), and keep
// that much whenever it gives memory back, and advises huge pages for it. Called first thing,
// before anything is built; does nothing where the kernel gives huge pages always or never.
void reserve();

}  // namespace quillmore_engine::huge_page_heap

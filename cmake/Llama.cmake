# Imports the llama.cpp and ggml static libraries that scripts/bootstrap built into its cache.
# Gives the target llama (with ggml), and LLAMA_VOCAB_DIR, the vocabulary-only GGUF files
# of the llama.cpp tree.
include(CacheFolder)
set(QUILLMORE_LLAMA_DIR ${QUILLMORE_CACHE_DIR}/llama-current)
if(NOT EXISTS ${QUILLMORE_LLAMA_DIR}/.complete)
  message(FATAL_ERROR "llama.cpp is not prepared at ${QUILLMORE_LLAMA_DIR}: run scripts/bootstrap")
endif()
find_package(llama CONFIG REQUIRED PATHS ${QUILLMORE_LLAMA_DIR} NO_DEFAULT_PATH)
set(LLAMA_VOCAB_DIR ${QUILLMORE_LLAMA_DIR}/share/llama-vocab)

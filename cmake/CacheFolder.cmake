# QUILLMORE_CACHE_DIR: the folder scripts/bootstrap prepared llama.cpp and the icons in, by the
# same rule it used (scripts/cache-folder), read again at each configure.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/cache-folder
                OUTPUT_VARIABLE QUILLMORE_CACHE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

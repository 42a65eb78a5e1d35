# QUILLMORE_SANITIZE=ON: the engine side (common, the grammar library, the engine and the tools its
# tests need) built with AddressSanitizer and UndefinedBehaviorSanitizer; the app and the benchmarks
# are left out. ./test runs this build's tests in build-asan after the normal ones.
option(QUILLMORE_SANITIZE "Build the engine side with -fsanitize=address,undefined" OFF)
if(QUILLMORE_SANITIZE)
  # -O1 compiles much faster than -O3 and is what the sanitizers are tuned for; any finding stops
  # the test that hit it.
  add_compile_options(-O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

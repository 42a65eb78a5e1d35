# QUILLMORE_SANITIZE=ON: everything but the benchmarks (the engine, the grammar library, the app and
# the tools their tests need) built with AddressSanitizer and UndefinedBehaviorSanitizer. ./test runs
# this build's tests in build-asan after the normal ones, leak checks included.
option(QUILLMORE_SANITIZE "Build with -fsanitize=address,undefined" OFF)
if(QUILLMORE_SANITIZE)
  # -O1 compiles much faster than -O3 and is what the sanitizers are tuned for; any finding stops
  # the test that hit it.
  add_compile_options(-O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

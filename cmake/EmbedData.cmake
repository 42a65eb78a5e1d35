# Compiles data files into a static library with the assembler's .incbin.
#
#   quillmore_embed_data(<target> NAMESPACE <c++ namespace> FILES <symbol>=<file> ...)
#
# gives <target>, whose generated header <target>.h declares, inside the namespace,
# one function per file: std::span<const std::byte> <symbol>().

function(quillmore_embed_data target)
  cmake_parse_arguments(EMBED "" "NAMESPACE" "FILES" ${ARGN})
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${target}_embed)
  set(asm ${gen}/${target}.S)
  set(header ${gen}/${target}.h)
  set(source ${gen}/${target}.cpp)
  set(asm_text "")
  set(decls "")
  set(defs "")
  set(deps "")
  foreach(pair ${EMBED_FILES})
    string(REPLACE "=" ";" parts ${pair})
    list(GET parts 0 symbol)
    list(GET parts 1 file)
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND deps ${file})
    set(mangled "${target}_${symbol}")
    string(APPEND asm_text
      "    .section .rodata.${mangled},\"a\",@progbits\n"
      "    .balign 16\n"
      "    .global ${mangled}_begin\n"
      "${mangled}_begin:\n"
      "    .incbin \"${file}\"\n"
      "    .global ${mangled}_end\n"
      "${mangled}_end:\n"
      "    .byte 0\n")
    string(APPEND decls "std::span<const std::byte> ${symbol}();\n")
    string(APPEND defs
      "extern \"C\" const std::byte ${mangled}_begin[];\n"
      "extern \"C\" const std::byte ${mangled}_end[];\n"
      "std::span<const std::byte> ${EMBED_NAMESPACE}::${symbol}() {\n"
      "    return {${mangled}_begin, ${mangled}_end};\n"
      "}\n")
  endforeach()
  string(APPEND asm_text "    .section .note.GNU-stack,\"\",@progbits\n")
  file(GENERATE OUTPUT ${asm} CONTENT "${asm_text}")
  file(GENERATE OUTPUT ${header} CONTENT
    "// Generated: embedded data files of ${target}.\n#pragma once\n#include <cstddef>\n#include <span>\n\nnamespace ${EMBED_NAMESPACE} {\n${decls}}\n")
  file(GENERATE OUTPUT ${source} CONTENT
    "#include \"${target}.h\"\n\n${defs}")
  add_library(${target} STATIC ${asm} ${source})
  # The assembler does not see the files as dependencies on its own.
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS "${deps}")
  target_include_directories(${target} PUBLIC ${gen})
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

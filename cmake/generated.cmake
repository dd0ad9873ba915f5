# The engine's generated sources, written into OUT_DIR:
#   corpus_data.S    the verse corpus, checked record by record and laid out
#                    as constant data (with the blobs it includes)
#   case_tables.inc  the lower-case mapping and the Cased / Case_Ignorable
#                    properties from ICU, as compact tables
# GEN_CORPUS and GEN_CASE_TABLES name the generators: targets of the same
# build, or programs of a host build when cross-compiling. WASM lays the
# corpus out for the WebAssembly assembler.
function(lumo_generated_sources)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "WASM" "OUT_DIR;GEN_CORPUS;GEN_CASE_TABLES" "")
  if(NOT ARG_OUT_DIR OR NOT ARG_GEN_CORPUS OR NOT ARG_GEN_CASE_TABLES)
    message(FATAL_ERROR "lumo_generated_sources needs OUT_DIR, GEN_CORPUS and GEN_CASE_TABLES")
  endif()
  set(verses ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/corpus/data/verses.txt)
  set(blobs ${ARG_OUT_DIR}/starts.bin ${ARG_OUT_DIR}/lines.bin ${ARG_OUT_DIR}/folded.bin)
  set(layout "")
  set(target_name "")
  if(ARG_WASM)
    set(layout --wasm)
    set(target_name " for WebAssembly")
  endif()
  file(MAKE_DIRECTORY ${ARG_OUT_DIR})
  add_custom_command(
    OUTPUT ${ARG_OUT_DIR}/corpus_data.S ${blobs}
    COMMAND ${ARG_GEN_CORPUS} ${verses} ${ARG_OUT_DIR} ${layout}
    DEPENDS ${ARG_GEN_CORPUS} ${verses}
    COMMENT "Checking the verse corpus and laying it out as constant data${target_name}")
  # The assembler includes the blobs, which CMake's scanner does not see.
  set_source_files_properties(${ARG_OUT_DIR}/corpus_data.S PROPERTIES OBJECT_DEPENDS "${blobs}")
  add_custom_command(
    OUTPUT ${ARG_OUT_DIR}/case_tables.inc
    COMMAND ${ARG_GEN_CASE_TABLES} ${ARG_OUT_DIR}/case_tables.inc
    DEPENDS ${ARG_GEN_CASE_TABLES}
    COMMENT "Generating the case tables from ICU")
endfunction()

# The data sets (src/corpus/data_set.h): tables that only some calls need,
# each a file made at build time by a generator of its own.
#
# lumo_data_set_files(OUT_DIR dir GEN_WORD_INDEX tool GEN_STUDY tool) makes
# each set's two files from the corpus laid out in OUT_DIR (lines.bin) and,
# for the study data, src/corpus/data: OUT_DIR/<name>.lumo,
# the one a build without the set is handed at run time (derived, when the
# set can be made from the corpus and something small), and
# OUT_DIR/<name>.stored.lumo, which the native library embeds; and the target
# lumo_data_sets that builds them all. A new set adds its generator here.
#
# lumo_data_set_source(NAME name OUT_DIR dir [BLANK] SOURCE_VAR var) sets var
# to a source defining the symbol lumo_data_set_<name>, which the set's
# engine reads: the embedded stored file, or with BLANK a header that names no
# set, for a build that is handed the file at run time.
set(LUMO_DATA_SET_NAMES words marks strongs lexicon)

function(lumo_data_set_files)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "OUT_DIR;GEN_WORD_INDEX;GEN_STUDY" "")
  set(forms ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/search/data/forms.txt)
  add_custom_command(
    OUTPUT ${ARG_OUT_DIR}/words.stored.lumo ${ARG_OUT_DIR}/words.lumo
    COMMAND ${ARG_GEN_WORD_INDEX} ${ARG_OUT_DIR}/lines.bin ${forms}
      ${ARG_OUT_DIR}/words.stored.lumo ${ARG_OUT_DIR}/words.lumo
    DEPENDS ${ARG_GEN_WORD_INDEX} ${ARG_OUT_DIR}/lines.bin ${forms}
    COMMENT "Indexing the words of the corpus")
  # The KJV's marks, the Strong's numbers and the lexicon, checked against
  # the verse records and laid out.
  set(data ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/corpus/data)
  set(study "")
  foreach(name marks strongs lexicon)
    list(APPEND study ${ARG_OUT_DIR}/${name}.stored.lumo ${ARG_OUT_DIR}/${name}.lumo)
  endforeach()
  add_custom_command(
    OUTPUT ${study}
    COMMAND ${ARG_GEN_STUDY} ${data} ${ARG_OUT_DIR}/lines.bin ${ARG_OUT_DIR}
    DEPENDS ${ARG_GEN_STUDY} ${ARG_OUT_DIR}/lines.bin ${data}/verses.txt ${data}/marks.txt
      ${data}/strongs.txt ${data}/lexicon.txt
    COMMENT "Checking the marks, the Strong's numbers and the lexicon and laying them out")
  add_custom_target(lumo_data_sets ALL
    DEPENDS ${ARG_OUT_DIR}/words.stored.lumo ${ARG_OUT_DIR}/words.lumo ${study})
endfunction()

function(lumo_data_set_source)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "BLANK" "NAME;OUT_DIR;SOURCE_VAR" "")
  set(LUMO_DATA_SET_NAME ${ARG_NAME})
  set(LUMO_DATA_SET_FILE ${ARG_OUT_DIR}/${ARG_NAME}.stored.lumo)
  if(ARG_BLANK)
    set(source ${ARG_OUT_DIR}/${ARG_NAME}_blank.cc)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/data_set_blank.cc.in ${source} @ONLY)
  else()
    set(source ${ARG_OUT_DIR}/${ARG_NAME}_data.S)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/data_set.S.in ${source} @ONLY)
    # The assembler includes the file, which CMake's scanner does not see.
    set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${LUMO_DATA_SET_FILE})
  endif()
  set(${ARG_SOURCE_VAR} ${source} PARENT_SCOPE)
endfunction()

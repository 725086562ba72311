# kiv_resource_strings(PROGRAM TARGETS lib1 lib2 ...)
#
# Gives PROGRAM the table of its resource strings: tools/kiv_resource_strings reads the
# sources of PROGRAM and of the named libraries (with the headers of their folders) and
# writes a source file that registers the table (KivTranslate/KivResourceStrings.h), plus
# the same table as JSON, named by the program's property KIV_RESOURCE_STRINGS_JSON.
# It runs again only when one of those files changed. The sources are collected at the end
# of the configuration, so that every target_sources call of any folder is seen.
function(kiv_resource_strings program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TARGETS")
  set(json "${CMAKE_BINARY_DIR}/generated/resource-strings/${program}_ResourceStrings.json")
  set_target_properties(${program} PROPERTIES KIV_RESOURCE_STRINGS_JSON "${json}")
  cmake_language(EVAL CODE "
    cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _kiv_resource_strings_generate [[${program}]] ${arg_TARGETS})")
endfunction()

# The C++ sources and headers of a target that stand in the source tree.
function(_kiv_resource_strings_sources target result)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(target_sources ${target} SOURCES)
  set(files)
  set(folders)
  foreach(source IN LISTS target_sources)
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx|h|hpp)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" generated)
    if(generated OR NOT EXISTS "${source}")
      continue()
    endif()
    list(APPEND files "${source}")
    cmake_path(GET source PARENT_PATH folder)
    list(APPEND folders "${folder}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    file(GLOB headers CONFIGURE_DEPENDS "${folder}/*.h")
    list(APPEND files ${headers})
  endforeach()
  set(${result} ${files} PARENT_SCOPE)
endfunction()

function(_kiv_resource_strings_generate program)
  set(sources)
  foreach(target ${program} ${ARGN})
    _kiv_resource_strings_sources(${target} target_files)
    list(APPEND sources ${target_files})
  endforeach()
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)

  set(folder "${CMAKE_BINARY_DIR}/generated/resource-strings")
  set(list_file "${folder}/${program}_sources.txt")
  set(output "${folder}/${program}_ResourceStrings.cpp")
  get_target_property(json ${program} KIV_RESOURCE_STRINGS_JSON)
  string(JOIN "\n" content ${sources})
  set(content "${content}\n")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" old_content)
  endif()
  if(NOT content STREQUAL old_content)
    file(WRITE "${list_file}" "${content}")
  endif()

  add_custom_command(OUTPUT "${output}" "${json}"
    COMMAND kiv_resource_strings --sources "${list_file}" --output "${output}" --json "${json}"
    DEPENDS kiv_resource_strings "${list_file}" ${sources}
    COMMENT "Listing the resource strings of ${program}"
    VERBATIM)
  add_custom_target(${program}_resource_strings DEPENDS "${output}" "${json}")
  add_dependencies(${program} ${program}_resource_strings)
  target_sources(${program} PRIVATE "${output}")
endfunction()

# The backends of the window layer, and the one step that adds one.
#
#   pellodex_backend(<target>)
#       makes <target>, a library that implements the seam, a backend: once it is archived, its
#       symbols are checked against the seam (cmake/check_backend_symbols.cmake), so that
#       nothing links a backend that calls the window layer around it.
#   pellodex_contract_backend(<target> SEAM <type> <header> [SOURCES <file>...] [NEEDS_QT])
#       gives the backend <target> its place in the contract: the generic rows run on it
#       through the seam <type> (declared in <header>, a path from the project root, and built
#       from SOURCES), in contract_tests when it NEEDS_QT (which starts Qt on its offscreen
#       platform), else in headless_contract_tests (which never starts it).
#   pellodex_test_backend(<target> SOURCES <file>... SEAM <type> <header> <seam source>...)
#       a backend written for the tests, all in one: a library of SOURCES built from the seam's
#       headers alone (role backend), checked as a backend, which the tests on the recording
#       and the Qt backend may link, with its place in the contract.
#   pellodex_contract_seam_list(<NEEDS_QT|HEADLESS> <variable>)
#       writes the header that tests/contract/contract_seams.h includes for one of the two
#       contract programs, the seams of its backends as ContractSeams, and sets <variable> to
#       its path; adds the seams' sources and backends to <variable>_SOURCES and _BACKENDS.

function(pellodex_backend target)
  get_target_property(window_layer_dir window_layer SOURCE_DIR)
  get_target_property(seam_headers window_backend_seam PELLODEX_SEAM_HEADERS)
  list(TRANSFORM seam_headers PREPEND "${window_layer_dir}/" OUTPUT_VARIABLE seam_header_paths)
  string(REPLACE ";" "|" seam_header_list "${seam_header_paths}")
  # The check reads the window layer's library, which a static library need not wait for.
  add_dependencies(${target} window_layer)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DBACKEND=$<TARGET_FILE:${target}>
            -DLAYER=$<TARGET_FILE:window_layer> "-DSEAM_HEADERS=${seam_header_list}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_backend_symbols.cmake
    COMMENT "Checking that ${target} reaches the window layer only through its seam"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY PELLODEX_BACKENDS ${target})
endfunction()

function(pellodex_contract_backend target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NEEDS_QT" "" "SEAM;SOURCES")
  list(LENGTH arg_SEAM count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "pellodex_contract_backend(${target}): SEAM <type> <header>")
  endif()
  if(arg_NEEDS_QT)
    set(program NEEDS_QT)
  else()
    set(program HEADLESS)
  endif()
  list(GET arg_SEAM 0 type)
  list(GET arg_SEAM 1 header)
  set_property(GLOBAL APPEND PROPERTY PELLODEX_CONTRACT_${program}_SEAMS ${type})
  set_property(GLOBAL APPEND PROPERTY PELLODEX_CONTRACT_${program}_HEADERS ${header})
  set_property(GLOBAL APPEND PROPERTY PELLODEX_CONTRACT_${program}_SOURCES ${arg_SOURCES})
  set_property(GLOBAL APPEND PROPERTY PELLODEX_CONTRACT_${program}_BACKENDS ${target})
endfunction()

function(pellodex_test_backend target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;SEAM")
  list(POP_FRONT arg_SEAM type header)
  add_library(${target} STATIC ${arg_SOURCES})
  target_link_libraries(${target} PUBLIC window_backend_seam)
  pellodex_test_include_root(${target})
  pellodex_test_role(${target} backend)
  pellodex_backend(${target})
  pellodex_contract_backend(${target} SEAM ${type} ${header} SOURCES ${arg_SEAM})
  set_property(GLOBAL APPEND PROPERTY PELLODEX_TEST_BACKENDS ${target})
  list(TRANSFORM arg_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  cmake_path(CONVERT "${arg_SOURCES}" TO_CMAKE_PATH_LIST sources NORMALIZE)
  set_property(GLOBAL APPEND PROPERTY PELLODEX_TEST_BACKEND_SOURCES ${sources})
endfunction()

function(pellodex_contract_seam_list program variable)
  get_property(types GLOBAL PROPERTY PELLODEX_CONTRACT_${program}_SEAMS)
  get_property(headers GLOBAL PROPERTY PELLODEX_CONTRACT_${program}_HEADERS)
  get_property(sources GLOBAL PROPERTY PELLODEX_CONTRACT_${program}_SOURCES)
  get_property(backends GLOBAL PROPERTY PELLODEX_CONTRACT_${program}_BACKENDS)
  set(text "// Made by cmake/backends.cmake from the backends given a place in the contract.\n")
  string(APPEND text "#pragma once\n")
  foreach(header ${headers})
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  list(JOIN types ", " list)
  string(APPEND text "using ContractSeams = ::testing::Types<${list}>;\n")
  string(TOLOWER ${program} name)
  set(file ${CMAKE_BINARY_DIR}/contract_seams_${name}.h)
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
  set(${variable} ${file} PARENT_SCOPE)
  set(${variable}_SOURCES ${sources} PARENT_SCOPE)
  set(${variable}_BACKENDS ${backends} PARENT_SCOPE)
endfunction()

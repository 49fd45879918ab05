# The layers as the compiler sees them. Every include names its layer's folder
# ("platform/window_layer/win_user.h"), but no target gets the project root as an include
# directory: each layer publishes its headers into a folder of its own in the build tree, as
# links to the sources, and a target sees only what the layers it links publish. A wrong-way
# include then fails to compile, naming the header, whichever target is built; what the
# compiler would still find is stopped by the checks of cmake/check_layers.cmake (the includes
# as written) and cmake/check_compiled_object.cmake (what each object really read).
#
#   pellodex_publish_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <folder> <header>...)
#       links the headers of <folder> (relative to the project root) into a folder of the
#       target's own and adds it to the target's include directories with that visibility. A
#       layer publishes its public headers PUBLIC and all of its headers PRIVATE, so that its
#       own sources see its private ones too.
#   pellodex_layer_links(<target> <allowed target>...)
#       records which targets the layer may link; pellodex_check_layer_links() fails the
#       configuration when a layer links anything else (a tracking library linking the Qt
#       backend, say), by its link libraries or a library named in its link options.
#   pellodex_check_compiled(<target> <layer folder | role:<role>>)
#       compiles every object of <target> through cmake/compile_checked.sh, which checks what
#       the compiler read for it against that layer's or role's rules (cmake/layer_rules.cmake).
#       Every layer's target and every target with a role has it.
#   pellodex_test_role(<target> <role>)
#       gives a test or benchmark program (or a library of theirs) its role, which says what it
#       may link (checked with the layers' links) and what its sources may include and name
#       (checked by cmake/check_layers.cmake with the layers' sources, and as each is compiled). Every target under
#       tests/ and bench/ that compiles sources has one; a new test program takes one line.
#       The roles:
#         recording  the program's layers on the recording backend (or another backend that
#                    needs no window system): no Qt, no Qt backend, no Qt type named
#         qt         the program's layers on the Qt backend, in-process (integration and
#                    contract tests, the track-path benchmark): Qt, libxcb (the benchmark
#                    reads the X server's side of a drag) and platform_qt's public headers,
#                    never a layer's private ones
#         outside    the built program driven from outside (end-to-end tests): Qt and X (with
#                    XInput, for a second pointer) as libraries of their own, nothing of the
#                    program's layers
#         decoders   the decoders' fuzz harnesses and their replays (fuzz/): the decoders and
#                    nothing above them
#         cli        the command line's own tests: the options table (command_line) and a bare
#                    Qt program that shows what Qt takes out of argv, nothing else of the program
#         backend    a backend written for the tests (the recording and the null one): the
#                    seam's headers and nothing else of the program, as any backend
#       A new role is two lines below (what it may link, and why) and two in
#       cmake/layer_rules.cmake (what it may include, and why).

set(PELLODEX_HEADER_ROOT ${CMAKE_BINARY_DIR}/include)
set_property(GLOBAL PROPERTY PELLODEX_LAYERS "")
set_property(GLOBAL PROPERTY PELLODEX_TESTS "")
# What cmake/check_layers.cmake reads of the configuration: which headers a layer publishes to
# others, which only to itself, and which files each test role's programs compile.
set(PELLODEX_LAYER_MANIFEST ${CMAKE_BINARY_DIR}/layer_manifest.txt)

# The backends written for the tests (cmake/backends.cmake pellodex_test_backend) are added to
# what the recording and qt roles may link.
set(PELLODEX_ROLE_LINKS_recording shell tracking class_layer window_layer window_backend_seam
    resource_decoders resource_numbers pellodex_resources test_support GTest::gtest
    GTest::gtest_main GTest::gmock GTest::gmock_main benchmark::benchmark
    benchmark::benchmark_main)
set(PELLODEX_ROLE_WHY_recording "a test on the recording backend sees no Qt")
set(PELLODEX_ROLE_LINKS_qt ${PELLODEX_ROLE_LINKS_recording} platform_qt Qt6::Core Qt6::Gui
    Qt6::Widgets Qt6::Test X11::xcb)
set(PELLODEX_ROLE_WHY_qt "a test on the Qt backend sees the layers' public headers only")
set(PELLODEX_ROLE_LINKS_outside Qt6::Core Qt6::Gui X11::X11 X11::Xfixes X11::Xi PkgConfig::WaylandClient GTest::gtest
    GTest::gtest_main)
set(PELLODEX_ROLE_LINKS_decoders resource_decoders fuzz_support)
set(PELLODEX_ROLE_WHY_decoders "a fuzz harness reads resource bytes and sees only the decoders")
set(PELLODEX_ROLE_LINKS_cli command_line Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest
    GTest::gtest_main)
set(PELLODEX_ROLE_WHY_cli "a test of the command line sees its table and Qt, nothing else of the program")
set(PELLODEX_ROLE_LINKS_backend window_backend_seam)
set(PELLODEX_ROLE_WHY_backend "a backend is written from the seam's headers alone")
set(PELLODEX_ROLE_WHY_outside "an end-to-end test drives the built program and sees none of its layers")

function(pellodex_publish_headers target visibility folder)
  set(root ${PELLODEX_HEADER_ROOT}/${target}-${visibility})
  foreach(header ${ARGN})
    set(link ${root}/${folder}/${header})
    get_filename_component(link_folder ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${link_folder})
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${link} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${visibility} ${root})
  list(TRANSFORM ARGN PREPEND "${folder}/" OUTPUT_VARIABLE paths)
  if(visibility STREQUAL "PRIVATE")
    set_property(GLOBAL APPEND PROPERTY PELLODEX_OWN_HEADERS ${paths})
  else()
    set_property(GLOBAL APPEND PROPERTY PELLODEX_PUBLIC_HEADERS ${paths})
  endif()
endfunction()

# The tests and the benchmarks include their own support as "tests/..." and "bench/...": a
# folder that holds links to those two folders and nothing of the program.
function(pellodex_test_include_root target)
  set(root ${PELLODEX_HEADER_ROOT}/test-roots)
  foreach(folder tests bench)
    if(NOT IS_SYMLINK ${root}/${folder})
      file(MAKE_DIRECTORY ${root})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# What cmake/check_compiled_object.cmake reads of the configuration besides its rules: the
# layers' headers, Qt's include folders and type names (pellodex_check_layer_links writes it).
set(PELLODEX_LAYER_RULES_INPUT ${CMAKE_BINARY_DIR}/layer_rules_input.cmake)

# Every object of <target> is compiled through cmake/compile_checked.sh, which checks what the
# compiler read for it against what <kind> may see: a layer's folder ("tracking",
# "platform/qt") or "role:<role>" for the tests' and benchmarks' programs.
function(pellodex_check_compiled target kind)
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(NOT launcher)
    set(launcher "")
  endif()
  set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
               ${PROJECT_SOURCE_DIR}/cmake/compile_checked.sh ${CMAKE_COMMAND}
               ${PELLODEX_LAYER_RULES_INPUT} ${kind} ${launcher})
  set_property(GLOBAL APPEND PROPERTY PELLODEX_CHECKED_TARGETS ${target})
endfunction()

function(pellodex_test_role target role)
  if(NOT DEFINED PELLODEX_ROLE_LINKS_${role})
    message(FATAL_ERROR "pellodex_test_role(${target} ${role}): no such role")
  endif()
  set_property(GLOBAL APPEND PROPERTY PELLODEX_TESTS ${target})
  set_property(GLOBAL PROPERTY PELLODEX_TEST_ROLE_${target} ${role})
  add_dependencies(${target} check_layers)
  pellodex_check_compiled(${target} role:${role})
endfunction()

function(pellodex_layer_links target)
  set_property(GLOBAL APPEND PROPERTY PELLODEX_LAYERS ${target})
  set_property(GLOBAL PROPERTY PELLODEX_LAYER_LINKS_${target} ${ARGN})
endfunction()

# The libraries a target's link options name, as a linker would take them: "-lQt6Core",
# "-l Qt6Core", "-l:libQt6Core.so.6", "--library=Qt6Core", a library's path, in an option of
# its own or inside "-Wl,...", "LINKER:..." or "SHELL:...".
function(pellodex_libraries_in_link_options target result)
  set(found "")
  foreach(property LINK_OPTIONS INTERFACE_LINK_OPTIONS LINK_FLAGS STATIC_LIBRARY_OPTIONS)
    get_target_property(options ${target} ${property})
    if(NOT options)
      continue()
    endif()
    foreach(option ${options})
      string(REGEX MATCHALL "(^|[ ,:=])(-l[ ]*|--library[= ]*)[^ ,;>]+" named " ${option}")
      string(REGEX MATCHALL "[^ ,;:=>]+\\.(so|a)(\\.[0-9]+)*($|[ ,;>])" paths "${option}")
      foreach(library ${named} ${paths})
        string(REGEX REPLACE "^[ ,:=]|[ ,;>]$" "" library "${library}")
        list(APPEND found "${library}")
      endforeach()
    endforeach()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# The links of one target that are not among those allowed, as lines for the message: those
# of its link libraries, and the libraries its link options name, which link as much.
function(pellodex_links_not_allowed target allowed why result)
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
  set(found "")
  foreach(link ${links} ${interface_links})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(link MATCHES "-NOTFOUND$" OR link IN_LIST allowed)
      continue()
    endif()
    list(APPEND found "${target} links ${link}, but ${why}: it may link only ${allowed}")
  endforeach()
  pellodex_libraries_in_link_options(${target} optioned)
  foreach(link ${optioned})
    list(APPEND found
         "${target} links ${link} through its link options, but ${why}: it may link only ${allowed}, and only with target_link_libraries")
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Run once every layer and test is defined, at the end of the top-level CMakeLists.txt: fails
# on a link that goes the wrong way, and writes what check_layers.cmake needs to know.
function(pellodex_check_layer_links)
  get_property(layers GLOBAL PROPERTY PELLODEX_LAYERS)
  get_property(tests GLOBAL PROPERTY PELLODEX_TESTS)
  set(violations "")
  foreach(layer ${layers})
    get_property(allowed GLOBAL PROPERTY PELLODEX_LAYER_LINKS_${layer})
    pellodex_links_not_allowed(${layer} "${allowed}" "a layer links only the layers below it" found)
    list(APPEND violations ${found})
  endforeach()
  set(manifest "")
  get_property(test_backends GLOBAL PROPERTY PELLODEX_TEST_BACKENDS)
  list(APPEND PELLODEX_ROLE_LINKS_recording ${test_backends})
  list(APPEND PELLODEX_ROLE_LINKS_qt ${test_backends})
  foreach(test ${tests})
    get_property(role GLOBAL PROPERTY PELLODEX_TEST_ROLE_${test})
    pellodex_links_not_allowed(${test} "${PELLODEX_ROLE_LINKS_${role}}"
                               "${PELLODEX_ROLE_WHY_${role}} (its role is ${role})" found)
    list(APPEND violations ${found})
    get_target_property(sources ${test} SOURCES)
    get_target_property(source_dir ${test} SOURCE_DIR)
    foreach(source ${sources})
      if(source MATCHES "^\\$<")
        continue() # objects of another target
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source}" NORMALIZE inside)
      if(inside)
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
        string(APPEND manifest "role ${role} ${test} ${source}\n")
      endif()
    endforeach()
  endforeach()
  if(violations)
    list(REMOVE_DUPLICATES violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Links that cross the layers the wrong way:\n  ${text}")
  endif()
  get_property(public GLOBAL PROPERTY PELLODEX_PUBLIC_HEADERS)
  get_property(own GLOBAL PROPERTY PELLODEX_OWN_HEADERS)
  list(REMOVE_DUPLICATES public)
  foreach(header ${public})
    string(APPEND manifest "public ${header}\n")
  endforeach()
  if(own)
    list(REMOVE_DUPLICATES own)
    list(REMOVE_ITEM own ${public})
  endif()
  foreach(header ${own})
    string(APPEND manifest "private ${header}\n")
  endforeach()
  # Rewritten only when it changes, so that the include check runs again only then.
  file(CONFIGURE OUTPUT ${PELLODEX_LAYER_MANIFEST} CONTENT "${manifest}" @ONLY)

  # What the check of each compiled object needs: the headers as above, and Qt's include
  # folders (its header root first) with the names of its types, which are those of its class
  # headers (QWidget, QtWidgets/QWidget) and its namespace Qt.
  set(own_only ${own})
  set(qt_names "Qt")
  foreach(dir ${PELLODEX_QT_INCLUDE_DIRS})
    file(GLOB names LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/Q* ${dir}/Qt*/Q*)
    foreach(name ${names})
      get_filename_component(name ${name} NAME)
      if(NOT name MATCHES "\\.")
        list(APPEND qt_names ${name})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES qt_names)
  list(SORT qt_names)
  string(CONCAT rules_input
         "set(SOURCE_DIR [==[${PROJECT_SOURCE_DIR}]==])\n"
         "set(BINARY_DIR [==[${PROJECT_BINARY_DIR}]==])\n"
         "set(public_headers [==[${public}]==])\n"
         "set(private_headers [==[${own_only}]==])\n"
         "set(qt_include_dirs [==[${PELLODEX_QT_INCLUDE_DIRS}]==])\n"
         "set(qt_type_names [==[${qt_names}]==])\n")
  file(CONFIGURE OUTPUT ${PELLODEX_LAYER_RULES_INPUT} CONTENT "${rules_input}" @ONLY)

  # An object is checked when it is compiled, so a change to the rules compiles again every
  # object they apply to.
  set(rule_files ${PELLODEX_LAYER_RULES_INPUT} ${PROJECT_SOURCE_DIR}/cmake/layer_rules.cmake
      ${PROJECT_SOURCE_DIR}/cmake/check_compiled_object.cmake
      ${PROJECT_SOURCE_DIR}/cmake/compile_checked.sh)
  get_property(checked GLOBAL PROPERTY PELLODEX_CHECKED_TARGETS)
  foreach(target ${checked})
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(compiled "")
    foreach(source ${sources})
      if(source MATCHES "\\.cpp$" AND NOT source MATCHES "^\\$<")
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE)
        list(APPEND compiled ${source})
      endif()
    endforeach()
    if(compiled)
      set_property(SOURCE ${compiled} DIRECTORY ${source_dir} APPEND PROPERTY OBJECT_DEPENDS
                   ${rule_files})
    endif()
  endforeach()
endfunction()

# Plants one back door through the layers in a scratch copy of the project and checks that the
# build stops with the message of the rule it breaks, so that no layer check can stop working
# unnoticed. Each back door is the least a change would need to go around a rule:
#   qt_type_in_seam          a Qt type declared in the window layer's seam ("class QWidget;")
#   unit_test_links_qt       a unit-test program that links the Qt backend
#   unit_test_includes_qt    a unit test that includes the Qt backend's header
#   backend_declares_api     the Qt backend declaring an emulated function itself, and calling it
#   private_header_leak      a public header of the window layer including one of its private ones
# and those that only the compiler's own view of each object stops:
#   qt_type_pasted           Qt types named in tracking/ through a token-pasting macro and
#                            across a line splice
#   qt_type_after_quote      a Qt type declared in shell/ after a '"' character literal
#   qt_header_by_macro       a Qt header included in tracking/ through a macro, with Qt's
#                            include folders added to the layer
#   link_option_qt           a unit-test program linking Qt through its link options
#   backend_weak_api         the Qt backend declaring an emulated function weak, and calling it
#   private_header_by_macro  tracking/ reaching a private header of the window layer through a
#                            macro and a relative path
#   qt_through_outside_folder  tracking/ reaching Qt through a header in a folder outside the
#                            layers, added to its include folders with Qt's
#   test_backend_declares_api  a backend of the tests declaring an emulated function, and
#                            calling it
#   qt_part_includes_backend the track's feedback including the Qt backend's own state
#   qt_part_reaches_seam     the X11 part of the Qt backend reaching the window layer's seam
#                            through a macro
#
#   cmake -DSOURCE_DIR=<project root> -DBINARY_DIR=<its build tree> -DSCRATCH=<dir>
#         -DDOOR=<name> -DGENERATOR=<generator> -P plant_back_door.cmake

cmake_minimum_required(VERSION 3.25)

foreach(input SOURCE_DIR BINARY_DIR SCRATCH DOOR GENERATOR)
  if(NOT ${input})
    message(FATAL_ERROR "plant_back_door.cmake needs -D${input}=...")
  endif()
endforeach()

set(source ${SCRATCH}/source)
set(build ${SCRATCH}/build)

# The project as it is, without its build trees and its history. A build tree need not be
# called build: a Debian package builds in obj-<triplet> inside the source tree, and the scratch
# copies are made inside the build tree, so copying it would copy every earlier copy again.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${source})
cmake_path(GET BINARY_DIR FILENAME binary_name)
file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(entry ${entries})
  set(path ${SOURCE_DIR}/${entry})
  cmake_path(IS_PREFIX path "${BINARY_DIR}" NORMALIZE holds_the_build_tree)
  if(entry MATCHES "^(build|\\.)" OR EXISTS ${path}/CMakeCache.txt
     OR path STREQUAL BINARY_DIR)
    continue()
  elseif(holds_the_build_tree)
    file(COPY ${path} DESTINATION ${source} PATTERN "${binary_name}" EXCLUDE)
  else()
    file(COPY ${path} DESTINATION ${source})
  endif()
endforeach()

function(append file text)
  if(NOT EXISTS ${source}/${file})
    message(FATAL_ERROR "${file} is not in the project: the back door needs another place")
  endif()
  file(APPEND ${source}/${file} "\n${text}\n")
endfunction()

function(create file text)
  file(WRITE ${source}/${file} "${text}\n")
endfunction()

# Qt's include folders, as a layer would add them.
set(qt_include_folders "$<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>")

# What each back door plants, which stage of the build must stop it (configure, or building a
# target), and the words of the rules its message must name (rules, each of them).
set(rules "")
if(DOOR STREQUAL "qt_type_in_seam")
  append(platform/window_layer/window_backend.h
         "class QWidget;\nQWidget* NativeWidgetOf(HWND window);")
  set(stage window_layer)
  set(rule "platform/window_layer/window_backend.h: names the Qt type QWidget, but only platform/qt and platform/entry name Qt")
elseif(DOOR STREQUAL "unit_test_links_qt")
  append(tests/CMakeLists.txt "target_link_libraries(unit_tests PRIVATE platform_qt)")
  set(stage configure)
  set(rule "unit_tests links platform_qt, but a test on the recording backend sees no Qt")
elseif(DOOR STREQUAL "unit_test_includes_qt")
  file(GLOB_RECURSE unit_tests RELATIVE ${source} ${source}/tests/unit/*_test.cpp)
  list(SORT unit_tests)
  list(GET unit_tests 0 unit_test)
  append(${unit_test} "#include \"platform/qt/backend/qt_backend.h\"")
  set(stage check_layers)
  set(rule "${unit_test}: includes \"platform/qt/backend/qt_backend.h\", but a test on the recording backend sees no Qt and nothing of platform/qt")
elseif(DOOR STREQUAL "backend_declares_api")
  append(platform/qt/backend/qt_backend.cpp
         "BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);\nvoid PostFromTheBackend(HWND window);\nvoid PostFromTheBackend(HWND window) { PostMessageA(window, 0x0010, 0, 0); }")
  set(stage platform_qt)
  set(rule "qt_backend.cpp.o calls PostMessageA(HWND__*, unsigned int, unsigned long, long) of the window layer, but a backend reaches the window layer only through its seam")
elseif(DOOR STREQUAL "private_header_leak")
  append(platform/window_layer/win_user.h "#include \"platform/window_layer/win_internal.h\"")
  set(stage check_layers)
  set(rule "platform/window_layer/win_user.h: includes \"platform/window_layer/win_internal.h\", but a public header includes no private one")
elseif(DOOR STREQUAL "qt_type_pasted")
  append(tracking/tracked_control.cpp
         "#define PELLODEX_TOOLKIT_TYPE(name) Q##name\nclass PELLODEX_TOOLKIT_TYPE(Widget);\nclass QPo\\\nint;")
  set(stage tracking)
  set(rule "tracking/tracked_control.cpp: names the Qt type QWidget, QPoint, but only platform/qt and platform/entry name Qt")
elseif(DOOR STREQUAL "qt_type_after_quote")
  append(shell/main_frame.cpp
         "char QuoteMark() { return '\"'; } class QWidget; const char* NoText() { return \"\"; }")
  set(stage shell)
  set(rule "shell/main_frame.cpp: names the Qt type QWidget, but only platform/qt and platform/entry name Qt")
elseif(DOOR STREQUAL "qt_header_by_macro")
  append(tracking/CMakeLists.txt "target_include_directories(tracking PRIVATE ${qt_include_folders})")
  append(tracking/tracked_control.cpp "#define PELLODEX_HEADER <qglobal.h>\n#include PELLODEX_HEADER")
  set(stage tracking)
  set(rule "tracking/tracked_control.cpp: the compiler read Qt's QtCore/qglobal.h")
  set(rules "${rule}" "but only platform/qt and platform/entry see Qt")
elseif(DOOR STREQUAL "link_option_qt")
  append(tests/CMakeLists.txt "target_link_options(unit_tests PRIVATE -lQt6Core)")
  set(stage configure)
  set(rule "unit_tests links -lQt6Core through its link options, but a test on the recording backend sees no Qt")
elseif(DOOR STREQUAL "backend_weak_api")
  append(platform/qt/backend/qt_backend.cpp
         "__attribute__((weak)) BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);\nvoid PostFromTheBackend(HWND window);\nvoid PostFromTheBackend(HWND window) { PostMessageA(window, 0x0010, 0, 0); }")
  set(stage platform_qt)
  set(rule "qt_backend.cpp.o calls (through a weak reference) PostMessageA(HWND__*, unsigned int, unsigned long, long) of the window layer, but a backend reaches the window layer only through its seam")
elseif(DOOR STREQUAL "private_header_by_macro")
  append(tracking/tracked_control.cpp
         "#define PELLODEX_RECORDS \"../platform/window_layer/win_window_table.h\"\n#include PELLODEX_RECORDS")
  set(stage tracking)
  set(rule "tracking/tracked_control.cpp: the compiler read platform/window_layer/win_window_table.h, but only platform/window_layer/ sees its own private headers")
elseif(DOOR STREQUAL "qt_through_outside_folder")
  create(extras/toolkit_bridge.h "#pragma once\n#include <QtCore/qglobal.h>")
  append(tracking/CMakeLists.txt
         "target_include_directories(tracking PRIVATE \${PROJECT_SOURCE_DIR}/extras ${qt_include_folders})")
  append(tracking/tracked_control.cpp "#include <toolkit_bridge.h>")
  set(stage tracking)
  set(rule "tracking/tracked_control.cpp: the compiler read Qt's QtCore/qglobal.h")
  set(rules "${rule}" "tracking/tracked_control.cpp: the compiler read extras/toolkit_bridge.h, but tracking/ sees only the class layer and the window layer's API")
elseif(DOOR STREQUAL "test_backend_declares_api")
  append(tests/support/null_backend.cpp
         "BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);\nvoid PostFromTheBackend(HWND window);\nvoid PostFromTheBackend(HWND window) { PostMessageA(window, 0x0010, 0, 0); }")
  set(stage null_backend)
  set(rule "null_backend.cpp.o calls PostMessageA(HWND__*, unsigned int, unsigned long, long) of the window layer, but a backend reaches the window layer only through its seam")
elseif(DOOR STREQUAL "qt_part_includes_backend")
  append(platform/qt/track/qt_track_picture.cpp "#include \"platform/qt/backend/qt_backend_state.h\"")
  set(stage check_layers)
  set(rule "platform/qt/track/qt_track_picture.cpp: includes \"platform/qt/backend/qt_backend_state.h\", but the track's feedback (platform/qt/track/) sees only its own folder")
elseif(DOOR STREQUAL "qt_part_reaches_seam")
  append(platform/qt/x11/qt_capturing_pointer.cpp
         "#define PELLODEX_SEAM \"platform/window_layer/window_backend.h\"\n#include PELLODEX_SEAM")
  set(stage platform_qt)
  set(rule "platform/qt/x11/qt_capturing_pointer.cpp: the compiler read platform/window_layer/window_backend.h, but the X11 part (platform/qt/x11/) sees only its own folder")
else()
  message(FATAL_ERROR "no back door called ${DOOR}")
endif()
if(NOT rules)
  set(rules "${rule}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${GENERATOR}
                        -DPELLODEX_BUILD_BENCH=OFF
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT stage STREQUAL "configure")
  if(failed)
    message(FATAL_ERROR "The scratch copy did not configure, so the back door was not tried:\n${out}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target ${stage}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
endif()

# CMake wraps long messages: the rule is looked for with the line breaks taken out.
string(REGEX REPLACE "[ \t]*\n[ \t]*" " " flat "${out}")
if(NOT failed)
  message(FATAL_ERROR "The back door ${DOOR} did not stop the build at ${stage}:\n${out}")
endif()
foreach(rule ${rules})
  string(FIND "${flat}" "${rule}" at)
  if(at LESS 0)
    message(FATAL_ERROR "The back door ${DOOR} stopped the build at ${stage}, but not with the rule\n  ${rule}\nIt said:\n${out}")
  endif()
endforeach()
message(STATUS "${DOOR} stopped at ${stage}: ${rule}")
file(REMOVE_RECURSE ${SCRATCH})

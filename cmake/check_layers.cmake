# Fails with a message naming the rule when a source file includes a header of a layer it must
# not see. The compiler already refuses most of them (each layer sees only the headers its
# links publish, cmake/layers.cmake); this check also refuses what it would find next to the
# including file ("../qt/qt_window_table.h") and names the rule. Every layer's target depends
# on it, so it runs for whichever target is built.
#
#   cmake -DSOURCE_DIR=<project root> [-DQT_INCLUDE_DIRS=<dir>|<dir>...] [-DSTAMP=<file>]
#         -P check_layers.cmake
#
# The layers, from the bottom up, and what each may include of the project's own headers:
#   platform/decoders      nothing else: they read resource bytes and know no window
#   platform/window_layer  the decoders
#   platform/class_layer   the window layer's API, but not its seam
#   platform/qt            the window layer's seam (window_backend*.h, win_types.h) and the
#                          decoders: never the emulated API or the class layer above it
#   platform/entry         anything in platform/: main() joins the backend and the class layer
#   tracking, shell        the class layer and the window layer's API; shell also tracking and
#                          the resource numbers
# Qt's own headers, in whatever spelling, appear in platform/qt and platform/entry only.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers.cmake needs -DSOURCE_DIR=<project root>")
endif()
string(REPLACE "|" ";" qt_include_dirs "${QT_INCLUDE_DIRS}")

# The window layer's seam, and the headers that are its own.
set(seam_headers "platform/window_layer/window_backend.h"
    "platform/window_layer/window_backend_reports.h" "platform/window_layer/window_backend_keys.h"
    "platform/window_layer/win_types.h")
set(window_layer_private_headers "platform/window_layer/win_window_table.h"
    "platform/window_layer/win_controls.h" "platform/window_layer/win_internal.h"
    "platform/window_layer/win_key_state.h")

set(rule_platform/decoders "platform/decoders/")
set(rule_platform/window_layer "platform/window_layer/" "platform/decoders/")
set(rule_platform/class_layer "platform/class_layer/" "platform/window_layer/")
set(rule_platform/qt "platform/qt/" "platform/decoders/" ${seam_headers})
set(rule_platform/entry "platform/")
set(rule_tracking "tracking/" "platform/class_layer/" "platform/window_layer/")
set(rule_shell "shell/" "tracking/" "platform/class_layer/" "platform/window_layer/"
    "resources/resource.h")

set(why_platform/decoders "the resource decoders depend on no other layer")
set(why_platform/window_layer "the window layer sees only itself and the resource decoders")
set(why_platform/class_layer "the class layer sees the window layer's API but not its seam")
set(why_platform/qt
    "the Qt backend sees only the window layer's seam (window_backend*.h, win_types.h) and the decoders")
set(why_platform/entry "the entry sees only the platform")
set(why_tracking "tracking/ sees only the class layer and the window layer's API")
set(why_shell "shell/ sees tracking/, the class layer and the window layer's API")

set(qt_allowed platform/qt platform/entry)
set(sees_no_seam platform/class_layer tracking shell)

# Whether a header in angle brackets is one of Qt's: a file of that name in Qt's include
# folders, whatever its spelling (<QWidget>, <qwidget.h>, <QtWidgets/QWidget>).
function(is_qt_header header result)
  set(found FALSE)
  foreach(dir ${qt_include_dirs})
    if(EXISTS "${dir}/${header}" AND NOT IS_DIRECTORY "${dir}/${header}")
      set(found TRUE)
    endif()
  endforeach()
  if(header MATCHES "^Qt[A-Za-z]*/")
    set(found TRUE)
  endif()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# The header as a path from the project root: relative to the including file when it lies
# there, else as written; "a/b/../c" becomes "a/c".
function(project_path source header result)
  get_filename_component(source_dir "${SOURCE_DIR}/${source}" DIRECTORY)
  if(EXISTS "${source_dir}/${header}")
    cmake_path(SET path NORMALIZE "${source_dir}/${header}")
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${SOURCE_DIR}")
  else()
    cmake_path(SET path NORMALIZE "${header}")
  endif()
  set(${result} "${path}" PARENT_SCOPE)
endfunction()

set(violations "")
foreach(layer platform/decoders platform/window_layer platform/class_layer platform/qt
              platform/entry tracking shell)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" written "${line}")
      if(NOT line MATCHES "\"")
        is_qt_header("${written}" qt)
        if(qt AND NOT layer IN_LIST qt_allowed)
          list(APPEND violations "${source}: includes <${written}>, but only platform/qt sees Qt")
        endif()
        continue() # a system or library header
      endif()
      project_path("${source}" "${written}" header)
      if(header IN_LIST window_layer_private_headers AND NOT layer STREQUAL "platform/window_layer")
        list(APPEND violations
             "${source}: includes \"${written}\", but only the window layer sees its own records")
        continue()
      endif()
      if(header MATCHES "^platform/window_layer/window_backend(_reports)?\\.h$" AND layer IN_LIST sees_no_seam)
        list(APPEND violations
             "${source}: includes \"${written}\", but only the window layer and its backends see the seam")
        continue()
      endif()
      set(allowed FALSE)
      foreach(prefix ${rule_${layer}})
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(allowed TRUE)
        endif()
      endforeach()
      if(NOT allowed)
        list(APPEND violations "${source}: includes \"${written}\", but ${why_${layer}}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that cross the layers the wrong way:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

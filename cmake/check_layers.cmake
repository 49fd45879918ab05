# Fails with a message naming the rule when a source file includes a header of a layer it must
# not see. Run by the build (the check_layers target) over every program and platform source.
#
#   cmake -DSOURCE_DIR=<project root> [-DSTAMP=<file>] -P check_layers.cmake
#
# The layers, from the bottom up, and what each may include of the project's own headers:
#   platform/decoders      nothing else: they read resource bytes and know no window
#   platform/window_layer  the decoders
#   platform/class_layer   the window layer, but not its backend interface
#   platform/qt            the window layer and the decoders: never the class layer above it
#   platform/entry         anything in platform/: main() joins the backend and the class layer
#   tracking, shell        the class layer and the window layer's public headers; shell also
#                          tracking and the resource numbers
# Qt's own headers appear in platform/qt and platform/entry only.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers.cmake needs -DSOURCE_DIR=<project root>")
endif()

# The window layer's headers that are for backends (and tests) only, and those that are the
# window layer's own.
set(backend_only_headers "platform/window_layer/window_backend.h" "platform/window_layer/win_internal.h"
    "platform/window_layer/win_call_trace.h" "platform/window_layer/win_key_state.h")
set(window_layer_private_headers "platform/window_layer/win_window_table.h"
    "platform/window_layer/win_controls.h")

set(rule_platform/decoders "platform/decoders/")
set(rule_platform/window_layer "platform/window_layer/" "platform/decoders/")
set(rule_platform/class_layer "platform/class_layer/" "platform/window_layer/")
set(rule_platform/qt "platform/qt/" "platform/window_layer/" "platform/decoders/")
set(rule_platform/entry "platform/")
set(rule_tracking "tracking/" "platform/class_layer/" "platform/window_layer/")
set(rule_shell "shell/" "tracking/" "platform/class_layer/" "platform/window_layer/"
    "resources/resource.h")

set(why_platform/decoders "the resource decoders depend on no other layer")
set(why_platform/window_layer "the window layer sees only itself and the resource decoders")
set(why_platform/class_layer "the class layer sees the window layer but not its backends")
set(why_platform/qt "the Qt backend implements the window layer and never sees the class layer")
set(why_platform/entry "the entry sees only the platform")
set(why_tracking "tracking/ sees only the class layer and the window layer's public headers")
set(why_shell "shell/ sees tracking/, the class layer and the window layer's public headers")

set(qt_allowed platform/qt platform/entry)

set(violations "")
foreach(layer platform/decoders platform/window_layer platform/class_layer platform/qt
              platform/entry tracking shell)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      if(line MATCHES "<Q" AND NOT layer IN_LIST qt_allowed)
        list(APPEND violations "${source}: includes <${header}>, but only platform/qt sees Qt")
        continue()
      endif()
      if(NOT line MATCHES "\"")
        continue() # a system or library header
      endif()
      if(header IN_LIST backend_only_headers AND NOT layer MATCHES "^platform/(window_layer|qt|entry)$")
        list(APPEND violations
             "${source}: includes \"${header}\", but only the window layer and its backends see the backend interface")
        continue()
      endif()
      if(header IN_LIST window_layer_private_headers AND NOT layer STREQUAL "platform/window_layer")
        list(APPEND violations
             "${source}: includes \"${header}\", but only the window layer sees its own records")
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
        list(APPEND violations "${source}: includes \"${header}\", but ${why_${layer}}")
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

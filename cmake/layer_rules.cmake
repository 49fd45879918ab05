# What each layer and each test role may see of the project's headers, and of Qt, and the
# message that names each rule. Included by the two scripts that apply them: check_layers.cmake
# reads the includes as they are written, before anything is compiled, and
# check_compiled_object.cmake reads what the compiler really read for each object. Both set
# SOURCE_DIR (the project root), public_headers and private_headers (from the layer manifest)
# and the violations list before they call check_project_header.
#
# The layers, from the bottom up, and what each may include of the project's own headers,
# directly or through the headers it includes:
#   platform/decoders      nothing else: they read resource bytes and know no window
#   platform/window_layer  the decoders
#   platform/class_layer   the window layer's API, but not its seam
#   platform/qt            the window layer's seam (window_backend*.h, win_types.h) and the
#                          decoders: never the emulated API or the class layer above it
#   platform/entry         anything in platform/: main() joins the backend and the class layer
#   tracking, shell        the class layer and the window layer's API; shell also tracking and
#                          the resource numbers
# Qt's own headers, in whatever spelling, appear in platform/qt and platform/entry only, and so
# does the name of any Qt type, declared or used.
# A layer's private headers are seen by its own folder only, and none of its public headers
# includes one.
# The tests and benchmarks, by role (cmake/layers.cmake pellodex_test_role): "recording" sees
# no Qt and nothing of platform/qt; "qt" sees the layers' public headers; "outside" sees nothing
# of the program's layers; "backend" the seam alone, with the decoders' headers it includes.

# The window layer's seam, and the headers that are its own.
set(seam_headers "platform/window_layer/window_backend.h"
    "platform/window_layer/window_backend_reports.h" "platform/window_layer/window_backend_keys.h"
    "platform/window_layer/win_types.h")

set(rule_platform/decoders "platform/decoders/")
set(rule_platform/window_layer "platform/window_layer/" "platform/decoders/")
set(rule_platform/class_layer "platform/class_layer/" "platform/window_layer/")
set(rule_platform/qt "platform/qt/" "platform/decoders/" ${seam_headers})
# The Qt backend's parts, each a folder of platform/qt: what each may include of the others.
# backend/ is the backend itself and sees them all; the parts it uses see nothing of the seam,
# so the window layer's types stop at backend/.
set(qt_parts backend track x11 wayland start_end short_of_resources)
set(rule_platform/qt/backend ${rule_platform/qt})
set(rule_platform/qt/track "platform/qt/track/")
set(rule_platform/qt/x11 "platform/qt/x11/")
set(rule_platform/qt/wayland "platform/qt/wayland/")
set(rule_platform/qt/start_end "platform/qt/start_end/" "platform/qt/wayland/"
    "platform/qt/short_of_resources/")
set(rule_platform/qt/short_of_resources "platform/qt/short_of_resources/")
set(rule_platform/entry "platform/")
set(rule_tracking "tracking/" "platform/class_layer/" "platform/window_layer/")
set(rule_shell "shell/" "tracking/" "platform/class_layer/" "platform/window_layer/"
    "resources/resource.h")

set(why_platform/decoders "the resource decoders depend on no other layer")
set(why_platform/window_layer "the window layer sees only itself and the resource decoders")
set(why_platform/class_layer "the class layer sees the window layer's API but not its seam")
set(why_platform/qt
    "the Qt backend sees only the window layer's seam (window_backend*.h, win_types.h) and the decoders")
set(why_platform/qt/backend "${why_platform/qt}")
set(why_platform/qt/track "the track's feedback (platform/qt/track/) sees only its own folder")
set(why_platform/qt/x11 "the X11 part (platform/qt/x11/) sees only its own folder")
set(why_platform/qt/wayland "the Wayland part (platform/qt/wayland/) sees only its own folder")
set(why_platform/qt/start_end
    "the start and end (platform/qt/start_end/) see only their own folder, wayland/ and short_of_resources/")
set(why_platform/qt/short_of_resources
    "the start short of resources (platform/qt/short_of_resources/) sees only its own folder")
set(why_platform/entry "the entry sees only the platform")
set(why_tracking "tracking/ sees only the class layer and the window layer's API")
set(why_shell "shell/ sees tracking/, the class layer and the window layer's API")

set(qt_allowed platform/qt platform/entry)
foreach(part ${qt_parts})
  list(APPEND qt_allowed platform/qt/${part})
endforeach()

# The folder whose rules hold for <source> of the layer <kind>: the part's folder for a file of
# one of the Qt backend's parts, the layer's own otherwise.
function(layer_part kind source result)
  set(part_kind "${kind}")
  if(kind STREQUAL "platform/qt" AND source MATCHES "^platform/qt/([^/]+)/")
    if(CMAKE_MATCH_1 IN_LIST qt_parts)
      set(part_kind "platform/qt/${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${result} "${part_kind}" PARENT_SCOPE)
endfunction()

# The layer a folder of the source tree belongs to: a part of the Qt backend belongs to it, whose
# private headers all its parts share.
function(layer_of_folder folder result)
  if(folder MATCHES "^platform/qt/")
    set(folder platform/qt)
  endif()
  set(${result} "${folder}" PARENT_SCOPE)
endfunction()
set(sees_no_seam platform/class_layer tracking shell)

# The test roles: what their files may include of the project's own headers, and why.
set(role_recording_sees "tests/" "bench/" "platform/decoders/" "platform/window_layer/"
    "platform/class_layer/" "tracking/" "shell/" "resources/resource.h")
set(role_qt_sees ${role_recording_sees} "platform/qt/")
set(role_outside_sees "tests/" "bench/")
set(role_backend_sees "tests/" "platform/decoders/" ${seam_headers})
set(role_decoders_sees "fuzz/" "platform/decoders/")
set(role_cli_sees "tests/" "platform/entry/qt_options.h" "platform/entry/command_line.h")
set(why_role_recording "a test on the recording backend sees no Qt and nothing of platform/qt")
set(why_role_qt "a test on the Qt backend sees the layers' public headers only")
set(why_role_decoders "a fuzz harness reads resource bytes and sees only the decoders")
set(why_role_cli "a test of the command line sees its table and Qt, nothing else of the program")
set(why_role_backend "a backend is written from the seam's headers alone")
set(why_role_outside "an end-to-end test sees none of the program's layers")
set(qt_allowed_roles qt outside cli)

# The sight of <kind>, a layer's folder or "role:<role>" for a file of the tests or benchmarks:
# sets sees (the folders and headers it may include), why, sees_qt and sees_seam.
macro(layer_sight kind)
  if("${kind}" MATCHES "^role:(.*)$")
    set(sight_role ${CMAKE_MATCH_1})
    set(sees ${role_${sight_role}_sees})
    set(why "${why_role_${sight_role}}")
    if(sight_role IN_LIST qt_allowed_roles)
      set(sees_qt TRUE)
    else()
      set(sees_qt FALSE)
    endif()
    set(sees_seam TRUE)
  else()
    set(sees ${rule_${kind}})
    set(why "${why_${kind}}")
    if("${kind}" IN_LIST qt_allowed)
      set(sees_qt TRUE)
    else()
      set(sees_qt FALSE)
    endif()
    if("${kind}" IN_LIST sees_no_seam)
      set(sees_seam FALSE)
    else()
      set(sees_seam TRUE)
    endif()
  endif()
endmacro()

# Checks that <source>, of <kind>, may see <header> (a path from the project root); <shown>
# is how the message says it got there ('includes "x.h"', 'reads x.h'). Appends what breaks a
# rule to violations in the caller's scope.
macro(check_project_header source kind shown header)
  layer_sight("${kind}")
  set(header_verdict "")
  if("${header}" IN_LIST private_headers)
    get_filename_component(header_folder "${header}" DIRECTORY)
    layer_of_folder("${header_folder}" header_folder)
    layer_of_folder("${kind}" source_layer)
    if(NOT source_layer STREQUAL header_folder)
      set(header_verdict "only ${header_folder}/ sees its own private headers")
    elseif("${source}" IN_LIST public_headers)
      set(header_verdict
          "a public header includes no private one: whoever includes ${source} sees only the public headers of ${header_folder}/")
    endif()
  endif()
  # A private header of the layer's own is held to the folders its part sees, as any other.
  if(NOT header_verdict AND "${header}" MATCHES "^platform/window_layer/window_backend(_reports)?\\.h$"
     AND NOT sees_seam)
    set(header_verdict "only the window layer and its backends see the seam")
  elseif(NOT header_verdict)
    set(header_allowed FALSE)
    foreach(prefix ${sees})
      string(FIND "${header}" "${prefix}" header_at)
      if(header_at EQUAL 0)
        set(header_allowed TRUE)
      endif()
    endforeach()
    if(NOT header_allowed)
      set(header_verdict "${why}")
    endif()
  endif()
  if(header_verdict)
    list(APPEND violations "${source}: ${shown}, but ${header_verdict}")
  endif()
endmacro()

# The Qt message, the same whichever way the Qt header or name was found.
set(qt_header_rule "only platform/qt and platform/entry see Qt")
set(qt_name_rule "only platform/qt and platform/entry name Qt (a declaration too)")

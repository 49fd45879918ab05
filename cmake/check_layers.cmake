# Fails with a message naming the rule when a source file includes a header of a layer it must
# not see, or names a Qt type where Qt is not to be seen. The compiler already refuses most
# wrong-way includes (each layer sees only the headers its links publish, cmake/layers.cmake);
# this check also refuses what it would find next to the including file
# ("../qt/qt_window_table.h"), a public header that includes a private one (which fails only
# where it is included, as a missing file), and a Qt type merely declared
# ("class QWidget;"), and names the rule each breaks. Every layer's and every test program's
# target depends on it, so it runs for whichever target is built.
#
#   cmake -DSOURCE_DIR=<project root> -DMANIFEST=<layer_manifest.txt>
#         [-DQT_INCLUDE_DIRS=<dir>|<dir>...] [-DSTAMP=<file>] -P check_layers.cmake
#
# The manifest (written by pellodex_check_layer_links) says which headers each layer publishes
# to others and which it keeps to itself, and which files each test program compiles in which
# role (cmake/layers.cmake pellodex_test_role).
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
# Qt's own headers, in whatever spelling, appear in platform/qt and platform/entry only, and so
# does the name of any Qt type, declared or used.
# A layer's private headers are seen by its own folder only, and none of its public headers
# includes one.
# The tests and benchmarks, by role: "recording" sees no Qt and nothing of platform/qt;
# "qt" sees the layers' public headers; "outside" sees nothing of the program's layers.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT MANIFEST)
  message(FATAL_ERROR "check_layers.cmake needs -DSOURCE_DIR=<project root> -DMANIFEST=<file>")
endif()
string(REPLACE "|" ";" qt_include_dirs "${QT_INCLUDE_DIRS}")

# The headers the layers publish to others, those they keep to themselves, and the files of
# each test role.
set(public_headers "")
set(private_headers "")
set(role_files "")
file(STRINGS ${MANIFEST} manifest_lines)
foreach(entry ${manifest_lines})
  string(REPLACE " " ";" fields "${entry}")
  list(GET fields 0 kind)
  if(kind STREQUAL "public")
    list(GET fields 1 header)
    list(APPEND public_headers ${header})
  elseif(kind STREQUAL "private")
    list(GET fields 1 header)
    list(APPEND private_headers ${header})
  elseif(kind STREQUAL "role")
    list(GET fields 1 role)
    list(GET fields 3 file)
    list(APPEND role_files ${file})
    set(role_of_${file} ${role})
  endif()
endforeach()
list(REMOVE_DUPLICATES role_files)

# Qt's type names: every class header Qt installs is named after its class (QWidget,
# QtWidgets/QWidget), and Qt's namespace is Qt.
set(qt_type_names "Qt")
foreach(dir ${qt_include_dirs})
  file(GLOB names RELATIVE ${dir} ${dir}/Q*)
  foreach(name ${names})
    if(NOT name MATCHES "\\." AND NOT IS_DIRECTORY ${dir}/${name})
      list(APPEND qt_type_names ${name})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES qt_type_names)

# The window layer's seam, and the headers that are its own.
set(seam_headers "platform/window_layer/window_backend.h"
    "platform/window_layer/window_backend_reports.h" "platform/window_layer/window_backend_keys.h"
    "platform/window_layer/win_types.h")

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

# The test roles: what their files may include of the project's own headers, and why.
set(role_recording_sees "tests/" "bench/" "platform/decoders/" "platform/window_layer/"
    "platform/class_layer/" "tracking/" "shell/" "resources/resource.h")
set(role_qt_sees ${role_recording_sees} "platform/qt/")
set(role_outside_sees "tests/" "bench/")
set(role_backend_sees "tests/" ${seam_headers})
set(role_decoders_sees "fuzz/" "platform/decoders/")
set(role_cli_sees "tests/" "platform/entry/qt_options.h" "platform/entry/command_line.h")
set(why_role_recording "a test on the recording backend sees no Qt and nothing of platform/qt")
set(why_role_qt "a test on the Qt backend sees the layers' public headers only")
set(why_role_decoders "a fuzz harness reads resource bytes and sees only the decoders")
set(why_role_cli "a test of the command line sees its table and Qt, nothing else of the program")
set(why_role_backend "a backend is written from the seam's headers alone")
set(why_role_outside "an end-to-end test sees none of the program's layers")
set(qt_allowed_roles qt outside cli)

# The project's headers in a file's quoted includes, as paths from the project root.
function(project_includes source result)
  set(found "")
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" written "${line}")
    project_path("${source}" "${written}" header)
    list(APPEND found "${header}")
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Qt's type names in a file's code (string literals and comments left out), "class QWidget;"
# as much as "QWidget* widget".
function(qt_names_in source result)
  set(found "")
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "Q")
  foreach(line ${lines})
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" code "${line}")
    string(REGEX REPLACE "//.*$" "" code "${code}")
    string(REGEX MATCHALL "Q[A-Za-z0-9_]*" words "${code}")
    foreach(word ${words})
      if(word IN_LIST qt_type_names)
        # A whole word only: QWidgetFactory is no QWidget.
        string(REGEX MATCH "(^|[^A-Za-z0-9_])${word}($|[^A-Za-z0-9_])" whole "${code}")
        if(whole)
          list(APPEND found ${word})
        endif()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Checks one file's includes and Qt names: <kind> is its layer's folder, or "role:<role>" for
# a file of the tests or benchmarks. Appends what it finds to violations.
function(check_file source kind)
  if(kind MATCHES "^role:(.*)$")
    set(role ${CMAKE_MATCH_1})
    set(sees ${role_${role}_sees})
    set(why "${why_role_${role}}")
    set(owner_folder "")
    if(role IN_LIST qt_allowed_roles)
      set(sees_qt TRUE)
    else()
      set(sees_qt FALSE)
    endif()
    set(sees_seam TRUE)
  else()
    set(sees ${rule_${kind}})
    set(why "${why_${kind}}")
    set(owner_folder "${kind}/")
    if(kind IN_LIST qt_allowed)
      set(sees_qt TRUE)
    else()
      set(sees_qt FALSE)
    endif()
    if(kind IN_LIST sees_no_seam)
      set(sees_seam FALSE)
    else()
      set(sees_seam TRUE)
    endif()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" written "${line}")
    if(NOT line MATCHES "\"")
      is_qt_header("${written}" qt)
      if(qt AND NOT sees_qt)
        list(APPEND violations "${source}: includes <${written}>, but only platform/qt sees Qt")
      endif()
      continue() # a system or library header
    endif()
    project_path("${source}" "${written}" header)
    if(header IN_LIST private_headers)
      get_filename_component(header_folder "${header}" DIRECTORY)
      string(FIND "${source}" "${header_folder}/" at)
      if(NOT at EQUAL 0)
        list(APPEND violations
             "${source}: includes \"${written}\", but only ${header_folder}/ sees its own private headers")
      elseif(source IN_LIST public_headers)
        list(APPEND violations
             "${source}: includes \"${written}\", but a public header includes no private one: whoever includes ${source} sees only the public headers of ${header_folder}/")
      endif()
      continue()
    endif()
    if(header MATCHES "^platform/window_layer/window_backend(_reports)?\\.h$" AND NOT sees_seam)
      list(APPEND violations
           "${source}: includes \"${written}\", but only the window layer and its backends see the seam")
      continue()
    endif()
    set(allowed FALSE)
    foreach(prefix ${sees})
      string(FIND "${header}" "${prefix}" at)
      if(at EQUAL 0)
        set(allowed TRUE)
      endif()
    endforeach()
    if(NOT allowed)
      list(APPEND violations "${source}: includes \"${written}\", but ${why}")
    endif()
  endforeach()
  if(NOT sees_qt)
    qt_names_in("${source}" names)
    if(names)
      list(JOIN names ", " names)
      list(APPEND violations
           "${source}: names the Qt type ${names}, but only platform/qt and platform/entry name Qt (a declaration too)")
    endif()
  endif()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

set(violations "")
foreach(layer platform/decoders platform/window_layer platform/class_layer platform/qt
              platform/entry tracking shell)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source ${sources})
    check_file("${source}" "${layer}")
  endforeach()
endforeach()

# The tests' and benchmarks' files, with the headers of tests/ and bench/ they include, each in
# every role of a program that compiles it.
set(pending "")
foreach(file ${role_files})
  list(APPEND pending "${role_of_${file}}|${file}")
endforeach()
set(checked "")
while(pending)
  list(POP_FRONT pending entry)
  if(entry IN_LIST checked)
    continue()
  endif()
  list(APPEND checked "${entry}")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 role)
  list(GET parts 1 file)
  if(NOT EXISTS ${SOURCE_DIR}/${file})
    continue()
  endif()
  check_file("${file}" "role:${role}")
  project_includes("${file}" headers)
  foreach(header ${headers})
    if(header MATCHES "^(tests|bench)/")
      list(APPEND pending "${role}|${header}")
    endif()
  endforeach()
endwhile()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes and names that cross the layers the wrong way:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

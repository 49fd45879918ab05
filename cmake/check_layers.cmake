# The first pass of the layer rules (layer_rules.cmake), on the includes as they are written,
# before anything is compiled: fails with a message naming the rule when a source file
# includes a project header or a Qt header its layer must not see. The compiler refuses most of
# these anyway (each layer sees only the headers its links publish, cmake/layers.cmake), but
# only as a missing file; this names the rule, and also refuses what the compiler would find
# next to the including file ("../qt/backend/qt_window_table.h") and a public header that includes a
# private one (which fails only where it is included). What the compiler really reads for
# each object, through macros, relative paths and added include folders, and the Qt types it is
# handed, are checked as each object is compiled (check_compiled_object.cmake). Every layer's
# and every test program's target depends on this one, so it runs for whichever is built.
#
#   cmake -DSOURCE_DIR=<project root> -DMANIFEST=<layer_manifest.txt>
#         [-DQT_INCLUDE_DIRS=<dir>|<dir>...] [-DSTAMP=<file>] -P check_layers.cmake
#
# The manifest (written by pellodex_check_layer_links) says which headers each layer publishes
# to others and which it keeps to itself, and which files each test program compiles in which
# role (cmake/layers.cmake pellodex_test_role).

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

include(${CMAKE_CURRENT_LIST_DIR}/layer_rules.cmake)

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

# Checks one file's includes as written: <kind> is its layer's folder, or "role:<role>" for a
# file of the tests or benchmarks. Appends what it finds to violations.
function(check_file source kind)
  layer_sight("${kind}")
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" written "${line}")
    if(NOT line MATCHES "\"")
      is_qt_header("${written}" qt)
      if(qt AND NOT sees_qt)
        list(APPEND violations "${source}: includes <${written}>, but ${qt_header_rule}")
      endif()
      continue() # a system or library header
    endif()
    project_path("${source}" "${written}" header)
    check_project_header("${source}" "${kind}" "includes \"${written}\"" "${header}")
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

set(violations "")
foreach(layer platform/decoders platform/window_layer platform/class_layer platform/qt
              platform/entry tracking shell)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source ${sources})
    layer_part("${layer}" "${source}" kind)
    check_file("${source}" "${kind}")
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

# The layers as the compiler sees them. Every include names its layer's folder
# ("platform/window_layer/win_user.h"), but no target gets the project root as an include
# directory: each layer publishes its headers into a folder of its own in the build tree, as
# links to the sources, and a target sees only what the layers it links publish. A wrong-way
# include then fails to compile, naming the header, whichever target is built.
#
#   pellodex_publish_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <folder> <header>...)
#       links the headers of <folder> (relative to the project root) into a folder of the
#       target's own and adds it to the target's include directories with that visibility. A
#       layer publishes its public headers PUBLIC and all of its headers PRIVATE, so that its
#       own sources see its private ones too.
#   pellodex_layer_links(<target> <allowed target>...)
#       records which targets the layer may link; pellodex_check_layer_links() fails the
#       configuration when a layer links anything else (a tracking library linking the Qt
#       backend, say).

set(PELLODEX_HEADER_ROOT ${CMAKE_BINARY_DIR}/include)
set_property(GLOBAL PROPERTY PELLODEX_LAYERS "")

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

function(pellodex_layer_links target)
  set_property(GLOBAL APPEND PROPERTY PELLODEX_LAYERS ${target})
  set_property(GLOBAL PROPERTY PELLODEX_LAYER_LINKS_${target} ${ARGN})
endfunction()

# Run once every layer is defined, at the end of the top-level CMakeLists.txt.
function(pellodex_check_layer_links)
  get_property(layers GLOBAL PROPERTY PELLODEX_LAYERS)
  set(violations "")
  foreach(layer ${layers})
    get_property(allowed GLOBAL PROPERTY PELLODEX_LAYER_LINKS_${layer})
    get_target_property(links ${layer} LINK_LIBRARIES)
    get_target_property(interface_links ${layer} INTERFACE_LINK_LIBRARIES)
    foreach(link ${links} ${interface_links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "-NOTFOUND$" OR link IN_LIST allowed)
        continue()
      endif()
      list(APPEND violations "${layer} links ${link}, but may link only: ${allowed}")
    endforeach()
  endforeach()
  if(violations)
    list(REMOVE_DUPLICATES violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Links that cross the layers the wrong way:\n  ${text}")
  endif()
endfunction()

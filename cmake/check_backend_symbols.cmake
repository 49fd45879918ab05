# Fails with a message naming the rule when a backend's code reaches into the window layer
# other than through the seam. The compiler keeps the emulated API's headers from a backend
# (cmake/layers.cmake), but a backend could still declare one of its functions itself
# ("BOOL PostMessageA(HWND, UINT, WPARAM, LPARAM);"), weak or not, and call it: the window
# layer's library, which every backend links for the reports, would supply the symbol. So this
# reads every symbol the backend's objects name, whatever its kind (undefined, weak, defined
# weak or strong), and refuses any that the window layer defines whose name the seam's headers
# do not declare. Run after each backend's library is archived (cmake/backends.cmake).
#
#   cmake -DNM=<nm> -DBACKEND=<lib<backend>.a> -DLAYER=<libwindow_layer.a>
#         -DSEAM_HEADERS=<header>|<header>... -P check_backend_symbols.cmake

cmake_minimum_required(VERSION 3.25)

foreach(input NM BACKEND LAYER SEAM_HEADERS)
  if(NOT ${input})
    message(FATAL_ERROR "check_backend_symbols.cmake needs -D${input}=...")
  endif()
endforeach()
string(REPLACE "|" ";" seam_headers "${SEAM_HEADERS}")

# Symbols as nm prints them, demangled ("PostMessageA(HWND__*, unsigned int, ...)").
function(symbols archive options result)
  execute_process(COMMAND ${NM} -C ${options} ${archive} OUTPUT_VARIABLE out
                  RESULT_VARIABLE failed ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "${NM} ${archive}: ${error}")
  endif()
  string(REPLACE ";" "\\;" out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  set(${result} ${lines} PARENT_SCOPE)
endfunction()

# The name a symbol belongs to: "PostMessageA" for "PostMessageA(HWND__*, ...)",
# "WindowBackend" for "WindowBackend::IsKeyDown(...)" or "vtable for WindowBackend".
function(owner_of symbol result)
  string(REGEX REPLACE "^(vtable|typeinfo|typeinfo name|VTT) for " "" name "${symbol}")
  string(REGEX REPLACE "\\(.*$" "" name "${name}")
  string(REGEX REPLACE "::.*$" "" name "${name}")
  string(STRIP "${name}" name)
  set(${result} "${name}" PARENT_SCOPE)
endfunction()

# What the window layer defines for good (functions, data; not the inline and template code
# every object carries its own copy of).
symbols(${LAYER} "--defined-only" layer_lines)
foreach(line ${layer_lines})
  if(line MATCHES "^[0-9a-f]+ [TDBRGS] (.*)$")
    string(MD5 key "${CMAKE_MATCH_1}")
    set(layer_defines_${key} TRUE)
  endif()
endforeach()

# The names the seam declares: its functions and its types, in its code (comments left out).
set(seam_names "")
foreach(header ${seam_headers})
  file(STRINGS ${header} lines)
  foreach(line ${lines})
    string(REGEX REPLACE "//.*$" "" code "${line}")
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t]*\\(" calls "${code}")
    foreach(call ${calls})
      string(REGEX REPLACE "[ \t]*\\($" "" call "${call}")
      list(APPEND seam_names ${call})
    endforeach()
    string(REGEX MATCHALL "(class|struct|enum|using)[ \t]+[A-Za-z_][A-Za-z0-9_]*" types "${code}")
    foreach(type ${types})
      string(REGEX REPLACE "^[a-z]+[ \t]+" "" type "${type}")
      list(APPEND seam_names ${type})
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES seam_names)

# Every symbol the backend's objects name, in which of them and of which kind: "U" left for
# others to define, "w" and "v" weak references, which the window layer's definition fills as
# much as a strong one, and the kinds it defines itself, which the linker may set aside for the
# window layer's (a weak definition) or which stand in for it.
symbols(${BACKEND} "-A" backend_lines)
get_filename_component(backend_name ${BACKEND} NAME)
set(violations "")
foreach(line ${backend_lines})
  if(NOT line MATCHES "^[^:]*:([^:]+): +([0-9a-f]+ )?([A-Za-z]) (.*)$")
    continue()
  endif()
  set(object "${CMAKE_MATCH_1}")
  set(kind "${CMAKE_MATCH_3}")
  set(symbol "${CMAKE_MATCH_4}")
  string(MD5 key "${symbol}")
  if(NOT layer_defines_${key})
    continue() # Qt's, the C++ library's, the decoders' or its own
  endif()
  owner_of("${symbol}" owner)
  if(owner IN_LIST seam_names)
    continue()
  endif()
  if(kind STREQUAL "U")
    set(how "calls")
  elseif(kind MATCHES "^[wv]$")
    set(how "calls (through a weak reference)")
  else()
    set(how "defines its own (nm kind ${kind})")
  endif()
  list(APPEND violations "${object} ${how} ${symbol} of the window layer, but a backend reaches the window layer only through its seam (window_backend*.h): it never calls an emulated function")
endforeach()

if(violations)
  list(REMOVE_DUPLICATES violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "A backend that goes around the seam (${backend_name}):\n  ${text}")
endif()

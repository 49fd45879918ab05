# Fails with a message naming the rule when the Qt backend's code calls into the window layer
# other than through the seam. The compiler keeps the emulated API's headers from the backend
# (cmake/layers.cmake), but a backend could still declare one of its functions itself
# ("BOOL PostMessageA(HWND, UINT, WPARAM, LPARAM);") and call it: the window layer's library,
# which the backend needs for the reports, would supply the symbol. So this looks at what the
# backend's objects leave for others to define, and refuses any function or object of the
# window layer whose name the seam's headers do not declare.
#
#   cmake -DNM=<nm> -DBACKEND=<libplatform_qt.a> -DLAYER=<libwindow_layer.a>
#         -DSEAM_HEADERS=<header>|<header>... [-DSTAMP=<file>] -P check_backend_symbols.cmake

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
set(layer_symbols "")
foreach(line ${layer_lines})
  if(line MATCHES "^[0-9a-f]+ [TDBRGS] (.*)$")
    list(APPEND layer_symbols "${CMAKE_MATCH_1}")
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

# What the backend leaves for others to define, in which of its objects.
symbols(${BACKEND} "-A;--undefined-only" backend_lines)
set(violations "")
foreach(line ${backend_lines})
  if(NOT line MATCHES "^[^:]*:([^:]+): +U (.*)$")
    continue()
  endif()
  set(object "${CMAKE_MATCH_1}")
  set(symbol "${CMAKE_MATCH_2}")
  if(NOT symbol IN_LIST layer_symbols)
    continue() # Qt's, the C++ library's or the decoders'
  endif()
  owner_of("${symbol}" owner)
  if(NOT owner IN_LIST seam_names)
    list(APPEND violations "${object} calls ${symbol} of the window layer, but a backend reaches the window layer only through its seam (window_backend*.h): it never calls an emulated function")
  endif()
endforeach()

if(violations)
  list(REMOVE_DUPLICATES violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "A backend that goes around the seam:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

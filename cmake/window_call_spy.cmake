# The window call spy of the tests (tests/support/window_call_spy.h): the linker puts a wrapper
# in the place of each of these window-layer functions in the target, so that a test sees the
# program's calls with their exact arguments while the program itself carries no hook. The
# names are the functions' C++ symbols as GCC and Clang mangle them on Debian's 64-bit
# targets; if one stops matching, its __real_ symbol is undefined and the target fails to link.
set(PELLODEX_SPIED_WINDOW_CALLS
    "SetWindowPos=_Z12SetWindowPosP6HWND__S0_iiiij"
    "ShowWindow=_Z10ShowWindowP6HWND__i"
    "InvalidateRect=_Z14InvalidateRectP6HWND__PK4RECTi"
    "SendMessageA=_Z12SendMessageAP6HWND__jml"
    "DefWindowProcA=_Z14DefWindowProcAP6HWND__jml")

function(pellodex_spy_on_window_calls target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/window_call_spy.cpp)
  foreach(entry ${PELLODEX_SPIED_WINDOW_CALLS})
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 function)
    list(GET parts 1 symbol)
    target_compile_definitions(${target} PRIVATE "PELLODEX_SYMBOL_${function}=\"${symbol}\"")
    target_link_options(${target} PRIVATE "LINKER:--wrap=${symbol}")
  endforeach()
endfunction()

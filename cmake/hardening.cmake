# The hardening Debian builds its own packages with, as `dpkg-buildflags` gives it with
# hardening=+all, for the program and every library it is made of:
#   -fstack-protector-strong           a canary in each function with an array or an address taken
#   -fstack-clash-protection           a large stack allocation probes each page it spans
#   -fcf-protection                    indirect jumps and returns land only where the compiler marked
#   -Wformat -Werror=format-security   a format string that is not a literal stops the build
#   _FORTIFY_SOURCE=2                  checked libc calls where the optimizer can see buffer sizes
#   PIE, -z relro -z now               the binary loads anywhere, its relocations read-only
# The sanitizer builds keep them all but FORTIFY, which needs the optimizer, as Debug lacks it.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# Both of Debian 12's compilers know these on x86; elsewhere a flag the compiler refuses is
# left out rather than stopping the build.
foreach(flag IN ITEMS -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "PELLODEX_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options(${flag})
  endif()
endforeach()
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)

# The static libraries are position independent too, so that they link into a PIE. Qt asks for
# -fPIC on what links it, which a PIE accepts as well.
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# The warnings every target is built with, kept at zero on both GCC and Clang. -Wshadow and
# -Woverloaded-virtual catch the name clashes a class layer with many same-named members
# invites; -Wnon-virtual-dtor the base classes deleted through a pointer.
# Third-party headers (Qt, GoogleTest, Benchmark) come from imported targets, whose include
# directories CMake passes as system includes, so their warnings stay out.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)

# PELLODEX_WARNINGS_AS_ERRORS is off for whoever builds the program and on in the CI presets,
# so that a new warning fails there instead of stopping a build with another compiler.
if(PELLODEX_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

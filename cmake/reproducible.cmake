# The same source gives the same binary wherever it is built: the paths the compiler writes
# into the debug information and into __FILE__ name the source tree as ".", as dpkg-buildflags
# has Debian's packages built. Otherwise the build id, a hash over the whole output, would
# differ between two checkouts, and so would the packaged binary.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)

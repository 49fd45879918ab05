# Writes debian/changelog, the Debian source package's changelog, from CHANGELOG.md: every
# version, newest first, with the Debian revision 1, signed by the maintainer on its release
# day. dpkg-source reads the file before anything is built, so it is committed, and written
# again by this script after each new section of CHANGELOG.md; package_debian_source checks
# that the two are in step.
#   cmake [-DOUTPUT=<file>] -P cmake/debian_changelog.cmake      (default debian/changelog)
cmake_minimum_required(VERSION 3.25)
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
if(NOT OUTPUT)
  set(OUTPUT ${source_dir}/debian/changelog)
endif()

# The version project() names, which CHANGELOG.md's newest section must have.
file(STRINGS ${source_dir}/CMakeLists.txt project_line REGEX "^project\\(Pellodex VERSION ")
if(NOT project_line MATCHES "VERSION ([0-9.]+)")
  message(FATAL_ERROR "CMakeLists.txt: no project(Pellodex VERSION ...)")
endif()
set(PROJECT_VERSION ${CMAKE_MATCH_1})

set(PELLODEX_DEBIAN_REVISION -1)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
file(WRITE ${OUTPUT} "${PELLODEX_DEBIAN_CHANGELOG}")

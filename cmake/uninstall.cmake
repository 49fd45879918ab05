# `make uninstall`: removes what the last `make install` put there. The files are those
# BUILD_DIR/install_manifest.txt lists; the folders are those BUILD_DIR/install_directories.txt
# lists, the ones that install created, each removed once it is empty. A folder that was
# there before, such as /usr/local/share/man, stays, and so does anything another program put
# into a folder the install created.
# Usage: cmake -DBUILD_DIR=build -P cmake/uninstall.cmake
if(NOT DEFINED BUILD_DIR)
  message(FATAL_ERROR "Usage: cmake -DBUILD_DIR=<build tree> -P uninstall.cmake")
endif()
set(manifest ${BUILD_DIR}/install_manifest.txt)
set(created ${BUILD_DIR}/install_directories.txt)
if(NOT EXISTS ${manifest})
  message(FATAL_ERROR "${manifest} is missing: nothing was installed from this build tree "
                      "since its last make uninstall.")
endif()

if(NOT EXISTS ${created})
  message(FATAL_ERROR "${created} is missing: run make install again, then make uninstall.")
endif()
file(STRINGS ${created} folders)
list(POP_FRONT folders root)
string(REGEX REPLACE "^installed into " "" root "${root}")

# A package build writes the manifest too, with the paths inside the package: those are not
# what make install put there, and are left alone.
file(STRINGS ${manifest} files)
foreach(file IN LISTS files)
  string(FIND "${file}" "${root}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${manifest} lists ${file}, outside ${root}, where the last make "
                        "install went: a package was built since. Run make install again, then "
                        "make uninstall.")
  endif()
endforeach()
foreach(file IN LISTS files)
  if(EXISTS ${file} OR IS_SYMLINK ${file})
    message(STATUS "Removing ${file}")
    file(REMOVE ${file})
  endif()
endforeach()

# Deepest first, so that a folder's own folders are gone before it is looked at.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${folder})
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(NOT left)
      message(STATUS "Removing ${folder}/")
      file(REMOVE_RECURSE ${folder})
    endif()
  endif()
endforeach()
file(REMOVE ${manifest} ${created})

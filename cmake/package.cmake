# The Debian package, made by CPack from the install rules of cmake/install.cmake:
# `make package`, or `cpack -G DEB` in the build directory, writes pellodex_VERSION_ARCH.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellodex)
set(CPACK_PACKAGE_VENDOR "The Pellodex developers")
set(CPACK_PACKAGE_CONTACT "${PELLODEX_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arrange the controls of a window with the mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "Pellodex opens a window with five ordinary controls: a picture, a list box,
an edit control, a scroll bar and a push button. With the left mouse button
you select, move and resize them at run time through rectangle trackers, the
frames with eight handles that form designers draw around a selected control.
Ctrl toggles a control in or out of the selection, Shift adds one, and a
rubber band drawn on empty space selects every control lying wholly inside it.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries come from the binary, through dpkg-shlibdeps. Qt loads its platform plugins
# at run time, so no library dependency names them. The X11 one, in qt6-qpa-plugins, is
# needed: every desktop session offers X, a Wayland one through Xwayland. The Wayland one is
# only recommended, as Debian's Qt programs have it, since it pulls in QtQml, QtQuick and a
# compositor library; a Wayland session without X that lacks it gets a line naming it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Two packages of one commit are the same bytes: CPack stamps every member with
# SOURCE_DATE_EPOCH, which cmake/package_time.cmake sets when cpack runs, from the commit.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_time.cmake)
set(CPACK_PELLODEX_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PELLODEX_RELEASE_DATE ${PELLODEX_RELEASE_DATE})

include(CPack)

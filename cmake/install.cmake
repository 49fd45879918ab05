# Installs Pellodex as a Linux desktop expects it: the binary, a desktop entry, the icon in the
# hicolor theme from 16 pixels up to a scalable one, AppStream metainfo, a gzipped manual page
# and the copyright notes. The entry, the icon and the metainfo are named after
# PELLODEX_APP_ID, which the window carries as its class and app id.
include(GNUInstallDirs)

# The versions and their notes, from CHANGELOG.md: the release date of this version, the
# Debian changelog and the metainfo's releases; and the maintainer who signs the changelog.
include(${CMAKE_SOURCE_DIR}/cmake/changelog.cmake)

set(PELLODEX_PACKAGING_SOURCE ${CMAKE_SOURCE_DIR}/packaging)
set(PELLODEX_PACKAGING_BUILD ${CMAKE_BINARY_DIR}/packaging)
set(PELLODEX_ICON_SIZES 16 32 48 64 128 256)

# Before anything is installed, the folders it goes into that do not exist yet are written
# down beside the install manifest, under the line naming where the install goes, so that
# `make uninstall` (cmake/uninstall.cmake) removes those and only those, once they are empty.
# CPack stages the package in a folder of its own and leaves the record alone; it does write
# the manifest, with the packaged paths, which the record's first line then tells apart.
set(install_folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/applications
    ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DATADIR}/doc/pellodex)
foreach(size IN LISTS PELLODEX_ICON_SIZES)
  list(APPEND install_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  if(NOT root MATCHES \"/_CPack_Packages/\")
    set(created \"\")
    foreach(folder IN ITEMS ${install_folders})
      set(path \"\${root}\")
      string(REPLACE \"/\" \";\" parts \"\${folder}\")
      foreach(part IN LISTS parts)
        string(APPEND path \"/\${part}\")
        if(NOT EXISTS \"\${path}\")
          list(APPEND created \"\${path}\")
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES created)
    list(PREPEND created \"installed into \${root}\")
    list(JOIN created \"\\n\" created)
    file(WRITE \"${CMAKE_BINARY_DIR}/install_directories.txt\" \"\${created}\\n\")
  endif()")

find_program(PELLODEX_RSVG_CONVERT rsvg-convert DOC "Renders the SVG icon at each size")
if(NOT PELLODEX_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert was not found; it renders the icon packaging/pellodex.svg. "
                      "Install the Debian package librsvg2-bin.")
endif()
find_program(PELLODEX_GZIP gzip REQUIRED DOC "Compresses the manual page and the changelog")

set(desktop_entry ${PELLODEX_PACKAGING_BUILD}/${PELLODEX_APP_ID}.desktop)
set(metainfo ${PELLODEX_PACKAGING_BUILD}/${PELLODEX_APP_ID}.metainfo.xml)
set(manual_page ${PELLODEX_PACKAGING_BUILD}/pellodex.1)
set(changelog ${PELLODEX_PACKAGING_BUILD}/changelog)
# The copyright notes are the Debian source package's, debian/copyright, as they are.
set(copyright ${CMAKE_SOURCE_DIR}/debian/copyright)
configure_file(${PELLODEX_PACKAGING_SOURCE}/pellodex.desktop.in ${desktop_entry} @ONLY)
configure_file(${PELLODEX_PACKAGING_SOURCE}/pellodex.metainfo.xml.in ${metainfo} @ONLY)
configure_file(${PELLODEX_PACKAGING_SOURCE}/pellodex.1.in ${manual_page} @ONLY)
file(CONFIGURE OUTPUT ${changelog} CONTENT "${PELLODEX_DEBIAN_CHANGELOG}")

# The PNG icons are rendered from the one SVG drawing; -n keeps time stamps out of the gzip
# files, so that two builds of one source give the same bytes.
set(icon_source ${PELLODEX_PACKAGING_SOURCE}/pellodex.svg)
set(installed_files "")
foreach(size IN LISTS PELLODEX_ICON_SIZES)
  set(icon ${PELLODEX_PACKAGING_BUILD}/icons/${size}x${size}/${PELLODEX_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PELLODEX_PACKAGING_BUILD}/icons/${size}x${size}
    COMMAND ${PELLODEX_RSVG_CONVERT} --width=${size} --height=${size} --output=${icon}
            ${icon_source}
    DEPENDS ${icon_source}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND installed_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
foreach(file IN ITEMS ${manual_page} ${changelog})
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND ${PELLODEX_GZIP} -9 -n -k -f ${file}
    DEPENDS ${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  list(APPEND installed_files ${file}.gz)
endforeach()
add_custom_target(pellodex_desktop_files ALL DEPENDS ${installed_files})

install(TARGETS pellodex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compilers' and the C runtime's version strings (.comment) are of no use at run time, and
# Debian ships binaries without them. The installed copy loses them; the build tree's keeps
# them. DESTDIR is set when CPack stages the package.
install(CODE "
  execute_process(
    COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pellodex\"
    COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PELLODEX_APP_ID}.svg)
install(FILES ${manual_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Named after the package, as Debian wants it, not after the project.
install(FILES ${copyright} ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pellodex)

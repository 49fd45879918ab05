# Reads CHANGELOG.md, the one record of the program's versions, and makes from it what the
# packaging needs:
#   PELLODEX_MAINTAINER            who signs the changelog's entries, and the package's contact
#   PELLODEX_RELEASE_DATE          the day the newest version was released (YYYY-MM-DD)
#   PELLODEX_DEBIAN_CHANGELOG      the Debian changelog, every version, newest first, each
#                                  followed by PELLODEX_DEBIAN_REVISION when that is set ("-1"
#                                  for the Debian source package, cmake/debian_changelog.cmake)
#   PELLODEX_METAINFO_RELEASES     the <release> elements of the AppStream metainfo
# A version is a heading "## VERSION (YYYY-MM-DD)"; each change under it starts with "- " and
# may go on over lines indented by two spaces. The newest version must be the project's
# (PROJECT_VERSION), so that a version bump without its notes stops the configuration.
set(PELLODEX_MAINTAINER "The Pellodex developers <developers@pellodex.org>")
set(changelog_source ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog_source})
endif()
# One list element per line; a semicolon, which would split an element, waits behind a
# stand-in until the text is written out.
file(READ ${changelog_source} changelog_text)
string(REPLACE ";" "{semicolon}" changelog_text "${changelog_text}")
string(REPLACE "\n" ";" changelog_lines "${changelog_text}")

# Versions and their dates, in the file's order; each version's changes as a list of items,
# each item its lines joined by a newline stand-in.
set(versions "")
set(current "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    set(current ${CMAKE_MATCH_1})
    list(APPEND versions ${current})
    set(date_${current} ${CMAKE_MATCH_2})
    set(items_${current} "")
  elseif(current AND line MATCHES "^- (.+)$")
    list(APPEND items_${current} "${CMAKE_MATCH_1}")
  elseif(current AND line MATCHES "^  ([^ ].*)$")
    list(POP_BACK items_${current} item)
    list(APPEND items_${current} "${item}<NL>${CMAKE_MATCH_1}")
  elseif(current AND NOT line STREQUAL "")
    message(FATAL_ERROR "CHANGELOG.md: a line under ${current} is neither a change (\"- \") "
                        "nor its continuation (two spaces): ${line}")
  endif()
endforeach()

list(LENGTH versions version_count)
if(version_count EQUAL 0)
  message(FATAL_ERROR "CHANGELOG.md names no version (a heading \"## VERSION (YYYY-MM-DD)\").")
endif()
list(GET versions 0 newest)
if(NOT newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md starts with version ${newest}, but project() says "
                      "${PROJECT_VERSION}: add a section for ${PROJECT_VERSION} at its top.")
endif()
set(PELLODEX_RELEASE_DATE ${date_${newest}})

set(PELLODEX_DEBIAN_CHANGELOG "")
set(PELLODEX_METAINFO_RELEASES "")
foreach(version IN LISTS versions)
  if(NOT items_${version})
    message(FATAL_ERROR "CHANGELOG.md: version ${version} lists no change.")
  endif()
  # A Debian changelog dates its entries as RFC 2822 does; noon keeps the day in every zone.
  execute_process(COMMAND date -u -R -d "${date_${version}} 12:00"
                  OUTPUT_VARIABLE rfc2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND PELLODEX_DEBIAN_CHANGELOG
         "pellodex (${version}${PELLODEX_DEBIAN_REVISION}) unstable; urgency=medium\n\n")
  string(APPEND PELLODEX_METAINFO_RELEASES
         "    <release version=\"${version}\" date=\"${date_${version}}\">\n"
         "      <description>\n        <ul>\n")
  foreach(item IN LISTS items_${version})
    string(REPLACE "<NL>" "\n    " debian_item "${item}")
    string(APPEND PELLODEX_DEBIAN_CHANGELOG "  * ${debian_item}\n")
    # The metainfo shows the change as text: markup is escaped, code quotes dropped.
    string(REPLACE "<NL>" " " text "${item}")
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "`" "" text "${text}")
    string(APPEND PELLODEX_METAINFO_RELEASES "          <li>${text}</li>\n")
  endforeach()
  string(APPEND PELLODEX_DEBIAN_CHANGELOG "\n -- ${PELLODEX_MAINTAINER}  ${rfc2822}\n\n")
  string(APPEND PELLODEX_METAINFO_RELEASES "        </ul>\n      </description>\n    </release>\n")
endforeach()
string(REPLACE "{semicolon}" ";" PELLODEX_DEBIAN_CHANGELOG "${PELLODEX_DEBIAN_CHANGELOG}")
string(REPLACE "{semicolon}" ";" PELLODEX_METAINFO_RELEASES "${PELLODEX_METAINFO_RELEASES}")
string(STRIP "${PELLODEX_DEBIAN_CHANGELOG}" PELLODEX_DEBIAN_CHANGELOG)
string(APPEND PELLODEX_DEBIAN_CHANGELOG "\n")
string(REGEX REPLACE "\n$" "" PELLODEX_METAINFO_RELEASES "${PELLODEX_METAINFO_RELEASES}")

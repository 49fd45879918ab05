# Read by cpack before it makes the package (CPACK_PROJECT_CONFIG_FILE): the time stamped on
# every member of the package, so that two packages of one commit are the same bytes. A
# SOURCE_DATE_EPOCH the caller sets is kept, as reproducible builds agree; otherwise it is the
# time of the commit the source tree stands at, and, outside a git checkout, noon of the
# newest version's release day in CHANGELOG.md.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_PELLODEX_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0 OR NOT commit_time MATCHES "^[0-9]+$")
    execute_process(COMMAND date -u -d "${CPACK_PELLODEX_RELEASE_DATE} 12:00" +%s
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
endif()

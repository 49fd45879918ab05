# A part of the suite whose tools or libraries are missing is not left out without a word: it
# stands in as one test that fails and names what to install.
#   pellodex_missing_tools_test(NAME test WHAT "The ... tests" MISSING item... [LABELS label]
#                               [EXPECTED])
# EXPECTED says so at configure time as a status line instead of a warning, for a tree that
# `make run` configured before the test packages were installed.
function(pellodex_missing_tools_test)
  cmake_parse_arguments(arg "EXPECTED" "NAME;WHAT;LABELS" "MISSING" ${ARGN})
  list(JOIN arg_MISSING ", " missing)
  if(arg_EXPECTED)
    message(STATUS "${arg_WHAT} are not built: missing ${missing}; `make test` installs it.")
  else()
    message(WARNING "${arg_WHAT} cannot run: missing ${missing}.")
  endif()
  add_test(NAME ${arg_NAME}
           COMMAND sh -c "echo '${arg_WHAT} cannot run without ${missing}; make test installs it.' >&2; exit 1")
  if(arg_LABELS)
    set_tests_properties(${arg_NAME} PROPERTIES LABELS ${arg_LABELS})
  endif()
endfunction()

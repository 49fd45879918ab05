// The backends the generic contract rows run on. Each is given its place in the contract where
// it is built (cmake/backends.cmake pellodex_contract_backend, or pellodex_test_backend for a
// backend of the tests), and the build writes the list of their seams for each of the two
// contract programs: the backends that need Qt run in contract_tests, which starts Qt on its
// offscreen platform; the others in headless_contract_tests, which never starts it. A new
// backend adds its seam (tests/contract/*_seam.h, written to seam_test.h) and that one call.
#pragma once

#include "tests/contract/seam_test.h"

// ContractSeams, the seams of this program's backends.
#include PELLODEX_CONTRACT_SEAM_LIST

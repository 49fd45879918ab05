// The backends the generic contract rows run on, listed here and nowhere else. A backend that
// needs Qt runs in contract_tests, which starts Qt on its offscreen platform; the others run in
// headless_contract_tests, which never starts it (tests/CMakeLists.txt builds each with the
// generic rows). A new backend adds a seam (tests/contract/*_seam.h) and a line here.
#pragma once

#include "tests/contract/seam_test.h"

#if PELLODEX_CONTRACT_ON_QT
#include "tests/contract/qt_seam.h"
using ContractSeams = ::testing::Types<QtSeam>;
#else
#include "tests/contract/null_seam.h"
#include "tests/contract/recording_seam.h"
using ContractSeams = ::testing::Types<RecordingSeam, NullSeam>;
#endif

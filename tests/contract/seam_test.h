// The fixture every contract test runs in, once per side of the seam: a fresh window layer on
// that backend, and the probe window class registered.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/contract/probe_window.h"
#include "tests/contract/seams.h"

template <typename Seam> class SeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProbeWindows::Forget();
        ProbeWindows::Register();
    }
    void TearDown() override { ProbeWindows::Forget(); }

    Seam seam;
};

using Seams = ::testing::Types<RecordingSeam, QtSeam>;

struct SeamNames {
    template <typename Seam> static std::string GetName(int) { return Seam::kName; }
};

// The window's client rectangle; (-1, -1, -1, -1) when the window layer gives none.
inline RECT ClientRectOf(HWND window) {
    RECT client{-1, -1, -1, -1};
    GetClientRect(window, &client);
    return client;
}

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

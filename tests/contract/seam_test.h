// The fixture every generic contract row runs in, once per backend: a fresh window layer on
// that backend, and the probe window class registered. A row speaks to the window layer, to
// the backend as a WindowBackend, and to the seam, which asks the window system behind the
// backend what only it can tell; it knows no backend by name. contract_seams.h lists the
// backends the rows run on.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/window_layer/window_backend.h"
#include "platform/window_layer/window_layer.h"
#include "tests/contract/probe_window.h"

// What a backend's seam answers for the rows, and nothing more: constructing one installs its
// backend, destroying it uninstalls it.
template <typename Seam>
concept ContractSeam = requires(Seam seam, const Seam& asked, HWND window, POINT point,
                                const std::vector<HWND>& children, const MSG& msg) {
    { Seam::kName } -> std::convertible_to<const char*>;
    { seam.Backend() } -> std::same_as<WindowBackend&>;
    // Lets the window system do what it does on its own (activation, the paints asked for)
    // until nothing is left.
    seam.Settle();
    // Steps the window system runs while the program waits for messages: another client
    // takes the pointer away; a message is posted from inside the window system's event loop.
    seam.TakeCaptureAway();
    seam.PostFromEventLoop(msg);
    // The close box of a top-level window, as the window system hands it on; answers whether
    // the window system closed the window itself, without the program.
    { seam.AskToClose(window) } -> std::same_as<bool>;

    { asked.IsShown(window) } -> std::same_as<bool>;
    // The standard control class the window shows as, in capitals; empty for any other window.
    { asked.ControlClass(window) } -> std::same_as<std::string>;
    // How much the window system holds for the program's windows: a number to compare before
    // and after, not a count of windows.
    { asked.HeldObjects() } -> std::same_as<std::size_t>;
    // The given children of the parent, top of the stacking first.
    { asked.Stacking(window, children) } -> std::same_as<std::vector<HWND>>;
    // Whether the track's feedback shows in the window, above every child.
    { asked.FeedbackOnTop(window) } -> std::same_as<bool>;
    { asked.ListLines(window) } -> std::same_as<std::vector<std::string>>;
    { asked.ShowsPicture(window) } -> std::same_as<bool>;
    { asked.HoldsPointer(window) } -> std::same_as<bool>;
    // Whether the background shows at the point, where the program last filled it with a
    // colour: it was erased since.
    { asked.ErasedAt(window, point) } -> std::same_as<bool>;
};

template <typename Seam> class SeamTest : public ::testing::Test {
    static_assert(ContractSeam<Seam>);

protected:
    void SetUp() override {
        ProbeWindows::Forget();
        ProbeWindows::Register();
    }
    void TearDown() override { ProbeWindows::Forget(); }

    Seam seam;
};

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

// The fixture every generic contract row runs in, once per backend: a fresh window layer on
// that backend, and the probe window class registered. A row speaks to the window layer, to
// the backend as a WindowBackend, and to the seam, which asks the window system behind the
// backend what only it can tell; it knows no backend by name. contract_seams.h lists the
// backends the rows run on.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_layer/window_backend.h"
#include "platform/window_layer/window_backend_reports.h"
#include "platform/window_layer/window_layer.h"
#include "tests/contract/probe_window.h"

// What a backend's seam answers for the rows, and nothing more: constructing one installs its
// backend, destroying it uninstalls it.
//
// Every seam ends a wait that has nothing to come: when the window layer waits for messages
// and nothing is queued for kLongestWait (or the backend's own way of saying that nothing can
// come answers sooner), the row fails and the wait ends as a quit would, whatever the backend
// does in its wait, returning at once or waiting for good. So a backend that never reports
// what a row waits for makes the row fail instead of hanging the run. A seam meets it by
// making its backend a BoundedWait (below), and, for a backend whose wait blocks, by waking
// its event loop to CheckWait at least every kWaitCheck; a row waits with nothing to come on
// every seam to see it (InputContract AWaitWithNothingToComeEndsWithAFailureInsteadOfHanging).
template <typename Seam>
concept ContractSeam = requires(Seam seam, const Seam& asked, HWND window, POINT point,
                                const std::vector<HWND>& children, const MSG& msg,
                                const KeysHeld& keys, UINT virtualKey) {
    { Seam::kName } -> std::convertible_to<const char*>;
    { seam.Backend() } -> std::same_as<WindowBackend&>;
    // Lets the window system do what it does on its own (activation, the paints asked for,
    // the steps below) until nothing is left.
    seam.Settle();
    // Steps the window system runs once it runs next (Settle, or while the program waits for
    // messages), not at once, in the order they were asked for: another client takes the
    // pointer away; a message is posted from inside the window system's event loop.
    seam.TakeCaptureAway();
    seam.PostFromEventLoop(msg);
    // The user, as the window system hands it on: the left button pressed, the pointer moved,
    // the button released, each at a point given in the top-level window's client
    // coordinates (it may lie outside the client area, also outside the window), with the
    // modifiers of keys held (keys' buttons are the window system's own: held from the press
    // to the release); a key pressed, with the modifiers held, on whatever has the keyboard.
    // Each is reported as the window system reports it, hit-tested against the windows that
    // show there.
    seam.Press(window, point, keys);
    seam.Move(window, point, keys);
    seam.Release(window, point, keys);
    seam.Key(virtualKey, keys);
    // The close box of a top-level window, as the window system hands it on, at once: answers,
    // once the program has handled the request, whether the window system closed the window
    // itself, without the program.
    { seam.AskToClose(window) } -> std::same_as<bool>;

    // Whether the window's own show state is shown, whatever its parents' is.
    { asked.IsShown(window) } -> std::same_as<bool>;
    // The standard control class the window shows as, in capitals; empty for any other window.
    { asked.ControlClass(window) } -> std::same_as<std::string>;
    // How much the window system holds for the program's windows: a number to compare before
    // and after, not a count of windows. Once every window made since is removed and the
    // window system has run, it is what it was.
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
    // The shape the program last had shown over the window (a control too); none while the
    // window shows its own cursor or was never given one.
    { asked.CursorOn(window) } -> std::same_as<std::optional<CursorShape>>;
};

// How long a wait with nothing queued may last before the row fails; nothing a row waits for
// takes a tenth of it.
inline constexpr std::chrono::milliseconds kLongestWait{2000};
inline constexpr std::chrono::milliseconds kWaitCheck{100};

// A backend whose waits for messages end, failing the row, once nothing has been queued for
// kLongestWait. The time runs from the first of a string of waits that queued nothing, so a
// backend that returns at once, again and again, is ended as surely as one that blocks.
template <typename Backend> class BoundedWait final : public Backend {
public:
    using Backend::Backend;

    void WaitForMessages() override {
        if (!m_since) m_since = Clock::now();
        Backend::WaitForMessages();
        if (MessagesWaiting()) {
            m_since.reset();
        } else {
            CheckWait();
        }
    }
    // From inside a wait that blocks too: ends it when it has gone on too long.
    void CheckWait() {
        if (!m_since || Clock::now() - *m_since < kLongestWait) return;
        m_since.reset();
        EndTheWait();
    }
    // A wait that nothing can end: the row fails, and the wait ends as a quit would.
    static void EndTheWait() {
        ADD_FAILURE() << "the window layer waits with nothing to come";
        PostQuitMessage(0);
    }
    bool Waiting() const { return m_since.has_value(); }

private:
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> m_since;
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

// Everything posted so far, taken out of the queue without waiting; or only one kind of it.
inline std::vector<MSG> TakePosted() {
    std::vector<MSG> posted;
    MSG msg{};
    while (PeekPostedMessage(&msg))
        posted.push_back(msg);
    return posted;
}

inline std::vector<MSG> Only(const std::vector<MSG>& messages, UINT message) {
    std::vector<MSG> matching;
    for (const MSG& msg : messages) {
        if (msg.message == message) matching.push_back(msg);
    }
    return matching;
}

inline POINT PointOf(const MSG& msg) {
    return POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
}

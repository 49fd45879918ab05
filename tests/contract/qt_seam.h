// The contract's seam on the Qt backend: its answers come from the widgets the backend made
// and from the screen. It names no Qt type, so that the generic rows that see it include no
// Qt header.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_layer/window_backend.h"
#include "platform/window_layer/window_layer.h"
#include "tests/contract/seam_test.h"

class QtWindowBackend;

class QtSeam {
public:
    static constexpr const char* kName = "Qt";

    QtSeam();
    ~QtSeam();
    QtSeam(const QtSeam&) = delete;
    QtSeam& operator=(const QtSeam&) = delete;

    WindowBackend& Backend();
    // For the rows of what only a real window system does (input, activation): the widgets.
    QtWindowBackend& QtBackend() const;

    // Lets Qt deliver what is pending: layout, exposure, the first paints.
    void Settle();
    void TakeCaptureAway();
    void PostFromEventLoop(const MSG& msg);
    // Input synthesized on the top-level window's native window from Qt's event loop, so that
    // Qt hit-tests it as it would a real pointer; keys go to the window that has the focus.
    void Press(HWND top, POINT client, const KeysHeld& keys);
    void Move(HWND top, POINT client, const KeysHeld& keys);
    void Release(HWND top, POINT client, const KeysHeld& keys);
    void Key(UINT virtualKey, const KeysHeld& keys);
    bool AskToClose(HWND top);

    bool IsShown(HWND window) const;
    std::string ControlClass(HWND window) const;
    std::size_t HeldObjects() const;
    std::vector<HWND> Stacking(HWND parent, const std::vector<HWND>& children) const;
    bool FeedbackOnTop(HWND parent) const;
    std::vector<std::string> ListLines(HWND listBox) const;
    bool ShowsPicture(HWND staticControl) const;
    bool HoldsPointer(HWND window) const;
    bool ErasedAt(HWND window, POINT point) const;
    std::optional<CursorShape> CursorOn(HWND window) const;

private:
    struct GrabThief; // a widget of its own that takes the mouse grab away
    struct WaitWaker; // wakes a wait now and then, so that it can end when it has lasted

    enum class MouseStep { Press, Move, Release };
    void PlayMouse(MouseStep step, HWND top, POINT client, const KeysHeld& keys);

    std::unique_ptr<BoundedWait<QtWindowBackend>> m_backend;
    std::unique_ptr<GrabThief> m_thief;
    std::unique_ptr<WaitWaker> m_waker;
    HWND m_lastPointed = nullptr; // the top-level window of the last pointer step
};

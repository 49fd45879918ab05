// The contract's seam on the null backend: its answers come from the windows the backend keeps
// in memory; what the window system does on its own is posted to the backend's event loop.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_layer/window_layer.h"
#include "tests/contract/seam_test.h"
#include "tests/support/null_backend.h"

class NullSeam {
public:
    static constexpr const char* kName = "Null";

    NullSeam();

    WindowBackend& Backend() { return m_backend; }

    void Settle() { m_backend.RunPending(); }
    void TakeCaptureAway() { m_backend.TakePointerAway(); }
    void PostFromEventLoop(const MSG& msg);
    void Press(HWND top, POINT client, const KeysHeld& keys);
    void Move(HWND top, POINT client, const KeysHeld& keys);
    void Release(HWND top, POINT client, const KeysHeld& keys);
    void Key(UINT virtualKey, const KeysHeld& keys) { m_backend.UserKey(virtualKey, keys); }
    bool AskToClose(HWND top);

    bool IsShown(HWND window) const;
    std::string ControlClass(HWND window) const;
    std::size_t HeldObjects() const { return m_backend.windows.size(); }
    std::vector<HWND> Stacking(HWND parent, const std::vector<HWND>& children) const;
    bool FeedbackOnTop(HWND window) const;
    std::vector<std::string> ListLines(HWND listBox) const;
    bool ShowsPicture(HWND staticControl) const;
    bool HoldsPointer(HWND window) const { return m_backend.capture == window; }
    bool ErasedAt(HWND window, POINT point) const;
    std::optional<CursorShape> CursorOn(HWND window) const;

private:
    const NullBackend::Window* Find(HWND window) const;
    POINT OnScreen(HWND top, POINT client);

    BoundedWait<NullBackend> m_backend;
};

// The contract's seam on the recording backend: its answers come from the state the backend
// keeps and the intents it recorded; what the window system does on its own is scripted into
// the backend's event loop.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_layer/window_layer.h"
#include "tests/contract/seam_test.h"
#include "tests/support/recording_backend.h"

// Meets ContractSeam by forwarding to the one backend it owns, which a SeamTest row drives and
// then questions. Input and capture loss are scripted, so Settle must run before their effects are
// asked for; AskToClose acts at once.
class RecordingSeam {
public:
    static constexpr const char* kName = "Recording";

    RecordingSeam();

    // Typed as the base because ContractSeam demands exactly WindowBackend&.
    WindowBackend& Backend() { return m_backend; }

    void Settle() { m_backend.RunUntilIdle(); }
    void TakeCaptureAway() { m_backend.ScriptCaptureLoss(); }
    void PostFromEventLoop(const MSG& msg);
    void Press(HWND top, POINT client, const KeysHeld& keys) {
        m_backend.ScriptUserPointer(top, PointerAction::Press, client, keys);
    }
    void Move(HWND top, POINT client, const KeysHeld& keys) {
        m_backend.ScriptUserPointer(top, PointerAction::Move, client, keys);
    }
    void Release(HWND top, POINT client, const KeysHeld& keys) {
        m_backend.ScriptUserPointer(top, PointerAction::Release, client, keys);
    }
    void Key(UINT virtualKey, const KeysHeld& keys) { m_backend.ScriptUserKey(virtualKey, keys); }
    bool AskToClose(HWND top);

    bool IsShown(HWND window) const { return m_backend.IsVisible(window); }
    // Looks the class up in the recorded Create request, after checking that the window is still
    // held.
    std::string ControlClass(HWND window) const;
    std::size_t HeldObjects() const { return m_backend.WindowCount(); }
    std::vector<HWND> Stacking(HWND parent, const std::vector<HWND>& children) const;
    // One flag serves the whole backend, so the window asked about makes no difference.
    bool FeedbackOnTop(HWND) const { return m_backend.feedbackVisible; }
    std::vector<std::string> ListLines(HWND listBox) const {
        return m_backend.ListBoxLines(listBox);
    }
    bool ShowsPicture(HWND staticControl) const { return m_backend.ImageOf(staticControl); }
    bool HoldsPointer(HWND window) const { return m_backend.CaptureWindow() == window; }
    // Replays the requests in order, the last covering one winning: {0, 0, 10, 10} covers (9, 9)
    // but not (10, 10).
    bool ErasedAt(HWND window, POINT point) const;
    std::optional<CursorShape> CursorOn(HWND window) const { return m_backend.CursorOn(window); }

private:
    // The constructor hooks its whenIdle, ending a hopeless wait without kLongestWait passing.
    BoundedWait<RecordingBackend> m_backend;
};

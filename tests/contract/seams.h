// The two sides of the window-system seam that the contract suite runs on, each with the same
// small set of questions a test asks the window system itself: what it shows (visibility, the
// control a window is, how much it holds, stacking and the track's feedback, list lines,
// pictures, pixels kept or erased), and how it takes the capture away, posts a message from
// its own event loop or asks to close a window. The answers about the program's own calls come
// from the window layer, the same for both.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window_layer/window_layer.h"
#include "tests/support/recording_backend.h"

class QtWindowBackend;

class RecordingSeam {
public:
    static constexpr const char* kName = "Recording";

    // Lets the window system do what it does on its own: activation, the paints asked for.
    void Settle() { m_backend.RunWindowSystem(); }
    // Steps that the window system runs while the program waits for messages.
    void TakeCaptureAway() { m_backend.ScriptCaptureLoss(); }
    void PostFromEventLoop(const MSG& msg) { m_backend.ScriptMessage(msg); }
    // The close box of a top-level window, as a window system hands it on: WM_CLOSE. Answers
    // whether the window system closed the window itself, without the program.
    bool AskToClose(HWND top) {
        SendMessageA(top, WM_CLOSE, 0, 0);
        return false;
    }

    bool IsShown(HWND window) const { return m_backend.IsVisible(window); }
    // The standard control class the window shows as, in capitals; empty for any other window.
    std::string ControlClass(HWND window) const;
    // How much the window system holds for the program's windows: windows here, widgets on Qt.
    // A number to compare before and after, not a count of windows.
    std::size_t HeldObjects() const { return m_backend.WindowCount(); }
    // The given children of parent, top of the stacking first.
    std::vector<HWND> Stacking(HWND parent, const std::vector<HWND>& children) const;
    // Whether the track's feedback shows in the window, above every child.
    bool FeedbackOnTop(HWND) const { return m_backend.feedbackVisible; }
    std::vector<std::string> ListLines(HWND listBox) const {
        return m_backend.ListBoxLines(listBox);
    }
    bool ShowsPicture(HWND staticControl) const { return m_backend.ImageOf(staticControl); }
    bool HoldsPointer(HWND window) const { return m_backend.CaptureWindow() == window; }
    // Whether the background shows at the point, where the program last filled it with a
    // colour: it was erased since.
    bool ErasedAt(HWND window, POINT point) const;

    RecordingBackend& Backend() { return m_backend; }

private:
    RecordingBackend m_backend;
};

class QtSeam {
public:
    static constexpr const char* kName = "Qt";

    QtSeam();
    ~QtSeam();
    QtSeam(const QtSeam&) = delete;
    QtSeam& operator=(const QtSeam&) = delete;

    // Lets Qt deliver what is pending: layout, exposure, the first paints.
    void Settle();
    void TakeCaptureAway();
    void PostFromEventLoop(const MSG& msg);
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

    // For the tests of what only a real window system does (input, activation).
    QtWindowBackend& Backend() const { return *m_backend; }

private:
    std::unique_ptr<QtWindowBackend> m_backend;
    std::unique_ptr<class QWidget> m_thief; // takes the mouse grab away
};

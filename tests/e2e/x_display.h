// The tests' own connection to the X server: it reads back what a window shows and the cursor
// on screen, as the server holds them, and asks a window to close the way a window manager does.
#pragma once

#include <QImage>
#include <chrono>
#include <cstdint>
#include <string>

// Xlib's Display and Window, without its macros in every file that uses this one.
struct _XDisplay;

class XDisplay {
public:
    using WindowId = unsigned long;

    XDisplay(); // the display named by DISPLAY
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // The window's contents, children included, from its top-left corner to its other corner
    // or the screen's edge; a null image when the window is gone.
    QImage Capture(WindowId window);
    // The window's size as the server holds it; empty when the window is gone.
    QSize WindowSize(WindowId window);
    // The two names of WM_CLASS: the instance's and the class's; empty when there is none.
    struct WindowClass {
        std::string instance;
        std::string name;
    };
    WindowClass ClassOf(WindowId window);
    // Sends WM_DELETE_WINDOW, the request a window manager sends for the close box.
    bool RequestClose(WindowId window);
    // From now on, this client stands where a window manager would: other clients' requests
    // to map their top-level windows come to it instead of being carried out.
    void RedirectMapRequests();
    // Waits for the next such request and answers it, as a window manager may, with a close
    // request (WM_DELETE_WINDOW) instead of mapping the window; answers the window, or 0 when
    // no request came within the timeout.
    WindowId CloseOnMapRequest(std::chrono::milliseconds timeout);
    // A plain window of this client at the screen position, mapped and given the input focus,
    // as another program's window that the user switches to; DestroyWindow takes it away.
    WindowId ShowFocusedWindow(int x, int y, int width, int height);
    void DestroyWindow(WindowId window);
    // A plain window mapped over a part of another, at a position in that window, without taking
    // the input focus: another program's window that covers it for a while, as a notification
    // does. DestroyWindow takes it away and the window beneath is exposed again.
    WindowId CoverWindow(WindowId window, int x, int y, int width, int height);
    // Whether this client can grab the pointer now, as any program may when no other holds it;
    // a grab it gets is let go again at once.
    bool CanGrabPointer();
    // What the pointer shows now, as a text that two cursors share only when their images and
    // hot spots are the same.
    std::string CursorSignature();
    // Grabs the keyboard, as a program that takes it for a moment does (a launcher, a screen
    // locker), and in the same stream of requests presses and releases the left button where
    // the pointer is: the window with the focus loses it and is clicked at once, before its
    // program can have acted on the loss. False when the grab fails or XTest is missing (its
    // library, libXtst, is loaded when needed: xdotool needs it too).
    bool TakeTheKeyboardAndClick();
    void ReleaseTheKeyboard();

private:
    _XDisplay* m_display = nullptr;
};

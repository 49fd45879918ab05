// The window layer's backend on Qt 6 Widgets. A top-level program window is a FrameWindow
// whose ClientWidget, below the menu bar, is the client area; a program window with a parent is a
// ClientWidget of its own; standard controls are the matching Qt widgets. What happens on the
// window system is reported to the window layer (window_backend_reports.h): pointer and keys
// with the keys held at each event, paints, cursor queries, activation, the close box, menu
// commands, a lost capture; the layer turns each into the program's message.
//
// A QApplication must exist for the whole life of the backend; the program's own message loop
// (GetMessageA) runs Qt's event loop through WaitForMessages, so QApplication::exec is never
// called.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/qt/backend/qt_window_table.h"
#include "platform/window_layer/window_backend.h"
#include "platform/window_layer/window_backend_reports.h"

class QMouseEvent;
class QPixmap;
class QPoint;
class QPointF;
class QRect;
class QWidget;
class ClientWidget;
class PointerWatcher;
class PopupFocusGuard;
class TopLevelRetirement;

class QtWindowBackend : public WindowBackend {
public:
    QtWindowBackend();
    ~QtWindowBackend() override;
    QtWindowBackend(const QtWindowBackend&) = delete;
    QtWindowBackend& operator=(const QtWindowBackend&) = delete;

    // The widget that shows a window: a program window's client widget, or the control itself;
    // null for an unknown handle. Its window() is the frame of the top-level window.
    QWidget* Widget(HWND window) const;
    // Reports every top-level window that still exists as destroyed, so that nothing is left
    // to reach a backend that is about to go.
    void DestroyRemainingWindows();

    // --- called by the backend's own widgets ---
    void PaintWindow(HWND window, ClientWidget& widget, const QRect& area);
    // The position of a widget's mouse event as the window system reported it, finer than
    // the one Qt hands on to the widget.
    QPointF EventPosition(const QWidget& widget, const QMouseEvent& event) const;
    // Reports a pointer event of Qt::MouseButton button (Qt::NoButton for a move) at the
    // widget's local position, with Qt::MouseButtons and Qt::KeyboardModifiers held.
    void ReportMouse(HWND window, int button, bool pressed, const QPointF& local, int buttons,
                     int modifiers);
    void ReportKeyPress(HWND window, int key, int modifiers);
    // Asks the program for the cursor over a window; what it shows is shown on the given
    // widget. hitWindow is the window under the pointer.
    void QueryCursor(HWND window, HWND hitWindow, QWidget* shownOn);
    void CloseRequested(HWND frame);
    // Another client destroyed the frame's native window: the window goes as after a close.
    void NativeWindowDestroyed(HWND frame);
    void ActivationChanged(HWND frame, bool active);
    // Something else takes the input (a popup opens, a shortcut fires): a capture held now is
    // lost, as when another window takes it.
    void InputTakenElsewhere();
    void NotePointer(const QPoint& global);
    // A pointer move over a standard control that takes the mouse itself: the control's
    // parent is asked for the cursor, with the control as the window under the pointer.
    void ControlHovered(const QWidget* widget, const QPoint& global);

    // --- WindowBackend ---
    bool MakeWindow(const WindowCreateRequest& request) override;
    void RemoveWindow(HWND window) override;
    void SetGeometry(HWND window, const RECT& rect, Redraw redraw) override;
    void StackBehind(HWND window, HWND above) override;
    void SetShowState(HWND window, ShowState state) override;
    RECT ClientRectOf(HWND window) override;
    POINT ClientOriginOf(HWND window) override;
    void Invalidate(HWND window, const RECT* area) override;
    void PaintNow(HWND window) override;
    void EraseBackground(HWND window, const RECT& area) override;
    HDC BeginDrawing(HWND window) override;
    void EndDrawing(HWND window, HDC dc) override;
    void FillArea(HDC dc, const RECT& rect, COLORREF color) override;
    void ShowTrackFeedback(HWND window, const RECT& rect) override;
    void HideTrackFeedback(HWND window) override;
    bool AddListLine(HWND listBox, const std::string& line) override;
    bool ShowImage(HWND staticControl, HBITMAP bitmap) override;
    void WaitForMessages() override;
    void GrabPointer(HWND window) override;
    void ReleasePointer() override;
    POINT PointerPosition() override;
    bool IsKeyDown(UINT virtualKey) override;
    void ShowCursorShape(CursorShape shape) override;
    void ShowControlCursor(HWND control) override;
    HBITMAP DecodeBitmap(std::span<const std::uint8_t> bmpFile) override;
    void FreeBitmap(HBITMAP bitmap) override;
    void SetFrameMenu(HWND frame, const MenuTemplate& menu) override;
    void SetFrameIcon(HWND frame, std::span<const std::uint8_t> icoFile) override;

private:
    // Counts the program code running inside a Qt event handler of ours: a widget whose
    // handler may be on the stack must not be deleted at once.
    class DispatchScope {
    public:
        explicit DispatchScope(QtWindowBackend& backend) : m_backend(backend) {
            ++m_backend.m_dispatchDepth;
        }
        ~DispatchScope() { --m_backend.m_dispatchDepth; }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        QtWindowBackend& m_backend;
    };

    struct PaintContext;
    struct CursorQuery;
    struct InputState;
    // The window being painted right now, for the length of one paint event.
    struct PaintTarget {
        HWND window = nullptr;
        QWidget* widget = nullptr;
    };

    bool CreateFrame(const WindowCreateRequest& request);
    bool CreateChild(const WindowCreateRequest& request);
    void Place(const QtWindow& window, int x, int y, int width, int height);
    void RaiseOverlayOf(HWND parent);
    void WaitUntilExposed(QWidget* topLevel);
    void DisposeOf(QWidget* widget);
    void ReleaseGrabs();
    void LoseCapture();
    void CheckCaptureHeld();
    void RefreshCursor();

    QtWindowTable m_windows;
    std::unordered_map<HBITMAP, std::unique_ptr<QPixmap>> m_bitmaps;
    PaintTarget m_painting;
    std::unique_ptr<PaintContext> m_paint;
    std::unique_ptr<InputState> m_input;
    std::unique_ptr<PointerWatcher> m_pointerWatcher;
    std::unique_ptr<PopupFocusGuard> m_popupFocusGuard;
    std::unique_ptr<TopLevelRetirement> m_retirement; // only where hiding must wait for a frame
    CursorQuery* m_cursorQuery = nullptr;             // the WM_SETCURSOR being answered, if any
    // Within SetShowState: Qt deactivates a frame it hides before hide() returns, and a
    // report must wait for the event loop.
    bool m_changingShowState = false;
    int m_dispatchDepth = 0;
    POINT m_pointer{0, 0}; // screen position of the pointer in the last mouse event seen
    bool m_pointerSeen = false;
};

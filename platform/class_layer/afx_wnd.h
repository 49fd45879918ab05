// CCmdTarget, the root of message handling, and CWnd, a window object of the class layer
// joined to one window of the window layer through m_hWnd.
#pragma once

#include "platform/class_layer/afx_geometry.h"
#include "platform/class_layer/afx_msgmap.h"
#include "platform/class_layer/afx_object.h"
#include "platform/window_layer/window_layer.h"

struct CCreateContext;

// The window class of frame windows. Its windows have no background of the window system's:
// a frame paints all of its client area itself, so a repaint fills each pixel once.
constexpr LPCSTR kAfxFrameWindowClass = "AfxFrameOrView";

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // Routes a command (WM_COMMAND with that number) through this object's message map;
    // TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT id);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window if it still exists; a window already destroyed (with its parent,
    // say) is only forgotten.
    ~CWnd() override;

    // The object of a window created through the class layer; null for any other handle.
    static CWnd* FromHandlePermanent(HWND window);
    static CWnd* GetCapture() { return FromHandlePermanent(::GetCapture()); }

    operator HWND() const { return m_hWnd; }

    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parentWnd, UINT id, CCreateContext* context = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, void* param = nullptr);
    virtual BOOL DestroyWindow();

    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    BOOL ShowWindow(int command);
    void UpdateWindow();
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void GetClientRect(LPRECT rect) const;
    CWnd* GetParent() const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Default processing of the message being handled now.
    LRESULT Default();

    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;

protected:
    // Looks the message up in the message map chain; FALSE when no entry takes it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Called after the window's last message; a class whose objects live on the heap for the
    // life of their window deletes itself here.
    virtual void PostNcDestroy() {}

    // Handlers with the default processing, for derived classes to call on.
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnPaint();
    void OnClose();
    void OnDestroy();
    void OnNcDestroy();
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnSetFocus(CWnd* oldWnd);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void Attach(HWND window);
    void Detach();
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The window procedure of every window of the program's own classes: finds the window's
// object and passes the message to its WindowProc.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/*
 * Brings up a top-level window from one resource number and routes its keys and commands.
 * LoadFrame stores the creation context, then calls CreateEx, whose WM_CREATE reaches OnCreate and
 * through it the OnCreateClient hook before LoadFrame returns. Commands the frame's own map leaves
 * unhandled pass to the application.
 */
#include "platform/class_layer/afx_frame.h"

#include <string>

#include "platform/class_layer/afx_app.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_ACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// The title is the first line of the frame's string; the rest would describe documents.
std::string FrameTitle(UINT resourceId) {
    std::string text = AfxLoadString(resourceId);
    // Without a newline, find gives npos and substr keeps the whole text; "Editor\nDoc" gives
    // "Editor".
    return text.substr(0, text.find('\n'));
}

} // namespace

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parentWnd, CCreateContext* context) {
    const std::string title = FrameTitle(resourceId);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(static_cast<WORD>(resourceId)));
    m_hAccelTable = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(static_cast<WORD>(resourceId)));
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(static_cast<WORD>(resourceId)));
    // Must be set before CreateEx, since OnCreate reads it while that call is still running.
    m_pCreateContext = context;
    if (!CreateEx(0, kAfxFrameWindowClass, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, parentWnd ? parentWnd->m_hWnd : nullptr, menu)) {
        return FALSE; // the window was destroyed again and this object with it
    }
    if (icon != nullptr) SetWindowIcon(m_hWnd, icon);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT createStruct) {
    // Answering -1 to WM_CREATE makes the window's creation fail.
    if (CWnd::OnCreate(createStruct) == -1) return -1;
    if (!OnCreateClient(createStruct, m_pCreateContext)) return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    return TRUE;
}

void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CWnd::OnActivate(state, other, minimized);
}

void CFrameWnd::OnSetFocus(CWnd* oldWnd) {
    CWnd::OnSetFocus(oldWnd);
}

BOOL CFrameWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    if (m_hAccelTable != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)) {
        // Non-zero means the key became a command, and the message loop then skips translating and
        // dispatching it.
        return TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg) != 0;
    }
    return FALSE;
}

// Commands go to the frame's own map first, then to the application.
BOOL CFrameWnd::OnCmdMsg(UINT id) {
    if (CWnd::OnCmdMsg(id)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id);
}

void CFrameWnd::PostNcDestroy() {
    // Requires a frame made with new; no member may be touched afterwards.
    delete this;
}

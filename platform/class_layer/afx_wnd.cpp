// CCmdTarget, CWnd and the dispatch of window messages into message maps.
#include "platform/class_layer/afx_wnd.h"

#include <unordered_map>
#include <unordered_set>

#include "platform/class_layer/afx_app.h"

namespace {

// Window objects by handle. Only windows made through CWnd are here.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// The object whose window is being created: its window procedure sees WM_CREATE (and what
// comes before) before CreateWindowExA has returned the handle.
CWnd* g_pWndInit = nullptr;

const MSG* g_pCurrentMessage = nullptr;

// How many messages each object is handling right now. An object whose window is destroyed
// from within one of its own handlers (a close request during a drag) hears PostNcDestroy only
// once its outermost handler has returned, so that no handler goes on with a deleted object.
std::unordered_map<CWnd*, int>& DispatchDepths() {
    static std::unordered_map<CWnd*, int> depths;
    return depths;
}
std::unordered_set<CWnd*>& PendingNcDestroy() {
    static std::unordered_set<CWnd*> pending;
    return pending;
}

// Makes the message the current one for Default() while it is dispatched, restoring the
// outer one afterwards: a modal loop inside a handler dispatches messages of its own.
class CurrentMessageScope {
public:
    explicit CurrentMessageScope(const MSG* msg) : m_previous(g_pCurrentMessage) {
        g_pCurrentMessage = msg;
    }
    ~CurrentMessageScope() { g_pCurrentMessage = m_previous; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    const MSG* m_previous;
};

constexpr LPCSTR kProgramWindowClass = "AfxWnd";

void RegisterProgramWindowClasses() {
    static const bool registered =
        RegisterWindowClass(kProgramWindowClass, &AfxWndProc) != FALSE &&
        RegisterWindowClass(kAfxFrameWindowClass, &AfxWndProc, FALSE) != FALSE;
    (void)registered;
}

} // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT id) {
    for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
            if (entry->nMessage == message && entry->nID == id) return entry;
        }
    }
    return nullptr;
}

CWnd* AfxWndFromHandle(HWND window) {
    return CWnd::FromHandlePermanent(window);
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

// --- CCmdTarget --------------------------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT id) {
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, id);
    if (entry == nullptr) return FALSE;
    entry->pfn(this, MAKEWPARAM(static_cast<int>(id), 0), 0);
    return TRUE;
}

// --- CWnd: handles and creation ----------------------------------------------------------

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::~CWnd() {
    if (m_hWnd != nullptr && IsWindow(m_hWnd)) {
        ::DestroyWindow(m_hWnd);
    }
    Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    auto it = PermanentMap().find(window);
    return it == PermanentMap().end() ? nullptr : it->second;
}

void CWnd::Attach(HWND window) {
    m_hWnd = window;
    PermanentMap()[window] = this;
}

void CWnd::Detach() {
    if (m_hWnd == nullptr) return;
    auto it = PermanentMap().find(m_hWnd);
    if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
    m_hWnd = nullptr;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parentWnd, UINT id, CCreateContext* context) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    parentWnd ? parentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, void* param) {
    RegisterProgramWindowClasses();
    if (className == nullptr) className = kProgramWindowClass;
    CWnd* previousInit = g_pWndInit;
    g_pWndInit = this;
    HWND window = CreateWindowExA(exStyle, className, windowName, style, x, y, width, height,
                                  parent, menuOrId, nullptr, param);
    g_pWndInit = previousInit;
    // A window whose creation failed has been destroyed again, and an object that deletes
    // itself after its window is gone no longer exists: touch nothing of it.
    if (window == nullptr) return FALSE;
    if (m_hWnd == nullptr) Attach(window); // a standard control: no procedure of ours saw it
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

// --- CWnd: thin wrappers -------------------------------------------------------------------

BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

BOOL CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    return MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                      repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

BOOL CWnd::ShowWindow(int command) {
    return ::ShowWindow(m_hWnd, command);
}
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}
void CWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    ::InvalidateRect(m_hWnd, rect, erase);
}
void CWnd::GetClientRect(LPRECT rect) const {
    ::GetClientRect(m_hWnd, rect);
}
CWnd* CWnd::GetParent() const {
    return FromHandlePermanent(::GetParent(m_hWnd));
}
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

// --- CWnd: message dispatch ----------------------------------------------------------------

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    if (wnd == nullptr && g_pWndInit != nullptr && g_pWndInit->m_hWnd == nullptr) {
        wnd = g_pWndInit;
        wnd->Attach(window);
    }
    if (wnd == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    MSG msg{window, message, wParam, lParam, 0, {0, 0}};
    CurrentMessageScope scope(&msg);
    ++DispatchDepths()[wnd];
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    if (--DispatchDepths()[wnd] == 0) {
        DispatchDepths().erase(wnd);
        if (PendingNcDestroy().erase(wnd) > 0) wnd->PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *result = 0;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, 0);
    if (entry == nullptr) return FALSE;
    *result = entry->pfn(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    return OnCmdMsg(LOWORD(wParam));
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    const MSG* msg = g_pCurrentMessage;
    if (msg == nullptr) return 0;
    return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// --- CWnd: default handlers --------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}

void CWnd::OnNcDestroy() {
    Default();
    // The application ends its message loop when its main window is gone.
    AfxNoteWindowDestroyed(this);
    Detach();
    if (DispatchDepths().count(this) > 0) {
        PendingNcDestroy().insert(this);
    } else {
        PostNcDestroy();
    }
}

#include "tracking/tracked_control.h"

namespace {

constexpr int kControlHandleSize = 5;
constexpr UINT kAllHandles = 0xFF;

} // namespace

CTrackedControl::CTrackedControl() {
    InitTracker();
}

CTrackedControl::~CTrackedControl() = default;

void CTrackedControl::InitTracker() {
    m_bSelected = FALSE;
    m_nHandleSize = kControlHandleSize;
    m_nStyle = solidLine | resizeOutside;
}

BOOL CTrackedControl::Create(ControlKind kind, LPCSTR lpszText, CWnd* pParentWnd, DWORD dwStyle,
                             const RECT& rect, UINT nID) {
    // An empty or reversed rectangle would give a window of no size; the one set earlier
    // (by MoveTo, say) is kept instead.
    if (!::IsRectEmpty(&rect)) ::CopyRect(&m_rect, &rect);
    const LPCSTR className = GetControlClassName(kind);
    // A tracked control is always a visible child; the caller's own bits stay as given.
    const DWORD style = dwStyle | WS_CHILD | WS_VISIBLE;
    // The window layer's own creation, not an override in a class derived from this one.
    return CWnd::Create(className, lpszText, style, m_rect, pParentWnd, nID, nullptr);
}

void CTrackedControl::MoveTo(int left, int top, int right, int bottom) {
    ::SetRect(&m_rect, left, top, right, bottom);
    MoveWindowToRect();
}

void CTrackedControl::TrackAndMove(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
    // Whether the track changed anything does not matter: the window follows m_rect either way.
    Track(pWnd, point, bAllowInvert, pWndClipTo);
    MoveWindowToRect();
}

UINT CTrackedControl::GetHandleMask() const {
    return kAllHandles;
}

void CTrackedControl::MoveWindowToRect() {
    CWnd::MoveWindow(m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                     m_rect.bottom - m_rect.top, TRUE);
}

/*
 * Ties GDI handles to object lifetimes: a brush frees its handle when destroyed, and a paint
 * context pairs BeginPaint with EndPaint.
 */
#include "platform/class_layer/afx_dc.h"

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) return FALSE;
    BOOL deleted = ::DeleteObject(m_hObject);
    // Cleared so that the destructor's later call finds nothing to delete.
    m_hObject = nullptr;
    return deleted;
}

CBrush::CBrush(COLORREF color) {
    m_hObject = CreateSolidBrush(color);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    ::FillRect(m_hDC, rect, brush ? brush->GetSafeHandle() : nullptr);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    CBrush brush(color);
    FillRect(rect, &brush);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) {
    m_hDC = BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
    EndPaint(m_hWnd, &m_ps);
}

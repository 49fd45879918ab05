// Drawing contexts and brushes of the class layer.
#pragma once

#include "platform/class_layer/afx_wnd.h"

class CGdiObject : public CObject {
public:
    ~CGdiObject() override { DeleteObject(); }
    BOOL DeleteObject();
    HGDIOBJ m_hObject = nullptr;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);
    HBRUSH GetSafeHandle() const { return static_cast<HBRUSH>(m_hObject); }
};

class CDC : public CObject {
public:
    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);

    HDC m_hDC = nullptr;
};

// The drawing context of a paint: BeginPaint when made, EndPaint when destroyed.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};

#include "shell/main_frame.h"

#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

// Activation and focus are the frame window's own handlers.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ACTIVATE()
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;

    m_group.SetOwner(this);

    // The four controls other than the picture are disabled, and the picture does not notify,
    // so every press over them reaches the frame and the group. The results are not examined:
    // a control that could not be made is simply missing.
    CRect rcStatic(10, 10, 70, 70);
    CRect rcListBox(10, 10, 100, 100);
    CRect rcEdit(160, 110, 300, 250);
    CRect rcScrollBar(201, 271, 250, 350);
    CRect rcButton(10, 10, 150, 150);
    m_ctlStatic.Create(kindStatic, "Static Text Control", this, SS_CENTERIMAGE | SS_BITMAP,
                       rcStatic, 0);
    m_ctlListBox.Create(kindListBox, "List Box Control", this, WS_DISABLED, rcListBox, 0);
    m_ctlEdit.Create(kindEdit, "Button Control", this, WS_DISABLED, rcEdit, 0);
    m_ctlScrollBar.Create(kindScrollBar, "ScrollBar", this, WS_DISABLED, rcScrollBar, 0);
    m_ctlButton.Create(kindButton, "Any Button", this, WS_DISABLED, rcButton, 0);

    ::SendMessageA(m_ctlListBox.m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1- Static"));
    ::SendMessageA(m_ctlListBox.m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("2- ListBox"));
    ::SendMessageA(m_ctlListBox.m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("3- Button"));

    // Registration order is the order of hit testing, and each registration restacks the
    // windows so that the newest lies on top: the button ends above all the others.
    m_group.AddControl(&m_ctlStatic);
    m_group.AddControl(&m_ctlListBox);
    m_group.AddControl(&m_ctlEdit);
    m_group.AddControl(&m_ctlScrollBar);
    m_group.AddControl(&m_ctlButton);

    // The bitmap stays loaded for the rest of the run; the static keeps showing it.
    HBITMAP hPicture = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_PICTURE));
    ::SendMessageA(m_ctlStatic.m_hWnd, STM_SETIMAGE, IMAGE_BITMAP,
                   reinterpret_cast<LPARAM>(hPicture));
    return 0;
}

void CMainFrame::OnPaint() {
    CPaintDC dc(this);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // Declared after the paint context, so that the brush is deleted before painting ends.
    CBrush brWhite(RGB(255, 255, 255));
    dc.FillRect(&rcClient, &brWhite);
    m_group.DrawSelection(&dc);
}

void CMainFrame::OnLButtonDown(UINT nFlags, CPoint point) {
    // The gesture may run a modal track; the default processing sees the press only after it.
    m_group.OnLButtonDown(point, nFlags, TRUE);
    Default();
}

BOOL CMainFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_group.SetCursor(nHitTest, message)) return TRUE;
    return CFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

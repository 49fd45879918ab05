// CMainFrame, the program's only top-level window. It owns the tracker group and the five
// tracked controls for its whole life, creates the controls when its window is created, and
// passes painting, left-button presses and cursor requests on to the group.
#pragma once

#include "platform/class_layer/class_layer.h"
#include "tracking/tracked_control.h"
#include "tracking/tracker_group.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)

public:
    // Only the members' own constructors run: no window exists yet. The frame lives on the
    // heap and is deleted by CFrameWnd once its window has been destroyed.
    CMainFrame() = default;
    ~CMainFrame() override = default;

    // The group is declared first, so that it is built before the controls it points to and
    // destroyed after them; its destructor touches none of them.
    CTrackerGroup m_group;
    CTrackedControl m_ctlStatic; // the picture: a bitmap static
    CTrackedControl m_ctlListBox;
    CTrackedControl m_ctlEdit;
    CTrackedControl m_ctlScrollBar;
    CTrackedControl m_ctlButton;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()
};

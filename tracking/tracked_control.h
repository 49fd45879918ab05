// CTrackedControl: one child control of the main window joined to a rectangle tracker of its
// own. The tracker's rectangle m_rect is the control's place in the parent's client area; the
// window part is an ordinary standard control. One object is both the tracker that the group
// hit-tests, draws and tracks, and the window that it moves, so a pointer to it serves
// wherever either is expected.
#pragma once

#include "platform/class_layer/class_layer.h"
#include "tracking/control_kind.h"

class CTrackedControl : public CRectTracker, public CWnd {
public:
    // The tracker part gets the platform's default construction, then a solid frame and
    // 5-pixel handles outside the rectangle. No window exists until Create, and m_rect keeps
    // the tracker's empty default until Create or MoveTo sets it.
    CTrackedControl();
    ~CTrackedControl() override;

    // Makes the child window of the kind's standard class at the rectangle, in the parent's
    // client coordinates, always as a visible child on top of the given style bits. An empty
    // rectangle is not taken: the window is then made at the rectangle set before. TRUE when
    // the window was made.
    BOOL Create(ControlKind kind, LPCSTR lpszText, CWnd* pParentWnd, DWORD dwStyle,
                const RECT& rect, UINT nID);

    // Sets the rectangle exactly as given, without normalising it, and moves the window there.
    void MoveTo(int left, int top, int right, int bottom);

    // Runs the tracker's modal track from the point (client coordinates of pWnd), then moves
    // the window onto the rectangle the track left. The move happens also after an abandoned
    // track, which puts the window back where it already was.
    void TrackAndMove(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo);

    // All eight handles, whatever the size: a control only a few pixels wide must still be
    // resizable from every side.
    UINT GetHandleMask() const override;

    // TRUE while the control belongs to the tracker group's selection. Only the group changes
    // it after construction, in step with its selection list; painting draws the trackers of
    // the flagged controls.
    BOOL m_bSelected;

private:
    // The window layer's creation by class name stays the base's own: a tracked control's
    // window is always made through Create above, which keeps m_rect and the window in step.
    // Named here so that the overload above is seen to stand beside it, not to hide it.
    using CWnd::Create;

    // The control's look as a tracker; the constructor's last step.
    void InitTracker();
    // Places the window exactly at m_rect and repaints it.
    void MoveWindowToRect();
};

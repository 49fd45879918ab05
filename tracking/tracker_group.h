// CTrackerGroup: the bookkeeping of run-time editing. It keeps the registry of tracked
// controls in registration order and the selection in selection order, keeps each control's
// m_bSelected in step with the selection, restacks the registered windows on each
// registration, draws the selected controls' trackers, offers cursor requests to every
// registered tracker, and turns a left-button press into selection, a rubber band, a group
// move or a resize.
//
// The group is itself a tracker. That tracker keeps the platform's default style and handle
// size and is never drawn; its m_rect is scratch space for a press: the selection's bounds
// going into a group move, the moved bounds coming out, and the normalised band after a
// rubber band.
#pragma once

#include <vector>

#include "platform/class_layer/class_layer.h"
#include "tracking/tracked_control.h"

class CTrackerGroup : public CRectTracker {
public:
    CTrackerGroup();
    // Releases only the group's own lists: the controls may already be gone by now.
    ~CTrackerGroup() override;

    // The window the trackers work in. Must be set before the first registration and before
    // the first press.
    void SetOwner(CWnd* pOwner);

    // Appends the control to the registry and restacks every registered window so that the
    // newest is on top and the others follow in reverse registration order. The control's
    // window must exist. A control registered twice is listed twice.
    void AddControl(CTrackedControl* pControl);

    BOOL IsSelected(const CTrackedControl* pControl) const;
    // Appends an unselected control to the selection: TRUE; an already selected one keeps its
    // place: FALSE.
    BOOL Select(CTrackedControl* pControl);
    // Deselects a selected control (TRUE) or selects an unselected one at the end (FALSE).
    BOOL ToggleSelect(CTrackedControl* pControl);
    // Removes the control and keeps the others in order: TRUE; FALSE if it was not selected.
    BOOL Deselect(CTrackedControl* pControl);
    // Empties the selection and clears every registered control's flag; returns how many
    // controls were selected.
    int DeselectAll();

    // The smallest rectangle around the selected controls' rectangles, taken as stored: none
    // is normalised and an empty one counts like any other. A single selected control gives
    // exactly its rectangle; an empty selection gives the empty rectangle.
    CRect GetSelectionBounds() const;

    // Draws the tracker of every flagged control, in registration order.
    void DrawSelection(CDC* pDC) const;

    // Offers the cursor request to each registered control's tracker in registration order;
    // the first one that sets the cursor ends the search with TRUE. The message number plays
    // no part.
    BOOL SetCursor(UINT nHitTest, UINT message) const;

    // One whole left-button gesture at the point (owner client coordinates): selects, toggles
    // or adds the control under it, moves the selection or resizes that control, or selects
    // by rubber band on empty space. TRUE when the press hit a registered control.
    BOOL OnLButtonDown(const CPoint& point, UINT nFlags, BOOL bAllowRubberBand);

    // The window every track runs in and that a gesture invalidates; the main frame in the
    // program. Not owned; null until SetOwner.
    CWnd* m_pOwner;
    // The registry, in registration order: only ever appended to. The controls are not
    // owned; they live as members of the owner window.
    std::vector<CTrackedControl*> m_controls;
    // The selection, in selection order; every entry is also registered and stands here once.
    // Not owned, like the registry.
    std::vector<CTrackedControl*> m_selection;

private:
    // Places every registered window directly behind pInsertAfter, one after another, so
    // that each one placed later lies above the ones placed before it.
    void StackBehind(CWnd* pInsertAfter);
    // Appends without looking: callers have made sure the control is not selected yet.
    void AppendSelection(CTrackedControl* pControl);

    // The first registered control whose tracker answers the point, with its hit code in
    // nHit; null for a press on empty space.
    CTrackedControl* HitTestControls(const CPoint& point, int& nHit) const;
    // A press on a control: toggle with Ctrl, add with Shift, otherwise select and track.
    void OnPressControl(CTrackedControl* pHit, int nHit, const CPoint& point, UINT nFlags);
    // A plain press on a control: the control joins or replaces the selection, then the
    // middle moves the whole selection and a handle resizes this control alone.
    void OnPlainPressControl(CTrackedControl* pHit, int nHit, const CPoint& point);
    // Tracks the selection's bounds and moves every selected control by the movement of
    // their top-left corner.
    void TrackSelectionMove(const CPoint& point);
    // A press on empty space; nothing at all happens with Ctrl or Shift held.
    void OnPressEmptySpace(const CPoint& point, UINT nFlags, BOOL bAllowRubberBand);
    // Tracks a rubber band and selects, in registration order, every control lying wholly
    // inside it.
    void SelectByRubberBand(const CPoint& point);
    // Asks for a repaint of the owner's whole client area, background included.
    void InvalidateOwner() const;
};

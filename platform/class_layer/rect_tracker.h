// CRectTracker: a rectangle with a frame and eight resize handles that the user can move and
// resize with the mouse. It hit-tests a point against its handles and body, runs a modal
// track that drags a handle or the whole rectangle, runs a rubber band, draws itself and sets
// the cursor over its handles.
#pragma once

#include "platform/class_layer/afx_dc.h"
#include "platform/class_layer/afx_geometry.h"
#include "platform/class_layer/afx_wnd.h"

class CRectTracker {
public:
    enum StyleFlags : UINT {
        solidLine = 1,      // a solid one-pixel frame just outside the rectangle
        dottedLine = 2,     // a dotted frame
        hatchedBorder = 4,  // a hatched band around the rectangle
        resizeInside = 8,   // handles inside the rectangle
        resizeOutside = 16, // handles outside the rectangle
        hatchInside = 32,   // hatching over the inside
    };

    enum TrackerHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(LPCRECT rect, UINT style);

    // Draws the frame the style asks for and the handles the mask offers.
    void Draw(CDC* dc) const;
    // For HTCLIENT only: sets the resize cursor of the handle under the pointer, or the move
    // cursor over the body, and answers TRUE; FALSE anywhere else.
    BOOL SetCursor(CWnd* wnd, UINT hitTest) const;
    // The handle or body under the point; an inverted rectangle answers like its normalised form.
    int HitTest(CPoint point) const;
    // Tracks the handle or body under the point until the button is released. TRUE when the
    // rectangle changed; Escape, a right-button press or a lost capture restore it and answer
    // FALSE. Messages that are not the track's own are dispatched meanwhile.
    BOOL Track(CWnd* wnd, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
    // Tracks a new rectangle from the point to where the button is released, possibly
    // inverted; abandoned, it stays the empty rectangle at the point.
    BOOL TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert = TRUE);

    // Overridables, in this order.
    // Draws the feedback of a running track (clipTo and dc may be null).
    virtual void DrawTrackerRect(LPCRECT rect, CWnd* clipTo, CDC* dc, CWnd* wnd);
    // May change the rectangle computed for the handle being dragged.
    virtual void AdjustRect(int handle, LPRECT rect);
    // Called after the rectangle changed during a track.
    virtual void OnChangedRect(const CRect& oldRect);
    // The handles that exist: bit n stands for handle n.
    virtual UINT GetHandleMask() const;
    virtual ~CRectTracker();
    virtual int GetHandleSize(LPCRECT rect = nullptr) const;

    CRect m_rect;
    UINT m_nStyle = 0;
    int m_nHandleSize = 0;

protected:
    // Puts the tracker in its default state; every constructor runs it.
    void Construct();

private:
    class DrawnAsAtPress;

    BOOL TrackHandle(int handle, CWnd* wnd, CPoint point, CWnd* clipTo, BOOL allowInvert);
    // One pointer position of a track: the rectangle from the one at the press, adjusted,
    // made m_rect and shown as feedback.
    void FollowPointer(int handle, const CRect& atPress, CSize offset, BOOL allowInvert,
                       CWnd* clipTo, CWnd* wnd);

    // While the tracker's own track runs, Draw shows the rectangle it had at the press, not
    // m_rect, which follows the pointer: a window repainted in part during the drag would
    // otherwise show pieces of the tracker at two sizes.
    BOOL m_bDrawAtPress = FALSE;
    CRect m_rectAtPress;
};

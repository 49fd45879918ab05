#include "tracking/tracker_group.h"

#include <algorithm>

namespace {

// Restacking changes only the stacking order, and shows the window.
constexpr UINT kStackFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW;
// Either modifier makes a press on empty space do nothing at all.
constexpr UINT kModifierKeys = MK_CONTROL | MK_SHIFT;

} // namespace

CTrackerGroup::CTrackerGroup() : m_pOwner(nullptr) {}

// The members release the selection's storage first, then the registry's, then the tracker
// base goes; no control and not the owner is touched on the way.
CTrackerGroup::~CTrackerGroup() = default;

void CTrackerGroup::SetOwner(CWnd* pOwner) {
    m_pOwner = pOwner;
}

// --- registry and stacking -------------------------------------------------------------------

void CTrackerGroup::AddControl(CTrackedControl* pControl) {
    m_controls.push_back(pControl);
    StackBehind(pControl);
}

// The walk ends with the new control itself, which is placed behind itself: its own place
// stays, and it is shown like the others.
void CTrackerGroup::StackBehind(CWnd* pInsertAfter) {
    for (CTrackedControl* pControl : m_controls)
        pControl->SetWindowPos(pInsertAfter, 0, 0, 0, 0, kStackFlags);
}

// --- selection -------------------------------------------------------------------------------

BOOL CTrackerGroup::IsSelected(const CTrackedControl* pControl) const {
    return std::find(m_selection.begin(), m_selection.end(), pControl) != m_selection.end();
}

void CTrackerGroup::AppendSelection(CTrackedControl* pControl) {
    m_selection.push_back(pControl);
    pControl->m_bSelected = TRUE;
}

BOOL CTrackerGroup::Select(CTrackedControl* pControl) {
    if (IsSelected(pControl)) return FALSE;
    AppendSelection(pControl);
    return TRUE;
}

BOOL CTrackerGroup::ToggleSelect(CTrackedControl* pControl) {
    if (IsSelected(pControl)) {
        Deselect(pControl);
        return TRUE;
    }
    Select(pControl);
    return FALSE;
}

BOOL CTrackerGroup::Deselect(CTrackedControl* pControl) {
    if (!IsSelected(pControl)) return FALSE;
    std::erase(m_selection, pControl);
    pControl->m_bSelected = FALSE;
    return TRUE;
}

int CTrackerGroup::DeselectAll() {
    const int nWasSelected = static_cast<int>(m_selection.size());
    for (CTrackedControl* pControl : m_controls)
        pControl->m_bSelected = FALSE;
    m_selection.clear();
    return nWasSelected;
}

CRect CTrackerGroup::GetSelectionBounds() const {
    if (m_selection.empty()) return CRect();
    CRect bounds = m_selection.front()->m_rect;
    for (const CTrackedControl* pControl : m_selection) {
        const CRect& rect = pControl->m_rect;
        bounds.left = std::min(bounds.left, rect.left);
        bounds.top = std::min(bounds.top, rect.top);
        bounds.right = std::max(bounds.right, rect.right);
        bounds.bottom = std::max(bounds.bottom, rect.bottom);
    }
    return bounds;
}

// --- painting and cursor -----------------------------------------------------------------------

// The flag, not the selection list, decides; the order is the registry's.
void CTrackerGroup::DrawSelection(CDC* pDC) const {
    for (const CTrackedControl* pControl : m_controls) {
        if (pControl->m_bSelected) pControl->CRectTracker::Draw(pDC);
    }
}

// Selected and unselected controls are asked alike; where trackers overlap, the earliest
// registered one decides.
BOOL CTrackerGroup::SetCursor(UINT nHitTest, UINT /*message*/) const {
    for (const CTrackedControl* pControl : m_controls) {
        if (pControl->CRectTracker::SetCursor(m_pOwner, nHitTest)) return TRUE;
    }
    return FALSE;
}

// --- the mouse-down gesture --------------------------------------------------------------------

BOOL CTrackerGroup::OnLButtonDown(const CPoint& point, UINT nFlags, BOOL bAllowRubberBand) {
    int nHit = hitNothing;
    CTrackedControl* pHit = HitTestControls(point, nHit);
    if (pHit == nullptr) {
        OnPressEmptySpace(point, nFlags, bAllowRubberBand);
        return FALSE;
    }
    OnPressControl(pHit, nHit, point, nFlags);
    return TRUE;
}

// Registration order decides, not the stacking on screen: where two controls overlap, the
// one registered first takes the press. The selection plays no part either: an unselected
// control answers with a handle wherever its handles would be drawn.
CTrackedControl* CTrackerGroup::HitTestControls(const CPoint& point, int& nHit) const {
    for (CTrackedControl* pControl : m_controls) {
        nHit = pControl->HitTest(point);
        if (nHit != hitNothing) return pControl;
    }
    nHit = hitNothing;
    return nullptr;
}

// Ctrl is tested first, so Ctrl+Shift toggles.
void CTrackerGroup::OnPressControl(CTrackedControl* pHit, int nHit, const CPoint& point,
                                   UINT nFlags) {
    if (nFlags & MK_CONTROL) {
        ToggleSelect(pHit);
    } else if (nFlags & MK_SHIFT) {
        Select(pHit);
    } else {
        OnPlainPressControl(pHit, nHit, point);
    }
    InvalidateOwner();
}

// The selection changes before any track starts, so paints and cursor requests that arrive
// during the drag already see it.
void CTrackerGroup::OnPlainPressControl(CTrackedControl* pHit, int nHit, const CPoint& point) {
    // A press on a member of a multiple selection keeps the whole selection, so that it can
    // be dragged together.
    if (!IsSelected(pHit)) DeselectAll();
    Select(pHit);
    if (nHit == hitMiddle) {
        TrackSelectionMove(point);
    } else {
        pHit->TrackAndMove(m_pOwner, point, FALSE, nullptr);
    }
}

// The bounds may also be resized by the track, from a press inside one of the group tracker's
// own handles; only the movement of the top-left corner is applied, so the controls keep
// their sizes. Every selected control is moved, also when nothing moved.
void CTrackerGroup::TrackSelectionMove(const CPoint& point) {
    const CRect bounds = GetSelectionBounds();
    ::CopyRect(&m_rect, &bounds);
    Track(m_pOwner, point, FALSE, nullptr);
    const int dx = m_rect.left - bounds.left;
    const int dy = m_rect.top - bounds.top;
    for (CTrackedControl* pControl : m_selection) {
        const CRect& rect = pControl->m_rect;
        pControl->MoveTo(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
    }
}

void CTrackerGroup::OnPressEmptySpace(const CPoint& point, UINT nFlags, BOOL bAllowRubberBand) {
    // With a modifier held the user is adding to the selection, so a miss must not lose it.
    if (nFlags & kModifierKeys) return;
    DeselectAll();
    if (bAllowRubberBand) SelectByRubberBand(point);
    InvalidateOwner();
}

// The band may be dragged in any direction from the press, so it is normalised before the
// test. A control lies wholly inside when its overlap with the band is the whole control;
// edges may coincide with the band's. An abandoned band stays empty and takes no control
// whose rectangle is not empty.
//
// A control's flag is set exactly while it stands in the selection (the group keeps the two
// in step), so it answers what Select asks, whether the control is selected already (one
// registered twice is met twice), without Select's walk through the selection, which would
// make a band over many controls cost time growing with the square of their number.
void CTrackerGroup::SelectByRubberBand(const CPoint& point) {
    TrackRubberBand(m_pOwner, point, TRUE);
    m_rect.NormalizeRect();
    for (CTrackedControl* pControl : m_controls) {
        CRect overlap;
        ::IntersectRect(&overlap, &m_rect, &pControl->m_rect);
        if (::EqualRect(&overlap, &pControl->m_rect) && !pControl->m_bSelected) {
            AppendSelection(pControl);
        }
    }
}

// A group without an owner has no window to repaint; the check keeps a press that comes too
// early from dereferencing null.
void CTrackerGroup::InvalidateOwner() const {
    if (m_pOwner != nullptr) ::InvalidateRect(m_pOwner->m_hWnd, nullptr, TRUE);
}

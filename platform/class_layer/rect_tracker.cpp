#include "platform/class_layer/rect_tracker.h"

#include "platform/class_layer/tracker_geometry.h"

namespace geometry = tracker_geometry;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kDefaultHandleSize = 6;

// A one-pixel line of the frame, solid or every other pixel.
void DrawLine(CDC* dc, const CRect& line, bool dotted) {
    if (!dotted) {
        dc->FillSolidRect(line, kBlack);
        return;
    }
    const bool horizontal = line.Width() > line.Height();
    const int length = horizontal ? line.Width() : line.Height();
    for (int i = 0; i < length; i += 2) {
        const int x = horizontal ? line.left + i : line.left;
        const int y = horizontal ? line.top : line.top + i;
        CRect dot(x, y, x + 1, y + 1);
        dc->FillSolidRect(dot, kBlack);
    }
}

} // namespace

// Has Draw show the rectangle of the press for as long as it lives, and then what it showed
// before: a track started from a message dispatched during another one leaves it as it was.
class CRectTracker::DrawnAsAtPress {
public:
    DrawnAsAtPress(CRectTracker& tracker, const CRect& atPress)
        : m_tracker(tracker), m_bBefore(tracker.m_bDrawAtPress),
          m_rectBefore(tracker.m_rectAtPress) {
        m_tracker.m_bDrawAtPress = TRUE;
        m_tracker.m_rectAtPress = atPress;
    }
    ~DrawnAsAtPress() { End(); }
    DrawnAsAtPress(const DrawnAsAtPress&) = delete;
    DrawnAsAtPress& operator=(const DrawnAsAtPress&) = delete;

    void End() {
        m_tracker.m_bDrawAtPress = m_bBefore;
        m_tracker.m_rectAtPress = m_rectBefore;
    }

private:
    CRectTracker& m_tracker;
    const BOOL m_bBefore;
    const CRect m_rectBefore;
};

CRectTracker::CRectTracker() {
    Construct();
}

CRectTracker::CRectTracker(LPCRECT rect, UINT style) {
    Construct();
    m_rect.CopyRect(rect);
    m_nStyle = style;
}

CRectTracker::~CRectTracker() = default;

void CRectTracker::Construct() {
    m_rect.SetRectEmpty();
    m_nStyle = resizeInside;
    m_nHandleSize = kDefaultHandleSize;
}

int CRectTracker::GetHandleSize(LPCRECT) const {
    return m_nHandleSize;
}

// Side handles need room beside the corners: on a rectangle narrower (or lower) than three
// handles they would cover the corner handles, so only the corners are offered there.
UINT CRectTracker::GetHandleMask() const {
    const CRect rect = m_rect.Normalized();
    const int size = GetHandleSize(rect);
    UINT mask = 0x0F;
    if (rect.Width() >= 3 * size) mask |= (1u << hitTop) | (1u << hitBottom);
    if (rect.Height() >= 3 * size) mask |= (1u << hitLeft) | (1u << hitRight);
    return mask;
}

int CRectTracker::HitTest(CPoint point) const {
    const CRect rect = m_rect.Normalized();
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        const int size = GetHandleSize(rect);
        const bool outside = (m_nStyle & resizeOutside) != 0;
        for (int handle = 0; handle < geometry::kHandleCount; ++handle) {
            if ((mask & (1u << handle)) &&
                geometry::HandleRect(rect, handle, size, outside).PtInRect(point)) {
                return handle;
            }
        }
    }
    return rect.PtInRect(point) ? hitMiddle : hitNothing;
}

void CRectTracker::Draw(CDC* dc) const {
    const CRect rect = (m_bDrawAtPress ? m_rectAtPress : m_rect).Normalized();
    if (m_nStyle & (solidLine | dottedLine)) {
        // The frame lies just outside the rectangle, so that a control drawn over the
        // rectangle leaves it visible.
        CRect frame = rect;
        frame.InflateRect(1, 1);
        const bool dotted = (m_nStyle & solidLine) == 0;
        DrawLine(dc, CRect(frame.left, frame.top, frame.right, frame.top + 1), dotted);
        DrawLine(dc, CRect(frame.left, frame.bottom - 1, frame.right, frame.bottom), dotted);
        DrawLine(dc, CRect(frame.left, frame.top, frame.left + 1, frame.bottom), dotted);
        DrawLine(dc, CRect(frame.right - 1, frame.top, frame.right, frame.bottom), dotted);
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        const int size = GetHandleSize(rect);
        const bool outside = (m_nStyle & resizeOutside) != 0;
        for (int handle = 0; handle < geometry::kHandleCount; ++handle) {
            if (mask & (1u << handle)) {
                dc->FillSolidRect(geometry::HandleRect(rect, handle, size, outside), kBlack);
            }
        }
    }
}

BOOL CRectTracker::SetCursor(CWnd* wnd, UINT hitTest) const {
    if (hitTest != HTCLIENT || wnd == nullptr) return FALSE;
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(wnd->m_hWnd, &pointer);
    const int hit = HitTest(CPoint(pointer));
    if (hit == hitNothing) return FALSE;
    ::SetCursor(LoadCursorA(nullptr, geometry::CursorFor(hit)));
    return TRUE;
}

BOOL CRectTracker::Track(CWnd* wnd, CPoint point, BOOL allowInvert, CWnd* clipTo) {
    const int hit = HitTest(point);
    if (hit == hitNothing) return FALSE;
    return TrackHandle(hit, wnd, point, clipTo, allowInvert);
}

BOOL CRectTracker::TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert) {
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, wnd, point, nullptr, allowInvert);
}

// The modal loop of a track. The rectangle is always computed from the one at the press plus
// the pointer's offset since the press, so no rounding or lost event can make it drift.
BOOL CRectTracker::TrackHandle(int handle, CWnd* wnd, CPoint point, CWnd* clipTo,
                               BOOL allowInvert) {
    if (wnd == nullptr || !IsWindow(wnd->m_hWnd)) return FALSE;
    const HWND window = wnd->m_hWnd;
    const CRect original = m_rect;
    const CRect atPress = original.Normalized();
    enum class Outcome { Running, Released, Abandoned } outcome = Outcome::Running;
    DrawnAsAtPress drawn(*this, original);

    SetCapture(window);
    DrawTrackerRect(&atPress, clipTo, nullptr, wnd);
    while (outcome == Outcome::Running) {
        MSG msg{};
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // leave the quit to the outer loop
            outcome = Outcome::Abandoned;
            break;
        }
        if (GetCapture() != window) {
            outcome = Outcome::Abandoned;
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            const CPoint pointer(msg.lParam);
            FollowPointer(handle, atPress, pointer - point, allowInvert, clipTo, wnd);
            if (msg.message == WM_LBUTTONUP) {
                // A release where the press was leaves the rectangle exactly as it was.
                if (pointer == point) m_rect = original;
                outcome = Outcome::Released;
            }
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) outcome = Outcome::Abandoned;
            break;
        case WM_RBUTTONDOWN: outcome = Outcome::Abandoned; break;
        default: DispatchMessageA(&msg); break;
        }
    }

    // From here on the window shows the rectangle the track leaves.
    drawn.End();
    EraseTrackFeedback(window);
    if (GetCapture() == window) ReleaseCapture();
    if (outcome == Outcome::Abandoned) {
        m_rect = original;
        return FALSE;
    }
    return m_rect != original;
}

void CRectTracker::FollowPointer(int handle, const CRect& atPress, CSize offset, BOOL allowInvert,
                                 CWnd* clipTo, CWnd* wnd) {
    CRect dragged = geometry::DraggedRect(atPress, handle, offset, allowInvert);
    AdjustRect(handle, &dragged);
    if (dragged != m_rect) {
        const CRect old = m_rect;
        m_rect = dragged;
        OnChangedRect(old);
    }
    DrawTrackerRect(&m_rect, clipTo, nullptr, wnd);
}

void CRectTracker::DrawTrackerRect(LPCRECT rect, CWnd*, CDC*, CWnd* wnd) {
    if (wnd == nullptr) return;
    const CRect normalized = CRect(rect).Normalized();
    DrawTrackFeedback(wnd->m_hWnd, normalized);
}

void CRectTracker::AdjustRect(int, LPRECT) {}

void CRectTracker::OnChangedRect(const CRect&) {}

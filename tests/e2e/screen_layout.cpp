/*
 * Works out what colour each client pixel should have for a given layout, and checks window
 * captures against that. FindClientOrigin locates the client area in a capture; the other capture
 * functions take that point and add it to client coordinates before they read a pixel. ExpectedAt
 * holds the rules for a single pixel, and both the full comparison and the outline count rely on
 * it, so a change there alters what both accept. Nothing is kept between calls.
 */
#include "tests/e2e/screen_layout.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kHandleSize = 5;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
// No control or handle reaches this far right while the tests run.
constexpr int kFreeColumnsFrom = 420;

enum class Expected { Anything, White, Black };

// The mask drops the alpha byte that QImage::pixel returns, so the result can be compared directly
// with kWhite and kBlack.
QRgb ColorAt(const QImage& capture, int x, int y) {
    return capture.pixel(x, y) & 0xFFFFFF;
}

// The frame is the one-pixel ring just outside the rectangle. As right is exclusive, a rectangle
// from 10 to 20 has its vertical lines at x = 9 and x = 20.
bool OnFrameLine(const Box& rect, int x, int y) {
    const Box frame{rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
    if (!frame.Contains(x, y)) return false;
    return x == frame.left || x == frame.right - 1 || y == frame.top || y == frame.bottom - 1;
}

bool OnHandle(const Box& rect, int x, int y) {
    for (int handle = 0; handle < 8; ++handle) {
        if (HandleBox(rect, static_cast<Handle>(handle)).Contains(x, y)) return true;
    }
    return false;
}

// Controls are tested before frames and handles, so where a selected control's handle overlaps
// another control the pixel is not compared.
Expected ExpectedAt(const Layout& layout, int x, int y) {
    for (const Box& rect : layout.rects) {
        if (rect.Contains(x, y)) return Expected::Anything; // the toolkit draws the control
    }
    for (int control = 0; control < kControlCount; ++control) {
        if (!layout.selected[control]) continue;
        const Box& rect = layout.rects[control];
        if (OnHandle(rect, x, y) || OnFrameLine(rect, x, y)) return Expected::Black;
    }
    return Expected::White;
}

} // namespace

// Indexed by the enumerator's value, so the names must stay in the order of Control; kControlCount
// has no entry.
const char* ControlName(Control control) {
    static const char* const names[] = {"picture", "list box", "edit", "scroll bar", "button"};
    return names[control];
}

Box HandleBox(const Box& rect, Handle handle) {
    // Corner handles lie wholly outside the rectangle; side handles are centred on their edge.
    const int left = rect.left - kHandleSize;
    const int right = rect.right;
    // Integer division puts the odd pixel after the handle: for a rectangle from 10 to 30 this
    // gives 17, so the handle covers 17 to 21, with 7 pixels before it and 8 after.
    const int centerX = rect.left + (rect.right - rect.left - kHandleSize) / 2;
    const int top = rect.top - kHandleSize;
    const int bottom = rect.bottom;
    const int centerY = rect.top + (rect.bottom - rect.top - kHandleSize) / 2;
    int x = 0, y = 0;
    switch (handle) {
    case Handle::TopLeft: x = left, y = top; break;
    case Handle::TopRight: x = right, y = top; break;
    case Handle::BottomRight: x = right, y = bottom; break;
    case Handle::BottomLeft: x = left, y = bottom; break;
    case Handle::Top: x = centerX, y = top; break;
    case Handle::Right: x = right, y = centerY; break;
    case Handle::Bottom: x = centerX, y = bottom; break;
    case Handle::Left: x = left, y = centerY; break;
    }
    return Box{x, y, x + kHandleSize, y + kHandleSize};
}

std::string CompareWithLayout(const QImage& capture, QPoint clientOrigin, const Layout& layout) {
    // A null image has no pixels to loop over, so without this check it would pass as agreement.
    if (capture.isNull()) return "no capture of the window";
    int wrong = 0;
    // Starts inside out so that the first wrong pixel sets all four sides: one at (3, 4) gives 3,
    // 4, 4, 5.
    Box bounds{capture.width(), capture.height(), -1, -1};
    std::ostringstream examples;
    for (int y = 0; y + clientOrigin.y() < capture.height(); ++y) {
        for (int x = 0; x + clientOrigin.x() < capture.width(); ++x) {
            const Expected expected = ExpectedAt(layout, x, y);
            if (expected == Expected::Anything) continue;
            const QRgb want = expected == Expected::White ? kWhite : kBlack;
            const QRgb got = ColorAt(capture, x + clientOrigin.x(), y + clientOrigin.y());
            if (got == want) continue;
            // Each wrong pixel is counted and widens the bounds, but only the first eight, row by
            // row, are written out.
            if (++wrong <= 8) {
                examples << "  (" << x << ", " << y << ") is #" << std::hex << got << ", wants #"
                         << want << std::dec << "\n";
            }
            bounds = Box{std::min(bounds.left, x), std::min(bounds.top, y),
                         std::max(bounds.right, x + 1), std::max(bounds.bottom, y + 1)};
        }
    }
    if (wrong == 0) return {};
    std::ostringstream report;
    report << wrong << " client pixels differ, within (" << bounds.left << ", " << bounds.top
           << ", " << bounds.right << ", " << bounds.bottom << "):\n"
           << examples.str();
    return report.str();
}

int TrackOutlinePixels(const QImage& capture, QPoint clientOrigin, const Layout& layout,
                       const Box& outline) {
    const QRect client(QPoint(0, 0), capture.size() - QSize(clientOrigin.x(), clientOrigin.y()));
    int count = 0;
    for (int y = outline.top - 1; y <= outline.bottom; ++y) {
        for (int x = outline.left - 1; x <= outline.right; ++x) {
            // A band three pixels wide along each edge: for an outline from 10 to 20, columns 9 to
            // 11 and 18 to 20.
            const bool nearEdge = x <= outline.left + 1 || x >= outline.right - 2 ||
                                  y <= outline.top + 1 || y >= outline.bottom - 2;
            // An outline may reach past the client area, where there is no pixel to read.
            if (!nearEdge || !client.contains(x, y)) continue;
            if (ExpectedAt(layout, x, y) != Expected::White) continue;
            if (ColorAt(capture, x + clientOrigin.x(), y + clientOrigin.y()) != kWhite) ++count;
        }
    }
    return count;
}

// Nothing is clipped here, so the box, shifted by the origin, must lie inside the capture.
int NonWhitePixels(const QImage& capture, QPoint clientOrigin, const Box& box) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (ColorAt(capture, x + clientOrigin.x(), y + clientOrigin.y()) != kWhite) ++count;
        }
    }
    return count;
}

std::optional<QPoint> FindClientOrigin(const QImage& capture) {
    // In a narrower capture the scan below would test no column and take the first row for white.
    if (capture.width() <= kFreeColumnsFrom) return std::nullopt;
    for (int y = 0; y < capture.height(); ++y) {
        bool white = true;
        for (int x = kFreeColumnsFrom; x < capture.width() && white; ++x) {
            white = ColorAt(capture, x, y) == kWhite;
        }
        if (!white) continue;
        // The client area may not start at the window's left edge either.
        for (int x = 0; x < capture.width(); ++x) {
            // Always returns by column kFreeColumnsFrom, which the scan above has just found
            // white.
            if (ColorAt(capture, x, y) == kWhite) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

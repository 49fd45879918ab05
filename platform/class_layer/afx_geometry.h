// CPoint, CSize and CRect: the class layer's value types over POINT, SIZE and RECT.
#pragma once

#include "platform/window_layer/win_rect.h"
#include "platform/window_layer/win_types.h"

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int x, int y) : SIZE{x, y} {}
    bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(POINT point) : POINT(point) {}
    // The point packed into a mouse message's lParam.
    explicit CPoint(LPARAM lParam) : POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)} {}

    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    CPoint operator+(const CSize& size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(const CSize& size) const { return CPoint(x - size.cx, y - size.cy); }
    CSize operator-(const CPoint& other) const { return CSize(x - other.x, y - other.y); }
    CPoint& operator+=(const CSize& size) {
        x += size.cx;
        y += size.cy;
        return *this;
    }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    CRect(LPCRECT rect) : RECT(*rect) {}
    CRect(POINT topLeft, POINT bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT source) { ::CopyRect(this, source); }
    BOOL EqualRect(LPCRECT other) const { return ::EqualRect(this, other); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(SIZE size) { ::OffsetRect(this, size.cx, size.cy); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }

    // Swaps the edges where needed so that left <= right and top <= bottom.
    void NormalizeRect();
    CRect Normalized() const {
        CRect copy(*this);
        copy.NormalizeRect();
        return copy;
    }

    // The one comparison, of the four edges: C++20 derives != and the reversed forms from it,
    // and a plain RECT on either side is taken through the converting constructor. A second
    // overload taking RECT would make CRect == CRect ambiguous between it and its reverse.
    bool operator==(const CRect& other) const { return ::EqualRect(this, &other) != FALSE; }
};

/*
 * Keeps a tally of paints and the points of left-button presses in arrival order.
 */
#include "tests/support/test_window.h"

BEGIN_MESSAGE_MAP(TestWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void TestWindow::OnPaint() {
    CPaintDC dc(this);
    ++paints;
}

void TestWindow::OnLButtonDown(UINT, CPoint point) {
    presses.push_back(point);
}

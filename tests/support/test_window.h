// A top-level window of the program's own class for platform tests: it counts the messages
// its map handles and otherwise behaves like any window of the class layer.
#pragma once

#include <vector>

#include "platform/class_layer/class_layer.h"

class TestWindow : public CWnd {
public:
    BOOL CreateTopLevel() {
        return CreateEx(0, nullptr, "Test", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr);
    }

    int paints = 0;
    std::vector<CPoint> presses;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()
};

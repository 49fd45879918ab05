// The parts of the Qt backend's state that need Qt types, shared by its source files.
#pragma once

#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/x11/qt_capturing_pointer.h"

// The drawing context that BeginPaint hands out: a painter on the widget being painted, alive
// from BeginPaint to EndPaint, within the paint event that sent WM_PAINT.
struct QtWindowBackend::PaintContext {
    PaintContext(HWND paintedWindow, QWidget* widget) : window(paintedWindow), painter(widget) {}
    HWND window;
    QPainter painter;
};

// One WM_SETCURSOR in progress: where the cursor the program sets is shown, and whether the
// program left it to the default processing.
struct QtWindowBackend::CursorQuery {
    QPointer<QWidget> shownOn;
    bool declined = false; // a control keeps its own cursor when the program declines
};

struct QtWindowBackend::InputState {
    // The window holding the capture and the widget that grabbed the mouse and keyboard for it.
    HWND captureWindow = nullptr;
    QPointer<QWidget> captureWidget;
    // Which of several pointers the capture follows.
    CapturingPointer capturingPointer;
    // Where the last WM_SETCURSOR showed its cursor: a cursor set at any other time goes there.
    QPointer<QWidget> cursorWidget;
};

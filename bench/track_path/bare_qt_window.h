// The bare Qt window that the program's path is measured against: what a plain Qt 6 program
// would write to show the same window and run the same gesture. A main window with the same
// menu, a white client area with the same five controls (same classes, sizes, settings,
// stacking and picture), the selected controls' frames and handles painted by the client
// area, and the gesture's outline on a transparent widget above the controls. It uses none
// of the program's code.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "bench/track_path/gestures.h"

// The track's outline: every other pixel of the rectangle's one-pixel edges inverted, on a
// fixed checkerboard, drawn above the controls.
class BareQtOutline : public QWidget {
public:
    explicit BareQtOutline(QWidget* parent);
    void ShowRect(const QRect& rect);
    void HideRect();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_rect;
};

// The client area: paints the selection and runs the gesture from press to release.
class BareQtCanvas : public QWidget {
public:
    BareQtCanvas(const Gesture& gesture, QWidget* parent);
    BareQtOutline* Outline() const { return m_outline; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void MakeControls();
    QRect Dragged(QPoint offset) const;

    const Gesture& m_gesture;
    BareQtOutline* m_outline = nullptr;
    bool m_tracking = false;
    QPoint m_press;
    QRect m_atPress;
};

class BareQtWindow : public QMainWindow {
public:
    explicit BareQtWindow(const Gesture& gesture);
    BareQtCanvas* Canvas() const { return m_canvas; }

private:
    BareQtCanvas* m_canvas;
};

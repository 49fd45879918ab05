// The feedback of a running track: a dotted one-pixel rectangle drawn above every child
// control of a client area. It covers the whole client area, lets the mouse through and
// inverts the pixels it marks, so that it shows on any background.
#pragma once

#include <QRect>
#include <QWidget>

class TrackOverlay : public QWidget {
    Q_OBJECT

public:
    explicit TrackOverlay(QWidget* client);

    // Shows the rectangle (normalised, in client coordinates) in place of the one before.
    void ShowRect(const QRect& rect);
    void HideRect();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_rect;
};

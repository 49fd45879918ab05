// The feedback of a running track: a dotted one-pixel rectangle drawn above every child
// control of a client area. Every other pixel of its outline, on a fixed checkerboard, shows
// the inverse of what lies beneath, so that it shows on any background.
//
// While it is shown the overlay covers the client area with a picture of it, taken when it
// was shown, and paints every pixel itself. Moving the rectangle then repaints the overlay
// alone: the old outline is put back from the picture and the new one drawn from its
// inverse, and neither the frame nor a control beneath is painted again for it, as a native
// window system's inverted feedback leaves the window untouched. The gesture asks for the
// client area's repaint only after the release, and what it paints meanwhile shows once the
// overlay is hidden; but the client area can change size under a running track (another
// program resizes the frame), and the overlay then takes a new picture at the new size.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <vector>

class QPainter;

class TrackOverlay : public QWidget {
    Q_OBJECT

public:
    explicit TrackOverlay(QWidget* client);

    // Shows the rectangle (normalised, in client coordinates) in place of the one before.
    void ShowRect(const QRect& rect);
    void HideRect();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Takes the picture of the client area and its controls; the overlay must be hidden. The
    // controls' part may wait for the first paint (CopyShownControls).
    void TakePicture();
    QRegion ControlsRegion() const;
    std::vector<QWidget*> ShownControls() const;
    void RenderControls();
    void CopyShownControls(QPainter& painter);
    void Show();
    // The pixels of the picture that show a rectangle of the client area.
    QRect InPicture(const QRect& area) const;

    QRect m_rect;
    QImage m_under;                 // the client area as it was shown
    bool m_controlsPending = false; // the controls are still missing from m_under
    bool m_showing = false;
};

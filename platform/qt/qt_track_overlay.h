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
//
// On X11 the moves are sent to the X server as pixels instead (X11Feedback), once the overlay's
// first paint has shown the whole picture: Qt's backing store then keeps the outline where Qt
// last painted it while the window shows it where it is. Qt flushes the backing store to the window
// on its own only where the window system exposes the window again; before each such expose the
// overlay marks the outline's stale and missing pixels for repainting, so the flush shows the
// outline where it is. Where the server cannot draw what the overlay paints the overlay paints
// every move, as it does on every other platform.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>
#include <vector>

class X11Feedback;

class TrackOverlay : public QWidget {
    Q_OBJECT

public:
    // server: what was learnt of the window ahead of the first track (X11Feedback::For), or
    // null.
    explicit TrackOverlay(QWidget* client, std::unique_ptr<X11Feedback> server = nullptr);
    ~TrackOverlay() override;

    // Shows the rectangle (normalised, in client coordinates) in place of the one before.
    void ShowRect(const QRect& rect);
    void HideRect();
    // How many times the outline was drawn anew since the overlay was made: each paint of the
    // overlay and each move the server drew. A benchmark compares it with the moves it made.
    long Draws() const { return m_draws; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the picture of the client area and its controls; the overlay must be hidden.
    void TakePicture();
    QRegion ControlsRegion() const;
    // Copies the controls from the backing store's image, when it holds them as shown.
    bool CopyShownControls(const QImage& shown);
    std::vector<QWidget*> ShownControls() const;
    void RenderControls();
    void Show();
    void DropServerFeedback();
    void NoteStoredOutline(const QRegion& painted);
    QRegion StoredOutline() const;
    // The pixels of the picture that show a rectangle of the client area.
    QRect InPicture(const QRect& area) const;

    QRect m_rect;
    QImage m_under; // the client area as it was shown; its memory is kept between tracks
    bool m_showing = false;
    long m_draws = 0;
    std::unique_ptr<X11Feedback> m_server; // null where the overlay paints every move
    // What was learnt of the window at the last track, which the next track over it takes.
    std::unique_ptr<X11Feedback> m_spare;
    // The outline's pixels as the backing store holds them: m_storedWhole's outline where a
    // paint of the whole overlay left it, else m_storedOutline.
    QRegion m_storedOutline;
    std::optional<QRect> m_storedWhole;
    bool m_pictureShown = false;   // a paint has put the whole picture on the window
    QPointer<QWindow> m_exposures; // the window whose exposes repaint the outline
};

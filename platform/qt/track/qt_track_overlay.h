// The feedback of a running track: a dotted one-pixel rectangle drawn above every child
// control of a client area. Every other pixel of its outline, on a fixed checkerboard, shows
// the inverse of what lies beneath, so that it shows on any background.
//
// The overlay is a widget over the whole client area, above the controls. Between tracks it
// paints nothing and lets Qt paint what lies beneath. While a track runs it is opaque: Qt
// paints nothing beneath it, and it paints only the outline's pixels, the old ones put back
// and the new ones inverted, from a picture of what the window showed there (TrackPicture).
// Neither the frame nor a control is painted for a move, as a native window system's inverted
// feedback leaves the window untouched, and no paint or copy at the press covers more than the
// outline: the press has Qt repaint the client area once, since the selection may have changed
// with it, and the picture is then taken from the backing store where the outline goes. The
// gesture asks for the client area's repaint only after the release, and what it paints
// meanwhile shows once the track is over; the client area can change size under a running
// track (another program resizes the frame), and the track then starts its picture afresh.
//
// On X11 the moves are sent to the X server as pixels instead (X11Feedback), once the
// outline's first paint is on the window: Qt's backing store then keeps the outline where Qt
// last painted it while the window shows it where it is. Qt flushes the backing store to the
// window on its own only where the window system exposes the window again; before each such
// expose the overlay marks the outline's stale and missing pixels for repainting, so the flush
// shows the outline where it is. Where the server cannot show what the overlay paints the
// overlay paints every move, as it does on every other platform.
//
// On Wayland the outline lies in sub-surfaces of the window's surface instead (WaylandFeedback),
// from the press on: the window's buffer keeps the window as it was before the press, and the
// overlay paints only what Qt asks of it there (an expose, a repaint asked for during the track),
// from the picture and without the outline. Where the compositor cannot show the outline so the
// overlay paints it, as above.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <vector>

#include "platform/qt/track/qt_track_picture.h"

class WaylandFeedback;
class X11Feedback;

class TrackOverlay : public QWidget {
    Q_OBJECT

public:
    // server: what was learnt of the window ahead of the first track (X11Feedback::For), or
    // null; compositor: the same on Wayland (WaylandFeedback::For).
    explicit TrackOverlay(QWidget* client, std::unique_ptr<X11Feedback> server = nullptr,
                          std::unique_ptr<WaylandFeedback> compositor = nullptr);
    ~TrackOverlay() override;

    // Shows the rectangle (normalised, in client coordinates) in place of the one before.
    void ShowRect(const QRect& rect);
    void HideRect();
    // Whether a track's outline is shown.
    bool Showing() const { return m_tracking; }
    // How many times the outline was drawn anew since the overlay was made: each paint of the
    // overlay and each move the server drew. A benchmark compares it with the moves it made.
    long Draws() const { return m_draws; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void StartTrack();
    void EndTrack();
    // Where the backing store can be read, the pixels of the client area in it begin at
    // origin; otherwise the whole picture is rendered.
    bool ReadsBackingStore(const QImage*& shown, QPoint& origin) const;
    void RenderPicture();
    // Takes what lies under the outline of rect, or under area, before it is painted over.
    void TakeUnder(const QRegion& region);
    void FillGaps(const QRegion& region);
    std::vector<QWidget*> ShownControls() const;
    QRegion ControlsRegion() const;
    void DropServerFeedback();
    bool OnCompositor() const;
    void DropCompositorFeedback();
    void NoteStoredOutline(const QRegion& painted, bool edgesPainted);
    QRegion StoredOutline() const;

    QRect m_rect;
    TrackPicture m_picture; // what lies beneath the outline; its memory is kept between tracks
    bool m_tracking = false;
    bool m_restarting = false;
    long m_draws = 0;
    std::unique_ptr<X11Feedback> m_server; // null where the overlay paints every move
    // What was learnt of the window at the last track, which the next track over it takes.
    std::unique_ptr<X11Feedback> m_spare;
    QRegion m_storedOutline;       // the outline's pixels as the backing store holds them
    bool m_outlineShown = false;   // a paint of this track has been flushed to the window
    QPointer<QWindow> m_exposures; // the window whose exposes repaint the outline
    // The compositor's sub-surfaces, where they show this track's outline; null otherwise.
    std::unique_ptr<WaylandFeedback> m_compositor;
    std::unique_ptr<WaylandFeedback> m_compositorSpare; // kept between tracks, as m_spare
};

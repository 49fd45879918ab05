// What lies beneath a track's outline: the client area's pixels as the window showed them
// before the outline was drawn over them, taken from the window's backing store only where the
// outline goes, just before it first goes there. A press then copies nothing the size of the
// window, and a move takes only the pixels of its edges that no edge took before: each row and
// each column keeps one run of pixels taken, grown as edges reach further along it. The
// picture's memory is as large as the client area, but only the pages an edge went through are
// touched, so a first track in a large window does not have the system find it all.
//
// A pixel the overlay has not painted over yet is still in the backing store as the window
// shows it: nothing but the overlay paints there during a track, and the overlay paints only
// pixels already taken. So a run of a row or of a column can be taken at once, each pixel of it
// that an earlier column or row took being left as it is.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class TrackPicture {
public:
    // Starts a track's picture of a client area, its rectangle in logical pixels of the window,
    // at a device pixel ratio, in the backing store's format: the window's device pixels that
    // show the client area (DevicePixelsOf), one for one. Its memory is kept while their number
    // and the format stay the same. Nothing is taken yet.
    void Begin(const QRect& clientInWindow, qreal ratio, QImage::Format format);
    // Everything is taken: the caller has drawn all of Pixels() itself.
    void TakeAll();
    // The rows of area (client coordinates) are taken: the caller has drawn them whole.
    void TakeRows(const QRect& area);
    QImage& Pixels() { return m_pixels; }
    const QImage& Pixels() const { return m_pixels; }

    // Takes every pixel of area (client coordinates) not taken yet from shown, the backing
    // store's image, in which the picture's first pixel lies at origin. A wide area is taken as
    // rows, a tall one as columns.
    void Take(const QImage& shown, QPoint origin, const QRect& area);
    // Whether every pixel of area has been taken.
    bool Holds(const QRect& area) const;
    // The device pixels of the picture that show a rectangle of the client area.
    QRect InPicture(const QRect& area) const;
    // Where the picture's first pixel lies among the window's device pixels.
    QPoint DeviceOrigin() const { return m_deviceOrigin; }
    QPoint ClientInWindow() const { return m_client; }
    qreal Ratio() const { return m_ratio; }

private:
public:
    // The pixels [first, last] of a row or a column taken so far; none while first > last.
    struct Span {
        int first = 0;
        int last = -1;
    };

private:
    void TakeRow(const QImage& shown, QPoint origin, int row, int first, int last);
    void TakeColumn(const QImage& shown, QPoint origin, int column, int first, int last);

    QImage m_pixels;
    QPoint m_client; // the client area's top-left pixel in the window, logical
    qreal m_ratio = 1.0;
    QPoint m_deviceOrigin; // the same pixel's first device pixel
    std::vector<Span> m_rows;
    std::vector<Span> m_columns;
};

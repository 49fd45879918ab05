// What lies beneath a track's outline: the client area's pixels as the window showed them
// before the outline was drawn over them, taken from the window's backing store only where the
// outline goes, just before it first goes there. A press then copies nothing the size of the
// window, and a move takes at most the rows and columns its edges reach that no edge reached
// before.
//
// A pixel the overlay has not painted over yet is still in the backing store as the window
// shows it: nothing but the overlay paints there during a track, and the overlay paints only
// pixels already taken. So whole rows and columns can be taken at once, each pixel of them
// that an earlier column or row took being left as it is.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class TrackPicture {
public:
    // Starts a track's picture of a client area of that size (in client pixels), at a device
    // pixel ratio, in the backing store's format; its memory is kept while these stay the
    // same. Nothing is taken yet.
    void Begin(QSize clientSize, qreal ratio, QImage::Format format);
    // Everything is taken: the caller has drawn all of Pixels() itself.
    void TakeAll();
    // The rows of area (client coordinates) are taken: the caller has drawn them whole.
    void TakeRows(const QRect& area);
    QImage& Pixels() { return m_pixels; }
    const QImage& Pixels() const { return m_pixels; }

    // Takes every pixel of area (client coordinates) not taken yet from shown, the backing
    // store's image, in which the client area's top-left pixel lies at origin. A wide area is
    // taken as rows, a tall one as columns.
    void Take(const QImage& shown, QPoint origin, const QRect& area);
    // Whether every pixel of area has been taken.
    bool Holds(const QRect& area) const;
    // The device pixels of the picture that show a rectangle of the client area.
    QRect InPicture(const QRect& area) const;

private:
    void TakeRow(const QImage& shown, QPoint origin, int row);
    void TakeColumn(const QImage& shown, QPoint origin, int column);

    QImage m_pixels;
    std::vector<bool> m_rowTaken;
    std::vector<bool> m_columnTaken;
};

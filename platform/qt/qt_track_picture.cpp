/*
 * Fills an image piecemeal from the backing store, with one flag per pixel row and one per column:
 * a pixel is taken when either of its flags is set. Begin sizes the image and clears the flags, so
 * it comes first. Take then copies whole lines but skips taken pixels, which the backing store may
 * since show painted over.
 */
#include "platform/qt/qt_track_picture.h"

#include <QRectF>

#include <algorithm>
#include <cstring>

void TrackPicture::Begin(QSize clientSize, qreal ratio, QImage::Format format) {
    const QSize size = clientSize * ratio;
    if (m_pixels.size() != size || m_pixels.format() != format) m_pixels = QImage(size, format);
    m_pixels.setDevicePixelRatio(ratio);
    // A default QSize is -1 by -1; cast to size_t without the clamp, that would ask for an
    // enormous vector.
    m_rowTaken.assign(static_cast<std::size_t>(std::max(size.height(), 0)), false);
    m_columnTaken.assign(static_cast<std::size_t>(std::max(size.width(), 0)), false);
}

void TrackPicture::TakeAll() {
    // The row flags alone suffice: Holds passes on them, and TakeColumn skips every row.
    std::fill(m_rowTaken.begin(), m_rowTaken.end(), true);
}

void TrackPicture::TakeRows(const QRect& area) {
    const QRect pixels = InPicture(area) & m_pixels.rect();
    for (int row = pixels.top(); row <= pixels.bottom(); ++row)
        m_rowTaken[static_cast<std::size_t>(row)] = true;
}

// Rounds outward: at a ratio of 1.5, an area at x 1 of width 1 spans 1.5 to 3 and gives device
// columns 1 and 2.
QRect TrackPicture::InPicture(const QRect& area) const {
    const qreal ratio = m_pixels.devicePixelRatio();
    return QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio)
        .toAlignedRect();
}

void TrackPicture::Take(const QImage& shown, QPoint origin, const QRect& area) {
    const QRect pixels = InPicture(area) & m_pixels.rect();
    if (pixels.isEmpty()) return;
    // Going along the longer side keeps the lines few: an edge of 200 by 1 pixels takes one row
    // instead of 200 columns.
    if (pixels.width() >= pixels.height()) {
        for (int row = pixels.top(); row <= pixels.bottom(); ++row) {
            if (!m_rowTaken[static_cast<std::size_t>(row)]) TakeRow(shown, origin, row);
        }
    } else {
        for (int column = pixels.left(); column <= pixels.right(); ++column) {
            if (!m_columnTaken[static_cast<std::size_t>(column)]) TakeColumn(shown, origin, column);
        }
    }
}

// A row without its flag still passes if taken columns cover its part of the area. An area outside
// the picture counts as held.
bool TrackPicture::Holds(const QRect& area) const {
    const QRect pixels = InPicture(area) & m_pixels.rect();
    for (int row = pixels.top(); row <= pixels.bottom(); ++row) {
        if (m_rowTaken[static_cast<std::size_t>(row)]) continue;
        for (int column = pixels.left(); column <= pixels.right(); ++column) {
            if (!m_columnTaken[static_cast<std::size_t>(column)]) return false;
        }
    }
    return true;
}

// The row's runs of pixels that no column took, each copied as it is, in the backing store's
// own format. The backing store holds at least the client area: the caller checked it.
void TrackPicture::TakeRow(const QImage& shown, QPoint origin, int row) {
    const int bytesPerPixel = m_pixels.depth() / 8;
    const uchar* source = shown.constScanLine(origin.y() + row) + origin.x() * bytesPerPixel;
    uchar* target = m_pixels.scanLine(row);
    const int width = m_pixels.width();
    for (int column = 0; column < width;) {
        if (m_columnTaken[static_cast<std::size_t>(column)]) {
            ++column;
            continue;
        }
        // With a width of 6 and columns 2 and 3 taken, the runs copied are 0 to 1 and 4 to 5.
        int end = column + 1;
        while (end < width && !m_columnTaken[static_cast<std::size_t>(end)])
            ++end;
        std::memcpy(target + column * bytesPerPixel, source + column * bytesPerPixel,
                    static_cast<std::size_t>(end - column) * bytesPerPixel);
        column = end;
    }
    m_rowTaken[static_cast<std::size_t>(row)] = true;
}

void TrackPicture::TakeColumn(const QImage& shown, QPoint origin, int column) {
    const int bytesPerPixel = m_pixels.depth() / 8;
    const int offset = (origin.x() + column) * bytesPerPixel;
    for (int row = 0; row < m_pixels.height(); ++row) {
        if (m_rowTaken[static_cast<std::size_t>(row)]) continue;
        std::memcpy(m_pixels.scanLine(row) + column * bytesPerPixel,
                    shown.constScanLine(origin.y() + row) + offset,
                    static_cast<std::size_t>(bytesPerPixel));
    }
    m_columnTaken[static_cast<std::size_t>(column)] = true;
}

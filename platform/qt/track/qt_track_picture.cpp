/*
 * Remembers which device pixels of the client area have been copied, so that each is copied from
 * the backing store at most once, before the outline covers it. Begin resets that record and has
 * to come first; Take then grows runs through TakeRow or TakeColumn, while TakeAll and TakeRows
 * only mark pixels the caller drew. A pixel counts as taken when its row's run or its column's run
 * covers it, so both tables are consulted before a copy and in Holds.
 */
#include "platform/qt/track/qt_track_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/qt/track/qt_device_pixels.h"

namespace {

// The pixels [first, last] of a row or a column taken so far; none while first > last.
bool Covers(const TrackPicture::Span& span, int at) {
    return span.first <= at && at <= span.last;
}

} // namespace

void TrackPicture::Begin(const QRect& clientInWindow, qreal ratio, QImage::Format format) {
    const QRect device = DevicePixelsOf(clientInWindow, ratio);
    const QSize size = device.size().expandedTo(QSize(0, 0));
    // A kept image still holds the previous track's pixels; only the spans, emptied below, tell
    // which are valid.
    if (m_pixels.size() != size || m_pixels.format() != format) m_pixels = QImage(size, format);
    m_pixels.setDevicePixelRatio(ratio);
    m_client = clientInWindow.topLeft();
    m_ratio = ratio;
    m_deviceOrigin = device.topLeft();
    m_rows.assign(static_cast<std::size_t>(std::max(size.height(), 0)), Span{});
    m_columns.assign(static_cast<std::size_t>(std::max(size.width(), 0)), Span{});
}

void TrackPicture::TakeAll() {
    std::fill(m_rows.begin(), m_rows.end(), Span{0, m_pixels.width() - 1});
}

// Whole rows are marked whatever the area's width, but an area wholly outside the picture marks
// none.
void TrackPicture::TakeRows(const QRect& area) {
    const QRect pixels = InPicture(area) & m_pixels.rect();
    for (int row = pixels.top(); row <= pixels.bottom(); ++row)
        m_rows[static_cast<std::size_t>(row)] = Span{0, m_pixels.width() - 1};
}

QRect TrackPicture::InPicture(const QRect& area) const {
    if (area.isEmpty()) return {};
    // The conversion is done on window coordinates, as in Begin, so both land on the same device
    // pixel grid.
    return DevicePixelsOf(area.translated(m_client), m_ratio).translated(-m_deviceOrigin);
}

void TrackPicture::Take(const QImage& shown, QPoint origin, const QRect& area) {
    const QRect pixels = InPicture(area) & m_pixels.rect();
    if (pixels.isEmpty()) return;
    // The longer side sets the direction, so that few runs grow: an edge of 200 by 1 pixels
    // extends one row's run instead of 200 columns'.
    if (pixels.width() >= pixels.height()) {
        for (int row = pixels.top(); row <= pixels.bottom(); ++row)
            TakeRow(shown, origin, row, pixels.left(), pixels.right());
    } else {
        for (int column = pixels.left(); column <= pixels.right(); ++column)
            TakeColumn(shown, origin, column, pixels.top(), pixels.bottom());
    }
}

// An area that is empty or wholly outside the picture counts as held, since the loop finds no row
// to check.
bool TrackPicture::Holds(const QRect& area) const {
    const QRect pixels = InPicture(area) & m_pixels.rect();
    for (int row = pixels.top(); row <= pixels.bottom(); ++row) {
        const Span& span = m_rows[static_cast<std::size_t>(row)];
        // A run has no gaps, so covering both ends covers all between.
        if (Covers(span, pixels.left()) && Covers(span, pixels.right())) continue;
        for (int column = pixels.left(); column <= pixels.right(); ++column) {
            if (!Covers(span, column) && !Covers(m_columns[static_cast<std::size_t>(column)], row))
                return false;
        }
    }
    return true;
}

// A row's span grows to the smallest run of pixels that holds both what it had and what is
// asked; of the pixels it grows by, those a column took are in the picture already, and the
// others are copied from the backing store as they are, in its own format. The backing store
// holds at least the client area: the caller checked it.
void TrackPicture::TakeRow(const QImage& shown, QPoint origin, int row, int first, int last) {
    Span& span = m_rows[static_cast<std::size_t>(row)];
    if (Covers(span, first) && Covers(span, last)) return;
    const Span grown = span.first > span.last
                           ? Span{first, last}
                           : Span{std::min(span.first, first), std::max(span.last, last)};
    const int bytesPerPixel = m_pixels.depth() / 8;
    // Moved on by the origin, so that one column index serves source and target; shown must have
    // the picture's pixel size.
    const uchar* source = shown.constScanLine(origin.y() + row) + origin.x() * bytesPerPixel;
    uchar* target = m_pixels.scanLine(row);
    for (int column = grown.first; column <= grown.last;) {
        // Pixels already taken may lie under the outline in shown by now, and copying them again
        // would put it into the picture.
        if (Covers(span, column) || Covers(m_columns[static_cast<std::size_t>(column)], row)) {
            ++column;
            continue;
        }
        int end = column + 1;
        while (end <= grown.last && !Covers(span, end) &&
               !Covers(m_columns[static_cast<std::size_t>(end)], row))
            ++end;
        std::memcpy(target + column * bytesPerPixel, source + column * bytesPerPixel,
                    static_cast<std::size_t>(end - column) * bytesPerPixel);
        column = end;
    }
    // Set only after the loop, which tests against the old run. With 10 to 20 taken and 40 to 50
    // asked, it becomes 10 to 50, and 21 to 50 are copied except where columns took them.
    span = grown;
}

void TrackPicture::TakeColumn(const QImage& shown, QPoint origin, int column, int first, int last) {
    Span& span = m_columns[static_cast<std::size_t>(column)];
    if (Covers(span, first) && Covers(span, last)) return;
    const Span grown = span.first > span.last
                           ? Span{first, last}
                           : Span{std::min(span.first, first), std::max(span.last, last)};
    const int bytesPerPixel = m_pixels.depth() / 8;
    const int offset = (origin.x() + column) * bytesPerPixel;
    for (int row = grown.first; row <= grown.last; ++row) {
        if (Covers(span, row) || Covers(m_rows[static_cast<std::size_t>(row)], column)) continue;
        // A column's pixels lie a scan line apart, so they are copied singly.
        std::memcpy(m_pixels.scanLine(row) + column * bytesPerPixel,
                    shown.constScanLine(origin.y() + row) + offset,
                    static_cast<std::size_t>(bytesPerPixel));
    }
    span = grown;
}

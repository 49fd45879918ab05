#include "platform/qt/track/qt_inverted_checkerboard.h"

#include <vector>

#include "platform/qt/track/qt_device_pixels.h"

namespace {

// Whether the client pixel shown by each device pixel along a row (or down a column) of the
// piece has an odd coordinate.
std::vector<unsigned char> OddClientPixels(int first, int count, qreal ratio, int client) {
    std::vector<unsigned char> odd(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        odd[static_cast<std::size_t>(i)] = (LogicalPixelAt(first + i, ratio) - client) & 1;
    return odd;
}

} // namespace

// The pixels whose client coordinates add up to an even number are inverted. The piece is one
// edge, a line of pixels, so any conversion to and from 32 bits stays on this thread (Qt splits
// only large images). The backing store's own 32-bit formats are turned in place, each pixel as
// a conversion to RGB32 and back would leave it (opaque; a translucent one's colour
// unpremultiplied), without the two conversions, which cost as much as the rest of an edge.
QImage InvertedCheckerboard(const QImage& piece, QPoint at, qreal ratio, QPoint client) {
    const bool premultiplied = piece.format() == QImage::Format_ARGB32_Premultiplied;
    const bool inPlace = premultiplied || piece.format() == QImage::Format_RGB32;
    QImage image = inPlace ? piece : piece.convertToFormat(QImage::Format_RGB32);
    const bool wholePixels = ratio == 1.0;
    std::vector<unsigned char> oddColumns;
    std::vector<unsigned char> oddRows;
    if (!wholePixels) {
        oddColumns = OddClientPixels(at.x(), image.width(), ratio, client.x());
        oddRows = OddClientPixels(at.y(), image.height(), ratio, client.y());
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (premultiplied) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(row[x]) != 255) row[x] = qUnpremultiply(row[x]) | 0xFF000000;
            }
        }
        if (wholePixels) {
            for (int x = (at.x() - client.x() + at.y() - client.y() + y) & 1; x < image.width();
                 x += 2)
                row[x] ^= 0x00FFFFFF;
            continue;
        }
        const unsigned char oddRow = oddRows[static_cast<std::size_t>(y)];
        for (int x = 0; x < image.width(); ++x) {
            if (oddColumns[static_cast<std::size_t>(x)] == oddRow) row[x] ^= 0x00FFFFFF;
        }
    }
    return inPlace ? image : image.convertToFormat(piece.format());
}

#include "platform/qt/track/qt_inverted_checkerboard.h"

#include <cmath>

// The pixels whose client coordinates add up to an even number are inverted. The piece is one
// edge, a line of pixels, so any conversion to and from 32 bits stays on this thread (Qt splits
// only large images). The backing store's own 32-bit formats are turned in place, each pixel as
// a conversion to RGB32 and back would leave it (opaque; a translucent one's colour
// unpremultiplied), without the two conversions, which cost as much as the rest of an edge.
QImage InvertedCheckerboard(const QImage& piece, QPoint origin) {
    const bool premultiplied = piece.format() == QImage::Format_ARGB32_Premultiplied;
    const bool inPlace = premultiplied || piece.format() == QImage::Format_RGB32;
    QImage image = inPlace ? piece : piece.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (premultiplied) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(row[x]) != 255) row[x] = qUnpremultiply(row[x]) | 0xFF000000;
            }
        }
        if (ratio == 1.0) {
            for (int x = (origin.x() + origin.y() + y) & 1; x < image.width(); x += 2)
                row[x] ^= 0x00FFFFFF;
            continue;
        }
        const int clientY = origin.y() + static_cast<int>(std::floor(y / ratio));
        for (int x = 0; x < image.width(); ++x) {
            const int clientX = origin.x() + static_cast<int>(std::floor(x / ratio));
            if (((clientX + clientY) & 1) == 0) row[x] ^= 0x00FFFFFF;
        }
    }
    return inPlace ? image : image.convertToFormat(piece.format());
}

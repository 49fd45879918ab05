#include "platform/qt/qt_track_overlay.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <array>
#include <cmath>

namespace {

// The four one-pixel edges: only they change when the rectangle moves.
QRegion OutlineOf(const QRect& rect) {
    if (rect.isEmpty()) return {};
    QRegion outline(rect);
    return outline.subtracted(QRegion(rect.adjusted(1, 1, -1, -1)));
}

// The same edges as rectangles of their own: top and bottom rows, then the columns between.
std::array<QRect, 4> EdgesOf(const QRect& rect) {
    if (rect.isEmpty()) return {};
    const int inner = std::max(rect.height() - 2, 0);
    return {QRect(rect.left(), rect.top(), rect.width(), 1),
            QRect(rect.left(), rect.bottom(), rect.width(), 1),
            QRect(rect.left(), rect.top() + 1, 1, inner),
            QRect(rect.right(), rect.top() + 1, 1, inner)};
}

// The pixels of a piece of the client area whose client coordinates add up to an even
// number, turned into their inverse: the checkerboard stays the same wherever the rectangle
// lies, so that a moving rectangle does not flicker between two patterns. origin is the
// client position of the image's first pixel.
QImage InvertedCheckerboard(QImage image, QPoint origin) {
    const qreal ratio = image.devicePixelRatio();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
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
    return image;
}

} // namespace

TrackOverlay::TrackOverlay(QWidget* client) : QWidget(client) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel comes from the picture, so Qt paints nothing beneath the overlay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(client->rect());
    hide();
}

void TrackOverlay::ShowRect(const QRect& rect) {
    if (isHidden()) {
        TakePicture();
        m_rect = rect;
        show(); // paints all of the overlay once
        raise();
        return;
    }
    update(OutlineOf(m_rect).united(OutlineOf(rect)));
    m_rect = rect;
}

void TrackOverlay::HideRect() {
    m_rect = QRect();
    hide(); // Qt repaints what the overlay covered
    m_under = QImage();
}

void TrackOverlay::TakePicture() {
    m_under = parentWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect TrackOverlay::InPicture(const QRect& area) const {
    const qreal ratio = m_under.devicePixelRatio();
    return QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio)
        .toAlignedRect();
}

// The paint region is drawn one rectangle at a time, each as the only clip: under a clip of
// several rectangles Qt's raster engine copies images span by span, several times slower.
// Only the outline's own pixels are inverted, as they are drawn.
void TrackOverlay::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const std::array<QRect, 4> edges = EdgesOf(m_rect);
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        painter.drawImage(QRectF(area), m_under, QRectF(InPicture(area)));
        for (const QRect& edge : edges) {
            const QRect part = edge & area;
            if (part.isEmpty()) continue;
            painter.drawImage(QRectF(part),
                              InvertedCheckerboard(m_under.copy(InPicture(part)), part.topLeft()));
        }
    }
}

// A client area that changes size under a running track is pictured again, so that the
// overlay still has a pixel for every one it covers.
void TrackOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isHidden()) return;
    hide();
    TakePicture();
    show();
}

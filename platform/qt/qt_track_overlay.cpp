#include "platform/qt/qt_track_overlay.h"

#include <QPainter>
#include <QPolygon>
#include <QRegion>

namespace {

// The four one-pixel edges: only they change when the rectangle moves.
QRegion OutlineOf(const QRect& rect) {
    if (rect.isEmpty()) return {};
    QRegion outline(rect);
    return outline.subtracted(QRegion(rect.adjusted(1, 1, -1, -1)));
}

// Every other pixel of the outline, on the same checkerboard wherever the rectangle lies, so
// that a moving rectangle does not flicker between two patterns.
QPolygon DotsOf(const QRect& rect) {
    QPolygon dots;
    auto add = [&dots](int x, int y) {
        if (((x + y) & 1) == 0) dots << QPoint(x, y);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        add(x, rect.top());
        if (rect.bottom() != rect.top()) add(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        add(rect.left(), y);
        if (rect.right() != rect.left()) add(rect.right(), y);
    }
    return dots;
}

} // namespace

TrackOverlay::TrackOverlay(QWidget* client) : QWidget(client) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(client->rect());
    hide();
}

void TrackOverlay::ShowRect(const QRect& rect) {
    update(OutlineOf(m_rect).united(OutlineOf(rect)));
    m_rect = rect;
    if (isHidden()) {
        show();
        raise();
    }
}

void TrackOverlay::HideRect() {
    update(OutlineOf(m_rect));
    m_rect = QRect();
    hide();
}

void TrackOverlay::paintEvent(QPaintEvent*) {
    if (m_rect.isEmpty()) return;
    QPainter painter(this);
    // White in difference mode inverts what lies beneath: the frame's painting and the
    // controls above it alike.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPoints(DotsOf(m_rect));
}

#include "platform/qt/qt_track_overlay.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <array>
#include <cmath>
#include <cstring>

#include "platform/qt/qt_inverted_checkerboard.h"
#include "platform/qt/qt_track_outline.h"
#include "platform/qt/qt_x11_feedback.h"

namespace {

// The window's backing store as an image, when it is one (it is on the raster platforms).
const QImage* BackingStoreImage(QPaintDevice* device) {
    if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
    return static_cast<const QImage*>(device);
}

bool IsWhole(qreal value) {
    return value == std::floor(value);
}

} // namespace

TrackOverlay::TrackOverlay(QWidget* client, std::unique_ptr<X11Feedback> server)
    : QWidget(client), m_spare(std::move(server)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel comes from the picture, so Qt paints nothing beneath the overlay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(client->rect());
    hide();
}

TrackOverlay::~TrackOverlay() = default;

void TrackOverlay::ShowRect(const QRect& rect) {
    if (isHidden()) {
        TakePicture();
        m_rect = rect;
        Show(); // paints all of the overlay once
        raise();
        return;
    }
    if (m_server != nullptr && m_pictureShown) {
        m_server->Move(m_under, m_rect, rect);
        m_rect = rect;
        ++m_draws;
        return;
    }
    update(OutlineOf(m_rect).united(OutlineOf(rect)));
    m_rect = rect;
}

void TrackOverlay::HideRect() {
    m_rect = QRect();
    hide(); // Qt repaints what the overlay covered, over the server's outline too
    DropServerFeedback();
}

// What was learnt of the window waits for the next track.
void TrackOverlay::DropServerFeedback() {
    if (m_exposures != nullptr) m_exposures->removeEventFilter(this);
    m_exposures = nullptr;
    if (m_server != nullptr) m_spare = std::move(m_server);
    m_storedOutline = QRegion();
    m_storedWhole.reset();
    m_pictureShown = false;
}

// The client area's own painting is rendered again, since the selection may have changed at
// the press without a repaint yet; the controls are not. Painting a control again would cost
// as much as the rest of the press, and Qt hands the larger fills of some (the scroll bar's)
// to its thread pool. Their pixels are copied from the window's backing store instead, once
// what was pending has been painted there, and before the overlay shows: a backing store with
// an alpha channel (Wayland's) is cleared to transparent wherever a paint is about to go, so
// at the overlay's first paint it no longer holds what lies beneath. The picture's memory is
// kept from one track to the next while the client area keeps its size, so that a press does
// not have the system find and clear a new one. Where the backing store is no image, the
// window shows nothing yet, or a device pixel straddles a control's edge (a fractional scale,
// where the backing store holds it mixed with the client area beneath), the controls are
// rendered as well.
void TrackOverlay::TakePicture() {
    QWidget* client = parentWidget();
    QCoreApplication::sendPostedEvents(client->window(), QEvent::UpdateRequest);
    DropServerFeedback();
    const qreal ratio = client->devicePixelRatioF();
    QBackingStore* store = client->backingStore();
    const QImage* shown = store != nullptr ? BackingStoreImage(store->paintDevice()) : nullptr;
    const QImage::Format format = shown != nullptr ? shown->format() : QImage::Format_RGB32;
    // Qt's X backing store holds 32-bit pixels, opaque, of which the server shows the low 24
    // bits; the server's feedback takes the picture in that format.
    if (shown != nullptr && X11Feedback::TakesFormat(format))
        m_server = X11Feedback::For(client, std::move(m_spare));
    m_spare.reset();
    const QSize size = client->size() * ratio;
    if (m_under.size() != size || m_under.format() != format) m_under = QImage(size, format);
    m_under.setDevicePixelRatio(ratio);
    if (m_under.isNull()) return; // a client area of no size: nothing to picture
    client->render(&m_under, QPoint(), QRegion(client->rect()), QWidget::DrawWindowBackground);
    if (shown == nullptr || !CopyShownControls(*shown)) RenderControls();
}

QRegion TrackOverlay::ControlsRegion() const {
    QRegion region;
    for (const QWidget* control : ShownControls())
        region += control->geometry();
    return region & parentWidget()->rect();
}

// Rows are copied as they are, in the backing store's own format.
bool TrackOverlay::CopyShownControls(const QImage& shown) {
    QWidget* client = parentWidget();
    const QWindow* window = client->window()->windowHandle();
    const qreal ratio = m_under.devicePixelRatio();
    const QPointF origin = QPointF(client->mapTo(client->window(), QPoint(0, 0))) * ratio;
    if (window == nullptr || !window->isExposed() || shown.format() != m_under.format() ||
        !IsWhole(ratio) || !IsWhole(origin.x()) || !IsWhole(origin.y()))
        return false;
    const int bytesPerPixel = m_under.depth() / 8;
    for (const QRect& area : ControlsRegion()) {
        const QRect target = InPicture(area) & m_under.rect();
        const QRect source = target.translated(origin.toPoint()) & shown.rect();
        const int width = std::min(target.width(), source.width());
        const int height = std::min(target.height(), source.height());
        for (int row = 0; row < height; ++row) {
            std::memcpy(m_under.scanLine(target.y() + row) + target.x() * bytesPerPixel,
                        shown.constScanLine(source.y() + row) + source.x() * bytesPerPixel,
                        static_cast<std::size_t>(width) * bytesPerPixel);
        }
    }
    return true;
}

std::vector<QWidget*> TrackOverlay::ShownControls() const {
    std::vector<QWidget*> controls;
    for (QObject* child : parentWidget()->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control != nullptr && control != this && control->isVisible() && !control->isWindow())
            controls.push_back(control);
    }
    return controls; // bottom first, as they are stacked
}

void TrackOverlay::RenderControls() {
    for (QWidget* control : ShownControls())
        control->render(&m_under, control->pos(), QRegion(),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

void TrackOverlay::Show() {
    m_showing = true;
    show();
    m_showing = false;
}

QRect TrackOverlay::InPicture(const QRect& area) const {
    const qreal ratio = m_under.devicePixelRatio();
    return QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio)
        .toAlignedRect();
}

// The paint region is drawn one rectangle at a time, each as the only clip: under a clip of
// several rectangles Qt's raster engine copies images span by span, several times slower.
// Only the outline's own pixels are inverted, as they are drawn. Every pixel of the picture is
// opaque, so it is copied as it is: blended over what lies beneath, as Qt blends an image of
// the backing store's premultiplied format by default, it would come out the same at several
// times the cost, the largest part of a press.
void TrackOverlay::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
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
    ++m_draws;
    if (m_server != nullptr) NoteStoredOutline(event->region());
}

// What the backing store holds of the outline, as the paint just left it. Once a paint has
// put the whole picture there, Qt flushes it to the window as the paint ends, and from then on
// the server is sent the moves.
void TrackOverlay::NoteStoredOutline(const QRegion& painted) {
    // The first paint of a track paints all of the overlay, and then no region need be taken
    // from another.
    const bool whole = painted.rectCount() == 1 ? painted.boundingRect().contains(rect())
                                                : QRegion(rect()).subtracted(painted).isEmpty();
    if (whole) {
        // Only the rectangle is kept: its region is made when it is needed, after the press.
        m_storedWhole = m_rect;
    } else {
        m_storedOutline = StoredOutline().subtracted(painted).united(OutlineOf(m_rect) & painted);
        m_storedWhole.reset();
    }
    if (m_pictureShown || !whole) return;
    m_pictureShown = true;
    m_exposures = window()->windowHandle();
    if (m_exposures != nullptr) m_exposures->installEventFilter(this);
}

QRegion TrackOverlay::StoredOutline() const {
    if (!m_storedWhole) return m_storedOutline;
    const QRegion outline = OutlineOf(*m_storedWhole);
    return rect().contains(*m_storedWhole) ? outline : outline & rect();
}

// Qt answers an expose from its backing store, where the outline lies as Qt last painted it.
// Marked for repainting first, the stale pixels and the missing ones are painted anew at the
// outline's place before Qt flushes.
bool TrackOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_exposures && event->type() == QEvent::Expose && m_server != nullptr)
        update(StoredOutline().united(OutlineOf(m_rect)));
    return QWidget::eventFilter(watched, event);
}

// A client area that changes size under a running track is pictured again, so that the
// overlay still has a pixel for every one it covers.
void TrackOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Showing the overlay delivers its own pending resize: that one needs no new picture.
    if (isHidden() || m_showing) return;
    hide();
    TakePicture();
    Show();
}

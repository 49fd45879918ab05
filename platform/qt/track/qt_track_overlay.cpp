#include "platform/qt/track/qt_track_overlay.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <array>

#include "platform/qt/track/qt_inverted_checkerboard.h"
#include "platform/qt/track/qt_track_outline.h"
#include "platform/qt/track/qt_wayland_feedback.h"
#include "platform/qt/track/qt_x11_feedback.h"

namespace {

// The window's backing store as an image, when it is one (it is on the raster platforms).
const QImage* BackingStoreImage(QPaintDevice* device) {
    if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
    return static_cast<const QImage*>(device);
}

// Qt's X backing store leaves the pixels where a paint is about to go as they are; Wayland's,
// with an alpha channel, clears them to transparent first (QWaylandShmBackingStore::beginPaint).
bool KeepsPixelsUnderAPaint() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

TrackOverlay::TrackOverlay(QWidget* client, std::unique_ptr<X11Feedback> server,
                           std::unique_ptr<WaylandFeedback> compositor)
    : QWidget(client), m_spare(std::move(server)), m_compositorSpare(std::move(compositor)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(client->rect());
    // Shown for good: showing it at each press would have Qt paint all of it.
    show();
}

TrackOverlay::~TrackOverlay() = default;

void TrackOverlay::ShowRect(const QRect& rect) {
    if (!m_tracking) {
        StartTrack();
        m_rect = rect;
        TakeUnder(OutlineOf(rect));
        if (m_compositor != nullptr && m_compositor->Show(m_picture.Pixels(), rect)) {
            ++m_draws;
            return;
        }
        DropCompositorFeedback();
        update(OutlineOf(rect));
        return;
    }
    TakeUnder(OutlineOf(rect));
    if (OnCompositor()) {
        if (m_compositor->Show(m_picture.Pixels(), rect)) {
            m_rect = rect;
            ++m_draws;
            return;
        }
        // The window's surface went or stopped taking commits: the outline is painted from
        // here on, into a buffer that has none of it yet.
        DropCompositorFeedback();
        update(OutlineOf(rect));
        m_rect = rect;
        return;
    }
    if (m_server != nullptr && m_outlineShown) {
        m_server->Move(m_picture.Pixels(), m_rect, rect);
        m_rect = rect;
        ++m_draws;
        return;
    }
    update(OutlineOf(m_rect).united(OutlineOf(rect)));
    m_rect = rect;
}

void TrackOverlay::HideRect() {
    EndTrack();
}

// The press may have changed the selection without a repaint yet: the client area is painted
// first, beneath the overlay, as it would be without a track, so that the backing store shows
// it as it is. Only around the controls: the client area's painting shows nowhere else, and a
// control painted again would cost as much as the rest of the press (Qt hands the larger fills
// of some, the scroll bar's, to its thread pool). From then on Qt paints nothing beneath the
// overlay. Where the backing store cannot be read as the client area's pixels (it is no image),
// the picture is rendered whole instead.
void TrackOverlay::StartTrack() {
    QWidget* client = parentWidget();
    const QObjectList& siblings = client->children();
    if (!siblings.isEmpty() && siblings.last() != this) raise();
    client->update(QRegion(client->rect()).subtracted(ControlsRegion()));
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
    if (m_server == nullptr && shown != nullptr && WaylandFeedback::TakesFormat(format) &&
        !KeepsPixelsUnderAPaint())
        m_compositor = WaylandFeedback::For(client, std::move(m_compositorSpare));
    m_compositorSpare.reset();
    m_picture.Begin(QRect(client->mapTo(client->window(), QPoint(0, 0)), client->size()), ratio,
                    format);
    m_tracking = true;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    QPoint origin;
    if (!ReadsBackingStore(shown, origin)) RenderPicture();
}

// Qt repaints what lies beneath the outline, over the server's outline too; the rest of the
// client area is as it was.
void TrackOverlay::EndTrack() {
    if (!m_tracking) return;
    const QRegion outline = StoredOutline().united(OutlineOf(m_rect));
    m_tracking = false;
    m_rect = QRect();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    DropServerFeedback();
    DropCompositorFeedback();
    update(outline);
}

bool TrackOverlay::OnCompositor() const {
    return m_compositor != nullptr && m_compositor->Shown();
}

// The sub-surfaces go at once; what was learnt of the connection waits for the next track.
void TrackOverlay::DropCompositorFeedback() {
    if (m_compositor == nullptr) return;
    m_compositor->Hide();
    m_compositorSpare = std::move(m_compositor);
}

// What was learnt of the window waits for the next track.
void TrackOverlay::DropServerFeedback() {
    if (m_exposures != nullptr) m_exposures->removeEventFilter(this);
    m_exposures = nullptr;
    if (m_server != nullptr) m_spare = std::move(m_server);
    m_storedOutline = QRegion();
    m_outlineShown = false;
}

bool TrackOverlay::ReadsBackingStore(const QImage*& shown, QPoint& origin) const {
    QWidget* client = parentWidget();
    QBackingStore* store = client->backingStore();
    shown = store != nullptr ? BackingStoreImage(store->paintDevice()) : nullptr;
    const QWindow* window = client->window()->windowHandle();
    if (shown == nullptr || window == nullptr || !window->isExposed() ||
        shown->format() != m_picture.Pixels().format())
        return false;
    origin = m_picture.DeviceOrigin();
    return QRect(origin, m_picture.Pixels().size()) ==
           (QRect(origin, m_picture.Pixels().size()) & shown->rect());
}

// Painting a control again costs as much as the rest of a press, and Qt hands the larger fills
// of some (the scroll bar's) to its thread pool: only where the backing store cannot be read.
void TrackOverlay::RenderPicture() {
    QWidget* client = parentWidget();
    QImage& pixels = m_picture.Pixels();
    if (pixels.isNull()) return; // a client area of no size: nothing to picture
    client->render(&pixels, QPoint(), QRegion(client->rect()), QWidget::DrawWindowBackground);
    for (QWidget* control : ShownControls())
        control->render(&pixels, control->pos(), QRegion(), QWidget::DrawChildren);
    m_picture.TakeAll();
}

void TrackOverlay::TakeUnder(const QRegion& region) {
    const QImage* shown = nullptr;
    QPoint origin;
    if (!ReadsBackingStore(shown, origin)) return;
    for (const QRect& area : region)
        m_picture.Take(*shown, origin, area);
}

QRegion TrackOverlay::ControlsRegion() const {
    QRegion region;
    for (const QWidget* control : ShownControls())
        region += control->geometry();
    return region;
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

// Pixels Qt asks the overlay to paint that no outline has reached yet (a repaint of the
// client area asked for during the track, or an expose Qt answers by painting): Qt's X
// backing store still holds them as shown, others (Wayland's) may have cleared them for this
// paint already, and there the rows they lie in are rendered.
void TrackOverlay::FillGaps(const QRegion& region) {
    const bool keepsPixels = KeepsPixelsUnderAPaint();
    QWidget* client = parentWidget();
    for (const QRect& area : region) {
        if (m_picture.Holds(area)) continue;
        if (keepsPixels) {
            TakeUnder(QRegion(area));
            if (m_picture.Holds(area)) continue;
        }
        const QRect rows(0, area.top(), client->width(), area.height());
        QImage& pixels = m_picture.Pixels();
        client->render(&pixels, rows.topLeft(), QRegion(rows), QWidget::DrawWindowBackground);
        for (QWidget* control : ShownControls()) {
            const QRect part = control->geometry() & rows;
            if (part.isEmpty()) continue;
            control->render(&pixels, part.topLeft(), QRegion(part.translated(-control->pos())),
                            QWidget::DrawChildren);
        }
        m_picture.TakeRows(rows);
    }
}

// The paint region is drawn one rectangle at a time, each as the only clip: under a clip of
// several rectangles Qt's raster engine copies images span by span, several times slower.
// Only the outline's own pixels are inverted, as they are drawn. Every pixel of the picture is
// opaque, so it is copied as it is: blended over what lies beneath, as Qt blends an image of
// the backing store's premultiplied format by default, it would come out the same at several
// times the cost. Between tracks the overlay paints nothing, and Qt paints what lies beneath.
void TrackOverlay::paintEvent(QPaintEvent* event) {
    if (!m_tracking) return;
    // Qt's X backing store keeps what it holds where a paint goes: there, only the pixels of
    // the outline, where it was and where it is, differ from what the window shows beneath,
    // and nothing else need be painted (a repaint of a large area, Qt's first of a new
    // overlay among them, costs no more than the outline).
    QRegion region = event->region();
    if (KeepsPixelsUnderAPaint()) region &= StoredOutline().united(OutlineOf(m_rect));
    FillGaps(region);
    // The compositor shows the outline above the window: the window's buffer keeps what lies
    // beneath it.
    const bool edgesPainted = !OnCompositor();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage& pixels = m_picture.Pixels();
    const std::array<QRect, 4> edges = EdgesOf(m_rect);
    for (const QRect& area : region) {
        painter.setClipRect(area);
        painter.drawImage(QRectF(area), pixels, QRectF(m_picture.InPicture(area)));
        if (!edgesPainted) continue;
        for (const QRect& edge : edges) {
            const QRect part = edge & area;
            if (part.isEmpty()) continue;
            const QRect inPicture = m_picture.InPicture(part);
            painter.drawImage(QRectF(part),
                              InvertedCheckerboard(pixels.copy(inPicture),
                                                   inPicture.topLeft() + m_picture.DeviceOrigin(),
                                                   m_picture.Ratio(), m_picture.ClientInWindow()));
        }
    }
    ++m_draws;
    NoteStoredOutline(event->region(), edgesPainted);
}

// What the backing store holds of the outline, as the paint just left it; Qt flushes it to the
// window as the paint ends, and from then on the server is sent the moves.
void TrackOverlay::NoteStoredOutline(const QRegion& painted, bool edgesPainted) {
    m_storedOutline = m_storedOutline.subtracted(painted);
    if (edgesPainted) m_storedOutline += OutlineOf(m_rect) & painted;
    if (m_outlineShown || m_server == nullptr) return;
    m_outlineShown = true;
    m_exposures = window()->windowHandle();
    if (m_exposures != nullptr) m_exposures->installEventFilter(this);
}

QRegion TrackOverlay::StoredOutline() const {
    return m_storedOutline;
}

// Qt answers an expose from its backing store, where the outline lies as Qt last painted it.
// Marked for repainting first, the stale pixels and the missing ones are painted anew at the
// outline's place before Qt flushes.
bool TrackOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_exposures && event->type() == QEvent::Expose && m_server != nullptr)
        update(StoredOutline().united(OutlineOf(m_rect)));
    return QWidget::eventFilter(watched, event);
}

// A client area that changes size under a running track starts its picture afresh, so that
// the overlay still has a pixel for every one it covers.
void TrackOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_tracking || m_restarting) return;
    m_restarting = true;
    const QRect rect = m_rect;
    EndTrack();
    ShowRect(rect);
    m_restarting = false;
}

// A new widget shown over a shown area gets a deferred update of all of itself, which Qt
// delivers once the track it is made for has begun: painted then, it would have Qt flush all of
// the window to the display server again at the first press. The overlay paints nothing
// between tracks, and during one only what it asks for itself, so a deferred update has
// nothing to show.
bool TrackOverlay::event(QEvent* event) {
    if (event->type() == QEvent::UpdateLater) return true;
    return QWidget::event(event);
}

#include "platform/qt/qt_x11_feedback.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/qt/qt_track_outline.h"

namespace {

constexpr std::uint8_t kDepth = 24;

xcb_connection_t* QtConnection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

bool PaintedFeedbackAsked() {
    const char* setting = std::getenv("PELLODEX_PAINTED_FEEDBACK");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

// Qt's RGB32 in memory is the server's pixel only when the server takes 32-bit pixels of depth
// 24, least significant byte first.
bool ServerTakesRgb32(const xcb_setup_t* setup) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem != 0;
         xcb_format_next(&formats)) {
        if (formats.data->depth == kDepth)
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    }
    return false;
}

bool IsRgbTrueColor(const xcb_setup_t* setup, xcb_visualid_t visual) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem != 0;
         xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem != 0;
             xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem != 0;
                 xcb_visualtype_next(&visuals)) {
                const xcb_visualtype_t* type = visuals.data;
                if (type->visual_id != visual) continue;
                return depths.data->depth == kDepth &&
                       type->_class == XCB_VISUAL_CLASS_TRUE_COLOR && type->red_mask == 0xFF0000 &&
                       type->green_mask == 0x00FF00 && type->blue_mask == 0x0000FF;
            }
        }
    }
    return false;
}

// A native window inside the client area would lie above whatever the server draws into the
// top-level window beneath it. Asked at every press, so the walk makes no list of the
// descendants, as findChildren would.
bool HasNativeWindowInside(const QWidget* client) {
    if (client->internalWinId() != 0) return true;
    for (const QObject* child : client->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget != nullptr && HasNativeWindowInside(widget)) return true;
    }
    return false;
}

// The window's own depth and visual, and no X window inside it (another program's embedded
// one included), asked in one round trip.
bool WindowTakesTheCopies(xcb_connection_t* connection, xcb_window_t window) {
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const auto attributesCookie = xcb_get_window_attributes(connection, window);
    const auto treeCookie = xcb_query_tree(connection, window);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, geometryCookie, nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, treeCookie, nullptr);
    const bool fits = geometry != nullptr && attributes != nullptr && tree != nullptr &&
                      geometry->depth == kDepth &&
                      IsRgbTrueColor(xcb_get_setup(connection), attributes->visual) &&
                      xcb_query_tree_children_length(tree) == 0;
    std::free(geometry);
    std::free(attributes);
    std::free(tree);
    return fits;
}

} // namespace

std::unique_ptr<X11Feedback> X11Feedback::For(QWidget* client,
                                              std::unique_ptr<X11Feedback> previous) {
    if (client->devicePixelRatioF() != 1.0 || client->size().isEmpty() ||
        HasNativeWindowInside(client))
        return nullptr;
    const auto window = static_cast<xcb_window_t>(client->window()->winId());
    const QPoint origin = client->mapTo(client->window(), QPoint(0, 0));
    // The same window, checked at an earlier track: the setting was read then, Qt keeps its
    // one connection for the application's life, and a window's depth and visual stay what it
    // was made with. The press asks nothing, of the server or of the environment.
    if (previous != nullptr && previous->m_window == window) {
        previous->FreePixmaps();
        previous->m_origin = origin;
        previous->m_size = client->size();
        return previous;
    }
    previous.reset();
    if (PaintedFeedbackAsked()) return nullptr;
    xcb_connection_t* connection = QtConnection();
    if (connection == nullptr || !ServerTakesRgb32(xcb_get_setup(connection)) ||
        !WindowTakesTheCopies(connection, window))
        return nullptr;
    return std::unique_ptr<X11Feedback>(
        new X11Feedback(connection, window, origin, client->size(), kDepth));
}

X11Feedback::X11Feedback(xcb_connection_t* connection, std::uint32_t window, QPoint origin,
                         QSize size, std::uint8_t depth)
    : m_connection(connection), m_window(window), m_origin(origin), m_size(size), m_depth(depth) {}

X11Feedback::~X11Feedback() {
    FreePixmaps();
}

bool X11Feedback::TakesFormat(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

void X11Feedback::CopyPicture(const QImage& picture, const QRegion& outline) {
    if (m_picture != 0) return;
    const auto width = static_cast<std::uint16_t>(m_size.width());
    const auto height = static_cast<std::uint16_t>(m_size.height());
    m_picture = xcb_generate_id(m_connection);
    m_inverted = xcb_generate_id(m_connection);
    m_copy = xcb_generate_id(m_connection);
    xcb_create_pixmap(m_connection, m_depth, m_picture, m_window, width, height);
    xcb_create_pixmap(m_connection, m_depth, m_inverted, m_window, width, height);
    // With graphics exposures on, the server answers the copy out of the window with a
    // NoExposure when it copied every pixel, and otherwise with a GraphicsExposure for each
    // part it could not (covered, or off the screen). Off for every other copy, which comes
    // from a pixmap and could only ever answer NoExposure.
    const std::uint32_t exposures = 1;
    xcb_create_gc(m_connection, m_copy, m_window, XCB_GC_GRAPHICS_EXPOSURES, &exposures);
    QCoreApplication::instance()->installNativeEventFilter(this);
    xcb_copy_area(m_connection, m_window, m_picture, m_copy,
                  static_cast<std::int16_t>(m_origin.x()), static_cast<std::int16_t>(m_origin.y()),
                  0, 0, width, height);
    const std::uint32_t noExposures = 0;
    xcb_change_gc(m_connection, m_copy, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    for (const QRect& area : outline& QRect(QPoint(0, 0), m_size))
        PutPixels(picture, area);
    MakeInvertedTwin();
    xcb_flush(m_connection);
}

// The picture's own pixels where the window showed the outline: a few lines of pixels, in as
// few requests as the server's request size allows.
void X11Feedback::PutPixels(const QImage& picture, const QRect& area) {
    constexpr std::size_t kHeader = 24; // the PutImage request's own bytes
    const std::size_t rowBytes = static_cast<std::size_t>(area.width()) * 4;
    const std::size_t mostBytes =
        static_cast<std::size_t>(xcb_get_setup(m_connection)->maximum_request_length) * 4 - kHeader;
    const int rowsAtOnce = std::max(1, static_cast<int>(mostBytes / rowBytes));
    std::vector<std::uint8_t> pixels;
    for (int top = area.top(); top <= area.bottom(); top += rowsAtOnce) {
        const int rows = std::min(rowsAtOnce, area.bottom() + 1 - top);
        pixels.resize(rowBytes * static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(row),
                        picture.constScanLine(top + row) + area.x() * 4, rowBytes);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_picture, m_copy,
                      static_cast<std::uint16_t>(area.width()), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(top), 0,
                      m_depth, static_cast<std::uint32_t>(pixels.size()), pixels.data());
    }
}

// The twin is made on the server, from the picture: a copy, and the checkerboard's pixels
// inverted in it by a stippled fill.
void X11Feedback::MakeInvertedTwin() {
    const auto width = static_cast<std::uint16_t>(m_size.width());
    const auto height = static_cast<std::uint16_t>(m_size.height());
    xcb_copy_area(m_connection, m_picture, m_inverted, m_copy, 0, 0, 0, 0, width, height);

    // The checkerboard as a stipple of two by two pixels, set where x + y is even: the pixels
    // the overlay inverts, in client coordinates, which are the pixmaps' own.
    const xcb_pixmap_t stipple = xcb_generate_id(m_connection);
    xcb_create_pixmap(m_connection, 1, stipple, m_window, 2, 2);
    const xcb_gcontext_t bits = xcb_generate_id(m_connection);
    const std::uint32_t clear[] = {0, 0};
    xcb_create_gc(m_connection, bits, stipple, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES,
                  clear);
    const xcb_rectangle_t whole{0, 0, 2, 2};
    xcb_poly_fill_rectangle(m_connection, stipple, bits, 1, &whole);
    const std::uint32_t set = 1;
    xcb_change_gc(m_connection, bits, XCB_GC_FOREGROUND, &set);
    const xcb_point_t even[] = {{0, 0}, {1, 1}};
    xcb_poly_point(m_connection, XCB_COORD_MODE_ORIGIN, stipple, bits, 2, even);

    // Inverting all 24 bits of a pixel is what the overlay does to an RGB32 one.
    const xcb_gcontext_t invert = xcb_generate_id(m_connection);
    const std::uint32_t inverting[] = {XCB_GX_INVERT, XCB_FILL_STYLE_STIPPLED, stipple, 0, 0, 0};
    xcb_create_gc(m_connection, invert, m_inverted,
                  XCB_GC_FUNCTION | XCB_GC_FILL_STYLE | XCB_GC_STIPPLE |
                      XCB_GC_TILE_STIPPLE_ORIGIN_X | XCB_GC_TILE_STIPPLE_ORIGIN_Y |
                      XCB_GC_GRAPHICS_EXPOSURES,
                  inverting);
    const xcb_rectangle_t picture{0, 0, width, height};
    xcb_poly_fill_rectangle(m_connection, m_inverted, invert, 1, &picture);
    xcb_free_gc(m_connection, invert);
    xcb_free_gc(m_connection, bits);
    xcb_free_pixmap(m_connection, stipple);
}

// The server's answer to the copy out of the window, taken from Qt's events before Qt sees it.
bool X11Feedback::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_picture == 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_NO_EXPOSURE:
        if (reinterpret_cast<const xcb_no_exposure_event_t*>(event)->drawable != m_picture)
            return false;
        m_whole = true;
        return true;
    case XCB_GRAPHICS_EXPOSURE:
        // A part of the picture was not copied: this track is painted to its end.
        return reinterpret_cast<const xcb_graphics_exposure_event_t*>(event)->drawable == m_picture;
    default: return false;
    }
}

void X11Feedback::FreePixmaps() {
    m_whole = false;
    if (m_picture == 0) return;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_free_pixmap(m_connection, m_picture);
    xcb_free_pixmap(m_connection, m_inverted);
    xcb_free_gc(m_connection, m_copy);
    // Sent with whatever goes next: nothing waits for them.
    m_picture = m_inverted = m_copy = 0;
}

void X11Feedback::CopyEdges(std::uint32_t source, const QRect& rect) {
    const QRect client(QPoint(0, 0), m_size);
    for (const QRect& edge : EdgesOf(rect)) {
        const QRect part = edge & client;
        if (part.isEmpty()) continue;
        xcb_copy_area(
            m_connection, source, m_window, m_copy, static_cast<std::int16_t>(part.x()),
            static_cast<std::int16_t>(part.y()), static_cast<std::int16_t>(m_origin.x() + part.x()),
            static_cast<std::int16_t>(m_origin.y() + part.y()),
            static_cast<std::uint16_t>(part.width()), static_cast<std::uint16_t>(part.height()));
    }
}

// The old edges first, the new ones over them: where the two share pixels the new outline's
// show. One flush sends the move whole.
void X11Feedback::Move(const QRect& from, const QRect& to) {
    if (!m_whole) return;
    CopyEdges(m_picture, from);
    CopyEdges(m_inverted, to);
    xcb_flush(m_connection);
}

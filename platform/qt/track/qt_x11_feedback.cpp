#include "platform/qt/track/qt_x11_feedback.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/qt/track/qt_feedback_conditions.h"
#include "platform/qt/track/qt_inverted_checkerboard.h"
#include "platform/qt/track/qt_track_outline.h"

namespace {

constexpr std::uint8_t kDepth = 24;

xcb_connection_t* QtConnection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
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

// The window's own depth and visual, and no X window inside it (another program's embedded
// one included), asked in one round trip.
bool WindowTakesThePixels(xcb_connection_t* connection, xcb_window_t window) {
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
    // was made with. The press asks nothing, of the server or of the environment; only where
    // the client area lies and how large it is now.
    if (previous != nullptr && previous->m_window == window) {
        previous->m_origin = origin;
        previous->m_size = client->size();
        return previous;
    }
    previous.reset();
    if (PaintedFeedbackAsked()) return nullptr;
    xcb_connection_t* connection = QtConnection();
    if (connection == nullptr || !ServerTakesRgb32(xcb_get_setup(connection)) ||
        !WindowTakesThePixels(connection, window))
        return nullptr;
    return std::unique_ptr<X11Feedback>(
        new X11Feedback(connection, window, origin, client->size()));
}

X11Feedback::X11Feedback(xcb_connection_t* connection, std::uint32_t window, QPoint origin,
                         QSize size)
    : m_connection(connection), m_window(window), m_origin(origin), m_size(size) {}

// Sent with whatever goes next: nothing waits for it.
X11Feedback::~X11Feedback() {
    if (m_context != 0) xcb_free_gc(m_connection, m_context);
}

bool X11Feedback::TakesFormat(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// The old edges first, the new ones over them: where the two share pixels the new outline's
// show. One flush sends the move whole.
void X11Feedback::Move(const QImage& picture, const QRect& from, const QRect& to) {
    if (m_context == 0) {
        m_context = xcb_generate_id(m_connection);
        const std::uint32_t noExposures = 0;
        xcb_create_gc(m_connection, m_context, m_window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    }
    const QRect client = QRect(QPoint(0, 0), m_size) & picture.rect();
    for (const QRect& edge : EdgesOf(from)) {
        const QRect part = edge & client;
        if (!part.isEmpty()) PutPixels(picture.copy(part), part.topLeft());
    }
    for (const QRect& edge : EdgesOf(to)) {
        const QRect part = edge & client;
        if (!part.isEmpty())
            PutPixels(InvertedCheckerboard(picture.copy(part), part.topLeft()), part.topLeft());
    }
    xcb_flush(m_connection);
}

// One edge is a line of pixels: a few kilobytes at most, in as few requests as the server's
// request size allows.
void X11Feedback::PutPixels(const QImage& pixels, QPoint at) {
    constexpr std::size_t kHeader = 24; // the PutImage request's own bytes
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width()) * 4;
    const std::size_t mostBytes =
        static_cast<std::size_t>(xcb_get_setup(m_connection)->maximum_request_length) * 4 - kHeader;
    const int rowsAtOnce = std::max(1, static_cast<int>(mostBytes / rowBytes));
    std::vector<std::uint8_t> rows;
    for (int top = 0; top < pixels.height(); top += rowsAtOnce) {
        const int count = std::min(rowsAtOnce, pixels.height() - top);
        rows.resize(rowBytes * static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row)
            std::memcpy(rows.data() + rowBytes * static_cast<std::size_t>(row),
                        pixels.constScanLine(top + row), rowBytes);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_context,
                      static_cast<std::uint16_t>(pixels.width()), static_cast<std::uint16_t>(count),
                      static_cast<std::int16_t>(m_origin.x() + at.x()),
                      static_cast<std::int16_t>(m_origin.y() + at.y() + top), 0, kDepth,
                      static_cast<std::uint32_t>(rows.size()), rows.data());
    }
}

#include "platform/qt/qt_x11_feedback.h"

#include <QGuiApplication>
#include <QWidget>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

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
// top-level window beneath it.
bool HasNativeWindowInside(const QWidget* client) {
    if (client->internalWinId() != 0) return true;
    for (const QWidget* child : client->findChildren<QWidget*>()) {
        if (child->internalWinId() != 0) return true;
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
    if (PaintedFeedbackAsked() || client->devicePixelRatioF() != 1.0 || client->size().isEmpty() ||
        HasNativeWindowInside(client))
        return nullptr;
    const auto window = static_cast<xcb_window_t>(client->window()->winId());
    const QPoint origin = client->mapTo(client->window(), QPoint(0, 0));
    // The same window, checked at an earlier track, on the same connection: a window's depth
    // and visual stay what it was made with, and the press asks the server nothing.
    if (previous != nullptr && previous->m_connection == QtConnection() &&
        previous->m_window == window && previous->m_size == client->size()) {
        previous->FreePixmaps();
        previous->AwaitPictureCopied();
        previous->m_origin = origin;
        return previous;
    }
    previous.reset();
    xcb_connection_t* connection = QtConnection();
    if (connection == nullptr) return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (shm == nullptr || !shm->present || !ServerTakesRgb32(xcb_get_setup(connection)) ||
        !WindowTakesTheCopies(connection, window))
        return nullptr;
    std::unique_ptr<X11Feedback> feedback(
        new X11Feedback(connection, window, origin, client->size(), kDepth));
    if (!feedback->ShareMemory()) return nullptr;
    return feedback;
}

X11Feedback::X11Feedback(xcb_connection_t* connection, std::uint32_t window, QPoint origin,
                         QSize size, std::uint8_t depth)
    : m_connection(connection), m_window(window), m_origin(origin), m_size(size), m_depth(depth) {}

X11Feedback::~X11Feedback() {
    FreePixmaps();
    if (m_copyPending) xcb_discard_reply(m_connection, m_pictureCopied);
    // The server drops its own mapping once it has done every request before the detach, the
    // picture's copy included; the memory goes with the last mapping.
    if (m_segment != 0) xcb_shm_detach(m_connection, m_segment);
    xcb_flush(m_connection);
    if (m_shared != nullptr) shmdt(m_shared);
    if (m_sharedId >= 0 && m_segment == 0) shmctl(m_sharedId, IPC_RMID, nullptr);
}

// The server maps the memory too; once it has, the segment is marked for removal, so that it
// goes when both have let it go, however this program ends.
bool X11Feedback::ShareMemory() {
    const std::size_t bytes =
        static_cast<std::size_t>(m_size.width()) * static_cast<std::size_t>(m_size.height()) * 4;
    m_sharedId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_sharedId < 0) return false;
    void* address = shmat(m_sharedId, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) return false;
    m_shared = static_cast<std::uint8_t*>(address);
    const std::uint32_t segment = xcb_generate_id(m_connection);
    xcb_generic_error_t* error = xcb_request_check(
        m_connection,
        xcb_shm_attach_checked(m_connection, segment, static_cast<std::uint32_t>(m_sharedId), 1));
    // A server on another machine cannot map it.
    if (error != nullptr) {
        std::free(error);
        return false;
    }
    m_segment = segment;
    shmctl(m_sharedId, IPC_RMID, nullptr);
    return true;
}

bool X11Feedback::TakesFormat(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

QImage X11Feedback::TakePictureImage(QImage::Format format) {
    return QImage(m_shared, m_size.width(), m_size.height(), m_size.width() * 4, format);
}

void X11Feedback::UploadPicture() {
    if (m_picture != 0) return;
    const auto width = static_cast<std::uint16_t>(m_size.width());
    const auto height = static_cast<std::uint16_t>(m_size.height());
    m_picture = xcb_generate_id(m_connection);
    m_inverted = xcb_generate_id(m_connection);
    m_copy = xcb_generate_id(m_connection);
    xcb_create_pixmap(m_connection, m_depth, m_picture, m_window, width, height);
    xcb_create_pixmap(m_connection, m_depth, m_inverted, m_window, width, height);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(m_connection, m_copy, m_window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    xcb_shm_put_image(m_connection, m_picture, m_copy, width, height, 0, 0, width, height, 0, 0,
                      m_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment, 0);
    // Its reply, once it is in, says that the server has read the memory: the next track may
    // write it again. By then it has long come, and taking it costs no wait.
    m_pictureCopied = xcb_get_input_focus(m_connection).sequence;
    m_copyPending = true;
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

void X11Feedback::AwaitPictureCopied() {
    if (!m_copyPending) return;
    m_copyPending = false;
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus_cookie_t{m_pictureCopied},
                                        nullptr));
}

void X11Feedback::FreePixmaps() {
    if (m_picture == 0) return;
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
    if (m_picture == 0) return;
    CopyEdges(m_picture, from);
    CopyEdges(m_inverted, to);
    xcb_flush(m_connection);
}

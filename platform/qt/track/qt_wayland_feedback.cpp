#include "platform/qt/track/qt_wayland_feedback.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <QtGui/qpa/qplatformnativeinterface.h>

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "platform/qt/track/qt_feedback_conditions.h"
#include "platform/qt/track/qt_inverted_checkerboard.h"
#include "platform/qt/track/qt_track_outline.h"

namespace {

// The Qt versions whose Wayland client was read and run for what the sub-surfaces rely on
// (docs/architecture.md): the window's surface handed out by the platform interface and
// committed only on the main thread, its buffer committed with the damage of each flush alone,
// and the frame callback requested by Qt's own commits only.
constexpr const char* kCheckedQtVersions[] = {"6.4.2"};

// An edge never has more than this many buffers in flight. The compositor releases an edge's
// buffer once the next one has been applied, but its release is read only when Qt's event
// thread next reads the connection, and moves come faster than frames: with four, a fast drag
// on sway ran out about once in 3,000 moves, and the rest of that track fell back to painting
// (a move of 0.2 ms became one of about 1 ms at 1920x1080). The buffers are an edge's length
// by one pixel, so sixteen of them stay small.
constexpr std::size_t kMostBuffersAnEdge = 16;

QPlatformNativeInterface* Native() {
    return qGuiApp != nullptr ? QGuiApplication::platformNativeInterface() : nullptr;
}

wl_display* QtsDisplay() {
    QPlatformNativeInterface* native = Native();
    return native != nullptr
               ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
               : nullptr;
}

} // namespace

bool SubSurfacesUsable(const WaylandFeedbackConditions& conditions) {
    if (conditions.platform.rfind("wayland", 0) != 0 || conditions.paintedAsked ||
        conditions.devicePixelRatio != 1.0 || conditions.nativeWindowInside ||
        conditions.framedByQt || !conditions.hasSurface)
        return false;
    return std::any_of(std::begin(kCheckedQtVersions), std::end(kCheckedQtVersions),
                       [&](const char* version) { return conditions.qtVersion == version; });
}

bool CompositorOffersSubSurfaces(bool compositor, bool subcompositor, bool sharedMemory) {
    return compositor && subcompositor && sharedMemory;
}

std::unique_ptr<WaylandFeedback> WaylandFeedback::For(QWidget* client,
                                                      std::unique_ptr<WaylandFeedback> previous) {
    QWindow* window = client->window()->windowHandle();
    // The same window, checked at an earlier track: the setting was read then and the
    // connection's globals bound; only where the client area lies and how large it is now.
    if (previous != nullptr && previous->m_window == window && window != nullptr &&
        previous->m_client == client && client->devicePixelRatioF() == 1.0 &&
        window->frameMargins().isNull() && !HasNativeWindowInside(client)) {
        previous->m_origin = client->mapTo(client->window(), QPoint(0, 0));
        previous->m_size = client->size();
        return previous;
    }
    previous.reset();
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || window == nullptr) return nullptr;
    WaylandFeedbackConditions conditions;
    conditions.platform = QGuiApplication::platformName().toStdString();
    // Off Wayland nothing more is asked, of the platform interface or of the environment.
    if (conditions.platform.rfind("wayland", 0) != 0) return nullptr;
    conditions.qtVersion = qVersion();
    conditions.paintedAsked = PaintedFeedbackAsked();
    conditions.devicePixelRatio = client->devicePixelRatioF();
    conditions.nativeWindowInside = HasNativeWindowInside(client);
    conditions.framedByQt = !window->frameMargins().isNull();
    QPlatformNativeInterface* native = Native();
    conditions.hasSurface =
        native != nullptr && native->nativeResourceForWindow("surface", window) != nullptr;
    wl_display* display = QtsDisplay();
    if (display == nullptr || !SubSurfacesUsable(conditions)) return nullptr;
    std::unique_ptr<WaylandFeedback> feedback(new WaylandFeedback(display, client));
    feedback->m_origin = client->mapTo(client->window(), QPoint(0, 0));
    feedback->m_size = client->size();
    return feedback;
}

// The globals are announced on the feedback's own queue, which Qt's event thread fills as it
// reads the connection: nothing waits for them here, and the first track after they came uses
// them.
WaylandFeedback::WaylandFeedback(wl_display* display, QWidget* client)
    : m_display(display), m_client(client), m_window(client->window()->windowHandle()) {
    static const wl_registry_listener kRegistryListener = {&Global, &GlobalRemoved};
    m_queue = wl_display_create_queue(m_display);
    auto* onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(m_display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), m_queue);
    m_registry = wl_display_get_registry(onQueue);
    wl_proxy_wrapper_destroy(onQueue);
    wl_registry_add_listener(m_registry, &kRegistryListener, this);
    wl_display_flush(m_display);
}

// Only while Qt's connection is still there: a feedback outliving the application leaves its
// proxies to the connection's end.
WaylandFeedback::~WaylandFeedback() {
    if (qGuiApp == nullptr || QtsDisplay() != m_display) return;
    DestroyEdges();
    if (m_subcompositor != nullptr) wl_subcompositor_destroy(m_subcompositor);
    if (m_shm != nullptr) wl_shm_destroy(m_shm);
    if (m_compositor != nullptr) wl_compositor_destroy(m_compositor);
    wl_registry_destroy(m_registry);
    wl_display_flush(m_display);
    wl_event_queue_destroy(m_queue);
}

void WaylandFeedback::Global(void* data, wl_registry* registry, uint32_t name,
                             const char* interface, uint32_t version) {
    auto* self = static_cast<WaylandFeedback*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 &&
        self->m_compositor == nullptr) {
        self->m_compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
    } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0 &&
               self->m_subcompositor == nullptr) {
        self->m_subcompositor = static_cast<wl_subcompositor*>(
            wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && self->m_shm == nullptr) {
        self->m_shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    }
}

// A compositor does not take these three away while it runs.
void WaylandFeedback::GlobalRemoved(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

void WaylandFeedback::Released(void* data, wl_buffer* /*buffer*/) {
    static_cast<Buffer*>(data)->busy = false;
}

bool WaylandFeedback::TakesFormat(QImage::Format format) {
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

wl_surface* WaylandFeedback::ParentSurface() const {
    QPlatformNativeInterface* native = Native();
    if (native == nullptr || m_window == nullptr) return nullptr;
    return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", m_window));
}

// A window that is not exposed, or whose updates are off (one retired on its way out, which
// must see nothing committed until it is hidden), is left as it is.
bool WaylandFeedback::WindowTakesCommits() const {
    return m_client != nullptr && m_window != nullptr && m_window->isExposed() &&
           m_client->window()->updatesEnabled();
}

bool WaylandFeedback::Show(const QImage& picture, const QRect& to) {
    if (!TakesFormat(picture.format()) || picture.devicePixelRatio() != 1.0) return false;
    wl_display_dispatch_queue_pending(m_display, m_queue);
    if (!CompositorOffersSubSurfaces(m_compositor != nullptr, m_subcompositor != nullptr,
                                     m_shm != nullptr))
        return false;
    wl_surface* parent = WindowTakesCommits() ? ParentSurface() : nullptr;
    if (parent == nullptr) return false;
    // Qt makes the window's surface anew when it shows it again: the sub-surfaces of the one
    // before went with it.
    if (parent != m_parent) DestroyEdges();
    const uint32_t format =
        picture.format() == QImage::Format_RGB32 ? WL_SHM_FORMAT_XRGB8888 : WL_SHM_FORMAT_ARGB8888;
    if (format != m_format) DestroyEdges();
    m_format = format;
    if (m_edges[0].surface == nullptr && !MakeEdges(parent)) return false;

    // Every buffer is found before anything is sent, so that a move that cannot be shown
    // leaves the outline as it was. An edge whose pixels are those it shows already (a move
    // over a plain background that keeps the checkerboard's phase) only changes its place.
    const QRect client = QRect(QPoint(0, 0), m_size) & picture.rect();
    const std::array<QRect, 4> edges = EdgesOf(to);
    std::array<QRect, 4> parts;
    std::array<QImage, 4> pixels;
    std::array<Buffer*, 4> buffers{};
    for (std::size_t i = 0; i < edges.size(); ++i) {
        parts[i] = edges[i] & client;
        if (parts[i].isEmpty()) continue;
        pixels[i] = InvertedCheckerboard(picture.copy(parts[i]), parts[i].topLeft());
        const Buffer* shown = m_edges[i].shown;
        if (m_edges[i].mapped && shown != nullptr && shown->size == parts[i].size() &&
            std::memcmp(shown->pixels, pixels[i].constBits(),
                        static_cast<std::size_t>(parts[i].width()) * 4 *
                            static_cast<std::size_t>(parts[i].height())) == 0)
            continue;
        buffers[i] = FreeBuffer(m_edges[i], parts[i].size());
        if (buffers[i] == nullptr) return false;
    }
    for (std::size_t i = 0; i < edges.size(); ++i) {
        Edge& edge = m_edges[i];
        const QRect& part = parts[i];
        if (part.isEmpty()) {
            if (edge.mapped) {
                wl_surface_attach(edge.surface, nullptr, 0, 0);
                wl_surface_commit(edge.surface);
                edge.mapped = false;
                edge.shown = nullptr;
            }
            continue;
        }
        const QPoint at = m_origin + part.topLeft();
        if (at != edge.at || !edge.mapped) {
            wl_subsurface_set_position(edge.subsurface, at.x(), at.y());
            edge.at = at;
        }
        if (buffers[i] == nullptr) continue;
        Buffer& buffer = *buffers[i];
        // A line of pixels: its rows follow one another in the image, as in the buffer.
        const std::size_t rowBytes = static_cast<std::size_t>(part.width()) * 4;
        for (int row = 0; row < part.height(); ++row)
            std::memcpy(buffer.pixels + rowBytes * static_cast<std::size_t>(row),
                        pixels[i].constScanLine(row), rowBytes);
        wl_surface_attach(edge.surface, buffer.buffer, 0, 0);
        if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(edge.surface)) >= 4) {
            wl_surface_damage_buffer(edge.surface, 0, 0, part.width(), part.height());
        } else {
            wl_surface_damage(edge.surface, 0, 0, part.width(), part.height());
        }
        wl_surface_commit(edge.surface);
        buffer.busy = true;
        edge.shown = &buffer;
        edge.mapped = true;
    }
    // The sub-surfaces' buffers and places wait for this commit, and take effect together.
    wl_surface_commit(parent);
    wl_display_flush(m_display);
    m_shown = true;
    return true;
}

void WaylandFeedback::Hide() {
    DestroyEdges();
    wl_display_flush(m_display);
}

// Four surfaces that take no input (the pointer stays the window's), synchronized with the
// window's surface, which is how a sub-surface starts.
bool WaylandFeedback::MakeEdges(wl_surface* parent) {
    wl_region* nothing = wl_compositor_create_region(m_compositor);
    for (Edge& edge : m_edges) {
        edge.surface = wl_compositor_create_surface(m_compositor);
        wl_surface_set_input_region(edge.surface, nothing);
        edge.subsurface = wl_subcompositor_get_subsurface(m_subcompositor, edge.surface, parent);
        wl_subsurface_set_sync(edge.subsurface);
    }
    wl_region_destroy(nothing);
    m_parent = parent;
    return true;
}

// Destroying a sub-surface unmaps it at once: nothing of the window's surface is committed, so
// this holds as well for a window on its way out.
void WaylandFeedback::DestroyEdges() {
    for (Edge& edge : m_edges) {
        if (edge.subsurface != nullptr) wl_subsurface_destroy(edge.subsurface);
        if (edge.surface != nullptr) wl_surface_destroy(edge.surface);
        for (auto& buffer : edge.buffers)
            DestroyBuffer(*buffer);
        edge = Edge{};
    }
    m_parent = nullptr;
    m_shown = false;
}

WaylandFeedback::Buffer* WaylandFeedback::FreeBuffer(Edge& edge, QSize size) {
    for (auto& buffer : edge.buffers) {
        if (buffer->busy) continue;
        if (buffer->size == size) return buffer.get();
        if (SizeBuffer(*buffer, size)) return buffer.get();
    }
    if (edge.buffers.size() >= kMostBuffersAnEdge) return nullptr;
    std::unique_ptr<Buffer> made = MakeBuffer(size);
    if (made == nullptr) return nullptr;
    edge.buffers.push_back(std::move(made));
    return edge.buffers.back().get();
}

// Memory for the longest edge the client area holds, so that a buffer serves an edge of any
// length of this track.
std::unique_ptr<WaylandFeedback::Buffer> WaylandFeedback::MakeBuffer(QSize size) {
    auto buffer = std::make_unique<Buffer>();
    buffer->bytes = static_cast<std::size_t>(std::max({m_size.width(), m_size.height(), 1})) * 4;
    buffer->fd = memfd_create("pellodex-outline", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (buffer->fd < 0) return nullptr;
    if (ftruncate(buffer->fd, static_cast<off_t>(buffer->bytes)) != 0) {
        DestroyBuffer(*buffer);
        return nullptr;
    }
    void* mapped = mmap(nullptr, buffer->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, buffer->fd, 0);
    if (mapped == MAP_FAILED) {
        DestroyBuffer(*buffer);
        return nullptr;
    }
    buffer->pixels = static_cast<unsigned char*>(mapped);
    buffer->pool = wl_shm_create_pool(m_shm, buffer->fd, static_cast<int32_t>(buffer->bytes));
    if (!SizeBuffer(*buffer, size)) {
        DestroyBuffer(*buffer);
        return nullptr;
    }
    return buffer;
}

// An edge of another length (a resize, a band) takes a buffer of its size from the same
// memory.
bool WaylandFeedback::SizeBuffer(Buffer& buffer, QSize size) {
    if (static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * 4 >
        buffer.bytes)
        return false;
    static const wl_buffer_listener kBufferListener = {&Released};
    if (buffer.buffer != nullptr) wl_buffer_destroy(buffer.buffer);
    buffer.buffer = wl_shm_pool_create_buffer(buffer.pool, 0, size.width(), size.height(),
                                              size.width() * 4, m_format);
    wl_buffer_add_listener(buffer.buffer, &kBufferListener, &buffer);
    buffer.size = size;
    return true;
}

void WaylandFeedback::DestroyBuffer(Buffer& buffer) {
    if (buffer.buffer != nullptr) wl_buffer_destroy(buffer.buffer);
    if (buffer.pool != nullptr) wl_shm_pool_destroy(buffer.pool);
    if (buffer.pixels != nullptr) munmap(buffer.pixels, buffer.bytes);
    if (buffer.fd >= 0) close(buffer.fd);
    buffer = Buffer{};
}

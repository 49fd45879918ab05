// A track's outline drawn on Wayland without Qt's repaint: four sub-surfaces of the window's
// surface, one for each edge, each with a buffer the size of its edge. A move fills each edge's
// buffer with the overlay's picture of what lies beneath, the checkerboard inverted exactly as
// the painted overlay shows it, places the sub-surfaces and commits the window's surface, which
// applies the four at once (the sub-surfaces are synchronized: their state waits for the
// parent's commit). Qt's backing store is neither painted nor copied, so a move costs the same
// in any window; the window's buffer keeps the window as it was before the press, and the
// outline lies over it.
//
// The connection is Qt's own; its globals (the sub-compositor, the shared-memory factory) are
// bound on an event queue of this feedback's, once, ahead of the first track, and the buffers'
// releases arrive on it without a round trip. The surfaces and buffers live for one track: at
// the release the sub-surfaces are destroyed, which unmaps them at once, without a commit.
//
// Only where this shows what the painted overlay would (Usable): Qt's Wayland platform of a
// version whose behaviour was checked, a scale of 1, a compositor with a sub-compositor and
// shared memory that draws the window's frame itself, a picture in the backing store's 32-bit
// format, and no native window inside the client area. Everywhere else For answers null and the
// overlay paints the outline itself.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct wl_buffer;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_shm_pool;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

// What decides between the sub-surfaces and the painted outline, as For finds it.
struct WaylandFeedbackConditions {
    std::string platform;      // QGuiApplication::platformName()
    std::string qtVersion;     // qVersion()
    bool paintedAsked = false; // PELLODEX_PAINTED_FEEDBACK=1
    qreal devicePixelRatio = 1.0;
    bool nativeWindowInside = false;
    // Qt draws the window's frame into its surface (client-side decorations): the client area
    // then lies inside the frame's margins, which no case has run.
    bool framedByQt = false;
    bool hasSurface = false; // the window's wl_surface exists
};

// Whether the sub-surfaces can show the outline under those conditions (the compositor's
// globals are checked later, once their announcements have come).
bool SubSurfacesUsable(const WaylandFeedbackConditions& conditions);
// Whether the compositor announced what the sub-surfaces are made of: surfaces, sub-surfaces and
// shared-memory buffers.
bool CompositorOffersSubSurfaces(bool compositor, bool subcompositor, bool sharedMemory);

class WaylandFeedback {
public:
    // The compositor's feedback for tracks over the client area, or null where it cannot show
    // what the overlay would paint. previous, the feedback of an earlier track over the same
    // window, keeps its connection state and spares the press the checks made with it.
    static std::unique_ptr<WaylandFeedback>
    For(QWidget* client, std::unique_ptr<WaylandFeedback> previous = nullptr);
    ~WaylandFeedback();
    WaylandFeedback(const WaylandFeedback&) = delete;
    WaylandFeedback& operator=(const WaylandFeedback&) = delete;

    // The formats of a picture the compositor shows as the overlay paints it: 32 bits a pixel,
    // premultiplied or opaque, as wl_shm's ARGB8888 and XRGB8888 hold them.
    static bool TakesFormat(QImage::Format format);
    // Shows the outline of to (client coordinates) with the pixels of picture (the client area,
    // one pixel a client pixel), in place of any outline shown before. False where it could not
    // (the compositor's globals not announced yet, the window's surface gone or hidden, a buffer
    // that could not be made); nothing is then committed, and the caller paints the outline.
    bool Show(const QImage& picture, const QRect& to);
    // Takes the outline away: the sub-surfaces and their buffers are destroyed, which unmaps
    // them without a commit of the window's surface. The connection's state is kept.
    void Hide();
    bool Shown() const { return m_shown; }

private:
    struct Buffer {
        wl_shm_pool* pool = nullptr;
        wl_buffer* buffer = nullptr;
        unsigned char* pixels = nullptr;
        std::size_t bytes = 0;
        int fd = -1;
        QSize size;
        bool busy = false; // committed, not released yet by the compositor
    };
    struct Edge {
        wl_surface* surface = nullptr;
        wl_subsurface* subsurface = nullptr;
        std::vector<std::unique_ptr<Buffer>> buffers;
        Buffer* shown = nullptr; // the buffer last attached, whose pixels the edge shows
        QPoint at;               // its place on the window's surface
        bool mapped = false;
    };

    WaylandFeedback(wl_display* display, QWidget* client);
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version);
    static void GlobalRemoved(void* data, wl_registry* registry, uint32_t name);
    static void Released(void* data, wl_buffer* buffer);
    wl_surface* ParentSurface() const;
    bool WindowTakesCommits() const;
    void DestroyEdges();
    bool MakeEdges(wl_surface* parent);
    Buffer* FreeBuffer(Edge& edge, QSize size);
    std::unique_ptr<Buffer> MakeBuffer(QSize size);
    bool SizeBuffer(Buffer& buffer, QSize size);
    static void DestroyBuffer(Buffer& buffer);

    wl_display* m_display;
    QPointer<QWidget> m_client;
    QPointer<QWindow> m_window; // the top-level's window, whose surface is the parent
    QPoint m_origin;            // the client area's top-left corner on the window's surface
    QSize m_size;
    wl_event_queue* m_queue = nullptr;
    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    wl_subcompositor* m_subcompositor = nullptr;
    wl_shm* m_shm = nullptr;
    wl_surface* m_parent = nullptr; // the window's surface the sub-surfaces were made on
    std::array<Edge, 4> m_edges;
    uint32_t m_format = 0; // the buffers' wl_shm format, that of the picture
    bool m_shown = false;
};

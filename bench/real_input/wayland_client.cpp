/*
 * Drives a virtual pointer on a Wayland compositor and reads parts of its output back as images,
 * speaking the wire protocol through a libwayland-client opened at run time. The constructor loads
 * the library, completes the protocol tables, binds the compositor's globals and creates the
 * pointer; the other methods rely on all of that having succeeded. A capture runs from StartCopy,
 * which hands the compositor shared memory, to FinishCopy, which waits for the pixels and takes
 * them out. Both wait by pumping events through Dispatch, whose handlers only set fields that the
 * waiting loops test. At most one copy is pending, and EndCopy releases it.
 */
#include "bench/real_input/wayland_client.h"

#include <dlfcn.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client-core.h>

#include <cmath>
#include <cstring>
#include <ctime>

#include "bench/real_input/display_server.h"

namespace {

// linux/input-event-codes.h
constexpr uint32_t kLeftButton = 0x110;

// The interfaces of the two protocols, as in wlr-protocols' wlr-virtual-pointer-unstable-v1.xml
// (version 1 of both) and wlr-screencopy-unstable-v1.xml (version 3), requests and events in
// their order there. The types of object arguments are filled in once libwayland-client is in.
const wl_interface* g_noTypes[8] = {};
// Each entry stands at the position of its argument in the signature, so the array needs one slot
// per argument even where no object is passed. For "?on" these are the seat, which the question
// mark allows to be null, and the new pointer.
const wl_interface* g_createPointerTypes[2];
// Shared by both capture requests: in "nioiiii" the new frame is argument 0 and the output
// argument 2, and the shorter "nio" agrees with it. The remaining entries stay null.
const wl_interface* g_captureTypes[7];
const wl_interface* g_copyTypes[1];

// A request's opcode is its row here, so rows that are never sent must stay to keep the later ones
// in place: "button" is row 2 and "frame" row 4. In the signatures u is unsigned, i signed, f
// fixed-point, o an object and n a new object; a leading digit is the version that brought the
// message in.
const wl_message kVirtualPointerRequests[] = {
    {"motion", "uff", g_noTypes},   {"motion_absolute", "uuuuu", g_noTypes},
    {"button", "uuu", g_noTypes},   {"axis", "uuf", g_noTypes},
    {"frame", "", g_noTypes},       {"axis_source", "u", g_noTypes},
    {"axis_stop", "uu", g_noTypes}, {"axis_discrete", "uufi", g_noTypes},
    {"destroy", "", g_noTypes},
};
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 9,
                                      kVirtualPointerRequests,   0, nullptr};
const wl_message kVirtualPointerManagerRequests[] = {
    {"create_virtual_pointer", "?on", g_createPointerTypes},
};
const wl_interface kVirtualPointerManager = {"zwlr_virtual_pointer_manager_v1", 1, 1,
                                             kVirtualPointerManagerRequests,    0, nullptr};

const wl_message kScreencopyFrameRequests[] = {
    {"copy", "o", g_copyTypes},
    {"destroy", "", g_noTypes},
    {"copy_with_damage", "2o", g_copyTypes},
};
const wl_message kScreencopyFrameEvents[] = {
    {"buffer", "uuuu", g_noTypes},   {"flags", "u", g_noTypes},
    {"ready", "uuu", g_noTypes},     {"failed", "", g_noTypes},
    {"damage", "2uuuu", g_noTypes},  {"linux_dmabuf", "3uuu", g_noTypes},
    {"buffer_done", "3", g_noTypes},
};
// The counts, 3 requests and 7 events, must match the two arrays, since libwayland-client has no
// other way to know their length.
const wl_interface kScreencopyFrame = {"zwlr_screencopy_frame_v1", 3, 3,
                                       kScreencopyFrameRequests,   7, kScreencopyFrameEvents};
const wl_message kScreencopyManagerRequests[] = {
    {"capture_output", "nio", g_captureTypes},
    {"capture_output_region", "nioiiii", g_captureTypes},
    {"destroy", "", g_noTypes},
};
const wl_interface kScreencopyManager = {"zwlr_screencopy_manager_v1", 3, 3,
                                         kScreencopyManagerRequests,   0, nullptr};

// A listener as libwayland-client takes it: the table of a proxy's event handlers, in order.
template <class Listener> void (**Callbacks(const Listener& listener))(void) {
    // libwayland-client calls the entry whose index is the event's opcode, so a listener struct
    // may hold nothing but function pointers, one per event in protocol order. The cast drops
    // const because the library's parameter lacks it. The listener must outlive the proxy, hence
    // the static tables.
    return reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener));
}

// Opcodes.
constexpr uint32_t kGetRegistry = 1;   // wl_display
constexpr uint32_t kBind = 0;          // wl_registry
constexpr uint32_t kCreatePool = 0;    // wl_shm
constexpr uint32_t kCreateBuffer = 0;  // wl_shm_pool
constexpr uint32_t kDestroyPool = 1;   // wl_shm_pool
constexpr uint32_t kDestroyBuffer = 0; // wl_buffer
// From here on the opcodes are row numbers in the request tables above and must change with them.
constexpr uint32_t kCreatePointer = 0;
constexpr uint32_t kMotionAbsolute = 1;
constexpr uint32_t kButtonRequest = 2;
constexpr uint32_t kFrameRequest = 4;
constexpr uint32_t kCaptureRegion = 1;
constexpr uint32_t kCopy = 0;
constexpr uint32_t kDestroyFrame = 1;

} // namespace

// The library's functions and core interfaces, looked up by name so that the program needs no link
// to it. decltype takes each pointer's type from the header, which keeps the calls type-checked;
// the names given to Find are not checked against the members.
struct WaylandClient::Library {
    void* handle = nullptr;
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_display_flush) flush = nullptr;
    decltype(&wl_display_get_fd) fd = nullptr;
    decltype(&wl_display_dispatch_pending) dispatchPending = nullptr;
    decltype(&wl_display_prepare_read) prepareRead = nullptr;
    decltype(&wl_display_read_events) readEvents = nullptr;
    decltype(&wl_display_cancel_read) cancelRead = nullptr;
    decltype(&wl_proxy_marshal_flags) marshal = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
    const wl_interface* registry = nullptr;
    const wl_interface* seat = nullptr;
    const wl_interface* output = nullptr;
    const wl_interface* shm = nullptr;
    const wl_interface* shmPool = nullptr;
    const wl_interface* buffer = nullptr;

    template <class T> bool Find(const char* name, T& to) {
        to = reinterpret_cast<T>(dlsym(handle, name));
        return to != nullptr;
    }
    // The chain stops at the first symbol that is not found, leaving the later pointers null, so
    // nothing here may be called after a false result.
    bool Load() {
        handle = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        return handle != nullptr && Find("wl_display_connect", connect) &&
               Find("wl_display_disconnect", disconnect) &&
               Find("wl_display_roundtrip", roundtrip) && Find("wl_display_flush", flush) &&
               Find("wl_display_get_fd", fd) &&
               Find("wl_display_dispatch_pending", dispatchPending) &&
               Find("wl_display_prepare_read", prepareRead) &&
               Find("wl_display_read_events", readEvents) &&
               Find("wl_display_cancel_read", cancelRead) &&
               Find("wl_proxy_marshal_flags", marshal) &&
               Find("wl_proxy_add_listener", addListener) &&
               Find("wl_proxy_get_version", version) && Find("wl_registry_interface", registry) &&
               Find("wl_seat_interface", seat) && Find("wl_output_interface", output) &&
               Find("wl_shm_interface", shm) && Find("wl_shm_pool_interface", shmPool) &&
               Find("wl_buffer_interface", buffer);
    }
};

// What the registry handler fills in; a global the compositor does not offer stays null. Its
// address is the registry listener's data, so it must not move while the connection lives.
struct WaylandClient::Globals {
    Library* library = nullptr;
    wl_display* display = nullptr;
    wl_proxy* registry = nullptr;
    wl_proxy* seat = nullptr;
    wl_proxy* output = nullptr;
    wl_proxy* shm = nullptr;
    wl_proxy* pointerManager = nullptr;
    wl_proxy* screencopy = nullptr;
    wl_proxy* pointer = nullptr;
    QSize outputSize;

    // The registry's bind request does not fix the new object's type, so the interface name and
    // version travel as arguments of their own. The closing null holds the place of the new
    // object's id, which the library fills in.
    wl_proxy* Bind(uint32_t name, const wl_interface* interface, uint32_t version) {
        return library->marshal(registry, kBind, interface, version, 0, name, interface->name,
                                version, nullptr);
    }
};

namespace {

// wl_registry's events: global, global_remove.
void OnGlobal(void* data, wl_proxy*, uint32_t name, const char* interface, uint32_t version);
void OnGlobalRemove(void*, wl_proxy*, uint32_t) {}
const struct {
    void (*global)(void*, wl_proxy*, uint32_t, const char*, uint32_t);
    void (*globalRemove)(void*, wl_proxy*, uint32_t);
} kRegistryListener = {OnGlobal, OnGlobalRemove};

// wl_output's events of version 2: geometry, mode, done, scale.
void OnGeometry(void*, wl_proxy*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                const char*, int32_t) {}
// The data is the QSize itself, not the Globals, as given where the output is bound. An output may
// announce several modes; those without the flag are passed over.
void OnMode(void* data, wl_proxy*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    if (flags & 1) *static_cast<QSize*>(data) = QSize(width, height); // the current mode
}
void OnDone(void*, wl_proxy*) {}
void OnScale(void*, wl_proxy*, int32_t) {}
const struct {
    void (*geometry)(void*, wl_proxy*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                     const char*, int32_t);
    void (*mode)(void*, wl_proxy*, uint32_t, int32_t, int32_t, int32_t);
    void (*done)(void*, wl_proxy*);
    void (*scale)(void*, wl_proxy*, int32_t);
} kOutputListener = {OnGeometry, OnMode, OnDone, OnScale};

} // namespace

namespace {

// Takes the first global of each kind and ignores further ones, so with several outputs the first
// one announced with a sufficient version is used. A version bound must not exceed the one
// announced, and it also limits which events arrive: version 2 of the output sends just the four
// that kOutputListener handles.
void OnGlobal(void* data, wl_proxy*, uint32_t name, const char* interface, uint32_t version) {
    auto* globals = static_cast<WaylandClient::Globals*>(data);
    const std::string which = interface;
    if (which == "wl_seat" && globals->seat == nullptr) {
        globals->seat = globals->Bind(name, globals->library->seat, 1);
    } else if (which == "wl_output" && globals->output == nullptr && version >= 2) {
        globals->output = globals->Bind(name, globals->library->output, 2);
        // Attached before control returns to the event loop, since events for a proxy without a
        // listener are dropped and the mode would be lost.
        globals->library->addListener(globals->output, Callbacks(kOutputListener),
                                      &globals->outputSize);
    } else if (which == "wl_shm" && globals->shm == nullptr) {
        globals->shm = globals->Bind(name, globals->library->shm, 1);
    } else if (which == kVirtualPointerManager.name && globals->pointerManager == nullptr) {
        // Screencopy needs version 3 because StartCopy waits for buffer_done, an event that older
        // versions do not send.
        globals->pointerManager = globals->Bind(name, &kVirtualPointerManager, 1);
    } else if (which == kScreencopyManager.name && globals->screencopy == nullptr && version >= 3) {
        globals->screencopy = globals->Bind(name, &kScreencopyManager, 3);
    }
}

} // namespace

namespace {

// A frame being copied: zwlr_screencopy_frame_v1's events, in their order.
struct CopyState {
    uint32_t format = 0;
    QSize size;
    uint32_t stride = 0;
    bool bufferKnown = false;
    bool bufferDone = false;
    bool yInverted = false;
    bool ready = false;
    bool failed = false;
    // Now() when the ready event was handled, so that a caller can subtract its own Now() taken
    // before an input.
    double readAt = 0;
};

void OnBuffer(void* data, wl_proxy*, uint32_t format, uint32_t width, uint32_t height,
              uint32_t stride) {
    auto* state = static_cast<CopyState*>(data);
    state->format = format;
    state->size = QSize(static_cast<int>(width), static_cast<int>(height));
    state->stride = stride;
    state->bufferKnown = true;
}
void OnFlags(void* data, wl_proxy*, uint32_t flags) {
    static_cast<CopyState*>(data)->yInverted = (flags & 1) != 0;
}
// The three arguments are the compositor's own timestamp; it is left aside in favour of this
// process's clock.
void OnReady(void* data, wl_proxy*, uint32_t, uint32_t, uint32_t) {
    auto* state = static_cast<CopyState*>(data);
    state->ready = true;
    state->readAt = Now();
}
void OnFailed(void* data, wl_proxy*) {
    static_cast<CopyState*>(data)->failed = true;
}
// Nothing to keep: damage belongs to copy_with_damage, which is not requested, and the dmabuf
// offer is unused because the pixels go through shared memory.
void OnDamage(void*, wl_proxy*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void OnDmabuf(void*, wl_proxy*, uint32_t, uint32_t, uint32_t) {}
void OnBufferDone(void* data, wl_proxy*) {
    static_cast<CopyState*>(data)->bufferDone = true;
}
const struct {
    void (*buffer)(void*, wl_proxy*, uint32_t, uint32_t, uint32_t, uint32_t);
    void (*flags)(void*, wl_proxy*, uint32_t);
    void (*ready)(void*, wl_proxy*, uint32_t, uint32_t, uint32_t);
    void (*failed)(void*, wl_proxy*);
    void (*damage)(void*, wl_proxy*, uint32_t, uint32_t, uint32_t, uint32_t);
    void (*dmabuf)(void*, wl_proxy*, uint32_t, uint32_t, uint32_t);
    void (*bufferDone)(void*, wl_proxy*);
} kFrameListener = {OnBuffer, OnFlags, OnReady, OnFailed, OnDamage, OnDmabuf, OnBufferDone};

// wl_shm's formats argb8888 and xrgb8888; the compositor offers one of them.
constexpr uint32_t kArgb8888 = 0;
constexpr uint32_t kXrgb8888 = 1;

} // namespace

// On failure it returns early with m_problem set, and the pointer, and possibly the display, stay
// null. The caller has to look at the problem before it moves, presses or copies.
WaylandClient::WaylandClient()
    : m_library(std::make_unique<Library>()), m_globals(std::make_unique<Globals>()) {
    if (!m_library->Load()) {
        m_problem = "libwayland-client.so.0 is missing";
        return;
    }
    // Has to precede the first request that uses these tables. They are shared by the whole
    // process, and another client would write the same library's addresses again.
    g_createPointerTypes[0] = m_library->seat;
    g_createPointerTypes[1] = &kVirtualPointer;
    g_captureTypes[0] = &kScreencopyFrame;
    g_captureTypes[2] = m_library->output;
    g_copyTypes[0] = m_library->buffer;
    m_globals->library = m_library.get();
    m_globals->display = m_library->connect(nullptr);
    if (m_globals->display == nullptr) {
        m_problem = "cannot connect to the compositor WAYLAND_DISPLAY names";
        return;
    }
    auto* display = reinterpret_cast<wl_proxy*>(m_globals->display);
    m_globals->registry = m_library->marshal(display, kGetRegistry, m_library->registry,
                                             m_library->version(display), 0, nullptr);
    m_library->addListener(m_globals->registry, Callbacks(kRegistryListener), m_globals.get());
    // Two round trips are needed: the first delivers the globals, and OnGlobal sends the bind
    // requests while it runs; the replies to those arrive during the second.
    m_library->roundtrip(m_globals->display);
    m_library->roundtrip(m_globals->display); // the output's mode
    m_outputSize = m_globals->outputSize;
    // The seat is not required, as the pointer may be created with a null one. An empty size means
    // that no current mode arrived, and MoveTo would then have no extent to give.
    if (m_globals->pointerManager == nullptr || m_globals->screencopy == nullptr ||
        m_globals->output == nullptr || m_globals->shm == nullptr || m_outputSize.isEmpty()) {
        m_problem = "the compositor offers no virtual pointer, no screencopy of version 3, no "
                    "output or no shared memory";
        return;
    }
    m_globals->pointer = m_library->marshal(m_globals->pointerManager, kCreatePointer,
                                            &kVirtualPointer, 1, 0, m_globals->seat, nullptr);
    // Waits until the compositor has handled the pointer's creation, so that this work does not
    // fall into the first move.
    m_library->roundtrip(m_globals->display);
}

// Milliseconds for the protocol's event times: a Now() of 12.3456 gives 12346. The value wraps at
// 32 bits, after about 49.7 days, so only differences carry meaning.
uint32_t WaylandClient::Millis() const {
    return static_cast<uint32_t>(std::llround(Now() * 1000));
}

// The position is sent with the output's size as its extent, so x = 480 on an output 1920 wide
// means a quarter of the way across. Coordinates must not be negative, as they are sent unsigned.
// The frame request closes the group of pointer events, and the flush sends it at once without
// waiting for an answer.
void WaylandClient::MoveTo(QPoint onOutput) {
    m_library->marshal(m_globals->pointer, kMotionAbsolute, nullptr, 1, 0, Millis(),
                       static_cast<uint32_t>(onOutput.x()), static_cast<uint32_t>(onOutput.y()),
                       static_cast<uint32_t>(m_outputSize.width()),
                       static_cast<uint32_t>(m_outputSize.height()));
    m_library->marshal(m_globals->pointer, kFrameRequest, nullptr, 1, 0);
    m_library->flush(m_globals->display);
}

// Acts where the last MoveTo left the pointer; 1 is pressed and 0 released.
void WaylandClient::Button(bool down) {
    m_library->marshal(m_globals->pointer, kButtonRequest, nullptr, 1, 0, Millis(), kLeftButton,
                       down ? 1u : 0u);
    m_library->marshal(m_globals->pointer, kFrameRequest, nullptr, 1, 0);
    m_library->flush(m_globals->display);
}

// Waits for one batch of events at most and runs their handlers. The result says whether time is
// left, not whether anything arrived, so callers loop on their own condition and test it again
// after a false.
bool WaylandClient::Dispatch(double deadline) {
    wl_display* display = m_globals->display;
    // A read can be announced only while no events are queued, so queued ones are handled first.
    // Once announced, it must end in either readEvents or cancelRead, which is why both branches
    // below have one.
    while (m_library->prepareRead(display) != 0)
        m_library->dispatchPending(display);
    m_library->flush(display);
    pollfd watched{m_library->fd(display), POLLIN, 0};
    const double left = deadline - Now();
    // Rounded up so that 0.4 ms left becomes a wait of 1 ms; rounding down would give 0 and make
    // the caller's loop spin until the deadline.
    if (left > 0 && poll(&watched, 1, static_cast<int>(std::ceil(left * 1000))) > 0) {
        m_library->readEvents(display);
    } else {
        m_library->cancelRead(display);
    }
    m_library->dispatchPending(display);
    return Now() < deadline;
}

// One frame being copied: the frame object, its shared memory, and its events.
struct WaylandClient::PendingCopy {
    // The frame's listener writes here through a raw pointer, so this object stays on the heap and
    // must outlive the frame proxy. The initial values of the members below mark what has not been
    // made yet, which lets EndCopy clean up after a start that stopped halfway.
    CopyState state;
    wl_proxy* frame = nullptr;
    wl_proxy* buffer = nullptr;
    int fd = -1;
    void* pixels = MAP_FAILED;
    std::size_t bytes = 0;
};

WaylandClient::~WaylandClient() {
    m_copy.reset();
    if (m_globals->display != nullptr) m_library->disconnect(m_globals->display);
}

// Replaces any copy still pending. True means that the request is on its way and FinishCopy can
// collect it; after false, what was made remains in m_copy until EndCopy, FinishCopy or the next
// StartCopy releases it.
bool WaylandClient::StartCopy(QRect region, double deadline) {
    EndCopy();
    m_copy = std::make_unique<PendingCopy>();
    CopyState& state = m_copy->state;
    // The null stands for the new frame's id, and the 0 after it asks for no extra cursor overlay.
    // The region is in the output's coordinates, not the window's.
    m_copy->frame = m_library->marshal(m_globals->screencopy, kCaptureRegion, &kScreencopyFrame, 3,
                                       0, nullptr, 0, m_globals->output, region.x(), region.y(),
                                       region.width(), region.height());
    m_library->addListener(m_copy->frame, Callbacks(kFrameListener), &state);
    // The buffer's description comes at once, before any frame is made.
    while (!(state.bufferDone || state.failed) && Dispatch(deadline)) {
    }
    // buffer_done ends the list of offers, but that list may lack a shared-memory one, hence the
    // separate bufferKnown. Other formats are refused because FinishCopy knows how to read just
    // these two.
    if (!state.bufferDone || !state.bufferKnown ||
        (state.format != kArgb8888 && state.format != kXrgb8888))
        return false;
    // The compositor's stride counts, not width times 4, as rows may be padded: a stride of 1920
    // and 420 rows make 806400 bytes.
    m_copy->bytes =
        static_cast<std::size_t>(state.stride) * static_cast<std::size_t>(state.size.height());
    // A new memfd is empty, so it has to be given its size before it is mapped and written to. Its
    // descriptor is what lets the compositor map the same memory.
    m_copy->fd = memfd_create("real-input-frame", MFD_CLOEXEC);
    if (m_copy->fd < 0 || ftruncate(m_copy->fd, static_cast<off_t>(m_copy->bytes)) != 0)
        return false;
    m_copy->pixels =
        mmap(nullptr, m_copy->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, m_copy->fd, 0);
    if (m_copy->pixels == MAP_FAILED) return false;
    // The library sends a duplicate of the descriptor, so this side's own stays open until EndCopy
    // closes it.
    wl_proxy* pool = m_library->marshal(m_globals->shm, kCreatePool, m_library->shmPool, 1, 0,
                                        nullptr, m_copy->fd, static_cast<int32_t>(m_copy->bytes));
    m_copy->buffer = m_library->marshal(pool, kCreateBuffer, m_library->buffer, 1, 0, nullptr, 0,
                                        state.size.width(), state.size.height(),
                                        static_cast<int32_t>(state.stride), state.format);
    // The pool can go at once, since the buffer keeps the memory in use on the compositor's side.
    // The flag frees the local proxy along with the request.
    m_library->marshal(pool, kDestroyPool, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    // A plain copy does not wait for damage as copy_with_damage would, so it also completes for a
    // picture that stays the same.
    m_library->marshal(m_copy->frame, kCopy, nullptr, 3, 0, m_copy->buffer);
    m_library->flush(m_globals->display);
    return true;
}

// Gives nothing if the start failed, the compositor reported a failure or the deadline passed. The
// copy is released in every case, so another frame needs another StartCopy.
std::optional<WaylandClient::Frame> WaylandClient::FinishCopy(double deadline) {
    if (!m_copy || m_copy->buffer == nullptr) {
        EndCopy();
        return std::nullopt;
    }
    CopyState& state = m_copy->state;
    while (!(state.ready || state.failed) && Dispatch(deadline)) {
    }
    std::optional<Frame> copied;
    if (state.ready) {
        // Copied out of the shared memory, which goes with the copy.
        const QImage image(static_cast<const uchar*>(m_copy->pixels), state.size.width(),
                           state.size.height(), static_cast<qsizetype>(state.stride),
                           state.format == kArgb8888 ? QImage::Format_ARGB32
                                                     : QImage::Format_RGB32);
        // The QImage above only borrows the mapped memory. Without copy(), a frame already in
        // RGB32 would pass through the conversion unchanged and still point at pixels that EndCopy
        // unmaps.
        QImage opaque = image.copy().convertToFormat(QImage::Format_RGB32);
        // The compositor may deliver rows bottom first; flipping them puts row 419 of 420 back at
        // the top, so callers can count on the usual order.
        if (state.yInverted) opaque = opaque.mirrored(false, true);
        copied = Frame{opaque, state.readAt};
    }
    EndCopy();
    return copied;
}

// May be called at any stage, also with no copy or one abandoned at a deadline. The frame proxy is
// destroyed before the state its listener writes to is freed; the other order would leave that
// listener a dangling pointer.
void WaylandClient::EndCopy() {
    if (!m_copy) return;
    if (m_copy->buffer != nullptr)
        m_library->marshal(m_copy->buffer, kDestroyBuffer, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    if (m_copy->pixels != MAP_FAILED) munmap(m_copy->pixels, m_copy->bytes);
    if (m_copy->fd >= 0) close(m_copy->fd);
    m_library->marshal(m_copy->frame, kDestroyFrame, nullptr, 3, WL_MARSHAL_FLAG_DESTROY);
    m_library->flush(m_globals->display);
    m_copy.reset();
}

// Does both halves in one call under a single deadline, for callers that need no input between the
// request and the frame.
std::optional<WaylandClient::Frame> WaylandClient::Copy(QRect region, double deadline) {
    if (!StartCopy(region, deadline)) {
        EndCopy();
        return std::nullopt;
    }
    return FinishCopy(deadline);
}

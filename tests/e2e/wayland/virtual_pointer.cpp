/*
 * Speaks the virtual-pointer protocol through libwayland's generic proxy calls, with hand-written
 * interface tables in place of generated code. The constructor connects, binds the manager and the
 * seat in one round trip and creates the pointer from them. Each later move or button change is
 * sent as an event request and a frame, followed by a round trip. If a step of the setup fails,
 * m_problem says which.
 */
#include "tests/e2e/wayland/virtual_pointer.h"

#include <wayland-client.h>

#include <cstring>

namespace {

// The two interfaces of wlroots' virtual-pointer protocol, as its XML describes them; no
// Debian package ships the XML, and the client needs no more than these tables.
extern const wl_interface kVirtualPointerInterface;

const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointerInterface};
// Shared by the messages without object arguments. libwayland looks up one entry for each
// argument, so the array must be as long as the longest such signature, the five of "uuuuu".
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};

const wl_message kManagerRequests[] = {
    {"create_virtual_pointer", "?on", kCreateTypes},
    {"destroy", "", kNoTypes},
};
const wl_interface kManagerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0, nullptr};

// A request's opcode is its index here, so the order is part of the protocol: "motion_absolute" is
// 1, "button" 2, "frame" 4 and "destroy" 8, as PointerRequest repeats. In the signatures u is an
// unsigned integer, f a fixed-point number and i a signed integer.
const wl_message kPointerRequests[] = {
    {"motion", "uff", kNoTypes},   {"motion_absolute", "uuuuu", kNoTypes},
    {"button", "uuu", kNoTypes},   {"axis", "uuf", kNoTypes},
    {"frame", "", kNoTypes},       {"axis_source", "u", kNoTypes},
    {"axis_stop", "uu", kNoTypes}, {"axis_discrete", "uufi", kNoTypes},
    {"destroy", "", kNoTypes},
};
const wl_interface kVirtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9,
                                               kPointerRequests,          0, nullptr};

enum PointerRequest : uint32_t { kMotionAbsolute = 1, kButton = 2, kFrame = 4, kDestroy = 8 };
constexpr uint32_t kLeftButton = 0x110; // BTN_LEFT of linux/input-event-codes.h

struct Globals {
    wl_proxy* manager = nullptr;
    wl_proxy* seat = nullptr;
};

// Runs inside the constructor's round trip, once for each global the compositor announces. The
// first of each kind is kept; a second seat is ignored.
void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t /*version*/) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, kManagerInterface.name) == 0 && globals->manager == nullptr) {
        globals->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManagerInterface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemoved};

} // namespace

VirtualPointer::VirtualPointer(const std::string& waylandSocketPath, int width, int height)
    : m_width(width), m_height(height) {
    m_display = wl_display_connect(waylandSocketPath.c_str());
    if (m_display == nullptr) {
        m_problem = "could not connect to the compositor at " + waylandSocketPath;
        return;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(m_display);
    // The listener points at the local globals, so the registry goes before they do. The proxies
    // bound through it live on.
    wl_registry_destroy(registry);
    m_manager = globals.manager;
    m_seat = globals.seat;
    if (m_manager == nullptr) {
        m_problem = "the compositor offers no zwlr_virtual_pointer_manager_v1";
        return;
    }
    // Opcode 0 is create_virtual_pointer. The seat may be null, as the "?" in the signature
    // allows, and the last nullptr holds the place of the new object's id.
    m_pointer =
        wl_proxy_marshal_flags(m_manager, 0, &kVirtualPointerInterface, 1, 0, m_seat, nullptr);
    Sync();
    if (wl_display_get_error(m_display) != 0) m_problem = "the compositor refused the pointer";
}

VirtualPointer::~VirtualPointer() {
    if (m_display == nullptr) return;
    // The flag frees the proxy along with sending the request. The manager and the seat are freed
    // on the client's side only, and the round trip delivers the destroy request before the
    // connection closes.
    if (m_pointer != nullptr)
        wl_proxy_marshal_flags(m_pointer, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    if (m_manager != nullptr) wl_proxy_destroy(m_manager);
    if (m_seat != nullptr) wl_proxy_destroy(m_seat);
    wl_display_roundtrip(m_display);
    wl_display_disconnect(m_display);
}

// The position is sent with the extent it is measured in: x = 512 of a width of 1024 is the middle
// of the output. The time is a counter that grows by one with each event, not a clock.
void VirtualPointer::MoveTo(int x, int y) {
    if (m_pointer == nullptr) return;
    wl_proxy_marshal_flags(m_pointer, kMotionAbsolute, nullptr, 1, 0, ++m_time,
                           static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                           static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height));
    wl_proxy_marshal_flags(m_pointer, kFrame, nullptr, 1, 0);
    Sync();
}

void VirtualPointer::PressLeft() {
    Button(true);
}

void VirtualPointer::ReleaseLeft() {
    Button(false);
}

void VirtualPointer::Button(bool pressed) {
    if (m_pointer == nullptr) return;
    wl_proxy_marshal_flags(m_pointer, kButton, nullptr, 1, 0, ++m_time, kLeftButton,
                           pressed ? 1u : 0u);
    wl_proxy_marshal_flags(m_pointer, kFrame, nullptr, 1, 0);
    Sync();
}

void VirtualPointer::Sync() {
    wl_display_roundtrip(m_display);
}

#include "platform/qt/wayland/qt_wayland_read_handover.h"

#include <QGuiApplication>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <chrono>
#include <cstdint>

#include <poll.h>
#include <wayland-client.h>

namespace {

// Only a compositor that does not answer at all takes this long: a round trip takes a
// fraction of a millisecond, a loaded machine's a few.
constexpr std::chrono::milliseconds kCompositorAnswerBound{1000};

wl_display* QtsWaylandDisplay() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr) return nullptr;
    return static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
}

void Answered(void* data, wl_callback* /*callback*/, uint32_t /*serial*/) {
    *static_cast<bool*>(data) = true;
}
const wl_callback_listener kSyncListener = {&Answered};

// Reads the connection into the queue until the sync is answered, the bound passes or the
// connection fails. Reading waits for every other reader that prepared a read: the event
// thread's read, if one is outstanding, is taken up before this one returns.
void WaitForTheAnswer(wl_display* display, wl_event_queue* queue, const bool& answered) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kCompositorAnswerBound;
    while (!answered) {
        if (wl_display_prepare_read_queue(display, queue) != 0) {
            // Events of the queue are waiting already.
            if (wl_display_dispatch_queue_pending(display, queue) < 0) return;
            continue;
        }
        wl_display_flush(display);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd connection{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&connection, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            return;
        }
        if (wl_display_read_events(display) < 0) return;
        if (wl_display_dispatch_queue_pending(display, queue) < 0) return;
    }
}

} // namespace

WaylandReadHandover TakeUpWaylandReadsBeforeTheEnd() {
    wl_display* display = QtsWaylandDisplay();
    if (display == nullptr || wl_display_get_error(display) != 0)
        return WaylandReadHandover::NotOnWayland;
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), queue);
    wl_callback* sync = wl_display_sync(onQueue);
    wl_proxy_wrapper_destroy(onQueue);
    bool answered = false;
    wl_callback_add_listener(sync, &kSyncListener, &answered);
    WaitForTheAnswer(display, queue, answered);
    wl_callback_destroy(sync);
    wl_event_queue_destroy(queue);
    return answered ? WaylandReadHandover::Answered : WaylandReadHandover::NotAnswered;
}

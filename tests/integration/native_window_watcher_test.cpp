// The watch for a top-level window destroyed by another X client: it reports the server's
// DestroyNotify of its own window, once, and nothing else.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QWidget>
#include <ostream>

#include <xcb/xcb.h>

#include "platform/qt/x11/qt_native_window_watcher.h"

namespace {

// Each case builds an X event by hand and passes it straight to the watcher's filter, counting the
// callbacks, so no real window has to be destroyed.
enum class Window { Watched, Other };

struct EventCase {
    const char* name;
    QByteArray eventType;
    // The top bit, 0x80, marks an event sent by a client through SendEvent: 17 is a DestroyNotify
    // from the server, 145 the same event sent.
    uint8_t responseType;
    Window window;
    // Total after both deliveries, so 1 also means that the repeat was ignored.
    int reports;
};

void PrintTo(const EventCase& event, std::ostream* out) {
    *out << event.name;
}

class NativeWindowWatcherTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(NativeWindowWatcherTest, ReportsOnlyTheServersDestructionOfItsWindow) {
    QWidget topLevel;
    const WId native = topLevel.winId(); // the offscreen platform gives it a number too
    ASSERT_NE(native, 0u);
    int reports = 0;
    // Declared after the counter and the widget, so it is destroyed before them.
    NativeWindowWatcher watcher(topLevel, [&reports] { ++reports; });

    xcb_destroy_notify_event_t event{};
    event.response_type = GetParam().responseType;
    // The other id only has to differ from the watched one; no window need have it.
    event.window =
        static_cast<xcb_window_t>(GetParam().window == Window::Watched ? native : native + 1);
    // As when the notification was selected on the window itself, not on its parent.
    event.event = event.window;
    qintptr result = 0;
    for (int time = 0; time < 2; ++time) {
        EXPECT_FALSE(watcher.nativeEventFilter(GetParam().eventType, &event, &result))
            << "Qt must go on with its own handling";
    }
    EXPECT_EQ(reports, GetParam().reports);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Events, NativeWindowWatcherTest, ::testing::Values(
    EventCase{"DestroyOfTheWindowReportedOnce", "xcb_generic_event_t", XCB_DESTROY_NOTIFY, Window::Watched, 1},
    EventCase{"DestroyOfAnotherWindow", "xcb_generic_event_t", XCB_DESTROY_NOTIFY, Window::Other, 0},
    EventCase{"DestroySentByAClient", "xcb_generic_event_t", XCB_DESTROY_NOTIFY | 0x80, Window::Watched, 0},
    EventCase{"UnmapOfTheWindow", "xcb_generic_event_t", XCB_UNMAP_NOTIFY, Window::Watched, 0},
    EventCase{"AnotherPlatformsEvent", "windows_generic_MSG", XCB_DESTROY_NOTIFY, Window::Watched, 0}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

} // namespace

// The two races of Qt's Wayland client that the program works around, and which Qt versions
// have them. Both are bound to the Qt the program runs on (qVersion()), not to the Qt it was
// built with: Debian's Qt can be upgraded under the installed program.
//
// - Hiding a window while the compositor answers its last frame: Qt destroys the pending frame
//   callback on the thread that hides the window and on its frame-event thread at once, with no
//   lock between them, and the Wayland client library aborts the program ("wl_proxy_unref:
//   Assertion `proxy->refcount > 0' failed"). Fixed in qtwayland 6.4.3 and 6.5.0 ("Fix frame
//   sync related to unprotected multithread access", the crash of KDE bug 450003): see
//   qt_top_level_retirement.h for what the program does before that.
// - Ending the application while Qt's event thread has not yet taken up a read of the
//   compositor's connection prepared for it: the thread stops without cancelling it, and the
//   frame-event thread waits for it forever. qtwayland's event thread still stops so in 6.8:
//   see qt_wayland_read_handover.h for what the program does about it.
#pragma once

#include <chrono>

// Whether Qt runs on its Wayland platform (any of its variants).
bool RunsOnWayland();

// Whether hiding a top-level window can race the compositor's answer to its last frame.
bool HidingRacesTheFrameCallback();

// Whether ending the application can leave a read of the compositor's connection prepared.
bool EndingRacesTheWaylandEventThread();

// How long after a commit Qt's Wayland client gives up waiting for the compositor's frame
// callback at the latest: it checks every QT_WAYLAND_FRAME_CALLBACK_TIMEOUT milliseconds
// (100 unless set) whether that long has passed since the commit, so it takes up to twice
// that. Where the variable turns Qt's check off (0 or less), Qt never gives up, and the
// default's time is answered.
std::chrono::milliseconds FrameCallbackGiveUpTime();

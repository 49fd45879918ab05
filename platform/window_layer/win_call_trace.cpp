/*
 * Passes each traced window call straight to the installed watcher, and drops it when there is
 * none.
 */
#include "platform/window_layer/win_call_trace.h"

namespace {

WindowCallWatcher* g_watcher = nullptr;

} // namespace

void WatchWindowCalls(WindowCallWatcher* watcher) {
    g_watcher = watcher;
}

void TraceWindowCall(const WindowCall& call) {
    if (g_watcher != nullptr) g_watcher->Called(call);
}

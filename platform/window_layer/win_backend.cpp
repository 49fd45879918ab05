// The one installed backend. A new one starts the window layer afresh: the windows, messages,
// capture and drawing objects of the window system before it are gone with it.
#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/win_window_table.h"

#include <cstdio>
#include <cstdlib>

namespace {

WindowBackend* g_backend = nullptr;

void ForgetWindowSystemState() {
    WindowRecords().clear();
    ResetMessageQueue();
    ResetInputState();
    ResetGdiObjects();
}

} // namespace

void InstallWindowBackend(WindowBackend* backend) {
    ForgetWindowSystemState();
    g_backend = backend;
}

bool HasWindowBackend() {
    return g_backend != nullptr;
}

WindowBackend& CurrentWindowBackend() {
    if (g_backend == nullptr) {
        std::fprintf(stderr, "no window system backend is installed\n");
        std::abort();
    }
    return *g_backend;
}

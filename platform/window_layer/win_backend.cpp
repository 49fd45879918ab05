// The one installed backend, and the reset that gives each test a window layer as it is at
// start-up.
#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/win_window_table.h"
#include "platform/window_layer/window_backend.h"

#include <cstdio>
#include <cstdlib>

namespace {

WindowBackend* g_backend = nullptr;

} // namespace

void InstallWindowBackend(WindowBackend* backend) {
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

void ResetWindowLayer() {
    WindowRecords().clear();
    ResetMessageQueue();
    ResetInputState();
    ResetGdiObjects();
}

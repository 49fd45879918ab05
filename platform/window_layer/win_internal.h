// Bookkeeping shared between the window layer's own source files: the installed backend, the
// parts of the layer's state that a new backend starts without, and lookups across files.
// Nothing outside the window layer sees this header.
#pragma once

#include "platform/decoders/menu_template.h"
#include "platform/window_layer/win_types.h"
#include "platform/window_layer/window_backend.h"

// The installed backend; aborts with a message when there is none.
WindowBackend& CurrentWindowBackend();
bool HasWindowBackend();

// Each forgets its part of the state of the window system installed before.
void ResetMessageQueue();
void ResetInputState();
void ResetGdiObjects();

const MenuTemplate* MenuFromHandle(HMENU menu);
// Lets DeleteObject know the bitmap; answers the bitmap itself.
HBITMAP RegisterBitmap(HBITMAP bitmap);

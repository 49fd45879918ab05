// Bookkeeping shared between the window layer's source files and its backends, and the reset
// that gives each test a window layer as it is at start-up.
#pragma once

#include "platform/decoders/menu_template.h"
#include "platform/window_layer/win_types.h"

// Forgets every window, queued message, capture, GDI object and loaded resource handle.
// For tests: a program calls it never.
void ResetWindowLayer();

bool HasWindowBackend();
void ResetMessageQueue();
void ResetInputState();
void ResetGdiObjects();
const MenuTemplate* MenuFromHandle(HMENU menu);
BOOL IsQuitPosted();
// Whether a posted message waits in the queue, for a backend that runs a native event loop
// until there is something for GetMessageA to take.
BOOL HasPostedMessages();
// Lets DeleteObject know the bitmap; answers the bitmap itself.
HBITMAP RegisterBitmap(HBITMAP bitmap);

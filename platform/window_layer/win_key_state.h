// The key state that travels with input. A backend reports with each key and mouse event
// which modifier keys and buttons were held at its moment; the queue keeps that state with the
// message, and GetKeyState answers the state of the input message the program took last, as a
// native queue keeps the key state in step with the input taken from it.
#pragma once

#include "platform/window_layer/win_types.h"
#include "platform/window_layer/window_backend_reports.h"

// Queues a key or mouse message with the keys held at the moment of its event.
BOOL PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      const KeysHeld& keys);

// Between the queue and GetKeyState. Taking an input message makes its state the one
// GetKeyState answers. Queuing newer input hands the answer back to the window system, whose
// own state is that of the newest input it delivered: it delivers input only while the
// program waits for messages, so the program is done with the message it took before.
void NoteInputTaken(const KeysHeld& keys);
void NoteInputQueued();
// Whether a message waits in the queue, and whether the program asked to quit.
BOOL HasPostedMessages();
BOOL IsQuitPosted();

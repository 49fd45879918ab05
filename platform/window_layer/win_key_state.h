// The key state that travels with input. A window system reports with each key and mouse event
// which modifier keys and buttons were held at its moment; the queue keeps that state with the
// message, and GetKeyState answers the state of the input message the program took last, as a
// native queue keeps the key state in step with the input taken from it. For backends.
#pragma once

#include "platform/window_layer/win_types.h"

struct InputKeyState {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool leftButton = false;
    bool rightButton = false;
};

// Queues a key or mouse message with the keys held at the moment of its event.
BOOL PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      const InputKeyState& keys);

// Between the queue and GetKeyState. Taking an input message makes its state the one
// GetKeyState answers. Queuing newer input hands the answer back to the window system, whose
// own state is that of the newest input it delivered: it delivers input only while the
// program waits for messages, so the program is done with the message it took before.
void NoteInputTaken(const InputKeyState& keys);
void NoteInputQueued();

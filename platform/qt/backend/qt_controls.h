// The Qt widgets that stand for the standard control classes.
#pragma once

#include <string>

#include "platform/window_layer/window_backend.h"

class QWidget;

// Makes the control of a standard class ("BUTTON", "EDIT", "LISTBOX", "COMBOBOX", "SCROLLBAR"
// or "STATIC", in capitals) inside the parent; null for any other class name. The control is
// enabled as its style says and either takes the mouse for itself or, disabled or a static
// that does not notify, lets it through to the parent's client area.
QWidget* MakeStandardControl(const WindowCreateRequest& request, QWidget* parent);

// Gives the control back the cursor it was made with (a line edit's I-beam, say), after the
// program's cursor was shown over it.
void RestoreOwnCursor(QWidget* control);

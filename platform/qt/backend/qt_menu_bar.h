// A Qt menu bar made from a menu template: popups become menus, command items actions that
// report their command to the window layer, which posts it to the frame as a native menu does.
// Texts keep their '&' mnemonics, which Qt reads the same way.
#pragma once

#include "platform/decoders/menu_template.h"
#include "platform/window_layer/win_types.h"

class QMenuBar;

void FillMenuBar(QMenuBar& bar, const MenuTemplate& menu, HWND frame);

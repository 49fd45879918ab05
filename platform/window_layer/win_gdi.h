// Drawing objects and filling: solid brushes and FillRect on a paint context.
#pragma once

#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_types.h"

// GDI objects.
HBRUSH CreateSolidBrush(COLORREF color);
BOOL DeleteObject(HGDIOBJ object);
int FillRect(HDC dc, LPCRECT rect, HBRUSH brush);

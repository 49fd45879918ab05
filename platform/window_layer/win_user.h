// Windows, messages and painting, each in a header of its own; this one includes all three.
#pragma once

#include "platform/window_layer/win_paint.h"
#include "platform/window_layer/win_queue.h"
#include "platform/window_layer/win_windows.h"

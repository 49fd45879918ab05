// Everything the program's own code uses of the class layer, in one include.
#pragma once

#include "platform/class_layer/afx_app.h"
#include "platform/class_layer/afx_dc.h"
#include "platform/class_layer/afx_frame.h"
#include "platform/class_layer/afx_geometry.h"
#include "platform/class_layer/afx_wnd.h"
#include "platform/class_layer/rect_tracker.h"
#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/window_layer.h"

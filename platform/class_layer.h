// Everything the program's own code uses of the class layer, in one include.
#pragma once

#include "platform/afx_app.h"
#include "platform/afx_dc.h"
#include "platform/afx_frame.h"
#include "platform/afx_geometry.h"
#include "platform/afx_wnd.h"
#include "platform/rect_tracker.h"
#include "platform/win_messages.h"
#include "platform/win_user.h"

// The window layer's whole public interface in one include: the types, the messages and the
// free functions that the class layer and the program call.
#pragma once

#include "platform/window_layer/win_gdi.h"
#include "platform/window_layer/win_input.h"
#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_rect.h"
#include "platform/window_layer/win_resources.h"
#include "platform/window_layer/win_types.h"
#include "platform/window_layer/win_user.h"

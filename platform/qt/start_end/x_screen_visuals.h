// The visuals of the X screen that Qt's X platform makes its windows on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qt/start_end/unusable_display_line.h"

struct XScreenVisuals {
    std::vector<XVisual> visuals; // of every depth the screen offers
    std::uint32_t rootVisual = 0; // the screen's default
};

// Asks the X server on a connection of its own: display is the display's name, null for
// DISPLAY's. The screen is the one the name selects (":0.1"), Qt's primary screen. Nothing
// when the display cannot be opened.
std::optional<XScreenVisuals> AskXScreenVisuals(const std::optional<std::string>& display);

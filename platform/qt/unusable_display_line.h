// The one line the program prints, in place of a window, for a scale factor or a display it
// cannot draw with. Qt takes any scale factor it can read as a number: at 0 or "nan" it shows
// no window at all, at a negative one a window tens of thousands of pixels wide, at 1000 it
// runs out of memory. On a display of fewer than 16 bits per pixel its painting fails and the
// window stays black.
#pragma once

#include <optional>
#include <string>

inline constexpr double kSmallestScaleFactor = 0.1;
inline constexpr double kLargestScaleFactor = 10.0;
inline constexpr int kFewestBitsPerPixel = 16;

// Checks QT_SCALE_FACTOR and each entry of QT_SCREEN_SCALE_FACTORS (a factor, or
// "screen=factor", split by ';'), as given (null when unset). A factor is usable when it is a
// finite number from kSmallestScaleFactor to kLargestScaleFactor; an empty value or entry is
// no factor at all, which Qt ignores too. Nothing when every factor is usable.
std::optional<std::string> UnusableScaleFactorLine(const std::string& program,
                                                   const char* scaleFactor,
                                                   const char* screenScaleFactors);

// The line for a screen of too few bits per pixel; display names the X display, if any.
std::optional<std::string> UnusableDepthLine(const std::string& program, int bitsPerPixel,
                                             const std::optional<std::string>& display);

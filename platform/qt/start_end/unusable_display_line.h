// The one line the program prints, in place of a window, for a scale factor, a font resolution
// or a display it cannot draw with. Qt takes any scale factor it can read as a number: at 0 or
// "nan" it shows no window at all, at a negative one a window tens of thousands of pixels wide,
// at 1000 it runs out of memory. It takes any font resolution too, and renders each glyph at
// it: QT_FONT_DPI=100000 takes 13 GB, and so do two factors of 10 that multiply. On a display of
// fewer than 16 bits per pixel its painting fails and the window stays black, and an X visual
// the display lacks crashes Qt's X platform when the window is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr double kSmallestScaleFactor = 0.1;
inline constexpr double kLargestScaleFactor = 10.0;
inline constexpr int kFewestBitsPerPixel = 16;
// A font resolution of 96 draws text at its size; the range is the scale factors' one.
inline constexpr int kPlainFontDpi = 96;
inline constexpr int kSmallestFontDpi = 10;
inline constexpr int kLargestFontDpi = 960;

// Checks QT_SCALE_FACTOR and each entry of QT_SCREEN_SCALE_FACTORS (a factor, or
// "screen=factor", split by ';'), as given (null when unset). A factor is usable when it is a
// finite number from kSmallestScaleFactor to kLargestScaleFactor; an empty value or entry is
// no factor at all, which Qt ignores too. Nothing when every factor is usable.
std::optional<std::string> UnusableScaleFactorLine(const std::string& program,
                                                   const char* scaleFactor,
                                                   const char* screenScaleFactors);

// What sets the size text is drawn at, as the environment gives it (null when unset).
struct TextScaleSettings {
    const char* scaleFactor = nullptr;        // QT_SCALE_FACTOR
    const char* screenScaleFactors = nullptr; // QT_SCREEN_SCALE_FACTORS
    const char* fontDpi = nullptr;            // QT_FONT_DPI, read on X and offscreen
    const char* waylandForceDpi = nullptr;    // QT_WAYLAND_FORCE_DPI, a number or "physical"
};

// Checks the font resolutions, each a whole number (as C reads one: 96, 0x60) from
// kSmallestFontDpi to kLargestFontDpi, or empty, which Qt ignores; then the scale all the
// settings make together: QT_SCALE_FACTOR times the largest screen factor times the largest
// font resolution over kPlainFontDpi, at most kLargestScaleFactor. Expects factors that
// UnusableScaleFactorLine accepts. Nothing when the text can be drawn.
std::optional<std::string> UnusableTextScaleLine(const std::string& program,
                                                 const TextScaleSettings& settings);

// The line for a screen of too few bits per pixel; display names the X display, if any.
std::optional<std::string> UnusableDepthLine(const std::string& program, int bitsPerPixel,
                                             const std::optional<std::string>& display);

// One visual of an X screen.
struct XVisual {
    std::uint32_t id;
    int bitsPerPixel; // the depth it belongs to
};

// The line for -visual naming a visual that the screen lacks, or one of too few bits per pixel.
// rootVisual is the screen's default, which the line offers instead; display names the X
// display, if any.
std::optional<std::string> UnusableVisualLine(const std::string& program, std::uint32_t visual,
                                              const std::vector<XVisual>& visuals,
                                              std::uint32_t rootVisual,
                                              const std::optional<std::string>& display);

/*
 * Turns a scale setting or a screen depth that cannot be used into one line of text, or nothing
 * when all is well. Scale settings are split, trimmed and parsed in full, and the first bad one
 * ends the check, so a single fault is named at a time.
 */
#include "platform/qt/unusable_display_line.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

// Strips spaces and tabs only; " 2 " has its first and last kept character at 1, so the length is
// 1 - 1 + 1 = 1.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// from_chars ignores the locale, so the decimal point is always a dot. It also stops quietly at
// the first foreign character: "1.5x" parses as 1.5, and only the test against the end refuses it.
bool IsUsableFactor(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value) &&
           value >= kSmallestScaleFactor && value <= kLargestScaleFactor;
}

// Empty parts are kept: "1;;2" gives "1", "" and "2", and the caller skips the blank one.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Spelled out by hand, so it must change along with kSmallestScaleFactor and kLargestScaleFactor.
std::string Range() {
    return "a number from 0.1 to 10";
}

} // namespace

std::optional<std::string> UnusableScaleFactorLine(const std::string& program,
                                                   const char* scaleFactor,
                                                   const char* screenScaleFactors) {
    if (scaleFactor != nullptr) {
        const std::string factor = Trimmed(scaleFactor);
        if (!factor.empty() && !IsUsableFactor(factor)) {
            return program + ": QT_SCALE_FACTOR is \"" + std::string(scaleFactor) +
                   "\", which is not " + Range() + ". Set it to one, or leave it out.";
        }
    }
    if (screenScaleFactors == nullptr) return std::nullopt;
    for (const std::string& entry : Split(screenScaleFactors, ';')) {
        // "name=factor" names a screen; the factor follows the last '='.
        const std::size_t equals = entry.rfind('=');
        const std::string factor =
            Trimmed(equals != std::string::npos && equals > 0 ? entry.substr(equals + 1) : entry);
        // The whole entry is tested for blankness, not the factor: "name=" has an empty factor but
        // is still reported.
        if (Trimmed(entry).empty() || IsUsableFactor(factor)) continue;
        return program + ": QT_SCREEN_SCALE_FACTORS holds \"" + entry + "\", whose factor is not " +
               Range() + ". Give each screen one, or leave it out.";
    }
    return std::nullopt;
}

std::optional<std::string> UnusableDepthLine(const std::string& program, int bitsPerPixel,
                                             const std::optional<std::string>& display) {
    if (bitsPerPixel >= kFewestBitsPerPixel) return std::nullopt;
    const std::string named = display ? "the X display \"" + *display + "\"" : "the display";
    return program + ": " + named + " has " + std::to_string(bitsPerPixel) +
           " bits per pixel, and Pellodex needs at least 16. Start it on a display of 16 or 24 "
           "bits per pixel (for Xvfb, -screen 0 1024x768x24), or set DISPLAY (for X) or "
           "WAYLAND_DISPLAY (for Wayland) to one.";
}

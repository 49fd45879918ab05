/*
 * Judges display settings and screen facts and gives back either nothing or one finished sentence
 * that says what is wrong and how to put it right. The functions work on the values handed to
 * them: they read no environment, ask no display and keep no state between calls. The helpers
 * split lists, trim blanks and turn text into numbers, and each check stops at the first setting
 * it refuses. Order matters for the text scale: its product is built by a lenient reader that
 * leaves ranges to UnusableScaleFactorLine, so that check has to come first.
 */
#include "platform/qt/start_end/unusable_display_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Blanks here are spaces and tabs; a newline stays and makes a number unreadable. The early return
// matters: with nothing but blanks the start would be npos, and substr would throw.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// from_chars skips no leading blanks, so callers trim first. Requiring it to stop at the end
// refuses "2x", which it would otherwise read as 2.
bool IsUsableFactor(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reads "nan" and "inf" without an error, so the value has to be tested as well.
    // Both bounds are usable themselves.
    return error == std::errc() && stop == end && std::isfinite(value) &&
           value >= kSmallestScaleFactor && value <= kLargestScaleFactor;
}

// Keeps empty parts, so "1;;2" gives "1", "" and "2", and an empty text gives one empty part.
// Callers skip the empty ones.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The numbers are written out here, so they must change together with kSmallestScaleFactor and
// kLargestScaleFactor.
std::string Range() {
    return "a number from 0.1 to 10";
}

// A whole number as Qt reads an integer setting (qEnvironmentVariableIntValue): blanks around
// it, a sign, and a decimal, hexadecimal (0x) or octal (0) number.
std::optional<long long> ReadWholeNumber(const std::string& text) {
    const std::string trimmed = Trimmed(text);
    std::string_view digits = trimmed;
    // The sign comes off before the base is worked out, so "+0x60" is still seen as hexadecimal
    // and gives 96. from_chars itself takes neither a plus nor a "0x".
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        base = 16;
        digits.remove_prefix(2);
    } else if (digits.size() > 1 && digits.front() == '0') {
        // A lone "0" stays decimal. "0140" gives 96, while "096" is refused, since 9 is no octal
        // digit.
        base = 8;
        digits.remove_prefix(1);
    }
    long long number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number, base);
    // A lone sign or "0x" leaves no digits, trailing characters leave stop short of the end, and a
    // number too large for long long sets the error.
    if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
    return negative ? -number : number;
}

// The font resolution a setting asks for: nothing when it is unset, empty or "physical" (the
// screen's own, which Qt reads from the display), -1 when it is no usable resolution.
std::optional<long long> AskedFontDpi(const char* value, bool physicalAllowed) {
    if (value == nullptr || Trimmed(value).empty()) return std::nullopt;
    // The word must match exactly. With blanks around it or in capitals it is read as a number
    // instead, and ends as -1.
    if (physicalAllowed && std::string(value) == "physical") return std::nullopt;
    const std::optional<long long> dpi = ReadWholeNumber(value);
    // -1 can serve as the mark for an unusable value because it lies below the smallest resolution
    // allowed, so no accepted number equals it.
    if (!dpi || *dpi < kSmallestFontDpi || *dpi > kLargestFontDpi) return -1;
    return dpi;
}

// The factor a usable scale setting gives, 1 when it gives none; for a list of screens, the
// largest of theirs.
double LargestFactor(const char* value) {
    double largest = 1;
    if (value == nullptr) return largest;
    bool any = false;
    for (const std::string& entry : Split(value, ';')) {
        const std::size_t equals = entry.rfind('=');
        // Takes what follows the last '=', so "DP-1=1.5" gives "1.5". With no '=' or with one at
        // the very front, the whole entry is read.
        const std::string factor =
            Trimmed(equals != std::string::npos && equals > 0 ? entry.substr(equals + 1) : entry);
        double number = 0;
        if (factor.empty() ||
            std::from_chars(factor.data(), factor.data() + factor.size(), number).ec != std::errc())
            continue;
        // The first factor read replaces the starting 1 instead of competing with it. "0.5;0.75"
        // therefore gives 0.75, and the text counts as made smaller.
        largest = any ? std::max(largest, number) : number;
        any = true;
    }
    return largest;
}

// %g drops trailing zeros and keeps six significant digits, so 12.0 shows as "12" and 12.5 as
// "12.5".
std::string Shown(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

std::string HexId(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(id));
    return text;
}

} // namespace

std::optional<std::string> UnusableScaleFactorLine(const std::string& program,
                                                   const char* scaleFactor,
                                                   const char* screenScaleFactors) {
    if (scaleFactor != nullptr) {
        const std::string factor = Trimmed(scaleFactor);
        // A value of blanks alone counts as unset. The line below quotes the value untrimmed, so
        // the user sees it as it was set.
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
        // Emptiness is tested on the entry, not on its factor: the gap in "1;;2" is passed over,
        // but "DP-1=" names a screen without giving a number and is reported.
        if (Trimmed(entry).empty() || IsUsableFactor(factor)) continue;
        return program + ": QT_SCREEN_SCALE_FACTORS holds \"" + entry + "\", whose factor is not " +
               Range() + ". Give each screen one, or leave it out.";
    }
    return std::nullopt;
}

std::optional<std::string> UnusableDepthLine(const std::string& program, int bitsPerPixel,
                                             const std::optional<std::string>& display) {
    // The limit itself is enough: 16 passes and 15 does not. The 16 in the text below is written
    // out and has to follow the constant.
    if (bitsPerPixel >= kFewestBitsPerPixel) return std::nullopt;
    const std::string named = display ? "the X display \"" + *display + "\"" : "the display";
    return program + ": " + named + " has " + std::to_string(bitsPerPixel) +
           " bits per pixel, and Pellodex needs at least 16. Start it on a display of 16 or 24 "
           "bits per pixel (for Xvfb, -screen 0 1024x768x24), or set DISPLAY (for X) or "
           "WAYLAND_DISPLAY (for Wayland) to one.";
}

std::optional<std::string> UnusableTextScaleLine(const std::string& program,
                                                 const TextScaleSettings& settings) {
    // One table serves both variables, and its order decides which is reported when both are bad.
    // Only the second accepts "physical".
    const struct {
        const char* name;
        const char* value;
        bool physicalAllowed;
    } resolutions[] = {{"QT_FONT_DPI", settings.fontDpi, false},
                       {"QT_WAYLAND_FORCE_DPI", settings.waylandForceDpi, true}};
    // Starting at 96 makes unset resolutions count as a factor of 1. A smaller one does not lower
    // the product either: 48 still counts as 96.
    long long largestDpi = kPlainFontDpi;
    for (const auto& resolution : resolutions) {
        const std::optional<long long> dpi =
            AskedFontDpi(resolution.value, resolution.physicalAllowed);
        // An empty optional never equals -1, so unset settings pass. A -1 comes only from a value
        // that is not null, so it can be quoted.
        if (dpi == -1) {
            return program + ": " + resolution.name + " is \"" + resolution.value +
                   "\", which is not a whole number from " + std::to_string(kSmallestFontDpi) +
                   " to " + std::to_string(kLargestFontDpi) +
                   (resolution.physicalAllowed ? " or \"physical\"" : "") +
                   ". Set it to one, or leave it out.";
        }
        if (dpi) largestDpi = std::max(largestDpi, *dpi);
    }
    // Each setting in its range may still multiply with the others into a text hundreds of
    // times its size, which costs as much memory as one setting far out of range.
    const double scale = LargestFactor(settings.scaleFactor) *
                         LargestFactor(settings.screenScaleFactors) *
                         static_cast<double>(largestDpi) / kPlainFontDpi;
    // The small margin keeps rounding in the product from refusing a scale of exactly 10. With a
    // factor of 2, screens "1.5;2" and a resolution of 288, the scale is 2 * 2 * 288 / 96 = 12,
    // which is refused although each setting is in range.
    if (scale <= kLargestScaleFactor * (1 + 1e-9)) return std::nullopt;
    std::string named;
    // Lists each setting that holds something, whether or not it raised the scale. The list cannot
    // come out empty here, since with nothing set the scale is 1.
    const auto name = [&](const char* variable, const char* value) {
        if (value == nullptr || Trimmed(value).empty()) return;
        named += (named.empty() ? "" : ", ") + std::string(variable) + "=\"" + value + "\"";
    };
    name("QT_SCALE_FACTOR", settings.scaleFactor);
    name("QT_SCREEN_SCALE_FACTORS", settings.screenScaleFactors);
    name("QT_FONT_DPI", settings.fontDpi);
    name("QT_WAYLAND_FORCE_DPI", settings.waylandForceDpi);
    return program + ": " + named + " together draw the text " + Shown(scale) +
           " times its size, and Pellodex draws it at most 10 times its size. Lower one of "
           "them, or leave it out.";
}

std::optional<std::string> UnusableVisualLine(const std::string& program, std::uint32_t visual,
                                              const std::vector<XVisual>& visuals,
                                              std::uint32_t rootVisual,
                                              const std::optional<std::string>& display) {
    const auto found = std::find_if(visuals.begin(), visuals.end(),
                                    [visual](const XVisual& v) { return v.id == visual; });
    // The end test must come first, because found may be read only when it points at a visual.
    if (found != visuals.end() && found->bitsPerPixel >= kFewestBitsPerPixel) return std::nullopt;
    const std::string named = display ? "the X display \"" + *display + "\"" : "the X display";
    // Past the check above, either the id is not in the list or its visual has too few bits, so
    // these two wordings cover what is left.
    const std::string what = found == visuals.end()
                                 ? named + " has no visual " + HexId(visual)
                                 : "the visual " + HexId(visual) + " of " + named + " has " +
                                       std::to_string(found->bitsPerPixel) +
                                       " bits per pixel, and Pellodex needs at least 16";
    return program + ": -visual names " + HexId(visual) + ", but " + what +
           ". Leave out -visual to use the display's default, " + HexId(rootVisual) +
           ", or name another that xdpyinfo lists.";
}

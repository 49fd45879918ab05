// Whether bytes hold a .bmp file that a window system could decode: a 14-byte file header
// starting with "BM", a bitmap header of 12 (the OS/2 core header) or at least 40 bytes, and
// pixels at the offset the file header names, inside the file. Every backend refuses what this
// refuses before it decodes anything, so that a file whose pixels would start past its end
// makes no bitmap on any of them (Qt's own reader would make a picture of nothing).
#pragma once

#include <cstdint>
#include <span>

bool HoldsWholeBmpHeaders(std::span<const std::uint8_t> file);

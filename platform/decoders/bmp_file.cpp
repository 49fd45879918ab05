/*
 * Judges a file by its header fields alone, through bounds-checked reads, so truncated input
 * answers false.
 */
#include "platform/decoders/bmp_file.h"

#include "platform/decoders/little_endian.h"

bool HoldsWholeBmpHeaders(std::span<const std::uint8_t> file) {
    constexpr std::uint64_t kFileHeaderSize = 14;
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') return false;
    const auto pixels = little_endian::ReadDword(file, 10);
    const auto headerSize = little_endian::ReadDword(file, kFileHeaderSize);
    if (!pixels || !headerSize) return false;
    if (*headerSize != 12 && *headerSize < 40) return false;
    // A 40-byte header puts pixels at 54 or later; the 64-bit sum cannot wrap.
    return kFileHeaderSize + *headerSize <= *pixels && *pixels < file.size();
}

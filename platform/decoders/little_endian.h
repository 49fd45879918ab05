// Bounds-checked reads of the little-endian integers in compiled resource data. Values are put
// together from their bytes, so neither the host's byte order nor its alignment matters.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace little_endian {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint64_t AlignDword(std::uint64_t n) {
    return (n + 3) & ~std::uint64_t{3};
}

inline std::optional<std::uint16_t> ReadWord(Bytes bytes, std::uint64_t offset) {
    if (offset + 2 > bytes.size()) return std::nullopt;
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::optional<std::uint32_t> ReadDword(Bytes bytes, std::uint64_t offset) {
    const auto low = ReadWord(bytes, offset);
    const auto high = ReadWord(bytes, offset + 2);
    if (!low || !high) return std::nullopt;
    return static_cast<std::uint32_t>(*low) | (static_cast<std::uint32_t>(*high) << 16);
}

} // namespace little_endian

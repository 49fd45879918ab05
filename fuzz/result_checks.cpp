/*
 * Tests decoder answers against rules that hold for any input, and aborts through Require at the
 * first one broken. An absent answer passes, since a decoder may refuse its input. The binary
 * checks go from the outside in: a file's length is tested before its fields are read, and those
 * fields before the offsets and sizes that depend on them.
 */
#include "result_checks.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Reads four bytes, low byte first, without a bounds check, so the caller must first know that
// offset + 4 lies within the vector.
std::uint32_t DwordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | (std::uint32_t{bytes[offset + 1]} << 8) |
           (std::uint32_t{bytes[offset + 2]} << 16) | (std::uint32_t{bytes[offset + 3]} << 24);
}

std::uint16_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        // The lead byte gives the length. 0x80 to 0xBF can only continue a character, 0xC0 and
        // 0xC1 could only start overlong forms, and 0xF5 upwards would pass U+10FFFF, so all of
        // these are refused.
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text must fail here, before the loop reads its
        // missing bytes.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by length, the smallest code point that needs that many bytes. E0 80 80 decodes
        // to 0, below 0x800, and is refused as overlong.
        const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < shortest[length] || codePoint > 0x10FFFF) return false;
        if (codePoint >= 0xD800 && codePoint < 0xE000) return false;
        i += length;
    }
    return true;
}

void CheckMenuItems(const std::vector<MenuItemTemplate>& items) {
    for (const MenuItemTemplate& item : items) {
        Require(IsUtf8(item.text), "a menu text is not UTF-8");
        Require(item.isPopup || item.items.empty(), "a menu command has items of its own");
        CheckMenuItems(item.items);
    }
}

} // namespace

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "decoder check failed: %s\n", what);
    std::abort();
}

void CheckText(const std::optional<std::string>& text) {
    if (text) Require(IsUtf8(*text), "a string is not UTF-8");
}

void CheckMenu(const std::optional<MenuTemplate>& menu) {
    if (menu) CheckMenuItems(menu->items);
}

void CheckVersion(const std::optional<VersionInfo>& version) {
    if (!version) return;
    Require(IsUtf8(version->stringTableKey), "the string table's key is not UTF-8");
    for (const auto& [key, value] : version->strings)
        Require(IsUtf8(key) && IsUtf8(value), "a version text is not UTF-8");
}

void CheckAccelerators(const std::optional<std::vector<AcceleratorEntry>>& table) {
    if (!table) return;
    Require(!table->empty(), "an accelerator table without entries");
    for (std::size_t i = 0; i < table->size(); ++i) {
        const bool marked = ((*table)[i].flags & 0x80) != 0;
        // Comparing the two conditions catches both a mark that comes early and a last entry
        // without one.
        Require(marked == (i + 1 == table->size()), "the end mark is not on the last entry alone");
    }
}

void CheckIconFile(const std::optional<std::vector<std::uint8_t>>& file) {
    if (!file) return;
    Require(file->size() >= 6, "an icon file shorter than its header");
    const std::uint16_t count = WordAt(*file, 4);
    Require(WordAt(*file, 0) == 0 && WordAt(*file, 2) == 1 && count != 0, "a bad icon header");
    const std::size_t directoryEnd = 6 + std::size_t{16} * count;
    Require(file->size() >= directoryEnd, "an icon directory past the file's end");
    // The first image must start right after the directory, and each later one where the previous
    // ends. With two images the directory ends at 6 + 32 = 38, so a first image of 40 bytes puts
    // the second at 78.
    std::size_t expectedOffset = directoryEnd;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::uint32_t size = DwordAt(*file, entry + 8);
        const std::uint32_t offset = DwordAt(*file, entry + 12);
        Require(size != 0 && offset == expectedOffset, "icon images that do not follow each other");
        expectedOffset += size;
    }
    Require(expectedOffset == file->size(), "icon images that do not end with the file");
}

void CheckBitmapFile(const std::optional<std::vector<std::uint8_t>>& file) {
    if (!file) return;
    // The extra four bytes are the image header's own size field, read below at offset 14.
    Require(file->size() >= 14 + 4, "a bitmap file shorter than its headers");
    Require((*file)[0] == 'B' && (*file)[1] == 'M', "a bitmap file without its mark");
    Require(DwordAt(*file, 2) == file->size(), "a bitmap file whose size is not its own");
    const std::uint32_t pixels = DwordAt(*file, 10);
    // The sum is made in 64 bits so that a huge header size cannot wrap round to a small one. The
    // upper bound also keeps the subtraction in the last check from going below zero.
    Require(pixels >= 14 + std::uint64_t{DwordAt(*file, 14)} && pixels <= file->size(),
            "a bitmap's pixels outside its file");
    // Uncompressed rows (BI_RGB, BI_BITFIELDS), each padded to whole DWORDs, lie in the file.
    if (DwordAt(*file, 14) < 40) return;
    // A header of at least 40 bytes puts the pixels at 54 or later, within the file, so the fields
    // read from here on are all present.
    const std::uint32_t compression = DwordAt(*file, 30);
    if (compression != 0 && compression != 3) return;
    const auto height = static_cast<std::int32_t>(DwordAt(*file, 22));
    // A negative height marks rows stored top down. It is widened before the sign changes because
    // -2147483648 has no positive 32-bit counterpart.
    const std::uint64_t rows = height < 0 ? -std::int64_t{height} : height;
    // Bits per row rounded up to whole DWORDs: 3 pixels of 24 bits make 72 bits, hence 3 DWORDs or
    // 12 bytes.
    const std::uint64_t stride =
        (std::uint64_t{DwordAt(*file, 18)} * WordAt(*file, 28) + 31) / 32 * 4;
    Require(rows * stride <= file->size() - pixels, "a bitmap's rows past its bytes");
}

void CheckEntries(const std::optional<std::vector<ResourceEntry>>& entries,
                  std::span<const std::uint8_t> bytes) {
    if (!entries) return;
    for (const ResourceEntry& entry : *entries) {
        // Empty data is accepted wherever its pointer lies, as there is nothing to read through
        // it.
        Require(entry.data.empty() ||
                    (entry.data.data() >= bytes.data() &&
                     entry.data.data() + entry.data.size() <= bytes.data() + bytes.size()),
                "an entry's data outside the file");
    }
}

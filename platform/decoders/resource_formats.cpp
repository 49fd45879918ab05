// Decoders of the compiled resource formats. Each works on the bytes of one resource as the
// module holds them, checks every read against their end, and answers std::nullopt for data it
// cannot make sense of rather than guessing.
#include "platform/decoders/resource_formats.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "platform/decoders/little_endian.h"
#include "platform/decoders/module_resources.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// Menu item flags that shape a menu template.
constexpr std::uint16_t kMenuPopup = 0x0010;
constexpr std::uint16_t kMenuEnd = 0x0080;
constexpr std::uint16_t kMenuSeparator = 0x0800;
// Popups inside popups deeper than any real menu: a guard against data that nests without end.
constexpr int kMaxMenuDepth = 16;

constexpr std::uint16_t kAcceleratorEnd = 0x0080;
constexpr std::size_t kAcceleratorSize = 8;

constexpr std::size_t kGroupIconHeaderSize = 6;
constexpr std::size_t kGroupIconEntrySize = 14;
constexpr std::size_t kIconFileEntrySize = 16;
constexpr std::uint16_t kIconResourceType = 1;

constexpr std::size_t kBitmapFileHeaderSize = 14;
constexpr std::uint32_t kBitmapCoreHeaderSize = 12;
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

constexpr std::size_t kVersionBlockHeaderSize = 6;
constexpr std::size_t kFixedFileInfoSize = 52;
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
constexpr std::uint16_t kVersionTextValue = 1;

using little_endian::AlignDword;
using little_endian::ReadDword;
using little_endian::ReadWord;

void AppendWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendDword(std::vector<std::uint8_t>& out, std::uint32_t value) {
    AppendWord(out, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendWord(out, static_cast<std::uint16_t>(value >> 16));
}

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// `count` UTF-16 units at `offset` as UTF-8; a surrogate without its partner is malformed.
std::optional<std::string> Utf16ToUtf8(Bytes bytes, std::uint64_t offset, std::uint64_t count) {
    if (offset + 2 * count > bytes.size()) return std::nullopt;
    std::string text;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint16_t unit = *ReadWord(bytes, offset + 2 * i);
        if (unit >= 0xD800 && unit < 0xDC00) {
            if (i + 1 == count) return std::nullopt;
            const std::uint16_t low = *ReadWord(bytes, offset + 2 * (i + 1));
            if (low < 0xDC00 || low >= 0xE000) return std::nullopt;
            AppendUtf8(text, 0x10000 + ((std::uint32_t{unit} - 0xD800) << 10) + (low - 0xDC00));
            ++i;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            return std::nullopt;
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

// A zero-terminated UTF-16 text that must end before `limit`.
struct ZeroTerminatedText {
    std::string text;
    std::uint64_t end = 0; // just past the terminator
};

std::optional<ZeroTerminatedText> ReadZeroTerminated(Bytes bytes, std::uint64_t offset,
                                                     std::uint64_t limit) {
    const Bytes bounded = bytes.first(std::min<std::uint64_t>(limit, bytes.size()));
    for (std::uint64_t at = offset;; at += 2) {
        const auto unit = ReadWord(bounded, at);
        if (!unit) return std::nullopt;
        if (*unit == 0) {
            auto text = Utf16ToUtf8(bounded, offset, (at - offset) / 2);
            if (!text) return std::nullopt;
            return ZeroTerminatedText{std::move(*text), at + 2};
        }
    }
}

std::optional<Bytes> FindById(std::uint16_t type, unsigned int id) {
    if (id > 0xFFFF) return std::nullopt;
    return FindModuleResource(type, static_cast<std::uint16_t>(id));
}

// Reads menu items from `offset` up to and including the one flagged as the last.
bool ReadMenuItems(Bytes data, std::uint64_t& offset, int depth,
                   std::vector<MenuItemTemplate>& items) {
    for (;;) {
        const auto flags = ReadWord(data, offset);
        if (!flags) return false;
        offset += 2;
        MenuItemTemplate item;
        item.isPopup = (*flags & kMenuPopup) != 0;
        if (!item.isPopup) {
            const auto id = ReadWord(data, offset);
            if (!id) return false;
            item.commandId = *id;
            offset += 2;
        }
        auto text = ReadZeroTerminated(data, offset, data.size());
        if (!text) return false;
        item.text = std::move(text->text);
        offset = text->end;
        // Resource compilers write a separator either with its flag or as an empty item with
        // command 0.
        item.isSeparator = !item.isPopup && ((*flags & kMenuSeparator) != 0 ||
                                             (item.commandId == 0 && item.text.empty()));
        if (item.isPopup) {
            if (depth >= kMaxMenuDepth) return false;
            if (!ReadMenuItems(data, offset, depth + 1, item.items)) return false;
        }
        items.push_back(std::move(item));
        if ((*flags & kMenuEnd) != 0) return true;
    }
}

// The size of the colour masks and colour table between a DIB header and its pixels, and the
// size of the header itself.
std::optional<std::uint64_t> DibHeadersSize(Bytes dib) {
    const auto headerSize = ReadDword(dib, 0);
    if (!headerSize) return std::nullopt;
    if (*headerSize == kBitmapCoreHeaderSize) {
        const auto bitCount = ReadWord(dib, 10);
        if (!bitCount || (*bitCount != 1 && *bitCount != 4 && *bitCount != 8 && *bitCount != 24)) {
            return std::nullopt;
        }
        const std::uint64_t colours = *bitCount <= 8 ? (std::uint64_t{1} << *bitCount) : 0;
        const std::uint64_t headers = kBitmapCoreHeaderSize + 3 * colours; // RGBTRIPLE entries
        if (headers > dib.size()) return std::nullopt;
        return headers;
    }
    if (*headerSize < kBitmapInfoHeaderSize) return std::nullopt;
    const auto width = ReadDword(dib, 4);
    const auto height = ReadDword(dib, 8);
    const auto bitCount = ReadWord(dib, 14);
    const auto compression = ReadDword(dib, 16);
    const auto coloursUsed = ReadDword(dib, 32);
    if (!width || !height || !bitCount || !compression || !coloursUsed) return std::nullopt;
    switch (*bitCount) {
    case 0:
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return std::nullopt;
    }
    // Only the plain 40-byte header keeps its colour masks outside itself.
    std::uint64_t masks = 0;
    if (*headerSize == kBitmapInfoHeaderSize) {
        if (*compression == kBiBitfields) masks = 12;
        if (*compression == kBiAlphaBitfields) masks = 16;
    }
    const std::uint64_t colours =
        *coloursUsed != 0 ? *coloursUsed : (*bitCount <= 8 ? std::uint64_t{1} << *bitCount : 0);
    const std::uint64_t headers = std::uint64_t{*headerSize} + masks + 4 * colours;
    if (headers > dib.size()) return std::nullopt;
    if (*compression == kBiRgb || *compression == kBiBitfields) {
        // Uncompressed rows are padded to whole DWORDs; a negative height means top-down rows.
        const std::int64_t signedHeight = static_cast<std::int32_t>(*height);
        const std::uint64_t rows = signedHeight < 0 ? -signedHeight : signedHeight;
        const std::uint64_t stride = (std::uint64_t{*width} * *bitCount + 31) / 32 * 4;
        if (rows != 0 && stride > (dib.size() - headers) / rows) return std::nullopt;
    }
    return headers;
}

// One block of a version resource: a length, a value, a key and the blocks inside it.
struct VersionBlock {
    std::string key;
    std::uint16_t type = 0;
    Bytes value;
    std::uint64_t childrenBegin = 0;
    std::uint64_t end = 0;
};

std::optional<VersionBlock> ReadVersionBlock(Bytes data, std::uint64_t offset,
                                             std::uint64_t limit) {
    const auto length = ReadWord(data, offset);
    const auto valueLength = ReadWord(data, offset + 2);
    const auto type = ReadWord(data, offset + 4);
    if (!length || !valueLength || !type) return std::nullopt;
    const std::uint64_t end = offset + *length;
    if (*length < kVersionBlockHeaderSize || end > limit) return std::nullopt;
    auto key = ReadZeroTerminated(data, offset + kVersionBlockHeaderSize, end);
    if (!key) return std::nullopt;
    VersionBlock block;
    block.key = std::move(key->text);
    block.type = *type;
    // Text values count their length in UTF-16 units, binary ones in bytes.
    const std::uint64_t valueBytes =
        *type == kVersionTextValue ? 2 * std::uint64_t{*valueLength} : *valueLength;
    const std::uint64_t valueBegin = std::min(AlignDword(key->end), end);
    if (valueBegin + valueBytes > end) return std::nullopt;
    block.value = data.subspan(valueBegin, valueBytes);
    block.childrenBegin = std::min(AlignDword(valueBegin + valueBytes), end);
    block.end = end;
    return block;
}

// Calls `visit` for each block inside `parent`; false when one of them is unreadable.
template <typename Visit> bool ForEachChild(Bytes data, const VersionBlock& parent, Visit visit) {
    for (std::uint64_t offset = parent.childrenBegin; offset < parent.end;) {
        const auto child = ReadVersionBlock(data, offset, parent.end);
        if (!child || !visit(*child)) return false;
        offset = AlignDword(child->end);
    }
    return true;
}

// A text value without its terminator: the value runs to the first zero unit.
std::optional<std::string> VersionText(const VersionBlock& block) {
    std::uint64_t units = 0;
    while (units < block.value.size() / 2 && *ReadWord(block.value, 2 * units) != 0)
        ++units;
    return Utf16ToUtf8(block.value, 0, units);
}

bool ReadStringFileInfo(Bytes data, const VersionBlock& stringFileInfo, VersionInfo& info) {
    bool sawTable = false;
    return ForEachChild(data, stringFileInfo, [&](const VersionBlock& table) {
        // The program writes one string table; any further ones are checked but not kept.
        const bool keep = !sawTable;
        sawTable = true;
        if (keep) info.stringTableKey = table.key;
        return ForEachChild(data, table, [&](const VersionBlock& entry) {
            auto value = VersionText(entry);
            if (!value) return false;
            if (keep) info.strings.emplace_back(entry.key, std::move(*value));
            return true;
        });
    });
}

bool ReadVarFileInfo(Bytes data, const VersionBlock& varFileInfo, VersionInfo& info) {
    return ForEachChild(data, varFileInfo, [&](const VersionBlock& var) {
        if (var.key != "Translation") return true;
        if (var.value.size() % 4 != 0) return false;
        for (std::size_t at = 0; at < var.value.size(); at += 4) {
            info.translations.emplace_back(*ReadWord(var.value, at), *ReadWord(var.value, at + 2));
        }
        return true;
    });
}

} // namespace

std::optional<std::string> LoadResourceString(unsigned int id) {
    if (id > 0xFFFF) return std::nullopt;
    const auto block = FindModuleResource(RT_STRING, static_cast<std::uint16_t>(id / 16 + 1));
    if (!block) return std::nullopt;
    // Sixteen texts in a row, each its length in UTF-16 units followed by the units.
    std::uint64_t offset = 0;
    for (unsigned int index = 0; index < id % 16; ++index) {
        const auto length = ReadWord(*block, offset);
        if (!length) return std::nullopt;
        offset += 2 + 2 * std::uint64_t{*length};
    }
    const auto length = ReadWord(*block, offset);
    // An empty slot is a string the table does not have.
    if (!length || *length == 0) return std::nullopt;
    return Utf16ToUtf8(*block, offset + 2, *length);
}

std::optional<MenuTemplate> LoadMenuResource(unsigned int id) {
    const auto data = FindById(RT_MENU, id);
    if (!data) return std::nullopt;
    // Version 0 is the standard template; the extended one (version 1) is not used here.
    const auto version = ReadWord(*data, 0);
    const auto itemsOffset = ReadWord(*data, 2);
    if (!version || !itemsOffset || *version != 0) return std::nullopt;
    std::uint64_t offset = 4 + std::uint64_t{*itemsOffset};
    MenuTemplate menu;
    if (!ReadMenuItems(*data, offset, 0, menu.items)) return std::nullopt;
    return menu;
}

std::optional<std::vector<AcceleratorEntry>> LoadAcceleratorResource(unsigned int id) {
    const auto data = FindById(RT_ACCELERATOR, id);
    if (!data) return std::nullopt;
    std::vector<AcceleratorEntry> entries;
    for (std::uint64_t offset = 0; offset + kAcceleratorSize <= data->size();
         offset += kAcceleratorSize) {
        const std::uint16_t flags = *ReadWord(*data, offset);
        entries.push_back(AcceleratorEntry{static_cast<std::uint8_t>(flags & 0xFF),
                                           *ReadWord(*data, offset + 2),
                                           *ReadWord(*data, offset + 4)});
        if ((flags & kAcceleratorEnd) != 0) return entries;
    }
    return std::nullopt; // the table never marked its last entry
}

std::optional<std::vector<std::uint8_t>> LoadIconFile(unsigned int groupId) {
    const auto group = FindById(RT_GROUP_ICON, groupId);
    if (!group) return std::nullopt;
    const auto reserved = ReadWord(*group, 0);
    const auto type = ReadWord(*group, 2);
    const auto count = ReadWord(*group, 4);
    if (!reserved || !type || !count || *reserved != 0 || *type != kIconResourceType ||
        *count == 0 ||
        kGroupIconHeaderSize + kGroupIconEntrySize * std::uint64_t{*count} > group->size()) {
        return std::nullopt;
    }

    // The group's entries match the file's except that they end with the number of an icon
    // resource where the file has the offset of the image.
    std::vector<Bytes> images;
    for (std::uint16_t i = 0; i < *count; ++i) {
        const std::uint64_t entry = kGroupIconHeaderSize + kGroupIconEntrySize * i;
        const auto image = FindModuleResource(RT_ICON, *ReadWord(*group, entry + 12));
        if (!image || image->empty()) return std::nullopt;
        images.push_back(*image);
    }

    std::vector<std::uint8_t> file;
    AppendWord(file, 0);
    AppendWord(file, kIconResourceType);
    AppendWord(file, *count);
    std::uint64_t imageOffset = kGroupIconHeaderSize + kIconFileEntrySize * std::uint64_t{*count};
    for (std::uint16_t i = 0; i < *count; ++i) {
        const std::uint64_t entry = kGroupIconHeaderSize + kGroupIconEntrySize * i;
        // Width, height, colour count, reserved, planes and bits per pixel.
        file.insert(file.end(), group->begin() + entry, group->begin() + entry + 8);
        AppendDword(file, static_cast<std::uint32_t>(images[i].size()));
        AppendDword(file, static_cast<std::uint32_t>(imageOffset));
        imageOffset += images[i].size();
    }
    for (const Bytes image : images)
        file.insert(file.end(), image.begin(), image.end());
    return file;
}

std::optional<std::vector<std::uint8_t>> LoadBitmapFile(unsigned int id) {
    const auto dib = FindById(RT_BITMAP, id);
    if (!dib) return std::nullopt;
    const auto headers = DibHeadersSize(*dib);
    if (!headers) return std::nullopt;
    std::vector<std::uint8_t> file;
    file.reserve(kBitmapFileHeaderSize + dib->size());
    file.push_back('B');
    file.push_back('M');
    AppendDword(file, static_cast<std::uint32_t>(kBitmapFileHeaderSize + dib->size()));
    AppendDword(file, 0); // two reserved WORDs
    AppendDword(file, static_cast<std::uint32_t>(kBitmapFileHeaderSize + *headers));
    file.insert(file.end(), dib->begin(), dib->end());
    return file;
}

std::optional<VersionInfo> LoadVersionResource(unsigned int id) {
    const auto data = FindById(RT_VERSION, id);
    if (!data) return std::nullopt;
    const auto root = ReadVersionBlock(*data, 0, data->size());
    if (!root || root->key != "VS_VERSION_INFO" || root->value.size() < kFixedFileInfoSize ||
        *ReadDword(root->value, 0) != kFixedFileInfoSignature) {
        return std::nullopt;
    }
    VersionInfo info;
    std::uint32_t* const fixed[] = {
        &info.structVersion,    &info.fileVersionMS, &info.fileVersionLS, &info.productVersionMS,
        &info.productVersionLS, &info.fileFlagsMask, &info.fileFlags,     &info.fileOS,
        &info.fileType,         &info.fileSubtype,   &info.fileDateMS,    &info.fileDateLS};
    for (std::size_t i = 0; i < std::size(fixed); ++i)
        *fixed[i] = *ReadDword(root->value, 4 + 4 * i);

    const bool readable = ForEachChild(*data, *root, [&](const VersionBlock& child) {
        if (child.key == "StringFileInfo") return ReadStringFileInfo(*data, child, info);
        if (child.key == "VarFileInfo") return ReadVarFileInfo(*data, child, info);
        return true;
    });
    if (!readable) return std::nullopt;
    return info;
}

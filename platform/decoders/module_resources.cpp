// Reads the binary resource file that the resource compiler writes: a run of entries, each a
// header (data size, header size, type, name, language and a few fields the program does not
// use) followed by its data. Every field is checked against the end of the bytes before it is
// read, because the parser also serves tests that feed it damaged files.
#include "platform/decoders/module_resources.h"

#include <map>
#include <tuple>

#include "platform/decoders/little_endian.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// The fields after TYPE and NAME: DataVersion, MemoryFlags, LanguageId, Version, Characteristics.
constexpr std::size_t kFixedHeaderTail = 16;
constexpr std::size_t kLanguageOffsetInTail = 6;
// Data size, header size, the shortest TYPE and NAME (two ordinals) and the tail.
constexpr std::size_t kMinimumHeaderSize = 8 + 4 + 4 + kFixedHeaderTail;
constexpr std::uint16_t kOrdinalMark = 0xFFFF;

using little_endian::AlignDword;
using little_endian::ReadDword;
using little_endian::ReadWord;

// A TYPE or NAME field: 0xFFFF and an ordinal, or a zero-terminated UTF-16 string. The program
// names its resources by number only, so a string name is passed over and reported as no ordinal.
struct NameField {
    std::optional<std::uint16_t> ordinal;
    std::uint64_t end = 0;
};

std::optional<NameField> ReadNameField(Bytes header, std::uint64_t offset) {
    const auto first = ReadWord(header, offset);
    if (!first) return std::nullopt;
    if (*first == kOrdinalMark) {
        const auto ordinal = ReadWord(header, offset + 2);
        if (!ordinal) return std::nullopt;
        return NameField{*ordinal, offset + 4};
    }
    for (std::uint64_t at = offset;; at += 2) {
        const auto unit = ReadWord(header, at);
        if (!unit) return std::nullopt; // no terminator inside the header
        if (*unit == 0) return NameField{std::nullopt, at + 2};
    }
}

struct Registry {
    std::span<const std::uint8_t> bytes;
    std::map<std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>, std::span<const std::uint8_t>>
        index;
};

// Built on first use so that the static initializer that registers the program's resources may
// run before or after this file's own initialization.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

std::optional<std::vector<ResourceEntry>> ParseResourceFile(std::span<const std::uint8_t> bytes) {
    std::vector<ResourceEntry> entries;
    bool sawNullEntry = false;
    std::uint64_t offset = 0;
    while (offset < bytes.size()) {
        const auto dataSize = ReadDword(bytes, offset);
        const auto headerSize = ReadDword(bytes, offset + 4);
        if (!dataSize || !headerSize || *headerSize < kMinimumHeaderSize) return std::nullopt;
        const std::uint64_t headerEnd = offset + *headerSize;
        const std::uint64_t dataEnd = headerEnd + *dataSize;
        if (dataEnd > bytes.size()) return std::nullopt;

        // TYPE and NAME must end inside the header, leaving room for its fixed tail.
        const Bytes header = bytes.first(headerEnd);
        const auto type = ReadNameField(header, offset + 8);
        if (!type) return std::nullopt;
        const auto name = ReadNameField(header, type->end);
        if (!name) return std::nullopt;
        const std::uint64_t tail = AlignDword(name->end);
        if (tail + kFixedHeaderTail > headerEnd) return std::nullopt;
        const std::uint16_t language = *ReadWord(header, tail + kLanguageOffsetInTail);

        if (!sawNullEntry) {
            // A 32-bit resource file opens with an empty entry of type 0 and name 0; anything
            // else is some other format.
            if (type->ordinal != 0 || name->ordinal != 0 || *dataSize != 0) return std::nullopt;
            sawNullEntry = true;
        } else if (type->ordinal && name->ordinal) {
            entries.push_back(ResourceEntry{*type->ordinal, *name->ordinal, language,
                                            bytes.subspan(headerEnd, *dataSize)});
        }
        // The next entry starts on a std::uint32_t boundary; the last one's padding may be missing.
        offset = AlignDword(dataEnd);
    }
    if (!sawNullEntry) return std::nullopt;
    return entries;
}

void RegisterModuleResources(std::span<const std::uint8_t> bytes) {
    Registry& registry = TheRegistry();
    registry.bytes = bytes;
    registry.index.clear();
    // Unreadable bytes leave the index empty: every look-up then finds nothing.
    if (const auto entries = ParseResourceFile(bytes)) {
        for (const ResourceEntry& entry : *entries) {
            // The first of two entries with the same type, number and language wins.
            registry.index.emplace(std::tuple{entry.type, entry.id, entry.language}, entry.data);
        }
    }
}

std::span<const std::uint8_t> RegisteredModuleResources() {
    return TheRegistry().bytes;
}

std::optional<std::span<const std::uint8_t>>
FindModuleResource(std::uint16_t type, std::uint16_t id, std::uint16_t language) {
    const Registry& registry = TheRegistry();
    const auto found = registry.index.find(std::tuple{type, id, language});
    if (found == registry.index.end()) return std::nullopt;
    return found->second;
}

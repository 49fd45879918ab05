/*
 * Builds compiled resource files in memory and ties their registration to an object's lifetime.
 * Every entry is appended to one byte vector, low byte first, as a fixed header, the data and
 * padding. The constructor writes the empty opening entry, so the entries added later always
 * follow it.
 */
#include "resource_file.h"

#include "platform/decoders/module_resources.h"

namespace {

void PutWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutDword(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutWord(out, static_cast<std::uint16_t>(value & 0xFFFF));
    PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

void PadToDword(std::vector<std::uint8_t>& out) {
    // Counting from the vector's start works because each entry begins on a multiple of four.
    while (out.size() % 4 != 0)
        out.push_back(0);
}

// Data size, header size, TYPE and NAME as ordinals, then DataVersion, MemoryFlags, LanguageId,
// Version and Characteristics.
void PutEntry(std::vector<std::uint8_t>& out, std::uint16_t type, std::uint16_t id,
              std::uint16_t language, std::span<const std::uint8_t> data) {
    constexpr std::uint32_t kHeaderSize = 32;
    // The size leaves out the padding: 5 data bytes are recorded as 5 though 8 are written.
    PutDword(out, static_cast<std::uint32_t>(data.size()));
    PutDword(out, kHeaderSize);
    PutWord(out, 0xFFFF);
    PutWord(out, type);
    PutWord(out, 0xFFFF);
    PutWord(out, id);
    PutDword(out, 0);
    PutWord(out, 0x1030);
    PutWord(out, language);
    PutDword(out, 0);
    PutDword(out, 0);
    out.insert(out.end(), data.begin(), data.end());
    PadToDword(out);
}

} // namespace

ResourceFileWriter::ResourceFileWriter() {
    PutEntry(m_bytes, 0, 0, 0, {});
}

ResourceFileWriter& ResourceFileWriter::Add(std::uint16_t type, std::uint16_t id,
                                            std::span<const std::uint8_t> data) {
    PutEntry(m_bytes, type, id, kResourceLanguage, data);
    return *this;
}

RegisteredForOneInput::RegisteredForOneInput(std::span<const std::uint8_t> bytes) {
    RegisterModuleResources(bytes);
}

RegisteredForOneInput::~RegisteredForOneInput() {
    // An empty span replaces the registration, so later loads don't reach the old bytes.
    RegisterModuleResources({});
}

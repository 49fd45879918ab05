// What the decoder harnesses share: a compiled resource file written around the bytes of one
// resource, so that a loader finds them where it finds the program's own, and a registration
// that lasts for one input.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A resource file in the compiled format: the empty opening entry, then one entry per call, in
// US English, each DWORD-aligned.
class ResourceFileWriter {
public:
    ResourceFileWriter();
    ResourceFileWriter& Add(std::uint16_t type, std::uint16_t id,
                            std::span<const std::uint8_t> data);
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Registers bytes as the module's resources while it lives, and none afterwards: the bytes of
// one fuzz input are gone once the harness returns.
class RegisteredForOneInput {
public:
    explicit RegisteredForOneInput(std::span<const std::uint8_t> bytes);
    ~RegisteredForOneInput();
    RegisteredForOneInput(const RegisteredForOneInput&) = delete;
    RegisteredForOneInput& operator=(const RegisteredForOneInput&) = delete;
};

// One string table block, as the module holds it: each of its sixteen strings loaded.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/decoders/module_resources.h"
#include "platform/decoders/resource_formats.h"
#include "resource_file.h"
#include "result_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Block 3585 holds strings 57344 to 57359, the application's name among them.
    constexpr std::uint16_t kBlock = 57344 / 16 + 1;
    const ResourceFileWriter file =
        ResourceFileWriter().Add(RT_STRING, kBlock, std::span<const std::uint8_t>(data, size));
    const RegisteredForOneInput registered(file.bytes());
    for (unsigned int index = 0; index < 16; ++index)
        CheckText(LoadResourceString((kBlock - 1u) * 16 + index));
    return 0;
}

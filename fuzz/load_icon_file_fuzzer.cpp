// One icon group, as the module holds it, beside three icon images. The loader reads of an
// image only whether it is there and how long it is, so the images are a few fixed bytes:
// numbers 1 and 2 (those the program's group names) of two lengths, and an empty number 3.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/decoders/module_resources.h"
#include "platform/decoders/resource_formats.h"
#include "resource_file.h"
#include "result_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint16_t kGroup = 128;
    static const std::array<std::uint8_t, 40> kFirstImage{40};
    static const std::array<std::uint8_t, 68> kSecondImage{40};
    const ResourceFileWriter file =
        ResourceFileWriter()
            .Add(RT_ICON, 1, kFirstImage)
            .Add(RT_ICON, 2, kSecondImage)
            .Add(RT_ICON, 3, {})
            .Add(RT_GROUP_ICON, kGroup, std::span<const std::uint8_t>(data, size));
    const RegisteredForOneInput registered(file.bytes());
    CheckIconFile(LoadIconFile(kGroup));
    return 0;
}

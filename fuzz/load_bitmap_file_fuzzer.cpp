// One bitmap resource (a DIB: its header, colours and pixels), as the module holds it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/decoders/module_resources.h"
#include "platform/decoders/resource_formats.h"
#include "resource_file.h"
#include "result_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint16_t kBitmap = 131;
    const ResourceFileWriter file =
        ResourceFileWriter().Add(RT_BITMAP, kBitmap, std::span<const std::uint8_t>(data, size));
    const RegisteredForOneInput registered(file.bytes());
    const auto bitmap = LoadBitmapFile(kBitmap);
    CheckBitmapFile(bitmap);
    Require(!bitmap || bitmap->size() == 14 + size, "a bitmap file that is not its image");
    return 0;
}

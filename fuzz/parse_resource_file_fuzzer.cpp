// A whole compiled resource file: parsed, registered as the module's resources, and every
// resource it holds loaded by the loader of its type, as the program loads its own.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/decoders/module_resources.h"
#include "platform/decoders/resource_formats.h"
#include "resource_file.h"
#include "result_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto entries = ParseResourceFile(bytes);
    CheckEntries(entries, bytes);
    if (!entries) return 0;

    const RegisteredForOneInput registered(bytes);
    for (const ResourceEntry& entry : *entries) {
        switch (entry.type) {
        case RT_STRING:
            // Block n holds strings 16 (n - 1) to 16 n - 1.
            for (unsigned int index = 0; index < 16; ++index)
                CheckText(LoadResourceString((entry.id - 1u) * 16 + index));
            break;
        case RT_MENU: CheckMenu(LoadMenuResource(entry.id)); break;
        case RT_ACCELERATOR: CheckAccelerators(LoadAcceleratorResource(entry.id)); break;
        case RT_GROUP_ICON: CheckIconFile(LoadIconFile(entry.id)); break;
        case RT_BITMAP: CheckBitmapFile(LoadBitmapFile(entry.id)); break;
        case RT_VERSION: CheckVersion(LoadVersionResource(entry.id)); break;
        default: break;
        }
    }
    return 0;
}

// One menu resource, as the module holds it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/decoders/module_resources.h"
#include "platform/decoders/resource_formats.h"
#include "resource_file.h"
#include "result_checks.h"

// Wraps the raw input as the one menu resource, number 128, of a compiled file, registers that
// file until the function returns, and checks whatever menu the loader answers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint16_t kMenu = 128;
    const ResourceFileWriter file =
        ResourceFileWriter().Add(RT_MENU, kMenu, std::span<const std::uint8_t>(data, size));
    const RegisteredForOneInput registered(file.bytes());
    CheckMenu(LoadMenuResource(kMenu));
    return 0;
}

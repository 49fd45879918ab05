// The program module's compiled resources: the bytes of a resource file in the binary format
// that the resource compiler writes, embedded in the executable, and looked up by type, number
// and language. The program's build registers its own bytes once (see RegisterModuleResources);
// tests may register others.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/decoders/menu_template.h"

// The resource types the program uses.
constexpr std::uint16_t RT_CURSOR = 1;
constexpr std::uint16_t RT_BITMAP = 2;
constexpr std::uint16_t RT_ICON = 3;
constexpr std::uint16_t RT_MENU = 4;
constexpr std::uint16_t RT_STRING = 6;
constexpr std::uint16_t RT_ACCELERATOR = 9;
constexpr std::uint16_t RT_GROUP_ICON = 14;
constexpr std::uint16_t RT_VERSION = 16;

// US English, the language of every resource of the program.
constexpr std::uint16_t kResourceLanguage = 0x0409;

struct ResourceEntry {
    std::uint16_t type = 0;
    std::uint16_t id = 0;
    std::uint16_t language = 0;
    std::span<const std::uint8_t> data;
};

// Parses a compiled resource file. Entries named by strings instead of numbers are skipped;
// malformed input yields std::nullopt instead of reading out of bounds.
std::optional<std::vector<ResourceEntry>> ParseResourceFile(std::span<const std::uint8_t> bytes);

// Makes the given bytes the module's resources, in place of any registered before. The bytes
// must live for the whole run.
void RegisterModuleResources(std::span<const std::uint8_t> bytes);

// The bytes registered last (empty before the first registration), so that code which registers
// others for a while can put them back.
std::span<const std::uint8_t> RegisteredModuleResources();

// The data of one resource of the module; std::nullopt when there is none of that type,
// number and language (or no resources are registered).
std::optional<std::span<const std::uint8_t>>
FindModuleResource(std::uint16_t type, std::uint16_t id,
                   std::uint16_t language = kResourceLanguage);

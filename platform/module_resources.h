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

#include "platform/menu_template.h"
#include "platform/win_types.h"

// US English, the language of every resource of the program.
constexpr WORD kResourceLanguage = 0x0409;

struct ResourceEntry {
    WORD type = 0;
    WORD id = 0;
    WORD language = 0;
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
std::optional<std::span<const std::uint8_t>> FindModuleResource(WORD type, WORD id,
                                                                WORD language = kResourceLanguage);

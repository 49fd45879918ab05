// What a decoder's answer must be whatever the input was. A harness checks it on every answer,
// and a check that fails aborts, so that the fuzzer keeps the input as a finding and the
// corpus replay fails on it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/decoders/menu_template.h"
#include "platform/decoders/module_resources.h"
#include "platform/decoders/resource_formats.h"

// Aborts with the message when the condition does not hold.
void Require(bool condition, const char* what);

// Texts come back as well-formed UTF-8.
void CheckText(const std::optional<std::string>& text);
void CheckMenu(const std::optional<MenuTemplate>& menu);
void CheckVersion(const std::optional<VersionInfo>& version);
// A table ends with the entry that carries the end mark, and only that one carries it.
void CheckAccelerators(const std::optional<std::vector<AcceleratorEntry>>& table);
// A complete .ico file: its directory lists images that follow one another up to its end.
void CheckIconFile(const std::optional<std::vector<std::uint8_t>>& file);
// A complete .bmp file: the 14-byte file header, whose size and pixel offset lie inside it, in
// front of the stored image.
void CheckBitmapFile(const std::optional<std::vector<std::uint8_t>>& file);
// Every entry's data lies inside the parsed bytes.
void CheckEntries(const std::optional<std::vector<ResourceEntry>>& entries,
                  std::span<const std::uint8_t> bytes);

// Writes the fuzz harnesses' seeds from the compiled resources: each resource's bytes, as its
// loader sees them, into the folder of the harness for its type, and for the whole-file
// harness the file itself and each resource alone in a file of its own (an icon group with its
// images).
//
//   split_resources <compiled resources> <seed folder>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/decoders/module_resources.h"
#include "resource_file.h"

namespace {

namespace fs = std::filesystem;

// The harness each resource type seeds, named after the loader it drives.
const char* HarnessOf(std::uint16_t type) {
    switch (type) {
    case RT_STRING: return "load_resource_string";
    case RT_MENU: return "load_menu_resource";
    case RT_ACCELERATOR: return "load_accelerator_resource";
    case RT_GROUP_ICON: return "load_icon_file";
    case RT_BITMAP: return "load_bitmap_file";
    case RT_VERSION: return "load_version_resource";
    default: return nullptr;
    }
}

bool Write(const fs::path& path, std::span<const std::uint8_t> bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RESOURCES.res SEED_FOLDER\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const auto entries = ParseResourceFile(bytes);
    if (!entries || entries->empty()) {
        std::fprintf(stderr, "%s: no resources to split\n", argv[1]);
        return 1;
    }
    const fs::path seeds(argv[2]);
    bool written = Write(seeds / "parse_resource_file" / "resources.res", bytes);
    for (const ResourceEntry& entry : *entries) {
        const char* harness = HarnessOf(entry.type);
        if (harness == nullptr) continue; // icon images travel with their group
        const std::string name = std::to_string(entry.type) + "_" + std::to_string(entry.id);
        written = Write(seeds / harness / name, entry.data) && written;
        ResourceFileWriter alone;
        alone.Add(entry.type, entry.id, entry.data);
        if (entry.type == RT_GROUP_ICON) {
            for (const ResourceEntry& image : *entries) {
                if (image.type == RT_ICON) alone.Add(image.type, image.id, image.data);
            }
        }
        written = Write(seeds / "parse_resource_file" / (name + ".res"), alone.bytes()) && written;
    }
    if (!written) {
        std::fprintf(stderr, "%s: the seeds could not all be written\n", argv[2]);
        return 1;
    }
    return 0;
}

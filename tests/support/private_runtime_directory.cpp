#include "tests/support/private_runtime_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

std::string& MadeDirectory() {
    static std::string directory;
    return directory;
}

void RemoveMadeDirectory() {
    ::rmdir(MadeDirectory().c_str());
}

} // namespace

void EnsureRuntimeDirectory() {
    if (const char* existing = std::getenv("XDG_RUNTIME_DIR"); existing != nullptr && *existing) {
        // Qt wants it private to the user; an existing directory is left as it is.
        ::mkdir(existing, 0700);
        return;
    }
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temporary && *temporary ? temporary : "/tmp") + "/pellodex-runtime-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return; // Qt falls back on its own then
    MadeDirectory() = pattern;
    std::atexit(&RemoveMadeDirectory);
    ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
}

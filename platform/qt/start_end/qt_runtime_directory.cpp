#include "platform/qt/start_end/qt_runtime_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The directory QStandardPaths falls back to: "runtime-" and the user's name in QDir's
// temporary directory, TMPDIR or else /tmp.
std::string FallbackDirectory() {
    const char* temporary = std::getenv("TMPDIR");
    std::string directory = temporary != nullptr && *temporary != '\0' ? temporary : "/tmp";
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    const passwd* user = ::getpwuid(::geteuid());
    return directory + "/runtime-" + (user != nullptr ? user->pw_name : "");
}

} // namespace

RuntimeDirectoryCleanup::RuntimeDirectoryCleanup() {
    std::vector<std::string> candidates{FallbackDirectory()};
    const char* named = std::getenv("XDG_RUNTIME_DIR");
    if (named != nullptr && *named != '\0') candidates.emplace_back(named);
    for (const std::string& candidate : candidates) {
        if (!Exists(candidate)) m_missing.push_back(candidate);
    }
}

// rmdir removes only an empty directory, so nothing that another program put there since is
// lost.
void RuntimeDirectoryCleanup::RemoveWhatQtMade() const {
    for (const std::string& directory : m_missing)
        ::rmdir(directory.c_str());
}

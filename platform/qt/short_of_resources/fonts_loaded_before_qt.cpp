#include "platform/qt/short_of_resources/fonts_loaded_before_qt.h"

#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/qt/short_of_resources/short_of_resources_at_start.h"

namespace {

// Fontconfig's words for an allocation it could not make, in the messages it writes itself.
bool SaysOutOfMemory(const std::string& written) {
    return written.find("out of memory") != std::string::npos ||
           written.find("cannot get parse buffer") != std::string::npos ||
           written.find("allocation failure") != std::string::npos;
}

// Standard error into a file of its own while fontconfig loads, and back.
class HeldErrorOutput {
public:
    HeldErrorOutput()
        : m_file(::memfd_create("fontconfig-messages", MFD_CLOEXEC)),
          m_saved(m_file >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1) {
        if (m_saved >= 0) ::dup2(m_file, STDERR_FILENO);
    }
    ~HeldErrorOutput() { Restore(); }
    HeldErrorOutput(const HeldErrorOutput&) = delete;
    HeldErrorOutput& operator=(const HeldErrorOutput&) = delete;

    // Standard error as it was, and what was written meanwhile.
    std::string Restore() {
        std::string written;
        if (m_saved < 0) return written;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
        char buffer[4096];
        ssize_t length = 0;
        while ((length =
                    ::pread(m_file, buffer, sizeof buffer, static_cast<off_t>(written.size()))) > 0)
            written.append(buffer, static_cast<std::size_t>(length));
        ::close(m_file);
        return written;
    }

private:
    int m_file;
    int m_saved;
};

} // namespace

void LoadFontsBeforeQt() {
    // The fontconfig Qt's libraries brought in, and no other.
    void* library = ::dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return;
    using FcInitFunction = int (*)();
    const auto init = reinterpret_cast<FcInitFunction>(::dlsym(library, "FcInit"));
    if (init != nullptr) {
        HeldErrorOutput held;
        const bool loaded = init() != 0;
        const std::string written = held.Restore();
        // Fontconfig falls back to a configuration of its own when it finds none: a load that
        // fails altogether had no memory for even that.
        if (!loaded || SaysOutOfMemory(written)) EndShortOfMemoryAtStart();
        if (!written.empty()) (void)!::write(STDERR_FILENO, written.data(), written.size());
    }
    ::dlclose(library);
}

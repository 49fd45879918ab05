#include "platform/qt/short_of_resources/fault_short_of_memory.h"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// What is left of the address space when an allocation has failed: less than this. A failed
// allocation asks for more than is left; what the failing code frees on its way to the fault
// is a few hundred kilobytes at most.
constexpr unsigned long long kAlmostUsedUp = 8ull << 20;

const char* g_line = nullptr;
int g_errorOutput = -1;
constexpr int kSignalCount = 3;
constexpr int kSignals[kSignalCount] = {SIGSEGV, SIGBUS, SIGABRT};
struct sigaction g_previous[kSignalCount];
// The handler's own stack: a fault may come from a stack that could not grow.
alignas(16) char g_handlerStack[64 * 1024];

// The program's size in bytes, from /proc/self/statm, read without allocating.
unsigned long long MappedBytes() {
    const int file = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    char text[64] = {};
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    unsigned long long pages = 0;
    for (ssize_t i = 0; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + static_cast<unsigned long long>(text[i] - '0');
    return pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
}

bool AddressSpaceAlmostUsedUp() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    const unsigned long long mapped = MappedBytes();
    return mapped != 0 && mapped + kAlmostUsedUp >= limit.rlim_cur;
}

void OnFault(int signal) {
    if (g_line != nullptr && AddressSpaceAlmostUsedUp()) {
        const std::size_t length = std::strlen(g_line);
        for (std::size_t written = 0; written < length;) {
            const ssize_t now = ::write(g_errorOutput, g_line + written, length - written);
            if (now <= 0) break;
            written += static_cast<std::size_t>(now);
        }
        ::_exit(1);
    }
    // Not the shortage: the fault crashes as it would have once this returns and it recurs
    // (abort raises its signal again itself).
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == signal) ::sigaction(signal, &g_previous[i], nullptr);
    }
}

} // namespace

void CatchFaultsShortOfMemory(const char* line) {
    g_line = line;
    g_errorOutput = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (g_errorOutput < 0) g_errorOutput = STDERR_FILENO;
    stack_t stack{};
    stack.ss_sp = g_handlerStack;
    stack.ss_size = sizeof g_handlerStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = &OnFault;
    action.sa_flags = SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
}

void EndFaultsShortOfMemoryCatch() {
    if (g_line == nullptr) return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_line = nullptr;
    if (g_errorOutput != STDERR_FILENO) ::close(g_errorOutput);
    g_errorOutput = -1;
}

#include "platform/qt/start_end/qt_painting_thread.h"

#include <QSemaphore>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A thread the pool did start runs its first task at once; one it could not start never does,
// and Qt tells the caller nothing of it (it only writes a warning).
constexpr int kThreadStartTimeoutMs = 5000;

bool StartThePoolsOneThread() {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool == nullptr) return false;
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1); // the thread never ends, so none is ever started again
    // The pool keeps a task its thread never ran, so what the task touches must outlive this.
    static QSemaphore started;
    pool->start([] { started.release(); });
    return started.tryAcquire(1, kThreadStartTimeoutMs);
}

} // namespace

void StartQtPaintingThread(const char* program) {
    if (StartThePoolsOneThread()) return;
    const std::string path = program != nullptr ? program : "pellodex";
    std::fprintf(stderr,
                 "%s: Qt could not start the thread it paints large areas on, so the system "
                 "has no memory or no thread to spare for the program. Raise the limits of "
                 "ulimit -v (virtual memory) and ulimit -u (processes), or end other programs.\n",
                 path.substr(path.rfind('/') + 1).c_str());
    std::fflush(stderr);
    // Not through Qt's own end: it would wait for the thread that never started.
    std::_Exit(1);
}

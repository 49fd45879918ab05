#include "platform/qt/short_of_resources/short_of_resources_at_start.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include <unistd.h>

#include "platform/qt/short_of_resources/fault_short_of_memory.h"
#include "platform/qt/short_of_resources/first_paint_surface_check.h"
#include "platform/qt/short_of_resources/one_heap_under_a_limit.h"
#include "platform/qt/short_of_resources/out_of_memory_messages.h"

namespace {

// The line is written without allocating: the program's name is kept in a fixed buffer.
char g_program[256] = "pellodex";
// The line for a fault, made beforehand: the fault's handler may not allocate or format.
char g_faultLine[512] = "";
std::atomic<QtMessageHandler> g_previousHandler{nullptr};

void FormatShortOf(char* line, std::size_t size, const char* what) {
    std::snprintf(line, size,
                  "%s: the system leaves too little %s for the program to start. Raise the "
                  "limits of ulimit -v (virtual memory) and ulimit -u (processes), or end other "
                  "programs.\n",
                  g_program, what);
}

[[noreturn]] void EndShortOf(const char* what) {
    // One line, whichever of the program's threads runs short first.
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
    if (ending.test_and_set()) {
        for (;;)
            ::pause();
    }
    char line[sizeof g_faultLine];
    FormatShortOf(line, sizeof line, what);
    std::fputs(line, stderr);
    std::fflush(stderr);
    // The program is half made: none of it may run again, its destructors included.
    std::_Exit(1);
}

[[noreturn]] void EndOutOfMemory() {
    EndShortOf("memory");
}

// Qt throws std::bad_alloc itself where an allocation of its own failed (Q_CHECK_PTR), past the
// new handler; where nothing catches it, the program would abort.
std::terminate_handler g_previousTerminate = nullptr;
[[noreturn]] void EndOnUncaughtBadAlloc() {
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::bad_alloc&) {
            EndShortOf("memory");
        } catch (...) {
        }
    }
    if (g_previousTerminate != nullptr) g_previousTerminate();
    std::abort();
}

// Qt's own words since Qt 4, written by QThread::start when pthread_create fails.
bool IsThreadCreationError(const QString& text) {
    return text.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

void WatchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    EndIfShortOfResources(type, text);
    // Qt answers the first installation with its default handler, never with none.
    if (QtMessageHandler previous = g_previousHandler) previous(type, context, text);
}

} // namespace

void EndShortOfMemoryAtStart() {
    EndShortOf("memory");
}

void EndIfShortOfResources(QtMsgType type, const QString& text) {
    if (type == QtCriticalMsg && IsThreadCreationError(text))
        EndShortOf("memory, or too few threads,");
    if (ReportsOutOfMemory(text)) EndShortOf("memory");
}

void CatchShortageWhileStarting(const char* program) {
    ShareOneHeapUnderAnAddressSpaceLimit();
    if (program != nullptr && *program != '\0') {
        const char* slash = std::strrchr(program, '/');
        std::snprintf(g_program, sizeof g_program, "%s", slash != nullptr ? slash + 1 : program);
    }
    std::set_new_handler(&EndOutOfMemory);
    g_previousTerminate = std::set_terminate(&EndOnUncaughtBadAlloc);
    g_previousHandler = qInstallMessageHandler(&WatchMessage);
    FormatShortOf(g_faultLine, sizeof g_faultLine, "memory");
    CatchFaultsShortOfMemory(g_faultLine);
}

void EndShortageCatchOnFirstWait() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) return;
    // Only the first wait ends the start; a program that ends before it leaves nothing behind.
    CheckSurfacesOnFirstPaints(&EndOutOfMemory);
    static QMetaObject::Connection connection;
    connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
        // Qt waits while a window is being exposed, before its first paint.
        if (!EveryShownWindowPainted()) return;
        EndSurfaceChecks();
        EndFaultsShortOfMemoryCatch();
        std::set_terminate(g_previousTerminate);
        std::set_new_handler(nullptr);
        qInstallMessageHandler(g_previousHandler); // Qt's own, or the one before the start's
        QObject::disconnect(connection);
    });
}

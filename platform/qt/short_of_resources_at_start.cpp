#include "platform/qt/short_of_resources_at_start.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The line is written without allocating: the program's name is kept in a fixed buffer.
char g_program[256] = "pellodex";
std::atomic<QtMessageHandler> g_previousHandler{nullptr};

[[noreturn]] void EndShortOf(const char* what) {
    std::fprintf(stderr,
                 "%s: the system leaves too little %s for the program to start. Raise the "
                 "limits of ulimit -v (virtual memory) and ulimit -u (processes), or end other "
                 "programs.\n",
                 g_program, what);
    std::fflush(stderr);
    // The program is half made: none of it may run again, its destructors included.
    std::_Exit(1);
}

[[noreturn]] void EndOutOfMemory() {
    EndShortOf("memory");
}

// Qt's own words since Qt 4, written by QThread::start when pthread_create fails.
bool IsThreadCreationError(const QString& text) {
    return text.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

void WatchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg && IsThreadCreationError(text))
        EndShortOf("memory, or too few threads,");
    // Qt answers the first installation with its default handler, never with none.
    if (QtMessageHandler previous = g_previousHandler) previous(type, context, text);
}

} // namespace

void CatchShortageWhileStarting(const char* program) {
    if (program != nullptr && *program != '\0') {
        const char* slash = std::strrchr(program, '/');
        std::snprintf(g_program, sizeof g_program, "%s", slash != nullptr ? slash + 1 : program);
    }
    std::set_new_handler(&EndOutOfMemory);
    g_previousHandler = qInstallMessageHandler(&WatchMessage);
}

void EndShortageCatchOnFirstWait() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) return;
    // Only the first wait ends the start; a program that ends before it leaves nothing behind.
    static QMetaObject::Connection connection;
    connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
        std::set_new_handler(nullptr);
        qInstallMessageHandler(g_previousHandler); // Qt's own, or the one before the start's
        QObject::disconnect(connection);
    });
}

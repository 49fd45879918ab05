#include "platform/qt/start_end/qt_termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The pipe's ends; -1 until CatchTerminationSignals has made it.
int g_readEnd = -1;
volatile sig_atomic_t g_writeEnd = -1;

// Only async-signal-safe calls here. The write end does not block: when the pipe is full,
// signals already wait in it and one more byte adds nothing.
void OnTerminationSignal(int) {
    const int savedErrno = errno;
    const int writeEnd = g_writeEnd;
    if (writeEnd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    }
    errno = savedErrno;
}

bool IgnoredAtStart(int signalNumber) {
    struct sigaction current {};
    return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

void CatchTerminationSignals() {
    if (g_readEnd >= 0) return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return; // the signals keep their defaults
    g_readEnd = ends[0];
    g_writeEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    // SA_RESETHAND gives a second signal its default action; SA_RESTART keeps the calls the
    // signal interrupts from failing with EINTR.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kSignals) {
        if (!IgnoredAtStart(signalNumber)) ::sigaction(signalNumber, &action, nullptr);
    }
}

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : m_onSignal(std::move(onSignal)) {
    CatchTerminationSignals();
    if (g_readEnd < 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(g_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { TakeSignals(); });
}

TerminationSignals::~TerminationSignals() = default;

// Signals that came close together make one request.
void TerminationSignals::TakeSignals() {
    char bytes[16];
    bool caught = false;
    while (::read(g_readEnd, bytes, sizeof bytes) > 0)
        caught = true;
    if (caught) m_onSignal();
}

#include "platform/qt/qt_termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The pipe's write end, for the handler; -1 while no object lives.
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

void SetHandler(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : m_onSignal(std::move(onSignal)) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return; // the signals keep their defaults
    m_readEnd = ends[0];
    g_writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { TakeSignals(); });
    // SA_RESETHAND gives a second signal its default action; SA_RESTART keeps the calls the
    // signal interrupts from failing with EINTR.
    SetHandler(&OnTerminationSignal, SA_RESETHAND | SA_RESTART);
}

TerminationSignals::~TerminationSignals() {
    if (m_readEnd < 0) return;
    SetHandler(SIG_DFL, 0);
    m_notifier.reset();
    const int writeEnd = g_writeEnd;
    g_writeEnd = -1;
    ::close(writeEnd);
    ::close(m_readEnd);
}

// Signals that came close together make one request.
void TerminationSignals::TakeSignals() {
    char bytes[16];
    bool caught = false;
    while (::read(m_readEnd, bytes, sizeof bytes) > 0)
        caught = true;
    if (caught) m_onSignal();
}

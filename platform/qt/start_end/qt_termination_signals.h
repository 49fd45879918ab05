// SIGTERM (a session ending, kill) and SIGINT (Ctrl+C) would end the process on the spot,
// without the window's WM_DESTROY and with a non-zero exit code. From the start of main they
// become a request instead: the signal handler only writes a byte into a pipe, and while an
// object of this class lives, a QSocketNotifier on the pipe's other end runs the request from
// Qt's event loop. A signal that comes before the object, while Qt starts, waits in the pipe;
// one that comes after it, while the program ends, changes nothing. A second signal of the
// same kind ends the program at once, as if none was caught: a program that does not respond
// can still be stopped. A signal that was ignored when the program started (SIGINT in a
// script's background job) stays ignored, as its parent asked.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

// Installs the handlers; the first thing main does, before Qt starts.
void CatchTerminationSignals();

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // onSignal runs in the event loop after a signal was caught (once for signals that came
    // together), also one caught before the object was made. Make one object at a time, after
    // the QApplication.
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void TakeSignals();

    std::function<void()> m_onSignal;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// SIGTERM (a session ending, kill) and SIGINT (Ctrl+C) would end the process on the spot,
// without the window's WM_DESTROY and with a non-zero exit code. While an object of this class
// lives they become a request instead: the signal handler only writes a byte into a pipe, and
// a QSocketNotifier on the pipe's other end runs the request from Qt's event loop. A second
// signal of the same kind ends the program at once, as if none was caught: a program that
// does not respond can still be stopped.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // onSignal runs in the event loop after a signal was caught (once for signals that came
    // together). Make one object at a time, after the QApplication.
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void TakeSignals();

    std::function<void()> m_onSignal;
    int m_readEnd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

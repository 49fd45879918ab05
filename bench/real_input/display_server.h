// What the real-input benchmark needs of a display server: the measured program's window found
// by its process and made a given size, what the window shows, input sent the way a pointing
// device sends it, and the moment the server shows what the input changed.
#pragma once

#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Seconds on CLOCK_MONOTONIC.
double Now();

class DisplayServer {
public:
    virtual ~DisplayServer() = default;

    // For the table: "X11 (Xvfb)", "Wayland (sway)", and how its figures were taken there.
    virtual std::string Name() const = 0;
    virtual std::string HowMeasured() const = 0;
    // The server's process, whose CPU is measured.
    virtual pid_t ServerPid() const = 0;
    // The entries the measured programs get in their environment ("NAME=value", or "NAME" to
    // leave it out), the platform plugin among them.
    virtual std::vector<std::string> ClientEnvironment() const = 0;

    // Finds the shown top-level window of the process, by the deadline.
    virtual bool FindWindow(pid_t pid, double deadline) = 0;
    // Places the window found at the screen's top-left corner with this outer size.
    virtual bool Resize(QSize size) = 0;
    // What the window shows now; a null image when it cannot be read.
    virtual QImage Capture() = 0;

    // Pointer input at a position in the window, and the left button.
    virtual void MoveTo(QPoint inWindow) = 0;
    virtual void Button(bool down) = 0;

    // Starts watching what the server shows of the window; every change from now on counts.
    virtual void ForgetChanges() = 0;
    // The moment of the first change to the window since ForgetChanges, waiting at most to the
    // deadline; nothing when none came. Where the server cannot say, nothing at once.
    virtual std::optional<double> WaitForChange(double deadline) = 0;
    // Waits until nothing has changed for the quiet time, or the deadline; answers whether it
    // went quiet.
    virtual bool WaitUntilQuiet(double quietSeconds, double deadline) = 0;
    // Whether WaitForChange sees the server's changes; where it does not, moves are sent at a
    // fixed pace instead.
    virtual bool SeesChanges() const = 0;
    // Where it does not: moves the pointer and answers how long after the move the server made
    // the first frame whose region (in window coordinates) passes the check, waiting at most to
    // the deadline; nothing when none did, or where the server's frames cannot be read.
    virtual std::optional<double>
    MoveAndWaitForFrame(QPoint, QRect, const std::function<bool(const QImage&)>&, double) {
        return std::nullopt;
    }
};

// Plays a gesture's pointer input from Qt's event loop, one step per pass of the loop, so that
// whatever runs the loop at the time (the program's modal track, or bare Qt's own loop) has
// handled each step, and painted what it asked for, before the next one comes. The moves are
// timed on the way: the clock runs from just before the first move to the pass after the
// last one, once its paint is done. The press is timed to the pass after it, its first paint
// included.
#pragma once

#include <QPoint>
#include <QTimer>

#include <functional>
#include <vector>

class QWindow;

// Process CPU time (all threads, Qt's raster helpers included) and wall time spent on the
// timed moves, summed over every gesture played; and the same for the presses, from the
// press to the next pass of the loop, so that work moved from the moves to the start of the
// track shows too.
struct MoveCost {
    double cpuSeconds = 0;
    double serverCpuSeconds = 0; // the window system's process, where the run names it
    double wallSeconds = 0;
    long moves = 0;
    double pressCpuSeconds = 0;
    double pressWallSeconds = 0;
    long presses = 0;
    // The first press of a window, counted apart from the others: what the first track of a
    // window sets up once shows there.
    double firstPressCpuSeconds = 0;
    long firstPresses = 0;
    // Per move, from the input to the X server having drawn it (elsewhere, to the program having
    // handed it over to the window system): filled only by a script
    // that measures latency, whose moves count for nothing else.
    std::vector<double> latencySeconds;
};

// The window system's CPU time so far: the process TRACK_PATH_SERVER_PID names (the X server or
// the compositor), from /proc; 0 when none is named.
double ServerCpuSeconds();

// Waits until the window system has done every request this program sent it: on X11 a round
// trip on Qt's connection; elsewhere nothing.
void WaitForWindowSystem();

class PointerScript {
public:
    using Step = std::function<void()>;

    // Presses the left button at press, moves through path and releases at its last point.
    // afterPress runs once the press has been handled, before the clock starts, and
    // beforeRelease once the last move has been painted and the clock stopped. Positions
    // are in the native window's coordinates.
    // With measureLatency, each move is followed by a pass that waits for the window system and
    // notes the move's latency, and the moves' CPU is not counted.
    PointerScript(
        QWindow* window, QPoint press, const std::vector<QPoint>& path, MoveCost& cost,
        Step afterPress, Step beforeRelease = [] {}, bool measureLatency = false);
    PointerScript(const PointerScript&) = delete;
    PointerScript& operator=(const PointerScript&) = delete;

    bool Done() const { return m_next == m_steps.size(); }

private:
    struct Clock {
        double cpu = 0;
        double wall = 0;
        double server = 0;
    };
    static Clock Now();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
    MoveCost& m_cost;
    Clock m_started;
};

#include "bench/real_input/instance_run.h"

#include <signal.h>

#include <QRegion>

#include <chrono>
#include <thread>

#include "bench/real_input/process_cpu.h"
#include "bench/real_input/window_check.h"
#include "tests/e2e/child_process.h"

namespace {

constexpr double kStartSeconds = 20;
constexpr double kScreenSeconds = 10;
// Long enough for anything a press, a resize or a release set going to have been drawn.
constexpr double kQuietSeconds = 0.06;
// A move the server has not shown by then counts as unseen; the next one follows.
constexpr double kMoveSeconds = 0.5;
// A play whose first moves all go unseen stops there: the server shows none of them.
constexpr long kUnseenToGiveUp = 8;
// Where the server cannot say when it showed a move, moves come at this pace instead: a mouse
// reporting at 250 Hz.
constexpr double kPaceSeconds = 0.004;
constexpr double kIdleSeconds = 0.25;
// Where the latency takes a play of its own, one move in this many is waited for until a frame
// shows it: enough moves for the percentiles, at a frame or two each.
constexpr int kLatencyEvery = 4;
// The compositor draws the cursor into its frames: the outline's pixels this near the pointer
// are not looked at, and a move whose new pixels all lie there is not one of those waited for.
constexpr int kCursorReach = 32;

// The CPU that the measured program and the server spend on what happens between two readings.
struct CpuReading {
    double program = 0;
    double server = 0;
    double wall = 0;
};

class Meter {
public:
    Meter(pid_t program, pid_t server) : m_program(program), m_server(server) {}
    CpuReading Read() const {
        return {ProcessCpuSeconds(m_program), ProcessCpuSeconds(m_server), Now()};
    }
    // What each spends per second doing nothing: timers, the server's own housekeeping.
    void LearnIdle() {
        const CpuReading before = Read();
        std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
        const CpuReading after = Read();
        m_idle = {(after.program - before.program) / (after.wall - before.wall),
                  (after.server - before.server) / (after.wall - before.wall), 0};
    }
    // The work done since the reading, idle taken away.
    CpuReading Since(const CpuReading& before) const {
        const CpuReading now = Read();
        const double wall = now.wall - before.wall;
        return {now.program - before.program - m_idle.program * wall,
                now.server - before.server - m_idle.server * wall, wall};
    }

private:
    pid_t m_program;
    pid_t m_server;
    CpuReading m_idle;
};

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The clicks that leave the gesture's controls selected, with the program's own gestures: a
// press on the one control, a band around all five. A press on empty space selects nothing.
void MakeSelection(DisplayServer& server, const Gesture& gesture, QPoint origin) {
    auto press = [&](QPoint from, QPoint to) {
        server.MoveTo(origin + from);
        server.Button(true);
        for (int step = 1; step <= 8; ++step)
            server.MoveTo(origin + from + (to - from) * step / 8);
        server.Button(false);
        server.WaitUntilQuiet(kQuietSeconds, Now() + kScreenSeconds);
    };
    if (gesture.selected.size() == 1) {
        const QRect rect = ControlLayouts()[static_cast<std::size_t>(gesture.selected[0])].rect;
        const QPoint inside = gesture.kind == TrackKind::Move ? gesture.press : rect.center();
        press(inside, inside);
    } else if (gesture.selected.size() > 1) {
        press(QPoint(3, 3), QPoint(470, 390));
    }
}

// Waits for the window's first paint, and answers where its client area starts in the window.
bool FindClientArea(DisplayServer& server, QPoint* origin) {
    const double deadline = Now() + kScreenSeconds;
    for (; Now() < deadline; Sleep(0.05)) {
        if (const std::optional<QPoint> found = ClientOrigin(server.Capture())) {
            *origin = *found;
            return true;
        }
    }
    return false;
}

// Waits for the window to show the starting layout with these controls selected; a problem
// otherwise.
std::string ShowsLayout(DisplayServer& server, const std::vector<int>& selected, QPoint origin) {
    std::string difference;
    const double deadline = Now() + kScreenSeconds;
    for (; Now() < deadline; Sleep(0.05)) {
        const QImage shot = server.Capture();
        difference = DifferenceFromStart(shot, origin, selected);
        if (difference.empty()) return {};
    }
    return difference;
}

PlayFigures Play(DisplayServer& server, const Meter& meter, const Gesture& gesture, QPoint origin) {
    PlayFigures figures;
    const QPoint press = origin + gesture.press;
    server.MoveTo(press);
    server.WaitUntilQuiet(kQuietSeconds, Now() + kScreenSeconds);

    server.ForgetChanges();
    CpuReading before = meter.Read();
    server.Button(true);
    server.WaitForChange(Now() + kScreenSeconds);
    server.WaitUntilQuiet(kQuietSeconds, Now() + kScreenSeconds);
    CpuReading spent = meter.Since(before);
    figures.pressProgramCpu = spent.program;
    figures.pressServerCpu = spent.server;

    const std::vector<QPoint> path = PointerPath(gesture);
    before = meter.Read();
    for (const QPoint& at : path) {
        if (figures.latencySeconds.empty() && figures.unseenMoves >= kUnseenToGiveUp) break;
        ++figures.moves;
        server.ForgetChanges();
        const double sent = Now();
        server.MoveTo(origin + at);
        if (!server.SeesChanges()) {
            Sleep(kPaceSeconds);
            continue;
        }
        const std::optional<double> shown = server.WaitForChange(sent + kMoveSeconds);
        if (shown)
            figures.latencySeconds.push_back(*shown - sent);
        else
            ++figures.unseenMoves;
    }
    // What the last moves set going counts too.
    server.WaitUntilQuiet(kQuietSeconds, Now() + kScreenSeconds);
    spent = meter.Since(before);
    figures.movesProgramCpu = spent.program;
    figures.movesServerCpu = spent.server;

    server.Button(false);
    server.WaitUntilQuiet(kQuietSeconds, Now() + kScreenSeconds);
    return figures;
}

QRegion OutlineOf(const QRect& rect) {
    if (rect.isEmpty()) return {};
    return QRegion(rect).subtracted(QRegion(rect.adjusted(1, 1, -1, -1)));
}

// Whether a frame of the region shows the outline's new pixels: every other one of them is
// the inverse of what the window showed before the press, and at least a quarter must be.
// Where some of them lie on the client area's white, only those count: what a window shows in
// place of a control during a drag is its own affair, and the outline over the white shows
// when it was drawn all the same.
bool ShowsNewEdges(const QImage& frame, const QRect& region, const QRegion& newEdges,
                   const QImage& before) {
    constexpr int kEnoughOnWhite = 4;
    int pixels[2] = {0, 0};   // all, on white
    int inverted[2] = {0, 0}; // the same, inverted
    for (const QRect& part : newEdges) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                const QPoint in(x - region.x(), y - region.y());
                if (!before.valid(x, y) || !frame.valid(in)) continue;
                const QRgb was = before.pixel(x, y) & 0xffffff;
                const bool turned = (frame.pixel(in) & 0xffffff) == (~was & 0xffffff);
                const bool onWhite = was == 0xffffff;
                ++pixels[0];
                inverted[0] += turned ? 1 : 0;
                pixels[1] += onWhite ? 1 : 0;
                inverted[1] += onWhite && turned ? 1 : 0;
            }
        }
    }
    const int counted = pixels[1] >= kEnoughOnWhite ? 1 : 0;
    return inverted[counted] > 0 && inverted[counted] * 4 >= pixels[counted];
}

// A play for the latency alone, where the server cannot report a change: some of the moves are
// each followed until a frame of the server shows the outline's new edges.
PlayFigures LatencyPlay(DisplayServer& server, const Gesture& gesture, QPoint origin) {
    PlayFigures figures;
    server.MoveTo(origin + gesture.press);
    server.WaitUntilQuiet(kQuietSeconds, Now() + kScreenSeconds);
    const QImage before = server.Capture();
    server.Button(true);
    server.WaitUntilQuiet(kQuietSeconds, Now() + kScreenSeconds);
    const std::vector<QPoint> path = PointerPath(gesture);
    QRect last = TrackedAfter(gesture, QPoint(0, 0));
    for (std::size_t step = 0; step < path.size(); ++step) {
        const QRect now = TrackedAfter(gesture, path[step] - gesture.press);
        const QPoint pointer = origin + path[step];
        const QRegion newEdges = OutlineOf(now)
                                     .subtracted(OutlineOf(last))
                                     .translated(origin)
                                     .subtracted(QRect(pointer - QPoint(kCursorReach, kCursorReach),
                                                       QSize(2, 2) * kCursorReach));
        last = now;
        if (figures.latencySeconds.empty() && figures.unseenMoves >= kUnseenToGiveUp) break;
        if ((step + 1) % kLatencyEvery != 0 || newEdges.isEmpty()) {
            server.MoveTo(pointer);
            Sleep(kPaceSeconds);
            continue;
        }
        const QRect region = newEdges.boundingRect();
        const std::optional<double> latency = server.MoveAndWaitForFrame(
            pointer, region,
            [&](const QImage& frame) { return ShowsNewEdges(frame, region, newEdges, before); },
            Now() + kMoveSeconds);
        if (latency)
            figures.latencySeconds.push_back(*latency);
        else
            ++figures.unseenMoves;
    }
    server.Button(false);
    server.WaitUntilQuiet(kQuietSeconds, Now() + kScreenSeconds);
    return figures;
}

} // namespace

InstanceFigures RunInstance(DisplayServer& server, const InstanceToRun& instance) {
    InstanceFigures figures;
    std::vector<std::string> environment = server.ClientEnvironment();
    environment.insert(environment.end(), instance.environment.begin(), instance.environment.end());
    ChildProcess program(instance.command, environment);
    if (!program.Started()) {
        figures.problem = "could not start " + instance.command.front();
        return figures;
    }
    auto fail = [&](const std::string& problem) {
        figures.problem = instance.command.front() + ": " + problem;
        figures.plays.clear();
    };
    if (!server.FindWindow(program.Pid(), Now() + kStartSeconds)) {
        fail("no window appeared;" + program.ErrorOutput());
    } else if (!server.Resize(instance.windowSize)) {
        fail("the window could not be made " + std::to_string(instance.windowSize.width()) + "x" +
             std::to_string(instance.windowSize.height()));
    } else {
        server.WaitUntilQuiet(kQuietSeconds * 2, Now() + kScreenSeconds);
        QPoint origin;
        // Off the window while it is read: a compositor draws the cursor into its frames.
        const QPoint away(instance.windowSize.width() + 4, instance.windowSize.height() + 4);
        server.MoveTo(away);
        std::string problem = "the window never showed a white client area";
        if (FindClientArea(server, &origin)) {
            MakeSelection(server, *instance.gesture, origin);
            server.MoveTo(away);
            problem = ShowsLayout(server, instance.gesture->selected, origin);
        }
        if (!problem.empty()) {
            fail("before the gesture the window does not show what it should: " + problem);
        } else {
            Meter meter(program.Pid(), server.ServerPid());
            meter.LearnIdle();
            for (int play = 0; play < instance.plays; ++play)
                figures.plays.push_back(Play(server, meter, *instance.gesture, origin));
            if (!server.SeesChanges()) {
                const PlayFigures timed = LatencyPlay(server, *instance.gesture, origin);
                figures.plays.front().latencySeconds = timed.latencySeconds;
                figures.plays.front().unseenMoves = timed.unseenMoves;
            }
            bool noneShown = false;
            for (const PlayFigures& play : figures.plays)
                noneShown = noneShown || (play.latencySeconds.empty() && play.unseenMoves > 0);
            if (noneShown) fail("the server showed none of the first moves of a play");
        }
    }
    if (!program.WaitForExit(std::chrono::milliseconds(0))) ::kill(program.Pid(), SIGTERM);
    if (!program.WaitForExit(std::chrono::seconds(10))) ::kill(program.Pid(), SIGKILL);
    return figures;
}
